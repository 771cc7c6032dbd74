#pragma once
// The rows of a query's result read so far, the engine's cursor for the rest,
// and the current row. Rows are read as navigation needs them; a row keeps a
// bookmark (an id that stays with it while rows come and go around it).
#include "platform/db/driver.h"

#include <functional>
#include <memory>
#include <vector>

namespace visits::db {

enum class RowStatus { Unmodified, Modified, Inserted, Deleted };

struct BufferedRow {
    static constexpr std::size_t notKept = std::size_t(-1);

    quint64 id = 0; // the bookmark
    // A row as read stays in the cursor's row store, its values converted as
    // they are read, until it is edited; then it has values of its own.
    std::size_t kept = notKept;
    std::vector<QVariant> values;
    RowStatus status = RowStatus::Unmodified;
    quint64 changeOrder = 0;

    // The values as last read or written; none for a row not written yet.
    const std::vector<QVariant> &stored() const { return storedIsValues_ ? values : stored_; }
    // The current values are now the stored ones.
    void keepValues()
    {
        stored_.clear();
        storedIsValues_ = true;
    }
    // New current values; the stored ones stay as they were.
    void changeValues(const std::vector<QVariant> &changed)
    {
        if (storedIsValues_) {
            stored_ = std::move(values);
            storedIsValues_ = false;
        }
        values = changed;
    }
    // Back to the stored values.
    void revert()
    {
        if (!storedIsValues_)
            values = stored_;
    }

private:
    // Until the values change, the stored values are the values themselves,
    // so a row read from the engine is held once, not twice.
    std::vector<QVariant> stored_;
    bool storedIsValues_ = false;
};

class RowBuffer {
public:
    // Told of rows read at the end: (first, count).
    using RowsRead = std::function<void(int first, int count)>;

    // A new result: no rows yet, no current row.
    void start(std::unique_ptr<Cursor> cursor, int columns);
    void clear();

    // ---- Reading ----
    bool allFetched() const { return !cursor_; }
    // Reads the next row; false at the end.
    bool fetchOne();
    // Reads up to `count` more rows; returns how many came.
    int readMore(int count, const RowsRead &announce);
    // Reads every row left, as one read of the engine's (told once).
    void readAll(const RowsRead &announce);

    // ---- Rows ----
    int size() const { return int(rows_.size()); }
    bool empty() const { return rows_.empty(); }
    BufferedRow &at(int row) { return rows_[std::size_t(row)]; }
    const BufferedRow &at(int row) const { return rows_[std::size_t(row)]; }
    std::vector<BufferedRow> &rows() { return rows_; }
    const std::vector<BufferedRow> &rows() const { return rows_; }
    // A new row with no values at `position`, with its own bookmark.
    BufferedRow &insertNew(int position);
    void insert(int position, BufferedRow row) { rows_.insert(rows_.begin() + position, std::move(row)); }
    void erase(int position) { rows_.erase(rows_.begin() + position); }
    // A value of a row, and the one it had as last read or written.
    QVariant value(const BufferedRow &row, std::size_t column) const;
    QVariant storedValue(const BufferedRow &row, std::size_t column) const;
    // Gives a row kept in the row store its own values, before they change.
    void takeValues(BufferedRow &row) const;

    // ---- The current row ----
    int current() const { return current_; } // -1: none
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    void setEnds(bool bof, bool eof)
    {
        bof_ = bof;
        eof_ = eof;
    }
    // Makes `row` (clamped to the rows there are) current; true when that changed the current row.
    bool moveTo(int row);
    // Forgets the current row first, so that the next move counts as a change.
    void forgetCurrent() { current_ = -1; }

    // Moves as a data set does: false when nothing moved. next() and last()
    // read further as needed.
    bool first();
    bool next(const RowsRead &announce);
    bool prior();
    bool last(const RowsRead &announce);
    bool moveToRecord(int row, const RowsRead &announce); // a Usage error when there is no such record

    quint64 bookmark() const { return current_ >= 0 && current_ < size() ? rows_[std::size_t(current_)].id : 0; }
    int find(quint64 bookmark) const; // -1 when the row is gone

private:
    int take(int count, const RowsRead &announce);

    std::unique_ptr<Cursor> cursor_;
    std::shared_ptr<const RowStore> store_; // the rows of the last open as the engine gave them, if kept so
    std::size_t columns_ = 0;
    std::vector<BufferedRow> rows_;
    int current_ = -1;
    bool eof_ = true;
    bool bof_ = true;
    quint64 nextId_ = 1;
};

} // namespace visits::db
