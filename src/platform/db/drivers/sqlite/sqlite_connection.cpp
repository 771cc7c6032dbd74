#include "sqlite_connection.h"

#include "platform/db/script.h"
#include "platform/db/drivers/local_times.h"
#include "platform/db/drivers/translated_statement.h"
#include "platform/sql/translator.h"
#include "sqlite_cursor.h"

#include <QFileInfo>
#include <algorithm>
#include <vector>

namespace visits::db::sqlite {

using detail::SqliteConnection;

namespace detail {

namespace {

constexpr int busyTimeoutMs = 10000;

[[noreturn]] void throwNoTransaction()
{
    throw DbError(DbError::Kind::Usage, QStringLiteral("No transaction is active"));
}

// SQLite's own "database is locked", also when a routine of the database
// hands it on as its own error.
bool isLocked(sqlite3 *db, int rc)
{
    return (rc & 0xff) == SQLITE_BUSY || QByteArray(sqlite3_errmsg(db)) == sqlite3_errstr(SQLITE_BUSY);
}

const Param *findParam(const ParamList &params, const QString &name)
{
    for (const Param &param : params)
        if (param.name.compare(name, Qt::CaseInsensitive) == 0)
            return &param;
    return nullptr;
}

sql::ParamTypes paramTypes(const ParamList &params)
{
    sql::ParamTypes types;
    types.reserve(params.size());
    for (const Param &param : params)
        types.emplace_back(param.name.toUpper(),
                           param.type == DataType::Unknown ? typeOfValue(param.value) : param.type);
    return types;
}

} // namespace

std::vector<ConnectionSetup> &connectionSetups()
{
    static std::vector<ConnectionSetup> setups;
    return setups;
}

void SqliteConnection::configure()
{
    sqlite3 *db = openHandle();
    const auto setUp = [db](int rc) {
        if (rc != SQLITE_OK)
            throwEngineError(db, DbError::Kind::Connection);
    };
    if (owned_) {
        // Reading the schema's version finds a file that is no database now, not at the first query.
        setUp(sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr));
        setUp(sqlite3_busy_timeout(db, busyTimeoutMs));
        setUp(sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr));
        setUp(sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr));
        setUp(sqlite3_exec(db, "PRAGMA foreign_keys=ON", nullptr, nullptr, nullptr));
    }
    for (ConnectionSetup setup : connectionSetups())
        setup(db);
}

void SqliteConnection::close()
{
    if (!db_)
        return;
    // Cursors still open turn inert; an adopted handle is left with no
    // statement of ours, so its owner can close it.
    statements_.finalizeAll();
    openCursors_ = std::make_shared<OpenCursors>();
    if (owned_)
        sqlite3_close_v2(db_);
    db_ = nullptr;
}

sqlite3 *SqliteConnection::openHandle() const
{
    if (!db_)
        throw DbError(DbError::Kind::Connection, QStringLiteral("The connection is closed"));
    return db_;
}

std::unique_ptr<Cursor> SqliteConnection::execute(const QString &statement, const ParamList &params)
{
    sqlite3 *db = openHandle();
    drivers::checkLocalZone();
    const drivers::TranslatedStatement translated =
        drivers::translateStatement(translator_, statement, params, paramTypes(params));
    const sql::Translation *translation = translated.translation.get();
    if (translation->onlyComments)
        return std::make_unique<DoneCursor>(0);
    const std::vector<QString> &hidden = translated.hidden;
    const ParamList &all = translated.params;

    // Runs one engine text; a cursor for its rows when `rows` and it has columns.
    const auto runText = [&](const std::string &text, const std::vector<QString> &names,
                             bool rows) -> std::unique_ptr<Cursor> {
        std::vector<const Param *> values;
        values.reserve(names.size());
        for (const QString &name : names) {
            const Param *param = findParam(all, name);
            if (!param)
                throw DbError(DbError::Kind::Usage, QStringLiteral("Parameter '%1' has no value").arg(name));
            values.push_back(param);
        }

        StatementLease lease = statements_.acquire(db, text);
        sqlite3_stmt *stmt = lease.handle();
        if (!stmt)
            return std::make_unique<DoneCursor>(0);
        for (std::size_t i = 0; i < values.size(); ++i)
            bindParam(stmt, int(i + 1), *values[i]);

        const bool sharesSnapshot = openCursors_->settle(stmt);
        const sqlite3_int64 changesBefore = sqlite3_total_changes64(db);
        int rc = sqlite3_step(stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE && sharesSnapshot && isLocked(db, rc)) {
            // A query that writes through a routine of the database (a
            // sequence's next number) met the open lists' old snapshot: they
            // give it up, and the query runs again from the database as it is.
            sqlite3_reset(stmt);
            openCursors_->drainAll();
            rc = sqlite3_step(stmt);
        }
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            throwEngineError(db);
        if (rows && sqlite3_column_count(stmt) > 0)
            return std::make_unique<RowCursor>(std::move(lease), rc, openCursors_);
        while (rc == SQLITE_ROW)
            rc = sqlite3_step(stmt);
        if (rc != SQLITE_DONE)
            throwEngineError(db);
        // sqlite3_changes64 keeps the count of the last data change; a statement
        // that changed nothing (DDL, say) affected no rows.
        const qint64 affected = sqlite3_total_changes64(db) == changesBefore ? 0 : sqlite3_changes64(db);
        return std::make_unique<DoneCursor>(affected);
    };

    if (!translation->script.empty()) {
        runScript(*this, *translation, all, hidden, [&](const std::string &text, const std::vector<QString> &names) {
            runText(text, names, false);
        });
        return std::make_unique<DoneCursor>(0);
    }
    return runText(translation->text, translation->params, translation->returnsRows);
}

std::unique_ptr<Cursor> SqliteConnection::stream(const QString &statement, const ParamList &params)
{
    // A statement stepped to its end is SQLite's plain cursor: its read
    // transaction (or the caller's) ends with it.
    return execute(statement, params);
}

qint64 SqliteConnection::rowsRead() const { return openCursors_->rowsRead; }

ConnectionIdentity SqliteConnection::identity() const
{
    ConnectionIdentity identity;
    identity.engine = Engine::SQLite;
    const char *file = db_ ? sqlite3_db_filename(db_, "main") : nullptr;
    if (file && *file)
        identity.database = QFileInfo(QString::fromUtf8(file)).absoluteFilePath();
    return identity;
}

void SqliteConnection::run(const std::string &statement)
{
    sqlite3 *db = openHandle();
    openCursors_->settle(nullptr);
    StatementLease lease = statements_.acquire(db, statement);
    if (sqlite3_step(lease.handle()) != SQLITE_DONE)
        throwEngineError(db);
}

bool SqliteConnection::inTransaction()
{
    return db_ && !sqlite3_get_autocommit(db_);
}

void SqliteConnection::begin()
{
    openHandle();
    if (inTransaction())
        throw DbError(DbError::Kind::Usage, QStringLiteral("A transaction is already active"));
    run("BEGIN");
}

void SqliteConnection::commit()
{
    openHandle();
    if (!inTransaction())
        throwNoTransaction();
    run("COMMIT");
}

void SqliteConnection::rollback()
{
    openHandle();
    if (!inTransaction())
        throwNoTransaction();
    run("ROLLBACK");
}

} // namespace detail

void addConnectionSetup(ConnectionSetup setup)
{
    auto &setups = detail::connectionSetups();
    if (setup && std::find(setups.begin(), setups.end(), setup) == setups.end())
        setups.push_back(setup);
}

std::unique_ptr<Connection> open(const ConnectionParams &params)
{
    QString path = params.value(QStringLiteral("PATH"));
    if (path.isEmpty())
        path = params.value(QStringLiteral("DATABASE NAME"));
    if (path.isEmpty())
        path = params.value(QStringLiteral("SERVER NAME"));
    if (path.isEmpty())
        throw DbError(DbError::Kind::Connection,
                      QStringLiteral("No SQLite database file is named (PATH, DATABASE NAME or SERVER NAME)"));

    // The layer uses its own connections from one thread only: without the
    // connection's mutex every call into SQLite costs less. (An adopted
    // handle keeps whatever its owner opened it with.)
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        throw DbError(DbError::Kind::Connection, message);
    }
    auto connection = std::make_unique<SqliteConnection>(db, true);
    connection->configure();
    return connection;
}

std::unique_ptr<Connection> adopt(void *sqliteHandle)
{
    if (!sqliteHandle)
        throw DbError(DbError::Kind::Connection, QStringLiteral("No SQLite connection handle was given to adopt"));
    auto connection = std::make_unique<SqliteConnection>(static_cast<sqlite3 *>(sqliteHandle), false);
    connection->configure();
    return connection;
}

} // namespace visits::db::sqlite
