/*
 * Renders each database value as one field without raw tabs or line breaks, so that the caller can
 * join fields with tabs and end rows with a line feed. formatValue chooses the form by the type
 * stored in the variant, and types without a case of their own are converted to text and escaped.
 */
#include "output.h"

#include <QDateTime>
#include <charconv>
#include <cmath>

namespace visits::tools {

namespace {

QString formatDouble(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // The shortest plain decimal that reads back as the same number.
    char buffer[400];
    // Fixed notation avoids exponents: 1e22 prints as 1 followed by 22 zeros. The buffer has to
    // hold over 300 digits for the largest and smallest doubles.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (error != std::errc())
        return QString::number(value, 'g', 17);
    QString text = QString::fromLatin1(buffer, end - buffer);
    // Negative zero would otherwise print with its sign.
    return text == u"-0" ? QStringLiteral("0") : text;
}

} // namespace

QString escapeText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        // Doubling the backslash keeps a text of \N, printed as \\N, distinct from NULL.
        case u'\\': out += QStringLiteral("\\\\"); break;
        case u'\t': out += QStringLiteral("\\t"); break;
        case u'\n': out += QStringLiteral("\\n"); break;
        case u'\r': out += QStringLiteral("\\r"); break;
        default: out += c;
        }
    }
    return out;
}

QString formatValue(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return QStringLiteral("\\N");
    switch (value.typeId()) {
    case QMetaType::QDateTime: return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The zeros are literal, giving a plain date the same shape as a date-time at midnight.
    case QMetaType::QDate: return value.toDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    case QMetaType::Double:
    case QMetaType::Float: return formatDouble(value.toDouble());
    case QMetaType::LongLong:
    case QMetaType::Int: return QString::number(value.toLongLong());
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::QByteArray: return QStringLiteral("\\x") + QString::fromLatin1(value.toByteArray().toHex());
    default: return escapeText(value.toString());
    }
}

} // namespace visits::tools
