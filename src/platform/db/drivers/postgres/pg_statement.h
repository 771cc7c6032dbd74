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
};

StatementShape shapeOf(const QString &statement);

} // namespace visits::db::postgres::detail
