#pragma once
// The editing side of a query: the values of the row being edited or
// inserted (and which of them were set), and the cache of posted changes
// that waits for applyUpdates when updates are cached. Without the cache a
// post or a delete is written at once through a RowWriter.
#include "platform/db/row_buffer.h"
#include "platform/db/row_writer.h"

#include <vector>

namespace visits::db {

class EditBuffer {
public:
    // ---- The row being edited ----
    // Starts an edit over `values` (an inserted row: as many nulls).
    void begin(std::vector<QVariant> values);
    void clear();
    bool empty() const { return values_.empty(); }
    const QVariant &value(int column) const { return values_[std::size_t(column)]; }
    // Sets a column, which counts as set even when its value stays; true when the value changed.
    bool set(int column, const QVariant &value);
    bool touched(int column) const
    {
        return column >= 0 && column < int(touched_.size()) && touched_[std::size_t(column)];
    }
    bool anyTouched() const;

    // ---- Posting ----
    bool cached() const { return cached_; }
    void setCached(bool on) { cached_ = on; }
    // Puts the buffer into `row` (`inserting`: a new row), as a cached
    // change or written through `writer` first; the buffer is cleared.
    void post(BufferedRow &row, bool inserting, const RowWriter &writer, const RowBuffer &rows);
    // Deletes `row` (at `position`): remembered as a cached change, or written at once.
    void remove(const BufferedRow &row, int position, const RowWriter &writer);

    // ---- Cached updates ----
    // A change waits to be applied (a row being edited aside).
    bool pending(const RowBuffer &rows) const;
    // Writes the changes in the order they were made; throws on the first that fails.
    void apply(const RowBuffer &rows, const RowWriter &writer) const;
    // The changes were applied: the rows are as written.
    void commit(RowBuffer &rows);
    // Back to the rows as read: inserted rows go, changed ones revert, deleted ones return.
    void revertAll(RowBuffer &rows);
    // A new result, or none: no change is remembered.
    void forget() { deleted_.clear(); }

private:
    struct DeletedRow {
        BufferedRow row;
        int position;
    };

    std::vector<QVariant> values_;
    std::vector<bool> touched_;
    bool cached_ = false;
    std::vector<DeletedRow> deleted_;
    quint64 nextChange_ = 1;
};

} // namespace visits::db
