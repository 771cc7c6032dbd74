#include "hostdb/evacuation_tables.h"

#include "hostdb/native.h"
#include "hostdb_sql.h"

namespace visits::hostdb {

bool evacuationTablesMissing(db::Connection &connection)
{
    const char *query = connection.engine() == db::Engine::SQLite
        ? "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'KORVE_PEC.EVACUACAO'"
        : "SELECT count(*) FROM pg_catalog.pg_tables WHERE schemaname = 'KORVE_PEC' AND tablename = 'EVACUACAO'";
    return nativeScalar(connection, query).toLongLong() == 0;
}

void createEvacuationTables(db::Connection &connection)
{
    runNative(connection, connection.engine() == db::Engine::SQLite ? sql_text::sqliteEvacuacao
                                                                    : sql_text::postgresEvacuacao);
}

} // namespace visits::hostdb
