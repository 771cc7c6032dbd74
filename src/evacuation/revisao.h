#pragma once
// The shift-change review: every visit still without an exit that entered
// before today. For each, the guard types the real exit date and time, or
// confirms the visitor is still on site; each decision writes an audit row
// and the row shows it. Nothing is closed automatically and no exit time is
// made up: an exit is written only as typed, never before the entry nor
// after the server's clock.
#include "templates/template_form.h"

#include <QAction>
#include <QDateTime>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

namespace visits::db {
class Query;
}
namespace visits::i18n {
class Translator;
}
namespace visits::ui {
class DbGrid;
}

namespace visits::evacuation {

class TF_Revisao : public templates::TemplateForm {
    Q_OBJECT
public:
    // Make it with common::createForm.
    explicit TF_Revisao(QWidget *parent = nullptr);

    QToolButton *B_GravaSaida, *B_Confirma, *B_Sair;
    QMenu *PopupMenu1;
    QAction *GravaSaida1, *Confirma1, *Sair1;
    QFrame *Panel1;
    QLabel *L_Explica, *L_Saida, *L_Situacao;
    QLineEdit *E_Saida; // the real exit, "dd/mm/yyyy hh:nn"
    ui::DbGrid *DBGrid1;
    db::Query *Q_Pendentes;
    i18n::Translator *siLang_F_Revisao;

    struct Decisao {
        enum class Tipo { Saida, NaPlanta } tipo;
        QDateTime quando; // the exit typed, or when the visitor was confirmed on site
    };
    // What was decided for a visit in this review; none when nothing yet.
    const Decisao *decisao(qint64 idVisitante) const;
    int revisadas() const { return int(decisoes_.size()); }
    // The day the review compares with: the server's date when it was read.
    QDate hoje() const { return hoje_; }

    // Handlers.
    void FormCreate(QObject *sender) override;
    void FormShow(QObject *sender) override;
    virtual void B_GravaSaidaClick(QObject *sender);
    virtual void B_ConfirmaClick(QObject *sender);
    virtual void B_SairClick(QObject *sender);

    // Reads the list again (the server's date, the visits still open).
    void lePendentes();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QDateTime saidaDigitada() const;
    void proximaPendente();
    void mostraSituacao();
    void traduz();
    QString textoAuditoria(const QString &decisao) const;

    QDate hoje_;
    QHash<qint64, Decisao> decisoes_;
    QHash<QString, int> documentosNaPlanta_; // how many on site have each document's digits
};

// Shows the review modally and returns when it is closed.
void AbreRevisao();

} // namespace visits::evacuation
