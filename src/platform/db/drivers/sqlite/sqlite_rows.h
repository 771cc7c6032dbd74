#pragma once
// The rows of one SQLite result as SQLite hands them out: each value's
// storage class and its number or bytes, copied once and packed one after
// the other. A value becomes a QVariant only when someone reads it, so a list
// that shows a few rows of many converts only those, and a row costs its
// bytes, not a QVariant per column.
#include "platform/db/driver.h"
#include "sqlite_values.h"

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
    std::size_t end() const { return bytes_.size(); }
    // Forgets every row (their places are no longer valid).
    void clear() { bytes_.clear(); }

    QVariant value(std::size_t row, int column) const override;

private:
    std::vector<DataType> types_;
    std::vector<char> bytes_;
    std::vector<StoredValue> scratch_; // one row while it is copied
};

} // namespace visits::db::sqlite::detail
