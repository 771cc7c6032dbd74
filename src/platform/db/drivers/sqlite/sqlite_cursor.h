#pragma once
// Cursors of the SQLite driver: one for statements that return no rows and
// one that steps through a result lazily, a row at a time.
//
// A statement that is still stepping holds a read transaction on its
// connection: every other statement of that connection shares its snapshot,
// and a write fails once another connection has committed after it. So open
// lists give up their snapshot before a statement that needs them out of the
// way: one that writes, or that begins or ends a transaction
// (OpenCursors::settle). They read their unread rows into memory then and let
// go of their statements, so the write meets the database as it is now. A
// query leaves them as they are: it reads from the same snapshot (what other
// connections commit meanwhile shows once no list holds it), and printing or
// looking something up while a list is open reads none of the list's rows.
#include "platform/db/driver.h"
#include "sqlite_rows.h"
#include "sqlite_statement.h"

#include <memory>
#include <optional>
#include <vector>

namespace visits::db::sqlite::detail {

class RowCursor;

// The cursors of one connection that still step their statements. Shared by
// the connection and its cursors, so either may go first.
class OpenCursors {
public:
    void add(RowCursor *cursor) { cursors_.push_back(cursor); }
    void remove(RowCursor *cursor) { std::erase(cursors_, cursor); }
    bool empty() const { return cursors_.empty(); }

    // Before `next` runs (null: a transaction command): unless it is a
    // query, every open cursor reads its rest into memory and lets go of its
    // statement. Returns true when the cursors were left open.
    bool settle(sqlite3_stmt *next);
    // Every open cursor reads its rest into memory now.
    void drainAll();

    // Rows stepped by the connection's cursors so far.
    qint64 rowsRead = 0;

private:
    std::vector<RowCursor *> cursors_;
};

// The outcome of a statement that returns no rows.
class DoneCursor final : public Cursor {
public:
    explicit DoneCursor(qint64 rowsAffected) : rowsAffected_(rowsAffected) {}
    int columnCount() const override { return 0; }
    ColumnInfo column(int) const override { return {}; }
    bool next() override { return false; }
    bool atEnd() const override { return true; }
    QVariant value(int) const override { return {}; }
    qint64 rowsAffected() const override { return rowsAffected_; }

private:
    qint64 rowsAffected_;
};

// Reads a result row by row. The statement has already been stepped once
// (`firstStep` is SQLITE_ROW or SQLITE_DONE), so errors surface at execute;
// the first row is read then, and the second with it, so that the reader
// knows at once whether there is more than one row. After that a row is
// stepped only when the reader asks for it: a count that stops at the second
// row costs two rows, and the end is seen when a read goes past the last row
// (the statement is released then). Once the connection is closed the cursor
// keeps its current row but reads no further.
//
// Rows are copied into a PackedRows store as SQLite hands them out. A reader
// that takes rows (takeKeptRow) shares the store, which then keeps every row;
// a reader that only reads values lets the cursor drop each row it has passed.
class RowCursor final : public Cursor {
public:
    RowCursor(StatementLease lease, int firstStep, std::shared_ptr<OpenCursors> open);
    ~RowCursor() override;
    int columnCount() const override { return int(columns_.size()); }
    ColumnInfo column(int index) const override;
    bool next() override;
    bool atEnd() const override;
    QVariant value(int index) const override;
    std::shared_ptr<const RowStore> rowStore() const override { return rows_; }
    std::size_t takeKeptRow() override;
    qint64 rowsAffected() const override { return 0; }

    // Reads the rows not read yet into memory and releases the statement.
    void drain();

private:
    // Copies the statement's current row into the store, after the rows kept.
    void keepRow(sqlite3_stmt *stmt);
    // Steps to the next row and keeps it; false at the end or on an error,
    // which waits until the reader gets there.
    bool stepOnce();
    void finish();

    static constexpr std::size_t noRow = std::size_t(-1);

    StatementLease lease_;
    std::shared_ptr<OpenCursors> open_;
    std::vector<ColumnInfo> columns_;
    std::shared_ptr<PackedRows> rows_;
    std::size_t current_ = noRow; // the row handed out last
    std::size_t unread_ = 0;      // the first row kept but not handed out yet (rows_->end(): none)
    bool taken_ = false;          // a reader shares the store: no row is dropped
    bool stepping_ = false;       // the statement is ours and stands on the last row kept
    std::optional<DbError> failure_;
};

} // namespace visits::db::sqlite::detail
