#pragma once
// A list on PostgreSQL: the first screen at the cost of the first screen.
//
// The rows come in three steps, each taken only when the reader asks for
// rows the steps before did not bring:
//   1. at open, the statement bounded to two rows (the first row, and
//      whether there is a second), run on its own in autocommit: opening a
//      list, and a count that stops at the second row, make the server look
//      for two rows and no more;
//   2. from the third row, what the reader said it wants (a grid's
//      screenful) and at least a batch, plus one row that tells whether there
//      are more, read from a plain cursor in a short transaction (behind a
//      savepoint in the caller's) that is closed with that read. Not the
//      statement with a row limit: for a limit of a few hundred rows the
//      planner often picks a parallel scan, whose workers cost the server a
//      tenth of a second on a large table even when the rows are found at
//      once; a cursor never runs in parallel and is planned to start fast;
//   3. a cursor declared WITH HOLD (ServerCursor, Reading::Held) that skips
//      the rows read already; a reader that asks for every row left (fetch
//      all) gets a plain cursor read to its end in one short transaction
//      instead (Reading::ToTheEnd), so the server never keeps the rows.
// No step leaves a transaction open, and a list never read past its first
// screen never makes the server run the statement to its end. Each row comes
// from the server once.
//
// The steps run the statement anew. Before a statement of the layer's own
// that may change the rows (a post, a delete, any write) and before the
// caller's rollback of the transaction a list was opened in, a list not read
// to its end takes step 3 at once (holdRest), so that it goes on over the rows
// as they were. Rows another session commits between two steps may still
// show, or shift by a row, at the seam, as they would between two searches.
#include "pg_cursor.h"

namespace visits::db::postgres::detail {

class ListCursor final : public ResultCursor {
public:
    // Runs step 1; throws DbError. `names` are the engine parameters' names
    // (Translation::params), `params` their values.
    static std::unique_ptr<ListCursor> open(const std::shared_ptr<Session> &session, std::string text,
                                            std::vector<QString> names, ParamList params);

    ~ListCursor() override;
    bool next() override;
    bool atEnd() const override;
    QVariant value(int index) const override;
    void expect(qint64 rows) override;

    // Declares the cursor of step 3 now, without reading from it yet. A
    // failure waits for the reader.
    void holdRest();
    bool openedInTransaction() const { return openedInTransaction_; }
    // The transaction it was opened in is over.
    void transactionEnded() { openedInTransaction_ = false; }

private:
    ListCursor(std::shared_ptr<Session> session, std::string text, std::vector<QString> names, ParamList params);
    // The statement from row `offset` (0-based), at most `limit` rows.
    void readBounded(qint64 offset, qint64 limit);
    // Step 2's read through a cursor of its own, closed before it returns.
    Result readScreen(PGconn *conn, const WireFormat &format, const BoundParams &params, qint64 offset, qint64 limit);
    // The next step, once the rows in hand are read.
    void readFurther();

    std::shared_ptr<Session> session_;
    std::string text_;
    std::vector<QString> names_;
    ParamList params_;
    qint64 received_ = 0;    // rows the server sent so far
    qint64 expected_ = 0;    // rows the reader said it is about to read
    int boundedReads_ = 0;
    bool exhausted_ = false; // the last bounded read came short, or a read failed: no more rows
    bool openedInTransaction_ = false;
    std::unique_ptr<ServerCursor> rest_; // step 3
    bool readingRest_ = false;           // the rows come from rest_ now
    std::optional<DbError> failure_;     // of a hold, for the reader
};

} // namespace visits::db::postgres::detail
