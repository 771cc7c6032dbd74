/*
 * Turns a cursor's columns into fields and a name index, and carries both from one result to the
 * next. retire() parks them when a result closes; the following take() moves them back if the
 * columns match one for one, or else builds new ones. Either way nothing stays parked afterwards.
 */
#include "platform/db/query_fields.h"

namespace visits::db {

void QueryFields::take(Query *owner, const Cursor &cursor)
{
    if (sameColumns(cursor)) {
        fields_ = std::move(lastFields_);
        index_ = std::move(lastIndex_);
    } else {
        lastColumns_.clear();
        fields_.clear();
        index_.clear();
        fields_.reserve(std::size_t(cursor.columnCount()));
        for (int i = 0; i < cursor.columnCount(); ++i) {
            const ColumnInfo info = cursor.column(i);
            // Kept under the cursor's own name, before any suffix, because sameColumns() compares
            // those names.
            lastColumns_.push_back(info);
            QString name = info.name;
            // Columns ID, ID, ID become ID, ID_1, ID_2; a suffix an earlier column already uses is
            // passed over.
            for (int n = 1; index_.contains(name.toUpper()); ++n)
                name = info.name + u'_' + QString::number(n);
            index_.insert(name.toUpper(), i);
            fields_.emplace_back(owner, i, name, info.type, info.size);
        }
    }
    lastFields_.clear();
    lastIndex_.clear();
}

void QueryFields::retire()
{
    lastFields_ = std::move(fields_);
    lastIndex_ = std::move(index_);
    fields_.clear();
    index_.clear();
}

Field *QueryFields::find(const QString &name)
{
    const auto it = index_.constFind(name.toUpper());
    return it == index_.constEnd() ? nullptr : &fields_[std::size_t(*it)];
}

bool QueryFields::sameColumns(const Cursor &cursor) const
{
    if (lastFields_.empty() || int(lastColumns_.size()) != cursor.columnCount())
        return false;
    for (int i = 0; i < cursor.columnCount(); ++i) {
        const ColumnInfo info = cursor.column(i);
        const ColumnInfo &last = lastColumns_[std::size_t(i)];
        if (info.type != last.type || info.name != last.name || info.size != last.size)
            return false;
    }
    return true;
}

} // namespace visits::db
