#pragma once
// The rows of one SQLite result as SQLite hands them out: each value's
// storage class and its number or bytes, copied once and packed one after
// the other. A value becomes a QVariant only when someone reads it, so a list
// that shows a few rows of many converts only those, and a row costs its
// bytes, not a QVariant per column.
#include "platform/db/driver.h"
#include "sqlite_values.h"

#include <memory>
#include <vector>

namespace visits::db::sqlite::detail {

class PackedRows final : public RowStore {
public:
    // The columns' types: what each value is read as.
    explicit PackedRows(std::vector<DataType> types);

    // Copies the statement's current row; returns its place.
    std::size_t append(sqlite3_stmt *stmt);
    // The place of the row that follows the one at `row` (end() after the last).
    std::size_t after(std::size_t row) const;
    std::size_t end() const { return size_; }
    // Forgets every row (their places are no longer valid).
    void clear();

    QVariant value(std::size_t row, int column) const override;

private:
    // Room for `more` bytes after the rows kept (grown without zeroing).
    char *extend(std::size_t more)
    {
        if (size_ + more > capacity_)
            grow(more);
        char *at = bytes_.get() + size_;
        size_ += more;
        return at;
    }
    void grow(std::size_t more);

    std::vector<DataType> types_;
    std::unique_ptr<char[]> bytes_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    // Where the value read last starts: the values of a row are mostly read
    // in order, each found from the one before.
    mutable std::size_t lastRow_ = std::size_t(-1);
    mutable int lastColumn_ = 0;
    mutable std::size_t lastAt_ = 0;
};

} // namespace visits::db::sqlite::detail
