#pragma once
// Where the visit detail window meets the module's shared search dialog
// F_PesquisaGlobal5: one call with the dialog's own arguments (the statement,
// the 1-based result column, the preselected column and operator, the mode
// and an order column), returning the picked value or null on cancel. The
// columns named in `documentColumns` show masked where documents are
// (privacy::concealDocuments); the picked value is the stored one.
#include "search/pg_style.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace visits::visitas {

QVariant openSearch(const QString &sql, int resultField, int defaultField, int defaultOperator, search::pgStyle style,
                    const QString &orderField, const QStringList &documentColumns = {});

} // namespace visits::visitas
