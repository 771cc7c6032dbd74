/*
 * Turns text-format result fields into QVariants and statement parameters into the arrays libpq
 * takes. On the way in, describeColumns picks a Decoding for each column from its type OID and
 * modifier, and decodeField then applies it to each field. On the way out, BoundParams looks up a
 * value for each engine parameter, and add writes it as text, or as raw bytes for a blob. Text
 * passes through the session's WireFormat in both directions. A value that cannot be sent throws
 * DbError(Usage), while a number that cannot be read comes back as text.
 */
#include "pg_values.h"

#include <QDateTime>
#include <QTimeZone>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace visits::db::postgres::detail {

namespace {

// Built-in type OIDs; they are fixed across server versions.
namespace oid {
constexpr Oid Bool = 16, Bytea = 17, Char = 18, Name = 19, Int8 = 20, Int2 = 21, Int4 = 23, Text = 25, Oid_ = 26,
              Float4 = 700, Float8 = 701, Bpchar = 1042, Varchar = 1043, Date = 1082, Timestamp = 1114,
              TimestampTz = 1184, Numeric = 1700;
}

// numeric(p,s) carries ((p << 16) | s) + 4 as its modifier; a scale of 0 or
// less means whole numbers only.
bool isWholeNumeric(int typmod)
{
    // A numeric declared without precision has the modifier -1 and may hold fractions, so it is
    // not whole.
    if (typmod < 4)
        return false;
    const int packed = typmod - 4;
    const int precision = (packed >> 16) & 0xffff;
    // The scale is an 11-bit signed number, and the xor and subtraction extend its sign. A scale
    // of -2 is stored as 2046: 2046 ^ 1024 is 1022, and 1022 - 1024 gives -2. A scale of 2 becomes
    // 1026 - 1024 = 2.
    const int scale = ((packed & 0x7ff) ^ 1024) - 1024;
    return precision > 0 && scale <= 0;
}

// Gives both the type reported to callers and the way to read the text; the two must agree. A type
// not listed here is read as text, just as the server prints it.
std::pair<DataType, Decoding> mapType(Oid type, int typmod)
{
    switch (type) {
    case oid::Int2:
    case oid::Int4:
    case oid::Int8:
    case oid::Oid_: return {DataType::Integer, Decoding::Integer};
    case oid::Numeric:
        return isWholeNumeric(typmod) ? std::pair{DataType::Integer, Decoding::Integer}
                                      : std::pair{DataType::Float, Decoding::Float};
    case oid::Float4:
    case oid::Float8: return {DataType::Float, Decoding::Float};
    case oid::Timestamp: return {DataType::DateTime, Decoding::Timestamp};
    case oid::TimestampTz: return {DataType::DateTime, Decoding::TimestampTz};
    case oid::Date: return {DataType::DateTime, Decoding::Date};
    case oid::Bytea: return {DataType::Blob, Decoding::Bytea};
    case oid::Bool: return {DataType::Boolean, Decoding::Boolean};
    default: return {DataType::Text, Decoding::Text};
    }
}

// The whole text must be a number within double's range; trailing characters or an overflow such
// as 1e400 give nullopt, and decodeField then returns the text. from_chars ignores the locale, so
// the decimal point is always a dot, and it also reads NaN and Infinity.
std::optional<double> parseDouble(std::string_view text)
{
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

QByteArray unescapeBytea(const char *text)
{
    size_t size = 0;
    unsigned char *bytes = PQunescapeBytea(reinterpret_cast<const unsigned char *>(text), &size);
    if (!bytes)
        return QByteArray("");
    // An empty blob is a value, not NULL: keep it a non-null QByteArray.
    QByteArray value = size > 0 ? QByteArray(reinterpret_cast<const char *>(bytes), qsizetype(size)) : QByteArray("");
    // libpq allocated this buffer, so libpq must free it; value already holds its own copy.
    PQfreemem(bytes);
    return value;
}

Oid oidOf(DataType type)
{
    switch (type) {
    case DataType::Integer: return oid::Int8;
    case DataType::Float: return oid::Float8;
    case DataType::DateTime: return oid::Timestamp;
    case DataType::Boolean: return oid::Bool;
    case DataType::Blob: return oid::Bytea;
    case DataType::Text:
    case DataType::Unknown: return 0; // untyped: the server infers it from the context
    }
    return 0;
}

// 17 significant digits are enough for any finite double to read back as the same value. NaN and
// the infinities are spelled out in the words the server's float input accepts.
QByteArray floatText(double value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    return QByteArray::number(value, 'g', 17);
}

// A null QString also counts as empty here. A QByteArray does not match, whatever it holds.
bool isEmptyString(const QVariant &value)
{
    return value.typeId() == QMetaType::QString && value.toString().isEmpty();
}

DateKind dateKindOf(Decoding decoding)
{
    return decoding == Decoding::Date ? DateKind::Date
         : decoding == Decoding::TimestampTz ? DateKind::TimestampTz : DateKind::Timestamp;
}

} // namespace

std::vector<Column> describeColumns(const PGresult *result, const WireFormat &format)
{
    std::vector<Column> columns;
    const int count = PQnfields(result);
    columns.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        Column column;
        column.info.name = format.text(PQfname(result, i));
        std::tie(column.info.type, column.decoding) = mapType(PQftype(result, i), PQfmod(result, i));
        // varchar(n) and char(n): the type modifier is n plus the header's 4.
        constexpr Oid bpchar = 1042, varchar = 1043;
        // varchar(20) has the modifier 24, so the size is 20. Without a declared length the
        // modifier is -1 and the size is left unset.
        if ((PQftype(result, i) == varchar || PQftype(result, i) == bpchar) && PQfmod(result, i) > 4)
            column.info.size = PQfmod(result, i) - 4;
        columns.push_back(column);
    }
    return columns;
}

QVariant decodeField(const PGresult *result, int row, int column, Decoding decoding, const WireFormat &format)
{
    // This test must come first: for NULL, PQgetvalue returns an empty string, which would look
    // like an empty text.
    if (PQgetisnull(result, row, column))
        return {};
    const char *data = PQgetvalue(result, row, column);
    const std::string_view text(data, std::size_t(PQgetlength(result, row, column)));
    switch (decoding) {
    case Decoding::Integer: {
        // 12345678901234567890 does not fit in 64 bits: from_chars reports it as out of range, and
        // the field becomes a double of about 1.2345678901234567e19. The variant of an Integer
        // column may therefore hold a qint64, a double or a string.
        qint64 value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec == std::errc() && end == text.data() + text.size())
            return QVariant(value);
        // A whole numeric beyond 64 bits: the nearest double rather than nothing.
        if (const auto approx = parseDouble(text))
            return QVariant(*approx);
        return QVariant(format.text(text.data(), qsizetype(text.size())));
    }
    case Decoding::Float:
        if (const auto value = parseDouble(text))
            return QVariant(*value);
        return QVariant(format.text(text.data(), qsizetype(text.size())));
    case Decoding::Text: return QVariant(format.text(text.data(), qsizetype(text.size())));
    case Decoding::Timestamp:
    case Decoding::TimestampTz:
    case Decoding::Date: return QVariant(format.dateTime(text, dateKindOf(decoding)));
    case Decoding::Bytea: return QVariant(unescapeBytea(data));
    case Decoding::Boolean: return QVariant(!text.empty() && text[0] == 't');
    }
    return {};
}

BoundParams::BoundParams(const std::vector<QString> &names, const ParamList &params, const WireFormat &format)
{
    // Follows the engine's order, not that of params: entry i of the arrays belongs to names[i].
    // If params holds a name twice, the first one wins, and values that no name asks for are
    // ignored.
    for (const QString &name : names) {
        const Param *found = nullptr;
        for (const Param &param : params) {
            if (param.name.compare(name, Qt::CaseInsensitive) == 0) {
                found = &param;
                break;
            }
        }
        if (!found)
            throw DbError(DbError::Kind::Usage, QStringLiteral("Parameter '%1' has no value").arg(name));
        add(name, *found, format);
    }
    // A null pointer is how libpq is told of NULL. The others point into data_, so they are valid
    // only as long as this object lives and data_ is left alone.
    for (std::size_t i = 0; i < data_.size(); ++i)
        pointers_.push_back(isNull_[i] ? nullptr : data_[i].constData());
}

void BoundParams::add(const QString &name, const Param &param, const WireFormat &format)
{
    auto refuse = [&name](const char *why) {
        return DbError(DbError::Kind::Usage, QStringLiteral("Parameter '%1' %2").arg(name, QLatin1String(why)));
    };
    const QVariant &value = param.value;
    // The form of the value follows its declared type, or its own when none is declared.
    const DataType form = param.type == DataType::Unknown ? typeOfValue(value) : param.type;
    // As in the module's dialect, an empty string is NULL, for text as for a
    // number, a date or a flag.
    if (param.isNull() || (form != DataType::Blob && isEmptyString(value))) {
        // NULL still fills a slot in all five arrays, so that one index means the same parameter
        // in each of them.
        types_.push_back(0);
        data_.emplace_back();
        isNull_.push_back(true);
        lengths_.push_back(0);
        formats_.push_back(0);
        return;
    }

    // The type comes from the declaration, while form may come from the value. An undeclared 42 is
    // written as an integer, "42", but is sent with OID 0, so the server infers the type.
    Oid type = oidOf(param.type);
    int wire = 0; // text, or 1 for binary
    QByteArray data;
    bool ok = true;
    switch (form) {
    case DataType::Integer: {
        const qint64 number = value.toLongLong(&ok);
        if (!ok)
            throw refuse("is not a whole number");
        data = QByteArray::number(number);
        break;
    }
    case DataType::Float: {
        const double number = value.toDouble(&ok);
        if (!ok)
            throw refuse("is not a number");
        data = floatText(number);
        break;
    }
    case DataType::DateTime: {
        QDateTime moment = coerce(value, DataType::DateTime).toDateTime();
        if (!moment.isValid())
            throw refuse("is not a valid date and time");
        // timestamp columns hold the local wall-clock time.
        if (moment.timeSpec() != Qt::LocalTime)
            moment = moment.toLocalTime();
        // Year-month-day order reads the same under every DateStyle, so the session's setting does
        // not matter here. Anything finer than a millisecond is dropped.
        data = moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toUtf8();
        break;
    }
    case DataType::Boolean: data = value.toBool() ? "t" : "f"; break;
    case DataType::Blob:
        data = value.toByteArray();
        if (data.isNull())
            data = QByteArray(""); // zero bytes, not NULL
        // Blobs go in binary format, so zero bytes and bytes above 127 need no escaping. The type
        // is set even when none was declared, because the server must know that the bytes are a
        // bytea.
        type = oid::Bytea;
        wire = 1;
        break;
    case DataType::Text:
    case DataType::Unknown: {
        const QString text = value.toString();
        // Text parameters travel as C strings: a zero character would cut them short.
        if (text.contains(QChar(0)))
            throw refuse("holds a zero character, which text values cannot store");
        data = format.encode(text, QStringLiteral("Parameter '%1'").arg(name));
        texts_.push_back(text);
        break;
    }
    }
    // Numbers, dates and flags are recorded as the server sees them, so that an error text quoting
    // one can be matched. Blobs are not recorded.
    if (wire == 0 && form != DataType::Text && form != DataType::Unknown)
        texts_.push_back(QString::fromLatin1(data));
    types_.push_back(type);
    // libpq reads the length only for binary parameters; text ones end at their zero byte.
    lengths_.push_back(int(data.size()));
    formats_.push_back(wire);
    isNull_.push_back(false);
    data_.push_back(std::move(data));
}

} // namespace visits::db::postgres::detail
