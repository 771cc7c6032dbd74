#include "hostdb/hostdb.h"
#include "hostdb/sqlite_support.h"
#include "hostdb_sql.h"

namespace visits::hostdb {

using namespace sqlite_detail;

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

[[noreturn]] void throwError(sqlite3 *db, char *message = nullptr)
{
    const QString text = QString::fromUtf8(message ? message : sqlite3_errmsg(db));
    sqlite3_free(message);
    throw db::DbError(db::DbError::Kind::Connection, text);
}

// True when the connection runs the routines already: registered earlier by
// this code, or by another copy of it in the same process (a host program and
// the module each carry one). Registering again would change nothing.
bool hasRoutines(sqlite3 *db)
{
    sqlite3_stmt *probe = nullptr;
    const int rc = sqlite3_prepare_v2(db, R"(SELECT "KORVE.PKG_KORVE.GET_EMPRESA"())", -1, &probe, nullptr);
    sqlite3_finalize(probe);
    return rc == SQLITE_OK;
}

void runOn(sqlite3 *db, const char *script)
{
    char *error = nullptr;
    if (sqlite3_exec(db, script, nullptr, nullptr, &error) != SQLITE_OK)
        throwError(db, error);
}

// The session's tables first, then the routines that use them, so that a
// connection that has the routines also has the tables.
void registerAll(sqlite3 *db)
{
    runOn(db, sql_text::sqliteSession);
    sqlite3_stmt *user = nullptr;
    if (sqlite3_prepare_v2(db, R"(UPDATE temp."KORVE_INTERNO.SESSAO" SET "USUARIO" = ?1 WHERE "USUARIO" IS NULL)", -1,
                           &user, nullptr)
        != SQLITE_OK)
        throwError(db);
    const QByteArray login = osLogin().toUtf8();
    sqlite3_bind_text(user, 1, login.constData(), int(login.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(user);
    sqlite3_finalize(user);
    if (rc != SQLITE_DONE)
        throwError(db);
    for (const auto *list : {&oracleRoutines(), &oracleBuiltins(), &korveRoutines()})
        for (const Routine &routine : *list)
            if (sqlite3_create_function_v2(db, routine.name, routine.arguments, SQLITE_UTF8 | routine.flags, nullptr,
                                           routine.function, nullptr, nullptr, nullptr)
                != SQLITE_OK)
                throwError(db);
}

void setUpConnection(void *handle)
{
    registerSqliteRoutines(static_cast<sqlite3 *>(handle));
}

} // namespace

void registerSqliteRoutines(sqlite3 *db)
{
    if (!db)
        throw db::DbError(db::DbError::Kind::Connection, QStringLiteral("No SQLite connection handle was given"));
    if (!hasRoutines(db))
        registerAll(db);
}

void setSqliteUser(sqlite3 *db, const QString &user)
{
    registerSqliteRoutines(db);
    sqlite3_stmt *update = nullptr;
    if (sqlite3_prepare_v2(db, R"(UPDATE temp."KORVE_INTERNO.SESSAO" SET "USUARIO" = ?1)", -1, &update, nullptr)
        != SQLITE_OK)
        throwError(db);
    const QByteArray name = user.trimmed().toUpper().toUtf8();
    sqlite3_bind_text(update, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(update);
    sqlite3_finalize(update);
    if (rc != SQLITE_DONE)
        throwError(db);
}

void installSqlite()
{
    db::sqlite::addConnectionSetup(setUpConnection);
}

} // namespace visits::hostdb
