/*
 * Checks whether the evacuation tables and their sequence exist, and runs the engine's script that
 * makes them. Both steps go straight to the connection's native handle, so they see and join a
 * transaction already open there.
 */
#include "hostdb/evacuation_tables.h"

#include "hostdb/native.h"
#include "hostdb_sql.h"

namespace visits::hostdb {

bool evacuationTablesMissing(db::Connection &connection)
{
    // On SQLite a sequence is a row in "KORVE.SEQUENCES", so that table must exist or the query
    // throws.
    const char *query = connection.engine() == db::Engine::SQLite
        ? "SELECT (SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN ('KORVE_PEC.EVACUACAO', "
          "'KORVE_PEC.EVACUACAO_PESSOA')) + (SELECT count(*) FROM \"KORVE.SEQUENCES\" WHERE \"NAME\" = "
          "'KORVE_PEC.SQ_EVACUACAO')"
        : "SELECT count(*) FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
          "WHERE n.nspname = 'KORVE_PEC' AND ((c.relname IN ('EVACUACAO', 'EVACUACAO_PESSOA') AND c.relkind = 'r') "
          "OR (c.relname = 'SQ_EVACUACAO' AND c.relkind = 'S'))";
    // Two tables plus one sequence make 3; a partial set, say 2, counts as missing too.
    return nativeScalar(connection, query).toLongLong() < 3;
}

void createEvacuationTables(db::Connection &connection)
{
    runNative(connection, connection.engine() == db::Engine::SQLite ? sql_text::sqliteEvacuacao
                                                                    : sql_text::postgresEvacuacao);
}

} // namespace visits::hostdb
