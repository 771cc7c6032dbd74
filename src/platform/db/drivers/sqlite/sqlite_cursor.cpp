#include "sqlite_cursor.h"

#include "sqlite_values.h"

namespace visits::db::sqlite::detail {

RowCursor::RowCursor(StatementLease lease, int firstStep) : lease_(std::move(lease))
{
    sqlite3_stmt *stmt = lease_.handle();
    const int count = sqlite3_column_count(stmt);
    columns_.reserve(count);
    for (int i = 0; i < count; ++i) {
        ColumnInfo info;
        info.name = QString::fromUtf8(sqlite3_column_name(stmt, i));
        const char *declared = sqlite3_column_decltype(stmt, i);
        info.type = typeOfDeclaration(declared ? QString::fromUtf8(declared) : QString());
        // An expression has no declared type: its first value decides.
        if (info.type == DataType::Unknown)
            info.type = firstStep == SQLITE_ROW ? typeOfStorageClass(sqlite3_column_type(stmt, i)) : DataType::Text;
        columns_.push_back(info);
    }
    if (firstStep == SQLITE_ROW) {
        readRow(firstRow_);
        firstPending_ = true;
    } else {
        finish();
    }
}

ColumnInfo RowCursor::column(int index) const
{
    if (index < 0 || index >= columnCount())
        return {};
    return columns_[std::size_t(index)];
}

bool RowCursor::next()
{
    if (firstPending_) {
        firstPending_ = false;
        row_ = std::move(firstRow_);
        firstRow_.clear();
        return true;
    }
    row_.clear();
    if (done_)
        return false;
    sqlite3_stmt *stmt = lease_.handle();
    if (!stmt) {
        finish();
        throw DbError(DbError::Kind::Connection, QStringLiteral("The connection is closed"));
    }
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        readRow(row_);
        return true;
    }
    if (rc == SQLITE_DONE) {
        finish();
        return false;
    }
    const QString message = QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(stmt)));
    finish();
    throw DbError(DbError::Kind::Statement, message);
}

QVariant RowCursor::value(int index) const
{
    if (index < 0 || std::size_t(index) >= row_.size())
        return {};
    return row_[std::size_t(index)];
}

void RowCursor::readRow(std::vector<QVariant> &row) const
{
    sqlite3_stmt *stmt = lease_.handle();
    row.resize(columns_.size());
    for (std::size_t i = 0; i < columns_.size(); ++i)
        row[i] = readColumn(stmt, int(i), columns_[i].type);
}

void RowCursor::finish()
{
    // Resetting ends the statement's read, so it no longer holds the database.
    done_ = true;
    lease_.reset();
}

} // namespace visits::db::sqlite::detail
