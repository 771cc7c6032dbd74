#include "pg_cursor.h"

#include <QByteArray>

namespace visits::db::postgres::detail {

namespace {

// Rows per FETCH: what a cursor holds in memory at a time.
constexpr int batchSize = 100;

const std::string fetchCommand = "FETCH FORWARD " + std::to_string(batchSize) + " FROM ";

} // namespace

ResultCursor::ResultCursor(Result result) : batch_(std::move(result))
{
    if (!batch_)
        return;
    if (PQresultStatus(batch_.get()) == PGRES_TUPLES_OK)
        columns_ = describeColumns(batch_.get());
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
    return decodeField(batch_.get(), row_, index, columns_[std::size_t(index)].decoding);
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
    session->flushPendingCloses();
    session->sync();
    if (!session->explicitTransaction() && !session->implicitTransaction())
        session->beginImplicit();
    std::unique_ptr<ServerCursor> cursor(new ServerCursor(session, session->newCursorName(), params.texts()));

    const bool guarded = session->needsGuard(nullptr);
    if (guarded)
        session->openGuard();
    const std::string declare = "DECLARE " + cursor->name_ + " NO SCROLL CURSOR WITH HOLD FOR " + text;
    const Result declared(PQexecParams(conn, declare.c_str(), params.count(), params.types(), params.values(),
                                       params.lengths(), params.formats(), 0));
    if (!Session::succeeded(declared.get())) {
        const DbError error = session->errorOf(declared.get(), cursor->hidden_);
        session->recover(guarded);
        throw error;
    }
    cursor->serverOpen_ = true;
    session->enter(cursor.get());

    Result first = session->run(fetchCommand + cursor->name_);
    if (!Session::succeeded(first.get())) {
        const DbError error = session->errorOf(first.get(), cursor->hidden_);
        // Rolling back (to the savepoint, or the implicit transaction) drops the cursor.
        cursor->serverOpen_ = session->explicitTransaction();
        session->recover(guarded);
        cursor->exhausted_ = true;
        throw error;
    }
    if (guarded)
        session->closeGuard();
    cursor->columns_ = describeColumns(first.get());
    cursor->takeBatch(std::move(first));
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

void ServerCursor::fetch()
{
    if (!session_->conn()) {
        exhausted_ = true;
        throw DbError(DbError::Kind::Connection, QStringLiteral("The connection is closed"));
    }
    const bool guarded = session_->needsGuard(this);
    if (guarded)
        session_->openGuard();
    Result batch = session_->run(fetchCommand + name_);
    if (!Session::succeeded(batch.get())) {
        const DbError error = session_->errorOf(batch.get(), hidden_);
        exhausted_ = true;
        session_->recover(guarded);
        releaseServer();
        throw error;
    }
    if (guarded)
        session_->closeGuard();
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
    if (!serverOpen_)
        return;
    serverOpen_ = false;
    if (!exhausted_)
        lost_ = why;
}

void ServerCursor::forgetServer()
{
    serverOpen_ = false;
    if (!exhausted_ && !lost_)
        lost_ = DbError(DbError::Kind::Connection, QStringLiteral("The connection is closed"));
}

} // namespace visits::db::postgres::detail
