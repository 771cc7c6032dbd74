/*
 * Runs scripts and single-value queries directly on the SQLite or PostgreSQL handle behind a
 * connection, and inserts rows through the data layer. The native calls first refuse a closed
 * connection, then branch on the engine, and engine failures become DbError. No transaction is
 * begun or ended here, so a caller that wants all or nothing must open one first.
 */
#include "hostdb/native.h"

#include <libpq-fe.h>
#include <memory>
#include <sqlite3.h>

namespace visits::hostdb {

namespace {

using db::DbError;

[[noreturn]] void throwSqlite(sqlite3 *handle, char *error = nullptr)
{
    // The text is copied into a QString before its buffer is freed. Without an `error` the
    // handle's last message is used, and sqlite3_free does nothing for null.
    const QString message = QString::fromUtf8(error ? error : sqlite3_errmsg(handle));
    sqlite3_free(error);
    throw DbError(DbError::Kind::Statement, message);
}

struct PgResultDeleter {
    void operator()(PGresult *result) const { PQclear(result); }
};
using PgResult = std::unique_ptr<PGresult, PgResultDeleter>;

PgResult runPg(PGconn *conn, const QByteArray &script)
{
    // PQexec runs the whole script but returns only the last statement's result; it stops at the
    // first statement that fails.
    PgResult result(PQexec(conn, script.constData()));
    const ExecStatusType status = PQresultStatus(result.get());
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
        return result;
    // These fields are null when libpq itself reports the failure, such as a lost connection; the
    // connection's own message then serves. Otherwise the text is built like "ERROR:  permission
    // denied for table X", without detail or hint.
    const char *severity = PQresultErrorField(result.get(), PG_DIAG_SEVERITY);
    const char *primary = PQresultErrorField(result.get(), PG_DIAG_MESSAGE_PRIMARY);
    const QString message = severity && primary
        ? QString::fromUtf8(severity) + QStringLiteral(":  ") + QString::fromUtf8(primary)
        : QString::fromUtf8(PQerrorMessage(conn)).trimmed();
    throw DbError(PQstatus(conn) == CONNECTION_OK ? DbError::Kind::Statement : DbError::Kind::Connection, message);
}

} // namespace

QString nativeTable(db::Engine engine, const QString &dottedName)
{
    if (engine == db::Engine::SQLite)
        return u'"' + dottedName + u'"';
    // The first dot separates schema from table, so the name must contain one.
    const qsizetype dot = dottedName.indexOf(u'.');
    return u'"' + dottedName.left(dot) + QStringLiteral("\".\"") + dottedName.mid(dot + 1) + u'"';
}

void runNative(db::Connection &connection, const QByteArray &script)
{
    if (!connection.nativeHandle())
        throw DbError(DbError::Kind::Connection, QStringLiteral("The connection is closed"));
    if (connection.engine() == db::Engine::SQLite) {
        auto *handle = static_cast<sqlite3 *>(connection.nativeHandle());
        char *error = nullptr;
        if (sqlite3_exec(handle, script.constData(), nullptr, nullptr, &error) != SQLITE_OK)
            throwSqlite(handle, error);
        return;
    }
    runPg(static_cast<PGconn *>(connection.nativeHandle()), script);
}

QString nativeScalar(db::Connection &connection, const QByteArray &query)
{
    if (!connection.nativeHandle())
        throw DbError(DbError::Kind::Connection, QStringLiteral("The connection is closed"));
    if (connection.engine() == db::Engine::SQLite) {
        auto *handle = static_cast<sqlite3 *>(connection.nativeHandle());
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(handle, query.constData(), int(query.size()), &stmt, nullptr) != SQLITE_OK)
            throwSqlite(handle);
        QString value;
        const int rc = sqlite3_step(stmt);
        // NULL and no row both leave `value` empty. The text is copied now because SQLite's
        // pointer dies with the statement.
        if (rc == SQLITE_ROW && sqlite3_column_type(stmt, 0) != SQLITE_NULL)
            value = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
        // Finalized before the check below, so that a failed step does not leak the statement when
        // it throws; the handle still holds the step's error message.
        sqlite3_finalize(stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            throwSqlite(handle);
        return value;
    }
    const PgResult result = runPg(static_cast<PGconn *>(connection.nativeHandle()), query);
    if (PQntuples(result.get()) == 0 || PQnfields(result.get()) == 0 || PQgetisnull(result.get(), 0, 0))
        return {};
    return QString::fromUtf8(PQgetvalue(result.get(), 0, 0));
}

void quietForThisTransaction(db::Connection &connection)
{
    // SET LOCAL takes effect only inside a transaction block, so one must already be open.
    if (connection.engine() == db::Engine::PostgreSQL)
        runNative(connection, "SET LOCAL client_min_messages = warning");
}

void insertRow(db::Connection &connection, const QString &dottedTable, const QStringList &columns,
               const std::vector<QVariant> &values)
{
    QStringList quoted;
    QStringList marks;
    db::ParamList params;
    // `values` must hold at least as many entries as `columns`, in the same order. The column name
    // doubles as the parameter name: NOME yields "NOME" in the column list and :NOME among the
    // values.
    for (qsizetype i = 0; i < columns.size(); ++i) {
        quoted << u'"' + columns[i] + u'"';
        marks << u':' + columns[i];
        const QVariant &value = values[size_t(i)];
        // A null carries no value to take a type from, so it is bound as Unknown.
        params.push_back({columns[i], value.isNull() ? db::DataType::Unknown : db::typeOfValue(value), value});
    }
    // The three-argument arg() substitutes in one pass, so a percent sign within a name is not
    // taken for a placeholder.
    connection.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(nativeTable(connection.engine(), dottedTable), quoted.join(QStringLiteral(", ")),
                                marks.join(QStringLiteral(", "))),
                       params);
}

} // namespace visits::hostdb
