#pragma once
// The criteria table that a list window keeps and the filter dialog edits:
// a query on the shared alias that returns no rows, with the text columns
// CONECTOR (2), CAMPO (30), OPERADOR (15), VALOR1 (40) and VALOR2 (40),
// running with cached updates through an update object whose statements are
// only comments, so that rows are appended, edited and deleted in memory and
// never reach the database.

namespace visits::db {
class Query;
class UpdateSql;
}

namespace visits::templates {

// Gives `table` the criteria statement and `update` as its update object,
// with the comment statements.
void setUpCriteriaTable(db::Query &table, db::UpdateSql &update);

} // namespace visits::templates
