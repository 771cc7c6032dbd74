#include "pg_session.h"

#include "pg_cursor.h"

#include <QDeadlineTimer>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <poll.h>

namespace visits::db::postgres::detail {

PGconn *Session::openConn() const
{
    if (!conn_)
        throw DbError(DbError::Kind::Connection, QStringLiteral("The connection is closed"));
    settle();
    return conn_;
}

void Session::settle() const
{
    if (!probePending_ || !conn_)
        return;
    probePending_ = false;
    while (PGresult *result = PQgetResult(conn_))
        PQclear(result);
}

bool Session::answersWithin(int milliseconds)
{
    if (!conn_)
        throw DbError(DbError::Kind::Connection, QStringLiteral("The connection is closed"));
    PGconn *conn = conn_;
    // An earlier probe still unanswered is waited for again, not sent twice.
    if (!probePending_) {
        if (PQstatus(conn) != CONNECTION_OK || !PQsendQuery(conn, ""))
            return false;
        probePending_ = true;
    }
    QDeadlineTimer deadline(milliseconds);
    while (PQisBusy(conn)) {
        pollfd socket{PQsocket(conn), POLLIN, 0};
        const int ready = poll(&socket, 1, int(std::min<qint64>(deadline.remainingTime(), INT_MAX)));
        if (ready == 0 || (ready < 0 && errno != EINTR))
            return false; // no answer in time: the probe stays pending
        if (ready > 0 && !PQconsumeInput(conn))
            break; // the connection failed: its result says so
    }
    settle();
    return PQstatus(conn) == CONNECTION_OK;
}

const std::shared_ptr<const WireFormat> &Session::format()
{
    format_ = WireFormat::current(openConn(), format_);
    return format_;
}

Result Session::run(const std::string &command) const { return Result(PQexec(openConn(), command.c_str())); }

std::vector<Result> Session::runAll(const std::string &commands) const
{
    std::vector<Result> results;
    PGconn *conn = openConn();
    if (!PQsendQuery(conn, commands.c_str()))
        return results;
    while (PGresult *result = PQgetResult(conn))
        results.emplace_back(result);
    return results;
}

void Session::exec(const std::string &command)
{
    const Result result = run(command);
    if (!succeeded(result.get()))
        throw errorOf(result.get());
}

bool Session::succeeded(const PGresult *result)
{
    if (!result)
        return false;
    const ExecStatusType status = PQresultStatus(result);
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

DbError Session::errorOf(const PGresult *result, const std::vector<QString> &hidden)
{
    // The server writes its messages in the session's encoding.
    const auto text = [this](const char *bytes) {
        return format_ ? format_->text(bytes) : QString::fromUtf8(bytes);
    };
    QString message;
    // Severity and primary text only, as libpq writes them: the detail lines
    // quote key and row values, and a position would count in the DECLARE
    // text around the statement, not in the statement.
    const char *severity = result ? PQresultErrorField(result, PG_DIAG_SEVERITY) : nullptr;
    const char *primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    if (severity && primary)
        message = text(severity) + QStringLiteral(":  ") + text(primary).trimmed();
    else if (result)
        message = text(PQresultErrorMessage(result)).trimmed();
    if (message.isEmpty() && conn_)
        message = text(PQerrorMessage(conn_)).trimmed();
    // The engine quotes a value it could not convert ("invalid input syntax
    // for type integer: "..."); a bound value stays out of the text.
    for (const QString &value : hidden)
        if (!value.isEmpty())
            message.replace(QLatin1Char('"') + value + QLatin1Char('"'), QStringLiteral("\"?\""));
    const bool lost = !conn_ || PQstatus(conn_) != CONNECTION_OK;
    return DbError(lost ? DbError::Kind::Connection : DbError::Kind::Statement, message);
}

bool Session::inTransaction() const
{
    if (!conn_)
        return false;
    settle();
    const PGTransactionStatusType status = PQtransactionStatus(conn_);
    return status == PQTRANS_INTRANS || status == PQTRANS_INERROR;
}

void Session::transactionEnded(bool rolledBack)
{
    const std::vector<ServerCursor *> ended = std::exchange(inTransaction_, {});
    if (!rolledBack)
        return; // held now
    for (ServerCursor *cursor : ended)
        cursor->markLost(DbError(DbError::Kind::Statement,
                                 QStringLiteral("The transaction that read these rows was rolled back")));
}

void Session::prepareRollback()
{
    // A rollback drops the cursors declared in the transaction. Those still
    // being read get their remaining rows read into memory first, so they stay
    // readable. This is the one case where a result is held in memory whole;
    // it takes a cursor left unfinished in a transaction that is rolled back.
    const std::vector<ServerCursor *> cursors = std::exchange(inTransaction_, {});
    for (ServerCursor *cursor : cursors) {
        if (PQtransactionStatus(conn_) == PQTRANS_INTRANS)
            cursor->drainToClient();
        else
            cursor->markLost(DbError(DbError::Kind::Statement,
                                     QStringLiteral("The transaction that read these rows failed and was rolled back")));
    }
}

void Session::follow()
{
    // The caller (or the host, on its own handle) ended its transaction
    // between two calls: the cursors declared in it were held by a commit.
    // Had it been a rollback, reading them on reports that they are gone.
    if (!inTransaction_.empty() && !inTransaction())
        transactionEnded(false);
    flushPendingCloses();
}

void Session::detach(ServerCursor *cursor)
{
    std::erase(cursors_, cursor);
    std::erase(inTransaction_, cursor);
}

void Session::release(ServerCursor *cursor, const std::string &name)
{
    std::erase(inTransaction_, cursor);
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK)
        return;
    switch (PQtransactionStatus(conn_)) {
    case PQTRANS_INERROR:
        // Nothing runs in a failed transaction; CLOSE once it is over.
        pendingCloses_.push_back(name);
        break;
    case PQTRANS_IDLE:
    case PQTRANS_INTRANS: run("CLOSE " + name); break;
    default: break;
    }
}

void Session::flushPendingCloses()
{
    if (pendingCloses_.empty() || !conn_ || PQtransactionStatus(conn_) != PQTRANS_IDLE)
        return;
    // Outside a transaction a CLOSE of a cursor the rollback already dropped
    // fails alone and harms nothing.
    for (const std::string &name : std::exchange(pendingCloses_, {}))
        run("CLOSE " + name);
}

void Session::close()
{
    if (!conn_)
        return;
    // An adopted session goes back without a cursor of ours. In a failed
    // transaction nothing can run; the owner's rollback drops the cursors
    // declared in it.
    if (!owns_ && PQstatus(conn_) == CONNECTION_OK && PQtransactionStatus(conn_) != PQTRANS_INERROR) {
        flushPendingCloses();
        for (ServerCursor *cursor : cursors_)
            if (cursor->serverOpen())
                run("CLOSE " + cursor->name());
    }
    for (ServerCursor *cursor : cursors_)
        cursor->forgetServer();
    if (owns_)
        PQfinish(conn_);
    conn_ = nullptr;
    inTransaction_.clear();
    pendingCloses_.clear();
}

} // namespace visits::db::postgres::detail
