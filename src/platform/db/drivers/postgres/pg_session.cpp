#include "pg_session.h"

#include "pg_cursor.h"

#include <algorithm>

namespace visits::db::postgres::detail {

namespace {

const char *const guardSavepoint = "vq_guard";

} // namespace

PGconn *Session::openConn() const
{
    if (!conn_)
        throw DbError(DbError::Kind::Connection, QStringLiteral("The connection is closed"));
    return conn_;
}

Result Session::run(const std::string &command) const { return Result(PQexec(openConn(), command.c_str())); }

void Session::exec(const std::string &command) const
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

DbError Session::errorOf(const PGresult *result, const std::vector<QString> &hidden) const
{
    QString message;
    // Severity and primary text only, as libpq writes them: the detail lines
    // quote key and row values, and a position would count in the DECLARE
    // text around the statement, not in the statement.
    const char *severity = result ? PQresultErrorField(result, PG_DIAG_SEVERITY) : nullptr;
    const char *primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    if (severity && primary)
        message = QString::fromUtf8(severity) + QStringLiteral(":  ") + QString::fromUtf8(primary).trimmed();
    else if (result)
        message = QString::fromUtf8(PQresultErrorMessage(result)).trimmed();
    if (message.isEmpty() && conn_)
        message = QString::fromUtf8(PQerrorMessage(conn_)).trimmed();
    // The engine quotes a value it could not convert ("invalid input syntax
    // for type integer: "..."); a bound value stays out of the text.
    for (const QString &value : hidden)
        if (!value.isEmpty())
            message.replace(QLatin1Char('"') + value + QLatin1Char('"'), QStringLiteral("\"?\""));
    const bool lost = !conn_ || PQstatus(conn_) != CONNECTION_OK;
    return DbError(lost ? DbError::Kind::Connection : DbError::Kind::Statement, message);
}

void Session::sync(bool endedByRollback)
{
    if (!conn_) {
        implicit_ = explicit_ = false;
        inTransaction_.clear();
        return;
    }
    switch (PQtransactionStatus(conn_)) {
    case PQTRANS_IDLE:
        // A transaction ended: its cursors are held now, or gone with a rollback.
        if (endedByRollback)
            loseTransactionCursors(DbError(DbError::Kind::Statement,
                                           QStringLiteral("The transaction that read these rows was rolled back")));
        inTransaction_.clear();
        implicit_ = explicit_ = false;
        break;
    case PQTRANS_INTRANS:
    case PQTRANS_INERROR:
        if (!implicit_)
            explicit_ = true;
        break;
    case PQTRANS_UNKNOWN: // the connection is lost
        inTransaction_.clear();
        implicit_ = explicit_ = false;
        break;
    case PQTRANS_ACTIVE: break;
    }
}

void Session::beginImplicit()
{
    exec("BEGIN");
    implicit_ = true;
}

void Session::commitImplicit()
{
    if (!implicit_)
        return;
    const Result result = run("COMMIT");
    if (!succeeded(result.get())) {
        // Holding a cursor over a commit runs its query to the end; a query
        // that fails there takes the transaction down with it. The failure
        // belongs to the cursors, which report it when read on; the statement
        // that asked for the commit still runs.
        loseTransactionCursors(errorOf(result.get()));
        if (PQtransactionStatus(conn_) == PQTRANS_INERROR)
            run("ROLLBACK");
    }
    inTransaction_.clear(); // held now, or lost above
    implicit_ = false;
    sync();
}

void Session::prepareRollback()
{
    // A rollback drops the cursors declared in the transaction. Those still
    // being read get their remaining rows read into memory first, so they stay
    // readable. This is the one case where a result is held in memory whole;
    // it takes a cursor left unfinished in a transaction that is rolled back.
    const std::vector<ServerCursor *> cursors = std::move(inTransaction_);
    inTransaction_.clear();
    for (ServerCursor *cursor : cursors) {
        if (PQtransactionStatus(conn_) == PQTRANS_INTRANS)
            cursor->drainToClient();
        else
            cursor->markLost(DbError(DbError::Kind::Statement,
                                     QStringLiteral("The transaction that read these rows failed and was rolled back")));
    }
}

void Session::recover(bool guarded)
{
    if (!conn_)
        return;
    if (guarded) {
        const Result undo =
            run(std::string("ROLLBACK TO SAVEPOINT ") + guardSavepoint + "; RELEASE SAVEPOINT " + guardSavepoint);
        if (succeeded(undo.get()))
            return;
    }
    // With no other cursor in it, the implicit transaction is simply rolled back.
    if (implicit_ && PQtransactionStatus(conn_) == PQTRANS_INERROR) {
        run("ROLLBACK");
        loseTransactionCursors(DbError(DbError::Kind::Statement,
                                       QStringLiteral("A failed statement ended the transaction that read these rows")));
        implicit_ = false;
    }
    sync();
}

void Session::openGuard() const { exec(std::string("SAVEPOINT ") + guardSavepoint); }

void Session::closeGuard() const { exec(std::string("RELEASE SAVEPOINT ") + guardSavepoint); }

bool Session::needsGuard(const ServerCursor *self) const
{
    if (!implicit_)
        return false;
    return std::any_of(inTransaction_.begin(), inTransaction_.end(),
                       [self](const ServerCursor *cursor) { return cursor != self; });
}

void Session::detach(ServerCursor *cursor)
{
    std::erase(cursors_, cursor);
    std::erase(inTransaction_, cursor);
}

void Session::leave(ServerCursor *cursor) { std::erase(inTransaction_, cursor); }

void Session::release(ServerCursor *cursor, const std::string &name)
{
    leave(cursor);
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK)
        return;
    const PGTransactionStatusType status = PQtransactionStatus(conn_);
    if (status == PQTRANS_INERROR) {
        // Nothing runs in a failed transaction; CLOSE once it is over.
        pendingCloses_.push_back(name);
        return;
    }
    if (status != PQTRANS_IDLE && status != PQTRANS_INTRANS)
        return;
    std::string command = "CLOSE " + name;
    if (implicit_ && inTransaction_.empty())
        command += "; COMMIT";
    run(command);
    if (implicit_ && PQtransactionStatus(conn_) == PQTRANS_INERROR) {
        run("ROLLBACK");
        implicit_ = false;
    }
    sync();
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

void Session::loseTransactionCursors(const DbError &why)
{
    for (ServerCursor *cursor : std::exchange(inTransaction_, {}))
        cursor->markLost(why);
}

void Session::close()
{
    if (!conn_)
        return;
    if (PQstatus(conn_) == CONNECTION_OK) {
        // What a cursor's query did (a function it called, say) is kept.
        // Its unread rows are abandoned: closing the cursor first spares the
        // commit running the query to its end.
        if (implicit_) {
            std::string command;
            for (ServerCursor *cursor : std::exchange(inTransaction_, {})) {
                command += "CLOSE " + cursor->name() + "; ";
                cursor->forgetServer();
            }
            run(command + "COMMIT");
            if (PQtransactionStatus(conn_) == PQTRANS_INERROR)
                run("ROLLBACK");
        }
        sync();
        if (!owns_ && PQtransactionStatus(conn_) != PQTRANS_INERROR) {
            for (const std::string &name : std::exchange(pendingCloses_, {}))
                run("CLOSE " + name);
            for (ServerCursor *cursor : cursors_)
                if (cursor->serverOpen())
                    run("CLOSE " + cursor->name());
        }
    }
    for (ServerCursor *cursor : cursors_)
        cursor->forgetServer();
    if (owns_)
        PQfinish(conn_);
    conn_ = nullptr;
    implicit_ = explicit_ = false;
    inTransaction_.clear();
    pendingCloses_.clear();
}

} // namespace visits::db::postgres::detail
