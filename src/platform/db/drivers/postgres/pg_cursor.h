#pragma once
// Cursors of the PostgreSQL driver. A ResultCursor reads a result held in
// memory (a statement that returns no rows, or the few that must run
// directly); a ServerCursor reads a server-side cursor batch by batch, so
// memory does not grow with the size of the result. A list starts without
// one (pg_list_cursor.h) and declares one only when it is read further.
#include "pg_session.h"

#include "platform/db/transaction.h"

#include <memory>
#include <optional>

namespace visits::db::postgres::detail {

class ResultCursor : public Cursor {
public:
    explicit ResultCursor(Result result = {}, std::shared_ptr<const WireFormat> format = {});
    int columnCount() const override { return int(columns_.size()); }
    ColumnInfo column(int index) const override;
    bool next() override;
    bool atEnd() const override { return lastInBatch(); }
    QVariant value(int index) const override;
    qint64 rowsAffected() const override { return affected_; }

protected:
    bool stepInBatch();
    bool lastInBatch() const;

    std::vector<Column> columns_;
    Result batch_;
    std::shared_ptr<const WireFormat> format_; // how the batch's values are written
    int row_ = -1;
    qint64 affected_ = 0;
};

class ServerCursor final : public ResultCursor {
public:
    // A cursor is declared inside a db::Transaction on the session's
    // connection: a short one of the driver's own, or behind a savepoint in
    // the caller's open transaction. How long that lasts:
    enum class Reading {
        // Ended with the first batch; the cursor is declared WITH HOLD, so
        // the server keeps the rest of the rows (running the statement to its
        // end at the commit of the driver's own transaction) and the session
        // is idle between calls.
        Held,
        // A plain cursor read to its end inside the transaction, which ends
        // with the last batch or when the cursor is dropped: the server never
        // keeps the rows. The reader reads it all before control goes back.
        ToTheEnd,
    };
    // DECLAREs the cursor, skips the first `skip` rows and fetches a first
    // batch of `firstBatch` rows (0: as many as a batch of its kind holds),
    // so that the statement's errors surface here; a negative `firstBatch`
    // fetches nothing yet (a held cursor then commits at once). Inside the
    // caller's transaction the cursor is declared WITH HOLD, so that the
    // caller's commit keeps it. Throws DbError.
    static std::unique_ptr<ServerCursor> open(const std::shared_ptr<Session> &session, const std::string &text,
                                              const BoundParams &params, Reading reading, qint64 skip = 0,
                                              qint64 firstBatch = 0);
    ~ServerCursor() override;
    bool next() override;
    bool atEnd() const override;
    void expect(qint64 rows) override;

    // Reads the remaining rows into memory before the transaction the cursor
    // was declared in is rolled back (which would drop it).
    void drainToClient();
    // The server side vanished before the end: reading on reports `why`.
    void markLost(const DbError &why);
    // The connection is closed: the cursor reads no further.
    void forgetServer();
    // The transaction this cursor is read in is still open (ToTheEnd).
    bool ownsTransaction() const { return transaction_ != nullptr; }
    // Ends it: committed, or rolled back (after a failure, or as the
    // connection closes); the cursor goes with it.
    void endOwnTransaction(bool commit);
    // The caller's transaction this cursor's savepoint stood in has ended
    // (or is about to be rolled back, which takes the savepoint with it).
    void transactionEnded();
    const std::string &name() const { return name_; }
    bool serverOpen() const { return serverOpen_; }

private:
    ServerCursor(std::shared_ptr<Session> session, std::string name, std::vector<QString> hidden);
    void fetch();
    void takeBatch(Result batch);
    void releaseServer();

    std::shared_ptr<Session> session_;
    std::string name_;
    std::vector<QString> hidden_; // bound values, kept out of error texts
    Result drained_;
    qint64 fetchSize_ = 0;   // rows the next FETCH asks for
    bool serverOpen_ = false;
    std::unique_ptr<Transaction> transaction_; // open while a cursor read to its end is read
    bool exhausted_ = false;      // the server has no more rows for us
    std::optional<DbError> lost_;
};

} // namespace visits::db::postgres::detail
