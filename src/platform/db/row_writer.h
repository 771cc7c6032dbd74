#pragma once
// Writes one changed row of a query back through its UpdateSql: the modify,
// insert or delete statement with the row's values as parameters (OLD_ plus a
// field name: the value as last read or written). Exactly one row must change.
#include "platform/db/query_fields.h"
#include "platform/db/row_buffer.h"
#include "platform/db/updatesql.h"

namespace visits::db {

class RowWriter {
public:
    enum class Action { Modify, Insert, Delete };

    // `owner` names the query in messages; the Database is found by name when a row is written.
    RowWriter(QString owner, const UpdateSql *update, const QueryFields &fields, const RowBuffer &rows,
              QString databaseName);

    // Throws DbError: a query without an UpdateSql (read-only), a statement
    // that is a block, a parameter that names no field, the engine's error,
    // or a count of changed rows other than one.
    void write(Action action, const BufferedRow &row) const;

private:
    ParamList rowParams(const QString &statement, const BufferedRow &row) const;

    QString owner_;
    const UpdateSql *update_;
    const QueryFields &fields_;
    const RowBuffer &rows_;
    QString databaseName_;
};

} // namespace visits::db
