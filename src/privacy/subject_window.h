#pragma once
// The data subject's window: type the person's document (its digits are
// matched) or whole name and press Enter to list every visit and roll-call
// entry of theirs (documents and plates masked for a user who may not see
// them, privacy/masking.h); Ctrl+P shows the report in the preview (Ctrl+P there
// prints, Ctrl+S saves a PDF) and writes the audit row; Ctrl+Del, after a
// question, anonymises the person's closed visits and roll-call entries now
// (users with the delete right only); Esc closes.
#include "privacy/subject_report.h"
#include "templates/template_form.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>

namespace visits::i18n {
class Translator;
}

namespace visits::privacy {

class TF_DadosTitular : public templates::TemplateForm {
    Q_OBJECT
public:
    // Make it with common::createForm.
    explicit TF_DadosTitular(QWidget *parent = nullptr);

    QToolButton *B_Localiza, *B_Imprime, *B_Anonimiza, *B_Sair;
    QMenu *PopupMenu1;
    QAction *Localiza1, *Imprime1, *Anonimiza1, *Sair1;
    QLabel *L_Titular, *L_Situacao;
    QLineEdit *E_Titular;
    QTableWidget *T_Registros;
    i18n::Translator *siLang_F_DadosTitular;

    const QList<SubjectEntry> &entries() const { return entries_; }

    void FormCreate(QObject *sender) override;
    void FormShow(QObject *sender) override;
    virtual void B_LocalizaClick(QObject *sender);
    virtual void B_ImprimeClick(QObject *sender);
    virtual void B_AnonimizaClick(QObject *sender);
    virtual void B_SairClick(QObject *sender);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showEntries();

    QString asked_; // what the entries were read for
    QList<SubjectEntry> entries_;
    QList<SubjectEntry> shown_; // as the user may see them (shownEntries)
    bool mayDelete_ = false;
};

// Shows the window modally (ui::showModalAndDestroy).
void AbreDadosTitular();

} // namespace visits::privacy
