#pragma once
// The little the driver itself must know about a statement's text.
#include <QString>

namespace visits::db::postgres::detail {

struct StatementShape {
    // ROLLBACK (or ABORT) of the whole transaction, not to a savepoint.
    bool rollsBack = false;
    // A query a held cursor cannot run: one with a locking clause (FOR
    // UPDATE, FOR SHARE ...) or a WITH that changes data. It runs directly.
    bool runsDirectly = false;
    // It may change rows an open list reads: anything but a query, a
    // transaction's begin, end or savepoint, or a session setting. (A
    // rollback's own care for lists is Session::prepareRollback.)
    bool writes = true;
};

StatementShape shapeOf(const QString &statement);

} // namespace visits::db::postgres::detail
