/*
 * Gives tests a database of their own on SQLite or PostgreSQL and direct access to it through the
 * native client libraries. An engine object owns the database: a file in its temporary directory,
 * or a database created on the shared cluster and dropped with the object. The parameter lines and
 * the raw handles lead to that same database, so a test can check through one what was done
 * through the other. Raw handles belong to the caller, who closes them before the engine goes;
 * failures to open or run a statement are thrown as runtime_error.
 */
#include "support/engines.h"

#include "support/pg_cluster.h"

#include <libpq-fe.h>
#include <sqlite3.h>
#include <stdexcept>

namespace visits::test {

// Relies on dir being declared before path, so the directory exists when the name is built. The
// file itself appears only when something opens it.
SqliteEngine::SqliteEngine() : path(dir.filePath(QStringLiteral("test.db"))) {}
SqliteEngine::~SqliteEngine() = default;

QStringList SqliteEngine::params() const
{
    return {QStringLiteral("ENGINE=SQLITE"), QStringLiteral("PATH=") + path};
}

void *SqliteEngine::openRaw() const
{
    sqlite3 *handle = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(handle));
    // Waits up to ten seconds for a lock held by another connection to the same file instead of
    // failing at once.
    sqlite3_busy_timeout(handle, 10000);
    return handle;
}

void SqliteEngine::closeRaw(void *handle) { sqlite3_close_v2(static_cast<sqlite3 *>(handle)); }

QString SqliteEngine::rawScalar(void *handle, const char *statement)
{
    sqlite3_stmt *stmt = nullptr;
    // Compiles only the first statement of the text; anything after it is ignored.
    if (sqlite3_prepare_v2(static_cast<sqlite3 *>(handle), statement, -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(static_cast<sqlite3 *>(handle)));
    QString result;
    const int rc = sqlite3_step(stmt);
    // The text is copied before finalize, which frees the column's memory. NULL and no row both
    // come back as an empty string.
    if (rc == SQLITE_ROW && sqlite3_column_count(stmt) > 0 && sqlite3_column_type(stmt, 0) != SQLITE_NULL)
        result = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(static_cast<sqlite3 *>(handle)));
    return result;
}

PostgresEngine::PostgresEngine() : database(PgCluster::instance().createDatabase()) {}
PostgresEngine::~PostgresEngine() { PgCluster::instance().dropDatabase(database); }

QStringList PostgresEngine::params() const
{
    QStringList lines{QStringLiteral("ENGINE=POSTGRESQL")};
    const db::ConnectionParams map = PgCluster::instance().params(database);
    for (auto it = map.begin(); it != map.end(); ++it)
        lines << it.key() + u'=' + it.value();
    return lines;
}

void *PostgresEngine::openRaw() const
{
    PGconn *conn = PQconnectdb(PgCluster::instance().conninfo(database).c_str());
    if (PQstatus(conn) != CONNECTION_OK) {
        // Copied first, because PQfinish frees the connection together with its message.
        std::string message = PQerrorMessage(conn);
        PQfinish(conn);
        throw std::runtime_error(message);
    }
    return conn;
}

void PostgresEngine::closeRaw(void *handle) { PQfinish(static_cast<PGconn *>(handle)); }

PostgresLegacyStringsEngine::PostgresLegacyStringsEngine()
{
    // The setting applies only to sessions started after it, so it is made on a short-lived
    // connection and every later one begins with it. If it fails, the handle is closed before the
    // exception leaves, and the already built base still drops the database.
    void *handle = openRaw();
    const std::string statement =
        "ALTER DATABASE \"" + database.toStdString() + "\" SET standard_conforming_strings = off";
    try {
        rawScalar(handle, statement.c_str());
    } catch (...) {
        closeRaw(handle);
        throw;
    }
    closeRaw(handle);
}

QString PostgresEngine::rawScalar(void *handle, const char *statement)
{
    PGresult *res = PQexec(static_cast<PGconn *>(handle), statement);
    const ExecStatusType status = PQresultStatus(res);
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        std::string message = PQresultErrorMessage(res);
        PQclear(res);
        throw std::runtime_error(message);
    }
    QString result;
    // A command without rows, such as an INSERT, succeeds with an empty string. The value is
    // copied before PQclear frees the result.
    if (status == PGRES_TUPLES_OK && PQntuples(res) > 0 && PQnfields(res) > 0 && !PQgetisnull(res, 0, 0))
        result = QString::fromUtf8(PQgetvalue(res, 0, 0));
    PQclear(res);
    return result;
}

} // namespace visits::test
