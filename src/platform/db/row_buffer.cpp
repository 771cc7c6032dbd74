/*
 * Holds the rows read from a cursor and moves a current position over them, reading further only
 * when a move needs it. Reading goes through fetchOne(), which drops the cursor at the end or when
 * next() throws, so a null cursor_ means there is nothing more to read. A row either points into
 * the row store or owns its values, and value() and storedValue() hide which. start() must come
 * first, since it sets the column count and the store.
 */
#include "platform/db/row_buffer.h"

#include <algorithm>
#include <climits>

namespace visits::db {

void RowBuffer::start(std::unique_ptr<Cursor> cursor, int columns)
{
    cursor_ = std::move(cursor);
    // Held apart from the cursor, because fetchOne() lets the cursor go at the end while kept rows
    // still look up their values in the store.
    store_ = cursor_ ? cursor_->rowStore() : nullptr;
    columns_ = std::size_t(columns);
    rows_.clear();
    current_ = -1;
    bof_ = eof_ = true;
}

void RowBuffer::clear()
{
    cursor_.reset();
    rows_.clear();
    store_.reset();
    current_ = -1;
    bof_ = eof_ = true;
}

// ---- Reading ------------------------------------------------------------------

bool RowBuffer::fetchOne()
{
    if (!cursor_)
        return false;
    bool more = false;
    try {
        more = cursor_->next();
    } catch (...) {
        cursor_.reset(); // a broken result is not read again
        throw;
    }
    if (!more) {
        cursor_.reset();
        return false;
    }
    // Made in place: a row is taken from the cursor at every step of a list.
    BufferedRow &row = rows_.emplace_back();
    // The counter is not reset by start() or clear(), so a bookmark from an earlier result matches
    // no row of a later one. It starts at 1, leaving 0 for "no current row" in bookmark().
    row.id = nextId_++;
    if (store_) {
        row.kept = cursor_->takeKeptRow();
    } else {
        try {
            cursor_->takeRow(row.values);
        } catch (...) {
            // Removes the half-made row so that size() counts complete rows only. The cursor stays
            // here, unlike after a failing next().
            rows_.pop_back();
            throw;
        }
        row.values.resize(columns_);
    }
    row.keepValues();
    // A cursor that has seen its end lets go of the engine at once.
    if (cursor_->atEnd())
        cursor_.reset();
    return true;
}

int RowBuffer::readMore(int count, const RowsRead &announce)
{
    if (cursor_ && count > 0)
        cursor_->expect(count);
    return take(count, announce);
}

void RowBuffer::readAll(const RowsRead &announce)
{
    if (!cursor_)
        return;
    // The driver reads the rest in one go (on PostgreSQL one short
    // transaction), and nothing runs in between: observers hear of the rows
    // once they are all there.
    cursor_->expect(Cursor::allRows);
    take(INT_MAX, announce);
}

int RowBuffer::take(int count, const RowsRead &announce)
{
    const int first = size();
    int got = 0;
    try {
        // The count is tested first, so no row is read beyond those asked for.
        while (got < count && fetchOne())
            ++got;
    } catch (...) {
        // The rows read before the error are there: observers hear of them.
        if (got > 0 && announce)
            announce(first, got);
        throw;
    }
    if (got > 0 && announce)
        announce(first, got);
    return got;
}

// ---- Rows ---------------------------------------------------------------------

BufferedRow &RowBuffer::insertNew(int position)
{
    BufferedRow row;
    row.id = nextId_++;
    // These values are not marked as stored, so storedValue() gives null for each column until
    // keepValues() is called on the row.
    row.values.assign(columns_, QVariant());
    return *rows_.insert(rows_.begin() + position, std::move(row));
}

QVariant RowBuffer::value(const BufferedRow &row, std::size_t column) const
{
    if (row.kept != BufferedRow::notKept)
        return store_->value(row.kept, int(column));
    return row.values[column];
}

QVariant RowBuffer::storedValue(const BufferedRow &row, std::size_t column) const
{
    if (row.kept != BufferedRow::notKept)
        return store_->value(row.kept, int(column));
    const std::vector<QVariant> &stored = row.stored();
    return stored.empty() ? QVariant() : stored[column];
}

void RowBuffer::takeValues(BufferedRow &row) const
{
    if (row.kept == BufferedRow::notKept)
        return;
    row.values.resize(columns_);
    for (std::size_t i = 0; i < row.values.size(); ++i)
        row.values[i] = store_->value(row.kept, int(i));
    // Cleared only after the copying, which needs the row's place in the store. keepValues() then
    // marks the copies as stored, so a later changeValues() can set them aside as the old values.
    row.kept = BufferedRow::notKept;
    row.keepValues();
}

// ---- The current row ----------------------------------------------------------

bool RowBuffer::moveTo(int row)
{
    const int before = current_;
    current_ = rows_.empty() ? -1 : std::clamp(row, 0, size() - 1);
    // Compares positions, not bookmarks: when another row has taken the same position, this
    // returns false unless forgetCurrent() was called before.
    return current_ != before;
}

bool RowBuffer::first()
{
    bof_ = true;
    eof_ = rows_.empty();
    return moveTo(0);
}

bool RowBuffer::next(const RowsRead &announce)
{
    // With five rows held and current_ at 4, 5 < 5 fails and one more row is read; if none comes,
    // the current row stays and only the end flags change.
    if (current_ + 1 < size() || readMore(1, announce) == 1) {
        bof_ = eof_ = false;
        return moveTo(current_ + 1);
    }
    eof_ = true;
    bof_ = rows_.empty();
    return false;
}

bool RowBuffer::prior()
{
    if (current_ > 0) {
        bof_ = eof_ = false;
        return moveTo(current_ - 1);
    }
    bof_ = true;
    eof_ = rows_.empty();
    return false;
}

bool RowBuffer::last(const RowsRead &announce)
{
    readAll(announce);
    eof_ = true;
    bof_ = rows_.empty();
    return moveTo(size() - 1);
}

bool RowBuffer::moveToRecord(int row, const RowsRead &announce)
{
    // For record 10 with 4 rows held this asks for 7 more, and it stops when a read brings none. A
    // negative row skips the loop and fails the check below.
    while (row >= size() && readMore(std::max(1, row + 1 - size()), announce) > 0) {
    }
    if (row < 0 || row >= size())
        throw DbError(DbError::Kind::Usage, QStringLiteral("Record %1 does not exist").arg(row));
    bof_ = eof_ = false;
    return moveTo(row);
}

int RowBuffer::find(quint64 bookmark) const
{
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].id == bookmark)
            return int(i);
    return -1;
}

} // namespace visits::db
