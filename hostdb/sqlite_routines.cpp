#include "hostdb/hostdb.h"
#include "hostdb/sqlite_support.h"
#include "hostdb_sql.h"

#include <mutex>
#include <unordered_map>

namespace visits::hostdb {

using namespace sqlite_detail;

namespace {

// The session state of every connection the routines are registered on. The
// routines' user data own the state; the connection drops them, and with them
// the state, when it closes. A new connection at the same address finds an
// expired entry and starts afresh.
std::mutex sessionsMutex;
std::unordered_map<sqlite3 *, std::weak_ptr<SessionState>> sessions;

QString osLogin()
{
    for (const char *variable : {"USER", "USERNAME", "LOGNAME"}) {
        const QString name = qEnvironmentVariable(variable).trimmed();
        if (!name.isEmpty())
            return name.toUpper();
    }
    return QStringLiteral("USUARIO");
}

[[noreturn]] void throwError(sqlite3 *db)
{
    throw db::DbError(db::DbError::Kind::Connection, QString::fromUtf8(sqlite3_errmsg(db)));
}

void destroyRoutineData(void *data)
{
    delete static_cast<RoutineData *>(data);
}

void registerAll(sqlite3 *db, const std::shared_ptr<SessionState> &state)
{
    for (const auto *list : {&oracleRoutines(), &korveRoutines()}) {
        for (const Routine &routine : *list) {
            auto *data = new RoutineData{state};
            // On failure SQLite runs the destructor itself.
            if (sqlite3_create_function_v2(db, routine.name, routine.arguments, SQLITE_UTF8 | routine.flags, data,
                                           routine.function, nullptr, nullptr, destroyRoutineData)
                != SQLITE_OK)
                throwError(db);
        }
    }
    char *error = nullptr;
    if (sqlite3_exec(db, sql_text::sqliteSession, nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : sqlite3_errmsg(db));
        sqlite3_free(error);
        throw db::DbError(db::DbError::Kind::Connection, message);
    }
}

std::shared_ptr<SessionState> stateOf(sqlite3 *db)
{
    if (!db)
        throw db::DbError(db::DbError::Kind::Connection, QStringLiteral("No SQLite connection handle was given"));
    std::shared_ptr<SessionState> state;
    {
        std::lock_guard lock(sessionsMutex);
        std::erase_if(sessions, [](const auto &entry) { return entry.second.expired(); });
        state = sessions[db].lock();
        if (state)
            return state;
        state = std::make_shared<SessionState>();
        state->user = osLogin();
        sessions[db] = state;
    }
    try {
        registerAll(db, state);
    } catch (...) {
        std::lock_guard lock(sessionsMutex);
        sessions.erase(db);
        throw;
    }
    return state;
}

void setUpConnection(void *handle)
{
    registerSqliteRoutines(static_cast<sqlite3 *>(handle));
}

} // namespace

void registerSqliteRoutines(sqlite3 *db)
{
    stateOf(db);
}

void setSqliteUser(sqlite3 *db, const QString &user)
{
    stateOf(db)->user = user.trimmed().toUpper();
}

void installSqlite()
{
    db::sqlite::addConnectionSetup(setUpConnection);
}

} // namespace visits::hostdb
