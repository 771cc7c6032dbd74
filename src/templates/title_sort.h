#pragma once
// Sorting a query by a column title: the ORDER BY part of the query's SQL,
// from the last line holding the ORDER BY marker to the end, is replaced by
// the marker and one ORDER BY line, and the query runs again with the
// parameter values it had. The wait cursor shows meanwhile and goes on
// every path; when the query fails to run again it keeps the new SQL and
// stays closed.
#include "templates/filter/criteria_where.h" // the two marker lines

#include <QString>

#include <functional>

class QObject;

namespace visits::db {
class Query;
}
namespace visits::ui {
class DbGrid;
}

namespace visits::templates {

// When the WHERE marker line is appended as well.
enum class WhereMarkerRule {
    WhenSqlHasNone,     // the list window: when no line holds the WHERE marker
    WhenNoOrderByFound, // the detail window: whenever no ORDER BY marker line was found
};

// `direction` is empty (the engine's ascending order), "ASC" or "DESC".
void sortByField(db::Query &query, const QString &fieldName, const QString &direction, WhereMarkerRule rule);

// Sorts the grid's query by the field of one of its columns, ascending.
void sortByGridColumn(ui::DbGrid &grid, const QString &fieldName, WhereMarkerRule rule);

// Calls `handler` with the column whose title is clicked in the grid, for as long as `context` lives.
void onTitleClick(ui::DbGrid *grid, QObject *context, std::function<void(int column)> handler);

// The index of the last line containing `marker`; -1 when none does.
int lastLineWith(const db::Query &query, const QString &marker);

} // namespace visits::templates
