#include "sqlite_cursor.h"

#include "sqlite_values.h"

#include <cstring>

namespace visits::db::sqlite::detail {

namespace {

DbError connectionClosed() { return DbError(DbError::Kind::Connection, QStringLiteral("The connection is closed")); }

template <typename T>
void append(std::vector<char> &bytes, const T &value)
{
    const std::size_t at = bytes.size();
    bytes.resize(at + sizeof value);
    std::memcpy(bytes.data() + at, &value, sizeof value);
}

template <typename T>
T extract(const std::vector<char> &bytes, std::size_t &at)
{
    T value;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    at += sizeof value;
    return value;
}

} // namespace

// ---- OpenCursors --------------------------------------------------------------

void OpenCursors::settle(sqlite3 *db, sqlite3_stmt *next)
{
    if (cursors_.empty())
        return;
    // Inside a transaction a query reads the transaction's own state, which
    // the open cursors share; anything else needs them out of the way.
    const bool readInTransaction = next && !sqlite3_get_autocommit(db) && sqlite3_stmt_readonly(next)
                                && sqlite3_column_count(next) > 0;
    if (!readInTransaction)
        drainAll();
}

void OpenCursors::drainAll()
{
    // Draining a cursor takes it off the list.
    const std::vector<RowCursor *> cursors = cursors_;
    for (RowCursor *cursor : cursors)
        cursor->drain();
}

// ---- KeptRows -------------------------------------------------------------------

void KeptRows::keep(sqlite3_stmt *stmt, const std::vector<ColumnInfo> &columns)
{
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const StoredValue value = storedValue(stmt, int(i), columns[i].type);
        bytes_.push_back(char(value.storage));
        switch (value.storage) {
        case SQLITE_INTEGER: append(bytes_, value.integer); break;
        case SQLITE_FLOAT: append(bytes_, value.real); break;
        case SQLITE_TEXT:
        case SQLITE_BLOB:
            append(bytes_, value.size);
            bytes_.insert(bytes_.end(), value.bytes, value.bytes + value.size);
            break;
        default: break;
        }
    }
}

void KeptRows::take(const std::vector<ColumnInfo> &columns, std::vector<QVariant> &row)
{
    row.resize(columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i) {
        StoredValue value;
        value.storage = bytes_[next_++];
        switch (value.storage) {
        case SQLITE_INTEGER: value.integer = extract<sqlite3_int64>(bytes_, next_); break;
        case SQLITE_FLOAT: value.real = extract<double>(bytes_, next_); break;
        case SQLITE_TEXT:
        case SQLITE_BLOB:
            value.size = extract<int>(bytes_, next_);
            value.bytes = bytes_.data() + next_;
            next_ += std::size_t(value.size);
            break;
        default: break;
        }
        row[i] = readValue(value, columns[i].type);
    }
    if (next_ >= bytes_.size()) {
        // All handed out: the memory goes back.
        std::vector<char>().swap(bytes_);
        next_ = 0;
    }
}

// ---- RowCursor --------------------------------------------------------------------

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
    if (firstStep != SQLITE_ROW) {
        lease_.reset();
        return;
    }
    // The first row is read at once, so that it stays even if the
    // connection closes before anyone reads it.
    stepping_ = true;
    open_->add(this);
    readRow(stmt, first_);
    hasFirst_ = true;
    stepAhead();
}

RowCursor::~RowCursor() { finish(); }

ColumnInfo RowCursor::column(int index) const
{
    if (index < 0 || index >= columnCount())
        return {};
    return columns_[std::size_t(index)];
}

bool RowCursor::next()
{
    if (hasFirst_) {
        hasFirst_ = false;
        row_.swap(first_);
        return true;
    }
    if (!kept_.empty()) {
        kept_.take(columns_, row_);
        return true;
    }
    row_.clear();
    if (stepping_) {
        sqlite3_stmt *stmt = lease_.handle();
        if (!stmt) {
            finish();
            throw connectionClosed();
        }
        readRow(stmt, row_);
        stepAhead();
        return true;
    }
    if (failure_) {
        const DbError failure = *failure_;
        failure_.reset();
        throw failure;
    }
    return false;
}

bool RowCursor::atEnd() const { return !hasFirst_ && kept_.empty() && !stepping_ && !failure_; }

QVariant RowCursor::value(int index) const
{
    if (index < 0 || std::size_t(index) >= row_.size())
        return {};
    return row_[std::size_t(index)];
}

void RowCursor::readRow(sqlite3_stmt *stmt, std::vector<QVariant> &row) const
{
    row.resize(columns_.size());
    for (std::size_t i = 0; i < columns_.size(); ++i)
        row[i] = readColumn(stmt, int(i), columns_[i].type);
}

void RowCursor::stepAhead()
{
    sqlite3_stmt *stmt = lease_.handle();
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW)
        return;
    if (rc != SQLITE_DONE)
        failure_ = DbError(DbError::Kind::Statement, QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(stmt))));
    finish();
}

void RowCursor::drain()
{
    if (!stepping_)
        return;
    sqlite3_stmt *stmt = lease_.handle();
    if (!stmt) {
        finish();
        failure_ = connectionClosed();
        return;
    }
    // The statement stands on the first row not read yet.
    int rc = SQLITE_ROW;
    while (rc == SQLITE_ROW) {
        kept_.keep(stmt, columns_);
        rc = sqlite3_step(stmt);
    }
    if (rc != SQLITE_DONE)
        failure_ = DbError(DbError::Kind::Statement, QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(stmt))));
    finish();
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
