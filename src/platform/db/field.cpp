/*
 * Gives typed and textual access to one column without holding its value: reads and writes go to
 * the query by column index, while formats, masks and concealment are kept there by field name.
 * Text found in a column of another type is parsed by the module's own rules before it becomes a
 * number, date or boolean.
 */
#include "platform/db/field.h"

#include "platform/db/query.h"
#include "platform/db/textformat.h"

#include <cmath>

namespace visits::db {

Field::Field(Query *query, int index, QString name, DataType type, int size)
    : query_(query), index_(index), name_(std::move(name)), type_(type), size_(size)
{
}

QVariant Field::value() const { return query_->currentValue(index_); }
QVariant Field::oldValue() const { return query_->storedValue(index_); }

bool Field::isNull() const
{
    const QVariant v = value();
    return v.isNull() || !v.isValid();
}

QString Field::asString() const { return valueToText(value(), type_); }

double Field::asFloat() const
{
    const QVariant v = value();
    if (v.isNull())
        return 0.0;
    // Text goes through the module's parser, because QVariant's own conversion knows only the
    // plain C number form.
    if (v.typeId() == QMetaType::QString)
        return textToValue(v.toString(), DataType::Float).toDouble();
    return v.toDouble();
}

qint64 Field::asInteger() const
{
    const QVariant v = value();
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::QString)
        return textToValue(v.toString(), DataType::Integer).toLongLong();
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    if (v.typeId() == QMetaType::Double)
        return qint64(std::llround(v.toDouble()));
    return v.toLongLong();
}

QDateTime Field::asDateTime() const
{
    const QVariant v = value();
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QString) {
        // An expression column of an engine without date types carries the
        // engine's own text form; take it before the module's.
        const QString text = v.toString();
        // A pattern must match the whole text, so "2024-03-05" fails the first two and is taken by
        // the third, as midnight of that day.
        for (const auto *pattern : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd"}) {
            const QDateTime iso = QDateTime::fromString(text, QLatin1String(pattern));
            if (iso.isValid())
                return iso;
        }
        return textToValue(text, DataType::DateTime).toDateTime();
    }
    return v.toDateTime();
}

bool Field::asBoolean() const
{
    const QVariant v = value();
    if (v.typeId() == QMetaType::QString)
        return textToValue(v.toString(), DataType::Boolean).toBool();
    return v.toBool();
}

QString Field::displayText() const { return shownText(value()); }

// Concealment comes last and so receives the formatted text, not the raw value.
QString Field::shownText(const QVariant &value) const { return concealedText(formatValue(value, type_, displayFormat())); }

void Field::setValue(const QVariant &value)
{
    // Text meant for a number, date or other non-text field is parsed first. The empty QVariant
    // from clear() is not a string, so it goes straight to the query as null.
    if (value.typeId() == QMetaType::QString && type_ != DataType::Text && type_ != DataType::Unknown) {
        setAsString(value.toString());
        return;
    }
    query_->setCurrentValue(index_, value);
}

// An Unknown type gives nothing to parse by, so its text is stored unchanged.
void Field::setAsString(const QString &text)
{
    // Like the host database, an empty text is no value at all.
    query_->setCurrentValue(index_, type_ == DataType::Unknown ? QVariant(text) : textToValue(text, type_));
}

QString Field::displayFormat() const { return query_->fieldStyle(name_).displayFormat; }
void Field::setDisplayFormat(const QString &pattern) { query_->fieldStyle(name_).displayFormat = pattern; }
QString Field::editMask() const { return query_->fieldStyle(name_).editMask; }
void Field::setEditMask(const QString &mask) { query_->fieldStyle(name_).editMask = mask; }
void Field::setConcealment(Concealment conceal) { query_->fieldStyle(name_).conceal = std::move(conceal); }
// An empty function converts to false, which is how setConcealment() with no function ends the
// concealment.
bool Field::concealed() const { return bool(query_->fieldStyle(name_).conceal); }

QString Field::concealedText(const QString &text) const
{
    // The test is needed because calling an empty std::function throws.
    const Concealment &conceal = query_->fieldStyle(name_).conceal;
    return conceal ? conceal(text) : text;
}

bool Field::modified() const { return query_->fieldModified(index_); }

} // namespace visits::db
