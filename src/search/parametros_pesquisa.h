#pragma once
// The request a caller fills before opening the multi-select search dialog.
#include "search/pg_style.h"

#include <QString>

namespace visits::search {

struct TParametrosPesquisa {
    QString Sql;             // the caller's SELECT statement
    int ResultField = 1;     // multi-select: 0-based field returned for each ticked row (the selection field is 0)
    int DefaultField = 2;    // 1-based position in the field list as shown
    int DefaultOperator = 3; // 1-based in "Iniciado", "Finalizado", "Contendo" ...
    QString nomeCampoAtivo;  // the active-flag field, upper case; empty for none
    pgStyle Style = pgWordSearch; // not consulted: the dialog always offers the search
    bool utilizaMultiplasSelecao = false;
    bool EscondeCheckAtivoInativo = false; // hide the two check boxes, still filtering on the flag

    // Back to the values above.
    void reset() { *this = TParametrosPesquisa(); }
};

} // namespace visits::search
