#pragma once
// The retention window: the configuration's retention period, and what
// anonymising the visits older than it would do (how many closed visits and
// roll-call people, the oldest date, the first visits), read when the window
// opens. Anonimizar (Ctrl+Enter) asks, then anonymises them in one
// transaction with one audit row, and reads the figures again: a second run
// has nothing to do. Only for users with the delete right.
#include "privacy/anonymisation.h"
#include "templates/template_form.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTableWidget>

namespace visits::i18n {
class Translator;
}

namespace visits::privacy {

class TF_Retencao : public templates::TemplateForm {
    Q_OBJECT
public:
    // Make it with common::createForm.
    explicit TF_Retencao(QWidget *parent = nullptr);

    QToolButton *B_Anonimiza, *B_Sair;
    QMenu *PopupMenu1;
    QAction *Anonimiza1, *Sair1;
    QFrame *Panel1;
    QLabel *L_Prazo, *L_Visitas, *L_Chamadas, *L_MaisAntiga, *L_Amostra;
    QLabel *L_Resultado; // what the last run did
    QTableWidget *T_Amostra; // the first visits the run would anonymise
    i18n::Translator *siLang_F_Retencao;

    // The figures as last read; the cut-off is invalid without a period.
    const Preview &figures() const { return figures_; }
    QDate cutOff() const { return cutOff_; }

    void FormCreate(QObject *sender) override;
    void FormShow(QObject *sender) override;
    virtual void B_AnonimizaClick(QObject *sender);
    virtual void B_SairClick(QObject *sender);

    // Reads the period, the server's date and the figures again.
    void readFigures();

private:
    void showFigures(const Preview &figures);
    void translate();

    std::optional<int> months_;
    QDate cutOff_;
    Preview figures_;
};

// Shows the retention window modally (ui::showModalAndDestroy) after
// checking the delete right (without it, a warning and no window).
void AbreRetencao();

} // namespace visits::privacy
