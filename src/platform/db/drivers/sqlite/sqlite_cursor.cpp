#include "sqlite_cursor.h"

#include "sqlite_values.h"

#include <cstring>

namespace visits::db::sqlite::detail {

namespace {

DbError connectionClosed() { return DbError(DbError::Kind::Connection, QStringLiteral("The connection is closed")); }

} // namespace

// ---- OpenCursors --------------------------------------------------------------

bool OpenCursors::settle(sqlite3_stmt *next)
{
    if (cursors_.empty())
        return false;
    // A query shares the open cursors' snapshot. A statement that writes, or
    // that begins or ends a transaction (read-only to SQLite, but returning
    // no rows), needs them out of the way.
    const bool query = next && sqlite3_stmt_readonly(next) && sqlite3_column_count(next) > 0;
    if (!query)
        drainAll();
    return query;
}

void OpenCursors::drainAll()
{
    // Draining a cursor takes it off the list.
    const std::vector<RowCursor *> cursors = cursors_;
    for (RowCursor *cursor : cursors)
        cursor->drain();
}

// ---- RowCursor --------------------------------------------------------------------

namespace {

std::vector<DataType> typesOf(const std::vector<ColumnInfo> &columns)
{
    std::vector<DataType> types;
    types.reserve(columns.size());
    for (const ColumnInfo &column : columns)
        types.push_back(column.type);
    return types;
}

} // namespace

RowCursor::RowCursor(StatementLease lease, int firstStep, std::shared_ptr<OpenCursors> open)
    : lease_(std::move(lease)), open_(std::move(open))
{
    sqlite3_stmt *stmt = lease_.handle();
    columns_ = lease_.columns();
    // An expression has no declared type: its first value decides.
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].type == DataType::Unknown)
            columns_[i].type =
                firstStep == SQLITE_ROW ? typeOfStorageClass(sqlite3_column_type(stmt, int(i))) : DataType::Text;
    rows_ = std::make_shared<PackedRows>(typesOf(columns_));
    if (firstStep != SQLITE_ROW) {
        lease_.reset();
        return;
    }
    // The first row is read at once, so that it stays even if the
    // connection closes before anyone reads it; the second tells whether
    // there is more than one.
    stepping_ = true;
    open_->add(this);
    keepRow(stmt);
    stepOnce();
}

RowCursor::~RowCursor() { finish(); }

ColumnInfo RowCursor::column(int index) const
{
    if (index < 0 || index >= columnCount())
        return {};
    return columns_[std::size_t(index)];
}

void RowCursor::keepRow(sqlite3_stmt *stmt)
{
    rows_->append(stmt);
    ++open_->rowsRead;
}

bool RowCursor::next()
{
    if (unread_ == rows_->end()) {
        // The rows passed are nobody's now, unless a reader took them.
        current_ = noRow;
        if (!taken_) {
            rows_->clear();
            unread_ = 0;
        }
        if (stepping_) {
            if (!lease_.handle()) {
                finish();
                throw connectionClosed();
            }
            const std::size_t at = rows_->end();
            if (stepOnce()) {
                current_ = at;
                unread_ = rows_->end();
                return true;
            }
        }
        if (failure_) {
            const DbError failure = *failure_;
            failure_.reset();
            throw failure;
        }
        return false;
    }
    current_ = unread_;
    unread_ = rows_->after(unread_);
    return true;
}

bool RowCursor::atEnd() const { return unread_ == rows_->end() && !stepping_ && !failure_; }

QVariant RowCursor::value(int index) const
{
    if (current_ == noRow)
        return {};
    return rows_->value(current_, index);
}

std::size_t RowCursor::takeKeptRow()
{
    taken_ = true;
    return current_;
}

bool RowCursor::stepOnce()
{
    sqlite3_stmt *stmt = lease_.handle();
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        keepRow(stmt);
        return true;
    }
    if (rc != SQLITE_DONE)
        failure_ = DbError(DbError::Kind::Statement, QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(stmt))));
    finish();
    return false;
}

void RowCursor::drain()
{
    if (!stepping_)
        return;
    if (!lease_.handle()) {
        finish();
        failure_ = connectionClosed();
        return;
    }
    // The statement stands on the last row kept.
    while (stepOnce()) {
    }
}

void RowCursor::finish()
{
    // Resetting ends the statement's read, so it no longer holds the database.
    if (stepping_)
        open_->remove(this);
    stepping_ = false;
    lease_.reset();
}

} // namespace visits::db::sqlite::detail
