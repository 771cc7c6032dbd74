/*
 * Holds the values of one row under edit and turns them into changes, either written at once or
 * cached in the rows' status and the list of deletions. An edit runs from begin() through set() to
 * post(), which clears the buffer. With the cache on, apply() writes what is pending but leaves it
 * marked, so commit() must follow once the writes have succeeded, or revertAll() to drop them.
 */
#include "platform/db/edit_buffer.h"

#include <algorithm>

namespace visits::db {

namespace {

bool sameValue(const QVariant &a, const QVariant &b)
{
    // Two nulls are equal whatever their types, and a null differs from every value, so replacing
    // null with 0 is a change.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a == b;
}

} // namespace

void EditBuffer::begin(std::vector<QVariant> values)
{
    // The size must be read before the move takes the contents of `values`.
    touched_.assign(values.size(), false);
    values_ = std::move(values);
}

void EditBuffer::clear()
{
    values_.clear();
    touched_.clear();
}

bool EditBuffer::set(int column, const QVariant &value)
{
    touched_[std::size_t(column)] = true;
    if (sameValue(values_[std::size_t(column)], value))
        return false;
    values_[std::size_t(column)] = value;
    return true;
}

bool EditBuffer::anyTouched() const { return std::find(touched_.begin(), touched_.end(), true) != touched_.end(); }

void EditBuffer::post(BufferedRow &row, bool inserting, const RowWriter &writer, const RowBuffer &rows)
{
    rows.takeValues(row);
    if (cached_) {
        row.changeValues(values_);
        // A row keeps the place of its first change: an inserted row edited
        // later is still written before what the user did after inserting it.
        if (row.status == RowStatus::Unmodified || inserting)
            row.changeOrder = nextChange_++;
        // An inserted row edited again stays Inserted, so apply() writes one insert with its
        // latest values.
        if (inserting)
            row.status = RowStatus::Inserted;
        else if (row.status == RowStatus::Unmodified)
            row.status = RowStatus::Modified;
    } else {
        // The write works on a copy: if it throws, `row` keeps its values and status and the
        // buffer stays filled.
        BufferedRow written = row;
        written.changeValues(values_);
        writer.write(inserting ? RowWriter::Action::Insert : RowWriter::Action::Modify, written);
        row.values = values_;
        row.keepValues();
        row.status = RowStatus::Unmodified;
    }
    clear();
}

void EditBuffer::remove(const BufferedRow &row, int position, const RowWriter &writer)
{
    if (!cached_) {
        writer.write(RowWriter::Action::Delete, row);
    } else if (row.status != RowStatus::Inserted) {
        // A cached insert that is deleted leaves nothing to write, so only other rows are
        // remembered. Taking the row out of the list is left to the caller.
        BufferedRow gone = row;
        gone.status = RowStatus::Deleted;
        gone.changeOrder = nextChange_++;
        deleted_.push_back({std::move(gone), position});
    }
}

bool EditBuffer::pending(const RowBuffer &rows) const
{
    if (!deleted_.empty())
        return true;
    return std::any_of(rows.rows().begin(), rows.rows().end(),
                       [](const BufferedRow &r) { return r.status != RowStatus::Unmodified; });
}

void EditBuffer::apply(const RowBuffer &rows, const RowWriter &writer) const
{
    std::vector<const BufferedRow *> changed;
    for (const BufferedRow &row : rows.rows())
        if (row.status != RowStatus::Unmodified)
            changed.push_back(&row);
    for (const DeletedRow &gone : deleted_)
        changed.push_back(&gone.row);
    // Each number from nextChange_ is given out once, so the order has no ties.
    std::sort(changed.begin(), changed.end(),
              [](const BufferedRow *a, const BufferedRow *b) { return a->changeOrder < b->changeOrder; });
    for (const BufferedRow *row : changed) {
        switch (row->status) {
        case RowStatus::Modified: writer.write(RowWriter::Action::Modify, *row); break;
        case RowStatus::Inserted: writer.write(RowWriter::Action::Insert, *row); break;
        case RowStatus::Deleted: writer.write(RowWriter::Action::Delete, *row); break;
        case RowStatus::Unmodified: break;
        }
    }
}

void EditBuffer::commit(RowBuffer &rows)
{
    for (BufferedRow &row : rows.rows()) {
        row.keepValues();
        row.status = RowStatus::Unmodified;
    }
    deleted_.clear();
}

void EditBuffer::revertAll(RowBuffer &rows)
{
    std::vector<BufferedRow> &all = rows.rows();
    // Going backwards, an erase shifts only rows already visited.
    for (std::size_t i = all.size(); i-- > 0;) {
        BufferedRow &row = all[i];
        if (row.status == RowStatus::Inserted) {
            all.erase(all.begin() + qsizetype(i));
        } else if (row.status == RowStatus::Modified) {
            row.revert();
            row.status = RowStatus::Unmodified;
        }
    }
    // The last deletion returns first, because each position was counted with the earlier ones
    // gone. From A B C, deleting A and then B records 0 twice; B goes back to 0, then A to 0,
    // giving A B C again. The min() keeps a position within a list that has lost its inserted
    // rows.
    for (auto it = deleted_.rbegin(); it != deleted_.rend(); ++it) {
        BufferedRow row = it->row;
        row.revert();
        row.status = RowStatus::Unmodified;
        all.insert(all.begin() + std::min(it->position, int(all.size())), std::move(row));
    }
    deleted_.clear();
}

} // namespace visits::db
