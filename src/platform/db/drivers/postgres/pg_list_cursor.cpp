/*
 * Serves a query's rows in stages, keeping at most one batch in memory and using received_, the
 * count of rows fetched so far, as the place where the next stage starts. When next() has used up
 * the batch, readFurther() either replaces it or opens rest_, and from then on next(), value() and
 * atEnd() pass through to that cursor. holdRest() may open rest_ earlier, between two reads; the
 * rows still in the batch are delivered first. A failure met there is stored and thrown by next()
 * at the point where the rows run out.
 */
#include "pg_list_cursor.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace visits::db::postgres::detail {

namespace {

// Rows the first bounded read brings: the first row, and whether there is a second.
constexpr qint64 firstRows = 2;
// The least a later read asks for.
constexpr qint64 batchRows = 100;

// The statement as a subquery, without the semicolon that may end it; the
// line break keeps a closing comment from swallowing the parenthesis.
std::string bounded(const std::string &text, qint64 limit)
{
    std::size_t end = text.size();
    // "SELECT 1 ;" is cut back to its first 8 characters. The cast matters because std::isspace is
    // undefined for negative values, which bytes of non-ASCII text can be where char is signed.
    while (end > 0 && (std::isspace(static_cast<unsigned char>(text[end - 1])) || text[end - 1] == ';'))
        --end;
    return "SELECT * FROM (\n" + text.substr(0, end) + "\n) AS vq_list LIMIT " + std::to_string(limit);
}

} // namespace

ListCursor::ListCursor(std::shared_ptr<Session> session, std::string text, std::vector<QString> names,
                       ParamList params)
    : session_(std::move(session)), text_(std::move(text)), names_(std::move(names)), params_(std::move(params))
{
    // The session holds this object's address from here on, so the destructor has to detach it;
    // session_ keeps the session alive until then.
    session_->attach(this);
}

ListCursor::~ListCursor() { session_->detach(this); }

std::unique_ptr<ListCursor> ListCursor::open(const std::shared_ptr<Session> &session, std::string text,
                                             std::vector<QString> names, ParamList params)
{
    std::unique_ptr<ListCursor> cursor(new ListCursor(session, std::move(text), std::move(names), std::move(params)));
    cursor->openedInTransaction_ = session->inTransaction();
    // If this throws, the unique_ptr destroys the cursor, which also detaches it from the session.
    cursor->readBounded(0, firstRows);
    return cursor;
}

void ListCursor::readBounded(qint64 offset, qint64 limit)
{
    PGconn *conn = session_->openConn();
    session_->follow();
    const std::shared_ptr<const WireFormat> format = session_->format();
    const BoundParams params(names_, params_, *format, text_);
    Result result;
    if (offset == 0) {
        const std::string statement = format->statement(bounded(text_, limit));
        result.reset(PQexecParams(conn, statement.c_str(), params.count(), params.types(), params.values(),
                                  params.lengths(), params.formats(), 0));
        if (!Session::succeeded(result.get()))
            throw session_->errorOf(result.get(), params.texts());
    } else {
        result = readScreen(conn, *format, params, offset, limit);
    }
    const qint64 rows = PQntuples(result.get());
    session_->countRows(rows);
    ++boundedReads_;
    received_ += rows;
    // A full read proves nothing about the end: at open, one row of the two asked for ends the
    // list, while two leave it open.
    exhausted_ = rows < limit;
    if (columns_.empty())
        columns_ = describeColumns(result.get(), *format);
    // Kept with the batch, so that value() decodes these rows in the format they were read with.
    format_ = format;
    batch_ = std::move(result);
    row_ = -1;
}

Result ListCursor::readScreen(PGconn *conn, const WireFormat &format, const BoundParams &params, qint64 offset,
                              qint64 limit)
{
    Transaction transaction(session_->connection());
    const std::string name = session_->newCursorName();
    const std::string declare = format.statement("DECLARE " + name + " NO SCROLL CURSOR FOR " + text_);
    const Result declared(PQexecParams(conn, declare.c_str(), params.count(), params.types(), params.values(),
                                       params.lengths(), params.formats(), 0));
    if (!Session::succeeded(declared.get())) {
        const DbError error = session_->errorOf(declared.get(), params.texts());
        transaction.rollbackQuietly();
        throw error;
    }
    // The transaction of the driver's own ends in the same round trip (a
    // failure skips the COMMIT, and the rollback below ends it); a savepoint
    // in the caller's transaction is released after the cursor is closed.
    const std::string end = transaction.joined() ? "; CLOSE " + name : std::string("; COMMIT");
    // One result per command is expected, with the rows in the second: offset 2 and limit 101 give
    // MOVE FORWARD 2, FETCH FORWARD 101, then the CLOSE or COMMIT.
    std::vector<Result> results = session_->runAll("MOVE FORWARD " + std::to_string(offset) + " IN " + name +
                                                   "; FETCH FORWARD " + std::to_string(limit) + " FROM " + name + end);
    for (const Result &result : results)
        if (!Session::succeeded(result.get())) {
            const DbError error = session_->errorOf(result.get(), params.texts());
            transaction.rollbackQuietly();
            throw error;
        }
    if (results.size() != 3) {
        const DbError error = session_->errorOf(nullptr, params.texts());
        transaction.rollbackQuietly();
        throw error;
    }
    transaction.commit(); // the savepoint's release; our own transaction has ended already
    return std::move(results[1]);
}

void ListCursor::readFurther()
{
    const qint64 wanted = std::max(expected_, batchRows);
    const bool toTheEnd = expected_ == allRows;
    if (!toTheEnd && boundedReads_ < 2) {
        // An expected_ of 40 is raised to 100, so 101 rows are asked for; the read at open counted
        // as the first of the two bounded ones.
        readBounded(received_, wanted + 1);
        return;
    }
    const std::shared_ptr<const WireFormat> format = session_->format();
    const BoundParams params(names_, params_, *format, text_);
    rest_ = ServerCursor::open(session_, text_, params,
                               toTheEnd ? ServerCursor::Reading::ToTheEnd : ServerCursor::Reading::Held, received_,
                               toTheEnd ? 0 : wanted);
}

void ListCursor::holdRest()
{
    if (rest_ || exhausted_ || !session_->conn())
        return;
    try {
        const std::shared_ptr<const WireFormat> format = session_->format();
        const BoundParams params(names_, params_, *format, text_);
        // Skipping received_ rows, not just those the reader has stepped over, keeps the unread
        // part of the batch from appearing twice. The -1 postpones fetching until next() gets
        // there.
        rest_ = ServerCursor::open(session_, text_, params, ServerCursor::Reading::Held, received_, -1);
    } catch (const DbError &error) {
        failure_ = error;
    }
}

bool ListCursor::next()
{
    for (;;) {
        if (readingRest_)
            return rest_->next();
        if (stepInBatch())
            return true;
        batch_.reset();
        if (failure_) {
            // Copied out first, as the reset destroys the stored error; it is thrown once, and
            // later calls return false.
            const DbError failure = *failure_;
            failure_.reset();
            exhausted_ = true;
            throw failure;
        }
        if (exhausted_)
            return false;
        if (!rest_) {
            try {
                readFurther();
            } catch (...) {
                exhausted_ = true; // a failed list is not read again
                throw;
            }
        }
        // After a bounded read rest_ is still null, and the loop steps into the new batch instead.
        readingRest_ = rest_ != nullptr;
    }
}

bool ListCursor::atEnd() const
{
    // False on the last row of a full batch, even if next() then finds nothing more.
    return readingRest_ ? rest_->atEnd() : lastInBatch() && exhausted_ && !failure_;
}

QVariant ListCursor::value(int index) const
{
    return readingRest_ ? rest_->value(index) : ResultCursor::value(index);
}

void ListCursor::expect(qint64 rows)
{
    expected_ = rows;
    if (rest_)
        rest_->expect(rows);
}

} // namespace visits::db::postgres::detail
