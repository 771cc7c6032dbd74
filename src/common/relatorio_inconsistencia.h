#pragma once
// The printed list of accounting inconsistencies: A4 portrait, margins of
// 6.35 mm (19.05 mm at the foot); a header with the title, the company and
// the period and the column headings, one detail line per inconsistency
// (the description wraps and its line grows, continuing on the next page
// when it does not fit; the other columns are elided, numbers shown whole or
// as "###") and a footer with the issue date and the page number.
#include "platform/report/printables.h"
#include "platform/report/report.h"

namespace visits::db {
class Query;
}

namespace visits::common {

class TRelatorioInconsistencia : public report::Report {
    Q_OBJECT
public:
    // Rows come from `inconsistencias`, in its order.
    explicit TRelatorioInconsistencia(db::Query *inconsistencias, QObject *parent = nullptr);

    report::Band *Cabecalho;
    report::Band *Detalhe;
    report::Band *Rodape;
    report::Label *pplbEmpresa; // "-" until printing
    report::Label *pplbPeriodo; // "-" until printing
    report::DataText *ppDescricao; // DESCRICAO_ERRO in full, wrapping
};

} // namespace visits::common
