#pragma once
// The accounting inconsistency window: the rows the failed posting recorded,
// in a grid with a row count, for the company and period of the posting.
#include "common/relatorio_inconsistencia.h"
#include "common/single_form5.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"

namespace visits::common {

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    // Opens Q_Inconsistencia; errors of the database propagate. Make it with
    // createForm so that FormCreate runs.
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget *parent = nullptr);

    QString sEmpresaContabil; // the company shown on the printed list
    QString sPeriodoContabil; // the period shown on the printed list
    db::Query *Q_Inconsistencia;
    ui::DbGrid *cxGrid1;
    QToolButton *B_Imprime;             // "&Imprime": prints the list
    TRelatorioInconsistencia *Relatorio; // the printed list, over Q_Inconsistencia
    i18n::Translator *siLang_F_ProcessarContabilizacaoInconsistencia;

    void FormCreate(QObject *sender) override;
    void FormShow(QObject *sender) override;
    // The print dialog, then the list to the chosen printer.
    virtual void B_ImprimeClick(QObject *sender);
    // Puts the company and the period on the printed list.
    virtual void RelatorioBeforePrint(report::Report &sender);
};

} // namespace visits::common
