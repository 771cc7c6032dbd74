#pragma once
// The visitor register as the guard sees it ("Visitas"): the visits of a
// period in the grid, by default only the pending ones (no exit yet), with
// new, edit and delete through the visit detail window, an audit row before
// each of them, and the list template's filter, title sort and print.
//
// A search runs on show (today to today by the server's clock), on
// B_Localiza, on leaving the end date and on each change of the pending box;
// it switches the pending condition in the SQL, sets the period and reopens
// the list, keeping any sort and filter lines. Afterwards the keyboard is
// where it was going (the box, after the end date or the box itself), else
// in the list. A row is not posted while its
// exit is earlier than its entry.
//
// Who is on site: B_Evacuacao (Ctrl+E) opens the roll call and B_Revisao the
// review of visits left open from an earlier day, through the hooks the
// module connects (on_site.h); those visits are painted in a colour of their
// own, which L_Legenda explains (earlier_day.h). After every search and every
// committed save or delete the hooks hear that who is on site may have
// changed (this workstation's copy of it follows). B_Estatisticas (Ctrl+T)
// opens the statistics of the period typed.
//
// At the gate: B_SaidaAgora (F9) records the exit of the visit under the
// cursor at the server's current time, after a one-line confirmation;
// QuickExit1 ("Saída rápida", F6) does it for a document, plate, visit
// number or badge typed or scanned, and the list follows.
#include "gate/exit_now.h"
#include "visits/c_visita.h"
#include "visits/visita_detalhe.h"

#include <QPointer>

namespace visits::gate {
class QuickExit;
}

class QCheckBox;
class QLabel;

namespace visits::ui {
class DateEdit;
}
namespace visits::i18n {
class Translator;
}

namespace visits::visitas {

class EarlierDayRule;

class TF_Visita : public TCF_Visita {
    Q_OBJECT
public:
    // Make it with common::createForm, so that FormCreate makes its detail window.
    explicit TF_Visita(QWidget *parent = nullptr);

    QFrame *Panel1;
    QLabel *Label1;
    ui::DateEdit *TavrinDateTimeEdit1; // start of the period
    ui::DateEdit *TavrinDateTimeEdit2; // end of the period
    QCheckBox *ckbxVisitaPendente;
    QLabel *L_Legenda; // explains the colour of visits left open from an earlier day
    QToolButton *B_Evacuacao, *B_Revisao, *B_SaidaAgora;
    QAction *Evacuacao1, *Revisao1, *SaidaAgora1, *SaidaRapida1;
    gate::QuickExit *QuickExit1;
    QToolButton *B_Estatisticas; // the statistics of the period (Ctrl+T)
    QAction *Estatisticas1;
    i18n::Translator *siLang_F_Visita;

    // The window's own detail window, from creation to destruction.
    TF_VisitaDetalhe *detail() const { return detail_; }

    void FormCreate(QObject *sender) override;
    void FormShow(QObject *sender) override;
    void FormDestroy(QObject *sender) override;
    void B_LocalizaClick(QObject *sender) override;
    virtual void TavrinDateTimeEdit2Exit(QObject *sender);
    virtual void ckbxVisitaPendenteClick(QObject *sender);
    void MainTableAfterOpen(db::Query &dataSet) override;
    virtual void B_NovoClick(QObject *sender);
    void B_AlteraClick(QObject *sender) override;
    void B_ExcluiClick(QObject *sender) override;
    void DBGrid1DblClick(QObject *sender) override;
    void B_PrintClick(QObject *sender) override;
    virtual void MainTableAfterInsert(db::Query &dataSet);
    virtual void MainTableBeforePost(db::Query &dataSet);
    virtual void B_EvacuacaoClick(QObject *sender);
    virtual void B_RevisaoClick(QObject *sender);
    virtual void B_EstatisticasClick(QObject *sender);
    virtual void B_SaidaAgoraClick(QObject *sender);

private:
    // Presses B_Localiza for a search the keyboard started (leaving the end
    // date, the pending box), leaving the focus where the keyboard put it.
    void searchKeepingTheFocus();
    // The same after an exit, the cursor back near row `row`.
    void searchKeepingTheRow(int row);
    // The detail window, or an error when its creation failed.
    TF_VisitaDetalhe &detailWindow();

    QPointer<TF_VisitaDetalhe> detail_;
    EarlierDayRule *earlierDays_;
    gate::ExitRecorder exits_;
};

} // namespace visits::visitas
