#include "pg_cursor.h"

#include <QByteArray>

namespace visits::db::postgres::detail {

namespace {

// Rows per FETCH: what a cursor holds in memory at a time.
constexpr int batchSize = 100;

const std::string fetchCommand = "FETCH FORWARD " + std::to_string(batchSize) + " FROM ";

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
                                                 const BoundParams &params)
{
    PGconn *conn = session->openConn();
    session->follow();
    const std::shared_ptr<const WireFormat> format = session->format();
    // Outside the caller's transaction the cursor is declared in a short one
    // of the driver's own.
    const bool own = !session->inTransaction();
    std::unique_ptr<ServerCursor> cursor(new ServerCursor(session, session->newCursorName(), params.texts()));
    const std::string declare =
        format->statement("DECLARE " + cursor->name_ + " NO SCROLL CURSOR WITH HOLD FOR " + text);
    if (own)
        session->exec("BEGIN");
    const Result declared(PQexecParams(conn, declare.c_str(), params.count(), params.types(), params.values(),
                                       params.lengths(), params.formats(), 0));
    if (!Session::succeeded(declared.get())) {
        const DbError error = session->errorOf(declared.get(), cursor->hidden_);
        if (own)
            session->run("ROLLBACK");
        throw error;
    }
    cursor->serverOpen_ = true;
    if (!own)
        session->declaredInTransaction(cursor.get());

    // The first batch, and the commit that lets go of the driver's own
    // transaction: the server keeps the rest of the rows for the cursor.
    std::vector<Result> results = session->runAll(fetchCommand + cursor->name_ + (own ? "; COMMIT" : ""));
    if (results.empty() || !Session::succeeded(results.front().get())) {
        const DbError error = session->errorOf(results.empty() ? nullptr : results.front().get(), cursor->hidden_);
        // The failed transaction drops the cursor with it.
        cursor->serverOpen_ = false;
        cursor->exhausted_ = true;
        if (own && session->inTransaction())
            session->run("ROLLBACK");
        throw error;
    }
    if (own && (results.size() < 2 || !Session::succeeded(results[1].get()))) {
        // Keeping the rows runs the query to its end; when that fails, the
        // first batch is all the cursor has, and the failure comes after it.
        cursor->markLost(session->errorOf(results.size() < 2 ? nullptr : results[1].get(), cursor->hidden_));
        if (session->inTransaction())
            session->run("ROLLBACK");
    }
    cursor->format_ = format;
    cursor->columns_ = describeColumns(results.front().get(), *format);
    cursor->takeBatch(std::move(results.front()));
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

void ServerCursor::fetch()
{
    if (!session_->conn()) {
        exhausted_ = true;
        throw DbError(DbError::Kind::Connection, QStringLiteral("The connection is closed"));
    }
    session_->follow();
    format_ = session_->format();
    Result batch = session_->run(fetchCommand + name_);
    if (!Session::succeeded(batch.get())) {
        const DbError error = session_->errorOf(batch.get(), hidden_);
        exhausted_ = true;
        releaseServer();
        throw error;
    }
    takeBatch(std::move(batch));
}

void ServerCursor::takeBatch(Result batch)
{
    batch_ = std::move(batch);
    row_ = -1;
    if (PQntuples(batch_.get()) < batchSize) {
        exhausted_ = true;
        releaseServer();
    }
}

void ServerCursor::releaseServer()
{
    if (!serverOpen_)
        return;
    serverOpen_ = false;
    session_->release(this, name_);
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
