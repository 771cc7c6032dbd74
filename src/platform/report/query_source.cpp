/*
 * Runs a query's statement again for a report and hands out each value as display text. restart()
 * opens the cursor and fills the name lookup and the per-column formats, next() moves the cursor,
 * and text() formats the current row's value. text() gives an empty string until a next() has
 * returned true.
 */
#include "platform/report/query_source.h"

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/textformat.h"

namespace visits::report {

QuerySource::QuerySource(db::Query *query) : query_(query) {}

QuerySource::~QuerySource() = default;

void QuerySource::restart()
{
    cursor_.reset();
    onRow_ = false;
    columnOfName_.clear();
    columns_.clear();
    if (!query_ || !query_->isActive())
        return;
    db::Database *database = query_->database();
    if (!database)
        return;
    cursor_ = database->stream(query_->sqlText(), query_->params());
    for (int i = 0; i < cursor_->columnCount(); ++i) {
        const db::ColumnInfo info = cursor_->column(i);
        const QString name = info.name.toUpper();
        // When two columns share a name the first one keeps it; the later one can be reached only
        // by its number.
        if (!columnOfName_.contains(name))
            columnOfName_.insert(name, i);
        const db::Field *field = query_->findField(info.name);
        columns_.push_back({info.type, field ? field->displayFormat() : QString(),
                            field ? query_->fieldStyle(field->fieldName()).conceal : db::Field::Concealment()});
    }
}

bool QuerySource::next()
{
    if (!cursor_)
        return false;
    onRow_ = cursor_->next();
    if (!onRow_)
        cursor_.reset(); // the statement is done with: nothing held open
    return onRow_;
}

int QuerySource::column(const QString &field) const { return columnOfName_.value(field.toUpper(), -1); }

QString QuerySource::text(int column) const
{
    // This also covers the time after the last row, when next() has already dropped the cursor
    // that is read below.
    if (!onRow_ || column < 0 || column >= int(columns_.size()))
        return {};
    const Column &c = columns_[size_t(column)];
    const QString text = db::formatValue(cursor_->value(column), c.type, c.displayFormat);
    return c.conceal ? c.conceal(text) : text;
}

} // namespace visits::report
