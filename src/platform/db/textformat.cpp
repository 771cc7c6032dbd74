/*
 * Turns typed values into the text a field prints and reads such text back, with shared settings
 * for date layout, time layout and decimal sign. Printing starts at formatValue, or at valueToText
 * when there is no pattern, and moves on to the helper for the value's type. Reading starts at
 * textToValue, which turns a failure of textToDateTime or parseDecimal into a DbError. Date
 * patterns are translated for Qt at each use, so a change to formatSettings() takes effect on the
 * next call.
 */
#include "platform/db/textformat.h"

#include "platform/db/drivers/local_times.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace visits::db {

FormatSettings &formatSettings()
{
    static FormatSettings settings;
    return settings;
}

// Walks the pattern in runs of one repeated letter, ignoring case, and maps each run by itself. Qt
// separates M (month) from m (minute) where the module writes mm for both, so the walk remembers
// whether an hour came just before: "dd/mm/yyyy hh:mm" becomes "dd/MM/yyyy hh:mm".
QString toQtDateTimePattern(const QString &pattern, bool afterHourMeansMinutes)
{
    QString out;
    bool lastWasHour = false;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i].toLower();
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern[i + run].toLower() == c)
            ++run;
        const QString letters(run, c);
        if (c == u'd' || c == u'y' || c == u's') {
            out += letters;
        } else if (c == u'h') {
            out += letters;
            lastWasHour = true;
            i += run;
            // Skips the reset at the end of the loop, which would forget the hour at once.
            continue;
        } else if (c == u'n') {
            out += QString(run, u'm');
        } else if (c == u'm') {
            out += (lastWasHour && afterHourMeansMinutes) ? QString(run, u'm') : QString(run, u'M');
        } else if (c == u'z') {
            out += letters;
        } else if (c.isLetter()) {
            // Other letters are quoted so that Qt prints them as they stand instead of reading
            // them as a format.
            out += u'\'' + pattern.mid(i, run) + u'\'';
        } else {
            out += pattern.mid(i, run);
        }
        if (c != u':' && !c.isSpace())
            lastWasHour = false;
        i += run;
    }
    return out;
}

QString dateTimeToText(const QDateTime &value)
{
    if (!value.isValid())
        return {};
    const FormatSettings &fs = formatSettings();
    QString text = value.date().toString(toQtDateTimePattern(fs.shortDateFormat, false));
    // The start of its day (midnight, or 01:00 where the clocks skip midnight) is the date alone.
    if (value.time() != value.date().startOfDay().time())
        text += u' ' + value.time().toString(toQtDateTimePattern(fs.longTimeFormat));
    return text;
}

QString floatToText(double value)
{
    // These conditions keep the cast within the range of qint64; infinity, NaN and magnitudes from
    // 1e15 up go on to the general form below.
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    QString text = QString::number(value, 'g', 15);
    text.replace(u'.', formatSettings().decimalSeparator);
    return text;
}

QString valueToText(const QVariant &value, DataType type)
{
    if (value.isNull() || !value.isValid())
        return {};
    switch (type) {
    case DataType::Integer: return QString::number(value.toLongLong());
    case DataType::Float: return floatToText(value.toDouble());
    case DataType::DateTime: return dateTimeToText(value.toDateTime());
    case DataType::Boolean: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case DataType::Blob: return QString::fromUtf8(value.toByteArray());
    case DataType::Text:
    case DataType::Unknown:
        if (value.typeId() == QMetaType::Double)
            return floatToText(value.toDouble());
        if (value.typeId() == QMetaType::QDateTime)
            return dateTimeToText(value.toDateTime());
        return value.toString();
    }
    return value.toString();
}

namespace {

// The pattern is written with '.' and ',' whatever the settings say; the output uses the module's
// separator. With a decimal comma, "#,##0.00" turns -1234.5 into -1.234,50.
QString formatNumber(double value, const QString &pattern)
{
    const qsizetype point = pattern.indexOf(u'.');
    int decimals = 0;
    if (point >= 0)
        for (qsizetype i = point + 1; i < pattern.size() && (pattern[i] == u'0' || pattern[i] == u'#'); ++i)
            ++decimals;
    const bool grouping = pattern.left(point < 0 ? pattern.size() : point).contains(u',');
    QString digits = QString::number(std::fabs(value), 'f', decimals);
    QString whole = digits.section(u'.', 0, 0);
    const QString fraction = digits.section(u'.', 1);
    if (grouping) {
        const QChar thousands = formatSettings().decimalSeparator == u',' ? QLatin1Char('.') : QLatin1Char(',');
        // Works from the right so that positions still to come do not shift: 1234567 gets a mark
        // at 4, then at 1.
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, thousands);
    }
    // The sign depends on the rounded digits: -0.001 under "0.00" prints as zero without a minus.
    QString text = (value < 0 && digits.contains(QRegularExpression(QStringLiteral("[1-9]"))) ? QStringLiteral("-") : QString()) + whole;
    if (decimals > 0)
        text += formatSettings().decimalSeparator + fraction;
    return text;
}

} // namespace

QString formatValue(const QVariant &value, DataType type, const QString &pattern)
{
    if (pattern.isEmpty() || value.isNull() || !value.isValid())
        return valueToText(value, type);
    switch (type) {
    case DataType::Integer:
    case DataType::Float: return formatNumber(value.toDouble(), pattern);
    case DataType::DateTime: {
        const QDateTime dt = value.toDateTime();
        return QLocale::c().toString(dt, toQtDateTimePattern(pattern));
    }
    default: return valueToText(value, type);
    }
}

QDateTime textToDateTime(const QString &text)
{
    const QString trimmed = text.trimmed();
    const FormatSettings &fs = formatSettings();
    const QString datePattern = toQtDateTimePattern(fs.shortDateFormat, false);
    const qsizetype blank = trimmed.indexOf(u' ');
    const QString datePart = blank < 0 ? trimmed : trimmed.left(blank);
    const QString timePart = blank < 0 ? QString() : trimmed.mid(blank + 1).trimmed();
    QDate date = QDate::fromString(datePart, datePattern);
    if (!date.isValid()) {
        // Single-digit days and months are accepted as well: 5/3/2021.
        const QStringList parts = datePart.split(fs.dateSeparator);
        // The parts are taken as day, month, year. A part that is no number becomes 0, which QDate
        // rejects just as it rejects 31/2/2021.
        if (parts.size() == 3 && parts[2].size() == 4)
            date = QDate(parts[2].toInt(), parts[1].toInt(), parts[0].toInt());
    }
    if (!date.isValid())
        return {};
    if (timePart.isEmpty())
        return dateAt(date);
    // Seconds are optional: 14:30 fails here and passes the next pattern. A time that fits neither
    // makes the whole text invalid instead of leaving the date alone.
    QTime time = QTime::fromString(timePart, QStringLiteral("h:mm:ss"));
    if (!time.isValid())
        time = QTime::fromString(timePart, QStringLiteral("h:mm"));
    if (!time.isValid())
        return {};
    return dateAt(date, time);
}

QDateTime dateAt(const QDate &date, const QTime &time)
{
    if (!date.isValid())
        return {};
    // An omitted time arrives as a default QTime, which is invalid and so selects the start of the
    // day.
    return time.isValid() ? drivers::LocalTimes::resolve(date, time) : date.startOfDay();
}

double parseDecimal(const QString &text, bool *ok)
{
    const QChar separator = formatSettings().decimalSeparator;
    const QString trimmed = text.trimmed();
    *ok = false;
    if (trimmed.isEmpty())
        return 0.0;
    QString normal;
    normal.reserve(trimmed.size());
    for (const QChar c : trimmed) {
        if (c == separator)
            normal += QLatin1Char('.');
        else if (c.isDigit() || c == u'-' || c == u'+' || c == u'e' || c == u'E')
            normal += c;
        else
            return 0.0; // another separator, a letter, a blank inside
    }
    return normal.toDouble(ok);
}

QVariant textToValue(const QString &text, DataType type)
{
    if (text.isEmpty())
        return {};
    bool ok = true;
    QVariant result;
    const QString trimmed = text.trimmed();
    // Numbers, dates and booleans are read from the trimmed text, while blobs and texts keep their
    // outer blanks. Blanks alone are not an empty text: they are a valid Text but an error for
    // Integer.
    switch (type) {
    case DataType::Integer: result = trimmed.toLongLong(&ok); break;
    case DataType::Float: result = parseDecimal(trimmed, &ok); break;
    case DataType::DateTime: {
        const QDateTime dt = textToDateTime(trimmed);
        ok = dt.isValid();
        result = dt;
        break;
    }
    case DataType::Boolean: {
        const QString upper = trimmed.toUpper();
        ok = upper == u"TRUE" || upper == u"FALSE" || upper == u"1" || upper == u"0";
        result = upper == u"TRUE" || upper == u"1";
        break;
    }
    case DataType::Blob: result = text.toUtf8(); break;
    case DataType::Text:
    case DataType::Unknown: result = text; break;
    }
    // Both values go into one arg() call, so a "%2" inside the given text is not taken for a
    // placeholder.
    if (!ok)
        throw DbError(DbError::Kind::Usage, QStringLiteral("'%1' is not a valid %2 value").arg(text, QString::fromLatin1(dataTypeName(type))));
    return result;
}

} // namespace visits::db
