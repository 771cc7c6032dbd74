#pragma once
// Where the visit detail window meets the module's shared search dialog: one
// call with the dialog's own arguments (the statement, the 1-based result
// column, the preselected column and operator, the mode and an order
// column), returning the picked value or null on cancel.
#include <QString>
#include <QVariant>
#include <functional>

namespace visits::visitas {

enum class SearchStyle { Single, WordSearch };

QVariant openSearch(const QString &sql, int resultField, int defaultField, int defaultOperator, SearchStyle style,
                    const QString &orderField);

// The dialog that openSearch runs; an empty one (the default) means the
// search dialog is not part of this build.
using SearchDialog = std::function<QVariant(const QString &sql, int resultField, int defaultField, int defaultOperator,
                                            SearchStyle style, const QString &orderField)>;
void setSearchDialog(SearchDialog dialog);

} // namespace visits::visitas
