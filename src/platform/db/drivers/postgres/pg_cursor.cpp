#include "pg_cursor.h"

#include <QByteArray>
#include <algorithm>
#include <limits>

namespace visits::db::postgres::detail {

namespace {

// Rows per FETCH: what a cursor holds in memory at a time. A held list reads
// a screenful or what its reader said it wants; a cursor read to its end
// reads larger batches, as many round trips fewer.
constexpr qint64 heldBatch = 100;
constexpr qint64 streamBatch = 1000;
constexpr qint64 largestBatch = 10000;

std::string fetchCommand(qint64 rows, const std::string &name)
{
    return "FETCH FORWARD " + std::to_string(rows) + " FROM " + name;
}

} // namespace

ResultCursor::ResultCursor(Result result, std::shared_ptr<const WireFormat> format)
    : batch_(std::move(result)), format_(std::move(format))
{
    if (!batch_)
        return;
    if (PQresultStatus(batch_.get()) == PGRES_TUPLES_OK && format_)
        columns_ = describeColumns(batch_.get(), *format_);
    // A query's tag counts the rows it returned, which are no changes.
    if (!QByteArray(PQcmdStatus(batch_.get())).startsWith("SELECT"))
        affected_ = QByteArray(PQcmdTuples(batch_.get())).toLongLong();
}

ColumnInfo ResultCursor::column(int index) const
{
    if (index < 0 || index >= columnCount())
        return {};
    return columns_[std::size_t(index)].info;
}

bool ResultCursor::stepInBatch()
{
    if (batch_ && row_ + 1 < PQntuples(batch_.get())) {
        ++row_;
        return true;
    }
    row_ = -1;
    return false;
}

bool ResultCursor::lastInBatch() const { return !batch_ || row_ + 1 >= PQntuples(batch_.get()); }

bool ResultCursor::next()
{
    if (stepInBatch())
        return true;
    batch_.reset();
    return false;
}

QVariant ResultCursor::value(int index) const
{
    if (!batch_ || row_ < 0 || index < 0 || index >= columnCount())
        return {};
    return decodeField(batch_.get(), row_, index, columns_[std::size_t(index)].decoding, *format_);
}

ServerCursor::ServerCursor(std::shared_ptr<Session> session, std::string name, std::vector<QString> hidden)
    : session_(std::move(session)), name_(std::move(name)), hidden_(std::move(hidden))
{
    session_->attach(this);
}

ServerCursor::~ServerCursor()
{
    try {
        releaseServer();
    } catch (...) {
        // Nothing to do about a connection that fails while a cursor is dropped.
    }
    session_->detach(this);
}

std::unique_ptr<ServerCursor> ServerCursor::open(const std::shared_ptr<Session> &session, const std::string &text,
                                                 const BoundParams &params, Reading reading, qint64 skip,
                                                 qint64 firstBatch)
{
    PGconn *conn = session->openConn();
    session->follow();
    const std::shared_ptr<const WireFormat> format = session->format();
    std::unique_ptr<ServerCursor> cursor(new ServerCursor(session, session->newCursorName(), params.texts()));
    const bool fetchNow = firstBatch >= 0;
    cursor->fetchSize_ = firstBatch > 0 ? std::min(firstBatch, largestBatch)
                                        : (reading == Reading::ToTheEnd ? streamBatch : heldBatch);
    auto transaction = std::make_unique<Transaction>(session->connection());
    // A cursor read to its end in the driver's own transaction needs nothing
    // kept past it; in the caller's transaction the caller's commit must not
    // drop it.
    const bool hold = transaction->joined() || reading == Reading::Held;
    const std::string declare = format->statement("DECLARE " + cursor->name_ + " NO SCROLL CURSOR " +
                                                  (hold ? "WITH HOLD " : "") + "FOR " + text);
    const Result declared(PQexecParams(conn, declare.c_str(), params.count(), params.types(), params.values(),
                                       params.lengths(), params.formats(), 0));
    if (!Session::succeeded(declared.get())) {
        const DbError error = session->errorOf(declared.get(), cursor->hidden_);
        transaction->rollbackQuietly();
        throw error;
    }
    cursor->serverOpen_ = true;
    if (transaction->joined())
        session->declaredInTransaction(cursor.get());

    // The rows read already are skipped on the server; then the first batch.
    std::vector<std::string> commands;
    if (skip > 0)
        commands.push_back("MOVE FORWARD " + std::to_string(std::min<qint64>(skip, std::numeric_limits<int>::max())) +
                           " IN " + cursor->name_);
    if (fetchNow)
        commands.push_back(fetchCommand(cursor->fetchSize_, cursor->name_));
    std::vector<Result> results;
    if (!commands.empty()) {
        std::string script;
        for (const std::string &command : commands)
            script += (script.empty() ? "" : "; ") + command;
        results = session->runAll(script);
    }
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (results.size() > i && Session::succeeded(results[i].get()))
            continue;
        const DbError error = session->errorOf(results.size() <= i ? nullptr : results[i].get(), cursor->hidden_);
        // The failed transaction drops the cursor with it.
        cursor->serverOpen_ = false;
        cursor->exhausted_ = true;
        transaction->rollbackQuietly();
        throw error;
    }
    cursor->format_ = format;
    if (reading == Reading::Held) {
        // Let go of the transaction: the server keeps the rest of the rows
        // for the cursor, running the query to its end. When that fails, the
        // first batch is all the cursor has, and the failure comes after it.
        try {
            transaction->commit();
        } catch (const DbError &error) {
            cursor->markLost(error);
        }
    } else {
        cursor->transaction_ = std::move(transaction);
    }
    if (fetchNow)
        cursor->takeBatch(std::move(results.back()));
    return cursor;
}

bool ServerCursor::next()
{
    for (;;) {
        if (stepInBatch())
            return true;
        if (drained_) {
            batch_ = std::move(drained_);
            continue;
        }
        batch_.reset();
        if (exhausted_)
            return false;
        if (lost_) {
            exhausted_ = true;
            throw *lost_;
        }
        fetch();
    }
}

bool ServerCursor::atEnd() const { return lastInBatch() && !drained_ && exhausted_; }

void ServerCursor::expect(qint64 rows)
{
    const qint64 least = transaction_ ? streamBatch : heldBatch;
    fetchSize_ = std::clamp(rows, least, largestBatch);
}

void ServerCursor::fetch()
{
    if (!session_->conn()) {
        exhausted_ = true;
        throw DbError(DbError::Kind::Connection, QStringLiteral("The connection is closed"));
    }
    session_->follow();
    format_ = session_->format();
    Result batch = session_->run(fetchCommand(fetchSize_, name_));
    if (!Session::succeeded(batch.get())) {
        const DbError error = session_->errorOf(batch.get(), hidden_);
        exhausted_ = true;
        if (transaction_) {
            serverOpen_ = false;
            endOwnTransaction(false);
        } else {
            releaseServer();
        }
        throw error;
    }
    takeBatch(std::move(batch));
}

void ServerCursor::takeBatch(Result batch)
{
    if (columns_.empty())
        columns_ = describeColumns(batch.get(), *format_);
    batch_ = std::move(batch);
    row_ = -1;
    const qint64 rows = PQntuples(batch_.get());
    session_->countRows(rows);
    if (rows < fetchSize_) {
        exhausted_ = true;
        releaseServer();
    }
}

void ServerCursor::releaseServer()
{
    if (!serverOpen_)
        return;
    // The end of the transaction it was read in closes the cursor with it.
    if (transaction_) {
        endOwnTransaction(true);
        return;
    }
    serverOpen_ = false;
    session_->release(this, name_);
}

void ServerCursor::endOwnTransaction(bool commit)
{
    if (!transaction_)
        return;
    const std::unique_ptr<Transaction> transaction = std::move(transaction_);
    // Behind a savepoint in the caller's transaction the cursor would outlive
    // the savepoint's release: it is closed first.
    if (serverOpen_ && transaction->joined() && commit)
        session_->release(this, name_);
    serverOpen_ = false;
    PGconn *conn = session_->conn();
    if (!conn || PQstatus(conn) != CONNECTION_OK)
        return; // nothing can run; the transaction goes with the connection
    if (!commit || PQtransactionStatus(conn) != PQTRANS_INTRANS) {
        transaction->rollbackQuietly();
        return;
    }
    try {
        transaction->commit();
    } catch (const DbError &) {
        // The rows were read; a read's transaction that fails to commit
        // loses nothing.
    }
}

void ServerCursor::transactionEnded()
{
    if (!transaction_)
        return;
    transaction_->forget();
    transaction_.reset();
}

void ServerCursor::drainToClient()
{
    if (!serverOpen_)
        return;
    format_ = session_->format();
    Result rest = session_->run("FETCH ALL FROM " + name_);
    if (!Session::succeeded(rest.get())) {
        markLost(session_->errorOf(rest.get(), hidden_));
        return;
    }
    session_->countRows(PQntuples(rest.get()));
    if (columns_.empty())
        columns_ = describeColumns(rest.get(), *format_);
    drained_ = std::move(rest);
    exhausted_ = true;
    serverOpen_ = false; // the rollback that follows drops it
}

void ServerCursor::markLost(const DbError &why)
{
    serverOpen_ = false;
    if (!exhausted_ && !lost_)
        lost_ = why;
}

void ServerCursor::forgetServer()
{
    serverOpen_ = false;
    if (!exhausted_ && !lost_)
        lost_ = DbError(DbError::Kind::Connection, QStringLiteral("The connection is closed"));
}

} // namespace visits::db::postgres::detail
