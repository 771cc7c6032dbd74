#pragma once
// A footer summary of a table view: a figure over every row of the query
// (all rows are read to make it), shown under one column.
#include "platform/db/types.h"

#include <QString>
#include <QVariant>

namespace visits::ui {

class QueryTableModel;

enum class SummaryKind { Count, Sum, Min, Max, Average };

struct FooterSummary {
    FooterSummary() = default;
    FooterSummary(int column, SummaryKind kind, QString format = {}, QString fieldName = {})
        : column(column), kind(kind), format(std::move(format)), fieldName(std::move(fieldName))
    {
    }

    int column = -1;   // the model column it is shown under
    SummaryKind kind = SummaryKind::Count;
    // Literal text, then a number pattern ("Total: ,0", "#,##0.00") for
    // numbers, or a date pattern for dates; empty: the field's display format.
    QString format;
    QString fieldName; // the field summed; empty: the column's field
};

// The figure over the rows the model shows (a null variant when there is
// nothing to sum). Count counts rows; Sum and Average take numbers, Min and
// Max numbers, dates and texts; nulls are skipped.
QVariant summaryValue(const QueryTableModel &model, const FooterSummary &summary);

// The footer's text of a figure: a number as the format's literal text
// followed by the number through its pattern ("Total:,0" -> "Total:1.234"),
// anything else through the format as a display format of its type.
QString summaryText(const QVariant &value, db::DataType type, const QString &format);

} // namespace visits::ui
