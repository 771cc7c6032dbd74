// The host database's routines on SQLite as a loadable extension: any
// connection that loads korve.so (the sqlite3 shell with .load, the host
// program, korve-sql, the module) gets the session's tables in its TEMP
// schema and every routine under its full upper-case dotted name, as Oracle
// keeps packages in the server. SQLite keeps the library loaded for the
// connection's life.
#include "hostdb/sqlite_support.h"
#include "hostdb_sql.h"

SQLITE_EXTENSION_INIT1

namespace visits::hostdb::sqlite_detail {

namespace {

QString osLogin()
{
    for (const char *variable : {"USER", "USERNAME", "LOGNAME"}) {
        const QString name = qEnvironmentVariable(variable).trimmed();
        if (!name.isEmpty())
            return name.toUpper();
    }
    return QStringLiteral("USUARIO");
}

// The session's tables first, then the routines that use them, so that a
// connection that has the routines also has the tables. Loading again
// leaves the session as it is.
int install(sqlite3 *db, char **error)
{
    int rc = sqlite3_exec(db, sql_text::sqliteSession, nullptr, nullptr, error);
    if (rc != SQLITE_OK)
        return rc;
    sqlite3_stmt *user = nullptr;
    rc = sqlite3_prepare_v2(db, R"(UPDATE temp."KORVE_INTERNO.SESSAO" SET "USUARIO" = ?1 WHERE "USUARIO" IS NULL)", -1,
                            &user, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    const QByteArray login = osLogin().toUtf8();
    sqlite3_bind_text(user, 1, login.constData(), int(login.size()), SQLITE_TRANSIENT);
    rc = sqlite3_step(user);
    sqlite3_finalize(user);
    if (rc != SQLITE_DONE)
        return rc;
    for (const auto *list : {&oracleRoutines(), &oracleBuiltins(), &korveRoutines()})
        for (const Routine &routine : *list) {
            rc = sqlite3_create_function_v2(db, routine.name, routine.arguments, SQLITE_UTF8 | routine.flags, nullptr,
                                            routine.function, nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK)
                return rc;
        }
    return SQLITE_OK;
}

} // namespace

} // namespace visits::hostdb::sqlite_detail

// The entry point SQLite looks for in korve.so.
extern "C" __attribute__((visibility("default"))) int sqlite3_korve_init(sqlite3 *db, char **error,
                                                                          const sqlite3_api_routines *api)
{
    SQLITE_EXTENSION_INIT2(api);
    const int rc = visits::hostdb::sqlite_detail::install(db, error);
    if (rc != SQLITE_OK && error && !*error)
        *error = sqlite3_mprintf("%s", sqlite3_errmsg(db));
    return rc;
}
