#pragma once
// The rows a report prints, read one at a time: a report never needs more
// than the current row, so a source may stream rows it does not keep.
#include <QString>

namespace visits::report {

class RowSource {
public:
    virtual ~RowSource() = default;

    // Back before the first row (reading the data again where the source
    // must); next() then moves to the first row.
    virtual void restart() = 0;
    // Moves to the next row; false when there is none.
    virtual bool next() = 0;
    // The column that shows a field (names compare without regard to case);
    // -1 when there is none.
    virtual int column(const QString &field) const = 0;
    // The current row's text in a column, as the user sees it.
    virtual QString text(int column) const = 0;

    // Moves past `rows` rows; false when the rows ran out first.
    virtual bool skip(int rows);

    QString text(const QString &field) const;
};

} // namespace visits::report
