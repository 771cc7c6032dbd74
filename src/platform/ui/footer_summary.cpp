/*
 * Computes a footer figure in one pass over the model's rows and, as a separate step, turns it
 * into text. summaryValue() reads the values straight from the query and returns a null variant
 * when there is nothing to show; summaryText() turns that null into an empty string, so the two
 * can be chained without a check in between.
 */
#include "platform/ui/footer_summary.h"

#include "platform/db/query.h"
#include "platform/db/textformat.h"
#include "platform/ui/query_model.h"

#include <QDateTime>

namespace visits::ui {

namespace {

bool isNumber(db::DataType type) { return type == db::DataType::Integer || type == db::DataType::Float; }

QString fieldOf(const QueryTableModel &model, const FooterSummary &summary)
{
    // An explicit field name wins over the column, so a footer cell can show a figure of a field
    // other than the one above it.
    if (!summary.fieldName.isEmpty())
        return summary.fieldName;
    return summary.column >= 0 && summary.column < model.columnCount() ? model.column(summary.column).fieldName
                                                                      : QString();
}

// -1, 0, 1 for two non-null values of one field.
int compare(const QVariant &a, const QVariant &b, db::DataType type)
{
    switch (type) {
    case db::DataType::Integer:
    case db::DataType::Float: {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case db::DataType::DateTime: {
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // Only the sign of the result counts for the callers. Texts compare by character code, so "Z"
    // comes before "a".
    default: return QString::compare(a.toString(), b.toString());
    }
}

} // namespace

QVariant summaryValue(const QueryTableModel &model, const FooterSummary &summary)
{
    db::Query *query = model.query();
    if (!query || !query->isActive())
        return {};
    const int rows = model.rowCount();
    // Answered before the field lookup: Count needs no field and includes rows whose value is
    // null.
    if (summary.kind == SummaryKind::Count)
        return qint64(rows);
    const db::Field *field = query->findField(fieldOf(model, summary));
    if (!field)
        return {};
    const db::DataType type = field->dataType();
    const int column = field->index();
    QVariant best;
    double sum = 0;
    qint64 integerSum = 0;
    int counted = 0;
    for (int row = 0; row < rows; ++row) {
        const QVariant v = query->valueAt(row, column);
        if (v.isNull() || !v.isValid())
            continue;
        ++counted;
        switch (summary.kind) {
        case SummaryKind::Sum:
        case SummaryKind::Average:
            sum += v.toDouble();
            // Kept beside the double because a double holds integers exactly only up to 2^53; an
            // Integer sum is returned from this one.
            integerSum += v.toLongLong();
            break;
        case SummaryKind::Min:
            if (!best.isValid() || compare(v, best, type) < 0)
                best = v;
            break;
        case SummaryKind::Max:
            if (!best.isValid() || compare(v, best, type) > 0)
                best = v;
            break;
        case SummaryKind::Count: break;
        }
    }
    if (summary.kind == SummaryKind::Min || summary.kind == SummaryKind::Max)
        return best;
    // A sum over nothing but nulls is null, not 0, and leaves the footer blank.
    if (counted == 0 || !isNumber(type))
        return {};
    // Nulls do not weigh in: 2, null and 4 give 6 / 2 = 3.
    if (summary.kind == SummaryKind::Average)
        return sum / counted;
    return type == db::DataType::Integer ? QVariant(integerSum) : QVariant(sum);
}

QString summaryText(const QVariant &value, db::DataType type, const QString &format)
{
    if (value.isNull() || !value.isValid())
        return {};
    if (!isNumber(type))
        return format.isEmpty() ? db::valueToText(value, type) : db::formatValue(value, type, format);
    qsizetype start = 0;
    // The literal part ends at the first pattern character: "Total:,0" stops at index 6, giving
    // "Total:" and ",0". A format without such a character is all literal, and the number follows
    // in its default form.
    while (start < format.size() && !QStringLiteral("#0,.").contains(format[start]))
        ++start;
    const QString pattern = format.mid(start);
    return format.left(start) + (pattern.isEmpty() ? db::valueToText(value, type) : db::formatValue(value, type, pattern));
}

} // namespace visits::ui
