#pragma once
// The fields of a query's result: one Field per column, found by name
// without regard to case (a repeated name gets _1, _2 ...), and the display
// formats, edit masks and concealments set for them, which outlive the result. Opened
// again over the same columns, a query keeps the Field objects it had.
#include "platform/db/driver.h"
#include "platform/db/field.h"

#include <QHash>
#include <functional>
#include <vector>

namespace visits::db {

class Query;

class QueryFields {
public:
    struct Style {
        QString displayFormat;
        QString editMask;
        Field::Concealment conceal; // empty: shown as it is
    };

    // The fields of a new result, made for `owner` unless the last result had the same columns.
    void take(Query *owner, const Cursor &cursor);
    // The result is closed: the fields are kept for the next one.
    void retire();

    int count() const { return int(fields_.size()); }
    Field &at(int index) { return fields_[std::size_t(index)]; }
    const Field &at(int index) const { return fields_[std::size_t(index)]; }
    Field *find(const QString &name);
    // The column of a field, or -1.
    int column(const QString &name) const { return index_.value(name.toUpper(), -1); }
    Style &style(const QString &name) { return styles_[name.toUpper()]; }

private:
    bool sameColumns(const Cursor &cursor) const;

    std::vector<Field> fields_;
    QHash<QString, int> index_; // upper-case name -> column
    QHash<QString, Style> styles_;
    // The fields of the last result, kept for opening again over the same columns.
    std::vector<ColumnInfo> lastColumns_;
    std::vector<Field> lastFields_;
    QHash<QString, int> lastIndex_;
};

} // namespace visits::db
