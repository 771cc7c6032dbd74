#include "sqlite_values.h"

#include "platform/db/drivers/local_times.h"

#include <QHash>
#include <QRegularExpression>
#include <QTimeZone>
#include <cmath>

namespace visits::db::sqlite::detail {

using drivers::localDateTime;

namespace {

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
    static const QRegularExpression wholeNumber(
        QStringLiteral(R"(^(?:NUMBER\s*\(\s*\d+\s*(?:,\s*0+\s*)?\)|NUMERIC\s*\(\s*\d+\s*,\s*0+\s*\))$)"));
    return wholeNumber.match(type).hasMatch();
}

QString storedText(sqlite3_stmt *stmt, int index)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, index));
    return QString::fromUtf8(text, sqlite3_column_bytes(stmt, index));
}

QByteArray storedBlob(sqlite3_stmt *stmt, int index)
{
    const auto *data = static_cast<const char *>(sqlite3_column_blob(stmt, index));
    const int size = sqlite3_column_bytes(stmt, index);
    // An empty blob is a value, not NULL: keep it a non-null QByteArray.
    return size > 0 ? QByteArray(data, size) : QByteArray("");
}

QVariant asStored(sqlite3_stmt *stmt, int index, int storage)
{
    switch (storage) {
    case SQLITE_INTEGER: return QVariant(qint64(sqlite3_column_int64(stmt, index)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(stmt, index));
    case SQLITE_BLOB: return QVariant(storedBlob(stmt, index));
    case SQLITE_TEXT: return QVariant(storedText(stmt, index));
    default: return {};
    }
}

// A whole double becomes an integer; a fraction stays a double so that an
// amount of money is never cut.
QVariant wholeOrDouble(double value)
{
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 9.2e18)
        return QVariant(qint64(value));
    return QVariant(value);
}

QVariant readInteger(sqlite3_stmt *stmt, int index, int storage)
{
    if (storage == SQLITE_FLOAT)
        return wholeOrDouble(sqlite3_column_double(stmt, index));
    if (storage == SQLITE_TEXT) {
        const QString text = storedText(stmt, index).trimmed();
        bool ok = false;
        const qint64 whole = text.toLongLong(&ok);
        if (ok)
            return QVariant(whole);
        const double number = text.toDouble(&ok);
        if (ok)
            return wholeOrDouble(number);
    }
    return asStored(stmt, index, storage);
}

QVariant readFloat(sqlite3_stmt *stmt, int index, int storage)
{
    if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT)
        return QVariant(sqlite3_column_double(stmt, index));
    if (storage == SQLITE_TEXT) {
        bool ok = false;
        const double number = storedText(stmt, index).trimmed().toDouble(&ok);
        if (ok)
            return QVariant(number);
    }
    return asStored(stmt, index, storage);
}

QVariant readDateTime(sqlite3_stmt *stmt, int index, int storage)
{
    if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT) {
        const QDateTime moment = fromJulianDay(sqlite3_column_double(stmt, index));
        if (moment.isValid())
            return QVariant(moment);
    } else if (storage == SQLITE_TEXT) {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, index));
        const QDateTime moment = parseDateTime(text, sqlite3_column_bytes(stmt, index));
        if (moment.isValid())
            return QVariant(moment);
    }
    return asStored(stmt, index, storage);
}

QVariant readBoolean(sqlite3_stmt *stmt, int index, int storage)
{
    if (storage == SQLITE_INTEGER)
        return QVariant(sqlite3_column_int64(stmt, index) != 0);
    if (storage == SQLITE_FLOAT)
        return QVariant(sqlite3_column_double(stmt, index) != 0.0);
    if (storage == SQLITE_TEXT) {
        const QString text = storedText(stmt, index).trimmed().toUpper();
        if (text == u"TRUE" || text == u"T" || text == u"YES" || text == u"Y")
            return QVariant(true);
        if (text == u"FALSE" || text == u"F" || text == u"NO" || text == u"N")
            return QVariant(false);
        bool ok = false;
        const double number = text.toDouble(&ok);
        if (ok)
            return QVariant(number != 0.0);
    }
    return asStored(stmt, index, storage);
}

// Reads `count` ASCII digits at `text`.
bool readDigits(const char *text, int count, int &value)
{
    value = 0;
    for (int i = 0; i < count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

// "yyyy-MM-dd[( |T)hh:mm[:ss[.f...]]]" exactly, with nothing around it;
// false for any other text.
bool readPlainDateTime(const char *text, qsizetype size, QDate &date, QTime &time)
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
                for (qsizetype at = 20; at < size; ++at) {
                    if (!readDigits(text + at, 1, digit))
                        return false;
                    if (at < 23)
                        msec = msec * 10 + digit;
                }
                for (qsizetype at = size; at < 23; ++at)
                    msec *= 10;
            }
        }
    }
    date = QDate(year, month, day);
    time = QTime(hour, minute, second, msec);
    return true;
}

// typeOfDeclaration without the kept answers.
DataType mapDeclaration(const QString &declaredType)
{
    const QString type = declaredType.trimmed().toUpper();
    if (type.isEmpty())
        return DataType::Unknown;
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
    return DataType::Unknown;
}

} // namespace

DataType typeOfDeclaration(const QString &declaredType)
{
    // A schema has few distinct declarations and every query reads them
    // again: the answers are kept per thread.
    thread_local QHash<QString, DataType> known;
    const auto found = known.constFind(declaredType);
    if (found != known.constEnd())
        return *found;
    if (known.size() >= 512)
        known.clear();
    const DataType type = mapDeclaration(declaredType);
    known.insert(declaredType, type);
    return type;
}

DataType typeOfStorageClass(int storageClass)
{
    switch (storageClass) {
    case SQLITE_INTEGER: return DataType::Integer;
    case SQLITE_FLOAT: return DataType::Float;
    case SQLITE_BLOB: return DataType::Blob;
    default: return DataType::Text;
    }
}

QVariant readColumn(sqlite3_stmt *stmt, int index, DataType type)
{
    const int storage = sqlite3_column_type(stmt, index);
    if (storage == SQLITE_NULL)
        return {};
    switch (type) {
    case DataType::Integer: return readInteger(stmt, index, storage);
    case DataType::Float: return readFloat(stmt, index, storage);
    case DataType::DateTime: return readDateTime(stmt, index, storage);
    case DataType::Boolean: return readBoolean(stmt, index, storage);
    case DataType::Blob: return QVariant(storedBlob(stmt, index));
    case DataType::Text:
        if (storage == SQLITE_BLOB)
            return QVariant(storedBlob(stmt, index));
        return QVariant(storedText(stmt, index));
    case DataType::Unknown: break;
    }
    return asStored(stmt, index, storage);
}

QString formatDateTime(const QDateTime &value)
{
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
    const QString fraction = match.captured(7).left(3).leftJustified(3, u'0');
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt(),
                     fraction.toInt());
    if (!date.isValid() || !time.isValid())
        return {};
    const QString zone = match.captured(8);
    if (zone.isEmpty())
        return localDateTime(date, time);
    int offset = 0;
    if (zone != u"Z") {
        const QString digits = QString(zone.mid(1)).remove(u':');
        offset = (digits.left(2).toInt() * 60 + digits.mid(2).toInt()) * 60;
        if (zone.startsWith(u'-'))
            offset = -offset;
    }
    return QDateTime(date, time, QTimeZone(offset)).toLocalTime();
}

QDateTime parseDateTime(const char *text, qsizetype size)
{
    QDate date;
    QTime time;
    if (!readPlainDateTime(text, size, date, time))
        return parseDateTime(QString::fromUtf8(text, size));
    if (!date.isValid() || !time.isValid())
        return {};
    return localDateTime(date, time);
}

QDateTime fromJulianDay(double julianDay)
{
    // Julian days start at noon; QDate counts whole days from midnight.
    const double shifted = julianDay + 0.5;
    if (!std::isfinite(shifted) || shifted < 0 || shifted > 1e9)
        return {};
    const double day = std::floor(shifted);
    qint64 msecs = qRound64((shifted - day) * 86400000.0);
    QDate date = QDate::fromJulianDay(qint64(day));
    if (msecs >= 86400000) {
        date = date.addDays(1);
        msecs -= 86400000;
    }
    return localDateTime(date, QTime::fromMSecsSinceStartOfDay(int(msecs)));
}

} // namespace visits::db::sqlite::detail
