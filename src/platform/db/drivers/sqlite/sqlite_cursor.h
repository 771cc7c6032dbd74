#pragma once
// Cursors of the SQLite driver: one for statements that return no rows and
// one that steps through a result lazily, a row at a time.
#include "platform/db/driver.h"
#include "sqlite_statement.h"

#include <vector>

namespace visits::db::sqlite::detail {

// The outcome of a statement that returns no rows.
class DoneCursor final : public Cursor {
public:
    explicit DoneCursor(qint64 rowsAffected) : rowsAffected_(rowsAffected) {}
    int columnCount() const override { return 0; }
    ColumnInfo column(int) const override { return {}; }
    bool next() override { return false; }
    QVariant value(int) const override { return {}; }
    qint64 rowsAffected() const override { return rowsAffected_; }

private:
    qint64 rowsAffected_;
};

// Reads a result row by row. The statement has already been stepped once
// (`firstStep` is SQLITE_ROW or SQLITE_DONE), so errors surface at execute.
// Only the current row is held in memory. Once the connection is closed the
// cursor keeps its current row but reads no further.
class RowCursor final : public Cursor {
public:
    RowCursor(StatementLease lease, int firstStep);
    int columnCount() const override { return int(columns_.size()); }
    ColumnInfo column(int index) const override;
    bool next() override;
    QVariant value(int index) const override;
    qint64 rowsAffected() const override { return 0; }

private:
    void readRow(std::vector<QVariant> &row) const;
    void finish();

    StatementLease lease_;
    std::vector<ColumnInfo> columns_;
    std::vector<QVariant> row_;
    std::vector<QVariant> firstRow_;
    bool firstPending_ = false;
    bool done_ = false;
};

} // namespace visits::db::sqlite::detail
