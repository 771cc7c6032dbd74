#pragma once
// The classic dialog's title sort: a click on a column title rewrites the
// whole statement around its first "where" and its first "order by" (found
// anywhere in the text, without regard to case) so that it ends in an
// ORDER BY on that column, ascending, or descending when it was ascending
// on it already. A statement that fails to run in its new form is put back
// and run again after the message "Erro no filtro!".
#include <QString>

namespace visits::ui {
class DbGrid;
}

namespace visits::search {

// The statement (its lines joined by line breaks) as the sort of `fieldName` rewrites it.
QString orderedStatement(const QString &statement, const QString &fieldName);

// Sorts the grid's query by the field of `column`. A failure is reported and
// ends the action silently (a silent abort) with the previous statement open.
void OrdenaColuna(ui::DbGrid *grid, int column);

} // namespace visits::search
