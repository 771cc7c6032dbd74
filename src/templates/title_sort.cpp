/*
 * Re-sorts an open query by rewriting the tail of its SQL and running it again; a grid's title
 * click can lead here through sortByGridColumn.
 */
#include "templates/title_sort.h"

#include "platform/db/query.h"
#include "platform/sql/quoting.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/event_guard.h"
#include "platform/ui/wait_cursor.h"


namespace visits::templates {

// Searches from the end, so of several matching lines the last one wins.
int lastLineWith(const db::Query &query, const QString &marker)
{
    for (int i = query.sqlCount() - 1; i >= 0; --i)
        if (query.sqlLine(i).contains(marker))
            return i;
    return -1;
}

void sortByField(db::Query &query, const QString &fieldName, const QString &direction, WhereMarkerRule rule)
{
    ui::WaitCursor wait;
    // Edits a copy, so line numbers found in the query still fit it until setSql.
    QStringList lines = query.sql();
    const bool hadWhereMarker = lastLineWith(query, whereMarker) >= 0;
    const int orderBy = lastLineWith(query, orderByMarker);
    if (orderBy >= 0)
        lines = lines.mid(0, orderBy);
    // Under WhenSqlHasNone a marker from an earlier sort prevents a second one. Under the other
    // rule only a missing ORDER BY marker counts, even if a WHERE marker is there.
    const bool addWhere = rule == WhereMarkerRule::WhenSqlHasNone ? !hadWhereMarker : orderBy < 0;
    if (addWhere)
        lines << whereMarker;
    lines << orderByMarker;
    lines << QStringLiteral("ORDER BY ") + sql::quoteName(fieldName) + (direction.isEmpty() ? QString() : u' ' + direction);
    query.setSql(lines); // closes the query; the parameters keep their values
    query.open();
}

void sortByGridColumn(ui::DbGrid &grid, const QString &fieldName, WhereMarkerRule rule)
{
    ui::WaitCursor wait;
    db::Query *query = grid.query();
    if (query && !fieldName.isEmpty())
        sortByField(*query, fieldName, QString(), rule);
}

void onTitleClick(ui::DbGrid *grid, QObject *context, std::function<void(int column)> handler)
{
    QObject::connect(grid, &ui::DbGrid::titleClicked, context,
                     [handler](int column, const QString &) { ui::guarded([&] { handler(column); }); });
}

} // namespace visits::templates
