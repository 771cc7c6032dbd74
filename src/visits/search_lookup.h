#pragma once
// Where the visit detail window meets the module's shared search dialog
// F_PesquisaGlobal5: one call with the dialog's own arguments (the statement,
// the 1-based result column, the preselected column and operator, the mode
// and an order column), returning the picked value or null on cancel.
#include "search/pg_style.h"

#include <QString>
#include <QVariant>

namespace visits::visitas {

QVariant openSearch(const QString &sql, int resultField, int defaultField, int defaultOperator, search::pgStyle style,
                    const QString &orderField);

} // namespace visits::visitas
