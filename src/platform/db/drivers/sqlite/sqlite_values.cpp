/*
 * Converts between SQLite's stored values and Qt's types, in both directions. Reading takes two
 * steps: storedValue picks up the raw value while the statement stands on its row, and readValue
 * turns it into a QVariant later, guided by the type that typeOfDeclaration drew from the column's
 * declaration. SQLite lets a column hold values of another class than declared, so a value that
 * cannot be read as its type comes back as stored instead of being lost. Dates without a zone are
 * local time, both when written and when read.
 */
#include "sqlite_values.h"

#include "platform/db/drivers/local_times.h"

#include <QHash>
#include <QRegularExpression>
#include <QTimeZone>
#include <cmath>
#include <cstring>

namespace visits::db::sqlite::detail {

using drivers::localDateTime;

namespace {

// Looks for the words anywhere in the type and minds case, so the caller passes it in upper case.
bool declares(const QString &type, std::initializer_list<const char *> words)
{
    for (const char *word : words)
        if (type.contains(QLatin1String(word)))
            return true;
    return false;
}

// NUMBER(p), NUMBER(p,0) and NUMERIC(p,0) hold whole numbers only.
bool declaresWholeNumber(const QString &type)
{
    if (!type.startsWith(QLatin1String("NUM"))) // spares the expression for every other type
        return false;
    // NUMBER(10) and NUMBER(10,0) match. NUMBER(10,2), plain NUMBER and NUMERIC(10) do not, and
    // mapDeclaration makes them Float.
    static const QRegularExpression wholeNumber(
        QStringLiteral(R"(^(?:NUMBER\s*\(\s*\d+\s*(?:,\s*0+\s*)?\)|NUMERIC\s*\(\s*\d+\s*,\s*0+\s*\))$)"));
    return wholeNumber.match(type).hasMatch();
}

bool isAscii(const char *bytes, int size)
{
    int at = 0;
    // An ASCII byte has its top bit clear, so one mask tests eight bytes at a time. memcpy is used
    // because the text may start at any address; the loop below takes the last bytes, at most
    // seven.
    for (; at + 8 <= size; at += 8) {
        quint64 word;
        std::memcpy(&word, bytes + at, sizeof word);
        if (word & 0x8080808080808080ull)
            return false;
    }
    for (; at < size; ++at)
        if (bytes[at] & 0x80)
            return false;
    return true;
}

// Most stored text is plain ASCII, which reads faster as Latin-1 (the same characters).
QString textOf(const StoredValue &value)
{
    if (value.size > 0 && isAscii(value.bytes, value.size))
        return QString::fromLatin1(value.bytes, value.size);
    return QString::fromUtf8(value.bytes, value.size);
}

QByteArray bytesOf(const StoredValue &value)
{
    // An empty blob is a value, not NULL: keep it a non-null QByteArray.
    return value.size > 0 ? QByteArray(value.bytes, value.size) : QByteArray("");
}

QVariant asStored(const StoredValue &value)
{
    switch (value.storage) {
    case SQLITE_INTEGER: return QVariant(qint64(value.integer));
    case SQLITE_FLOAT: return QVariant(value.real);
    case SQLITE_BLOB: return QVariant(bytesOf(value));
    case SQLITE_TEXT: return QVariant(textOf(value));
    default: return {};
    }
}

// A whole double becomes an integer; a fraction stays a double so that an
// amount of money is never cut.
QVariant wholeOrDouble(double value)
{
    // The bound just below 2^63 keeps the cast from overflowing; larger, infinite and NaN values
    // stay doubles.
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 9.2e18)
        return QVariant(qint64(value));
    return QVariant(value);
}

// Only for integer and float storage; the callers check that first.
double numberOf(const StoredValue &value)
{
    return value.storage == SQLITE_INTEGER ? double(value.integer) : value.real;
}

QVariant readInteger(const StoredValue &value)
{
    if (value.storage == SQLITE_INTEGER)
        return QVariant(qint64(value.integer));
    if (value.storage == SQLITE_FLOAT)
        return wholeOrDouble(value.real);
    if (value.storage == SQLITE_TEXT) {
        const QString text = textOf(value).trimmed();
        bool ok = false;
        const qint64 whole = text.toLongLong(&ok);
        if (ok)
            return QVariant(whole);
        const double number = text.toDouble(&ok);
        if (ok)
            return wholeOrDouble(number);
    }
    return asStored(value);
}

QVariant readFloat(const StoredValue &value)
{
    if (value.storage == SQLITE_INTEGER || value.storage == SQLITE_FLOAT)
        return QVariant(numberOf(value));
    if (value.storage == SQLITE_TEXT) {
        bool ok = false;
        const double number = textOf(value).trimmed().toDouble(&ok);
        if (ok)
            return QVariant(number);
    }
    return asStored(value);
}

QVariant readDateTime(const StoredValue &value)
{
    // A number in a date column is taken as a Julian day.
    if (value.storage == SQLITE_INTEGER || value.storage == SQLITE_FLOAT) {
        const QDateTime moment = fromJulianDay(numberOf(value));
        if (moment.isValid())
            return QVariant(moment);
    } else if (value.storage == SQLITE_TEXT) {
        const QDateTime moment = parseDateTime(value.bytes, value.size);
        if (moment.isValid())
            return QVariant(moment);
    }
    return asStored(value);
}

QVariant readBoolean(const StoredValue &value)
{
    if (value.storage == SQLITE_INTEGER || value.storage == SQLITE_FLOAT)
        return QVariant(numberOf(value) != 0.0);
    if (value.storage == SQLITE_TEXT) {
        const QString text = textOf(value).trimmed().toUpper();
        // The words are compared in upper case, so "yes" is true. Other text counts as a number if
        // it is one: "0" is false and "2" is true. Anything else, such as "maybe", comes back as
        // text.
        if (text == u"TRUE" || text == u"T" || text == u"YES" || text == u"Y")
            return QVariant(true);
        if (text == u"FALSE" || text == u"F" || text == u"NO" || text == u"N")
            return QVariant(false);
        bool ok = false;
        const double number = text.toDouble(&ok);
        if (ok)
            return QVariant(number != 0.0);
    }
    return asStored(value);
}

// Reads `count` ASCII digits at `text`.
bool readDigits(const char *text, int count, int &value)
{
    // There is no length check here: the caller must know that `count` bytes are there. value is
    // only meaningful when true is returned.
    value = 0;
    for (int i = 0; i < count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

// "yyyy-MM-dd[( |T)hh:mm[:ss[.f...]]]" exactly, with nothing around it;
// false for any other text. The parts are not checked against the calendar.
struct Parts {
    int year = 0, month = 0, day = 0;
    int msecs = 0; // since the start of the day
    bool timeInRange = true;
};

// A quick reader for the usual form, without a regular expression. The size is checked before each
// group of characters is touched, as the text need not end in a zero byte: 10 for the date, 16
// with minutes, 19 with seconds, at least 21 with a fraction. parts is written only on success.
bool readPlainDateTime(const char *text, qsizetype size, Parts &parts)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
    if (size < 10 || !readDigits(text, 4, year) || text[4] != '-' || !readDigits(text + 5, 2, month) ||
        text[7] != '-' || !readDigits(text + 8, 2, day))
        return false;
    if (size > 10) {
        if (size < 16 || (text[10] != ' ' && text[10] != 'T') || !readDigits(text + 11, 2, hour) ||
            text[13] != ':' || !readDigits(text + 14, 2, minute))
            return false;
        if (size > 16) {
            if (size < 19 || text[16] != ':' || !readDigits(text + 17, 2, second))
                return false;
            if (size > 19) {
                // The first three digits of the fraction are the milliseconds.
                if (size == 20 || text[19] != '.')
                    return false;
                int digit = 0;
                // Digits after the third are dropped but must still be digits. ".1234" gives 123.
                for (qsizetype at = 20; at < size; ++at) {
                    if (!readDigits(text + at, 1, digit))
                        return false;
                    if (at < 23)
                        msec = msec * 10 + digit;
                }
                // Pads a short fraction: for ".5" the size is 21, so msec goes from 5 to 500 in
                // two rounds.
                for (qsizetype at = size; at < 23; ++at)
                    msec *= 10;
            }
        }
    }
    parts.year = year;
    parts.month = month;
    parts.day = day;
    // An hour such as 24 has the right form but no valid time; the flag lets the caller reject it
    // without trying the slower parser. Even 99:99:99.999 gives 362439999 milliseconds, which fits
    // an int.
    parts.timeInRange = hour < 24 && minute < 60 && second < 60;
    parts.msecs = ((hour * 60 + minute) * 60 + second) * 1000 + msec;
    return true;
}

// typeOfDeclaration without the kept answers.
DataType mapDeclaration(const QString &declaredType)
{
    const QString type = declaredType.trimmed().toUpper();
    if (type.isEmpty())
        return DataType::Unknown;
    // The first match wins, so the order counts: NUMBER(5) is Integer here, and only the other
    // NUMBER forms get down to the Float test.
    if (type.contains(QLatin1String("INT")) || declaresWholeNumber(type))
        return DataType::Integer;
    if (type.contains(QLatin1String("BOOL")))
        return DataType::Boolean;
    if (declares(type, {"DATE", "TIME"}))
        return DataType::DateTime;
    if (declares(type, {"CHAR", "CLOB", "TEXT"}))
        return DataType::Text;
    if (declares(type, {"BLOB", "RAW"}))
        return DataType::Blob;
    if (declares(type, {"REAL", "FLOA", "DOUB", "NUMBER", "NUMERIC", "DEC"}))
        return DataType::Float;
    // RowCursor treats such a column like an expression and takes the type of its first value.
    return DataType::Unknown;
}

} // namespace

DataType typeOfDeclaration(const QString &declaredType)
{
    // A schema has few distinct declarations and every query reads them
    // again: the answers are kept. (The layer runs in one thread; a
    // thread_local with a destructor would also keep the module's library
    // from being unloaded.)
    static QHash<QString, DataType> known;
    const auto found = known.constFind(declaredType);
    if (found != known.constEnd())
        return *found;
    // Keeps the table bounded by starting over at 512 entries. The key is the declaration as
    // written, so "int" and "INT" are two entries.
    if (known.size() >= 512)
        known.clear();
    const DataType type = mapDeclaration(declaredType);
    known.insert(declaredType, type);
    return type;
}

int sizeOfDeclaration(const QString &declaredType)
{
    // 0 stands for no known length: a type that is not text, one without parentheses such as CLOB,
    // or a length that is not a positive number.
    if (typeOfDeclaration(declaredType) != DataType::Text)
        return 0;
    const qsizetype open = declaredType.indexOf(u'(');
    const qsizetype close = declaredType.indexOf(u')', open + 1);
    if (open < 0 || close < 0)
        return 0;
    // "VARCHAR2(60 CHAR)" and "VARCHAR2(60 BYTE)" give 60 too.
    const QString inside = declaredType.mid(open + 1, close - open - 1).trimmed().section(u' ', 0, 0);
    bool ok = false;
    const int size = inside.toInt(&ok);
    return ok && size > 0 ? size : 0;
}

DataType typeOfStorageClass(int storageClass)
{
    switch (storageClass) {
    case SQLITE_INTEGER: return DataType::Integer;
    case SQLITE_FLOAT: return DataType::Float;
    case SQLITE_BLOB: return DataType::Blob;
    // A NULL says nothing about the column, so it counts as Text, as text itself does.
    default: return DataType::Text;
    }
}

// The bytes in the result belong to SQLite and last only until the statement is stepped or reset,
// so the caller must copy them before that, as PackedRows::append does.
StoredValue storedValue(sqlite3_stmt *stmt, int index, DataType type)
{
    // One call that takes the connection's lock per column; the value's own
    // accessors need none (the module reads a connection from one thread).
    sqlite3_value *column = sqlite3_column_value(stmt, index);
    StoredValue value;
    value.storage = sqlite3_value_type(column);
    switch (value.storage) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        // Text and bytes of a number are SQLite's own text form of it.
        if (type == DataType::Text || type == DataType::Blob) {
            // The value is stored as text from here on: an integer 10 in a Text column is kept as
            // "10". sqlite3_value_text does the conversion, so it comes before the size is asked
            // for, which is then the length of that text.
            value.storage = SQLITE_TEXT;
            value.bytes = reinterpret_cast<const char *>(sqlite3_value_text(column));
            value.size = sqlite3_value_bytes(column);
        } else if (value.storage == SQLITE_INTEGER) {
            value.integer = sqlite3_value_int64(column);
        } else {
            value.real = sqlite3_value_double(column);
        }
        break;
    case SQLITE_TEXT:
        value.bytes = reinterpret_cast<const char *>(sqlite3_value_text(column));
        value.size = sqlite3_value_bytes(column);
        break;
    case SQLITE_BLOB:
        value.bytes = static_cast<const char *>(sqlite3_value_blob(column));
        value.size = sqlite3_value_bytes(column);
        break;
    default: break;
    }
    return value;
}

QVariant readValue(const StoredValue &value, DataType type)
{
    if (value.storage == SQLITE_NULL)
        return {};
    switch (type) {
    case DataType::Integer: return readInteger(value);
    case DataType::Float: return readFloat(value);
    case DataType::DateTime: return readDateTime(value);
    case DataType::Boolean: return readBoolean(value);
    case DataType::Blob: return QVariant(bytesOf(value));
    case DataType::Text:
        // Bytes in a text column stay bytes, since they need not be valid UTF-8 and decoding could
        // change them.
        if (value.storage == SQLITE_BLOB)
            return QVariant(bytesOf(value));
        return QVariant(textOf(value));
    case DataType::Unknown: break;
    }
    return asStored(value);
}

QString formatDateTime(const QDateTime &value)
{
    // The text carries no zone and parseDateTime reads such text as local time, so a moment in
    // another zone must be converted first to come back as the same moment.
    const QDateTime local = value.toLocalTime();
    if (local.time().msec() != 0)
        return local.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
    return local.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QDateTime parseDateTime(const QString &text)
{
    static const QRegularExpression iso(QStringLiteral(
        R"(^\s*(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:\.(\d+))?)?)?\s*(Z|[+-]\d{2}:?\d{2})?\s*$)"));
    const QRegularExpressionMatch match = iso.match(text);
    if (!match.hasMatch())
        return {};
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    // Exactly three digits are needed for milliseconds: "5" becomes "500", "1234" becomes "123"
    // and a missing fraction "000". Missing hours, minutes and seconds read as 0, so a date alone
    // means midnight.
    const QString fraction = match.captured(7).left(3).leftJustified(3, u'0');
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt(),
                     fraction.toInt());
    // The expression checks only the form; this turns away dates such as 2023-02-30.
    if (!date.isValid() || !time.isValid())
        return {};
    const QString zone = match.captured(8);
    if (zone.isEmpty())
        return localDateTime(date, time);
    int offset = 0;
    if (zone != u"Z") {
        const QString digits = QString(zone.mid(1)).remove(u':');
        // Works with and without the colon: "+05:30" gives the digits 0530, and (5 * 60 + 30) * 60
        // = 19800 seconds.
        offset = (digits.left(2).toInt() * 60 + digits.mid(2).toInt()) * 60;
        if (zone.startsWith(u'-'))
            offset = -offset;
    }
    return QDateTime(date, time, QTimeZone(offset)).toLocalTime();
}

namespace {

QDateTime readDateTimeText(const char *text, qsizetype size)
{
    Parts parts;
    // Text with a zone or with blanks around it is not plain and goes to the full parser.
    if (!readPlainDateTime(text, size, parts))
        return parseDateTime(QString::fromUtf8(text, size));
    if (!parts.timeInRange)
        return {};
    return localDateTime(parts.year, parts.month, parts.day, parts.msecs);
}

} // namespace

QDateTime parseDateTime(const char *text, qsizetype size)
{
    drivers::LocalTimes &recent = drivers::recentLocalTimes();
    QDateTime value;
    // Parsing is needed only when the recent times have no answer for this text.
    if (recent.lastRead(text, size, value))
        return value;
    value = readDateTimeText(text, size);
    recent.keepLastRead(text, size, value);
    return value;
}

QDateTime fromJulianDay(double julianDay)
{
    // Julian days start at noon; QDate counts whole days from midnight.
    const double shifted = julianDay + 0.5;
    // Turns away NaN, infinities and days far out of range before the cast to qint64.
    if (!std::isfinite(shifted) || shifted < 0 || shifted > 1e9)
        return {};
    const double day = std::floor(shifted);
    // For 2440587.75, shifted is 2440588.25: day 2440588 is 1970-01-01, and 0.25 of a day is
    // 21600000 milliseconds, so 06:00.
    qint64 msecs = qRound64((shifted - day) * 86400000.0);
    QDate date = QDate::fromJulianDay(qint64(day));
    // Rounding can reach a full day, which is no valid QTime, so a moment just before midnight
    // moves to 00:00 of the next day.
    if (msecs >= 86400000) {
        date = date.addDays(1);
        msecs -= 86400000;
    }
    return localDateTime(date, QTime::fromMSecsSinceStartOfDay(int(msecs)));
}

} // namespace visits::db::sqlite::detail
