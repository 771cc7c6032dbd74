/*
 * Converts text, statements and dates between Qt's types and the form the session currently uses.
 * WireFormat::current reads the session's encoding, DateStyle and time zone from libpq and builds
 * an object for them, or hands back the known one while all three are unchanged. text, encode and
 * statement then work by the encoding. dateTime works by the date style: IsoReader walks through
 * ISO text character by character, while nonIso splits the other styles into words. Zoned
 * timestamps end up in the machine's local time, and date text that cannot be read gives an
 * invalid QDateTime instead of an error.
 */
#include "pg_wire_format.h"

#include "platform/db/drivers/local_times.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <array>
#include <vector>

namespace visits::db::postgres::detail {

namespace {

// libpq keeps the values the server last reported, so this costs no round trip. A setting not
// reported becomes an empty string, which current treats as UTF-8 for the encoding and as ISO for
// the date style.
std::string parameter(PGconn *conn, const char *name)
{
    const char *value = PQparameterStatus(conn, name);
    return value ? std::string(value) : std::string();
}

// The name Qt (through ICU) knows an encoding by; empty when it is UTF-8 or Latin-1.
QByteArray qtEncodingName(const std::string &pg)
{
    // The number in a LATIN name is not the ISO 8859 part number: LATIN5 is part 9, and LATIN9 is
    // part 15.
    static const std::pair<const char *, const char *> names[] = {
        {"LATIN2", "ISO-8859-2"},   {"LATIN3", "ISO-8859-3"},   {"LATIN4", "ISO-8859-4"},
        {"LATIN5", "ISO-8859-9"},   {"LATIN6", "ISO-8859-10"},  {"LATIN7", "ISO-8859-13"},
        {"LATIN8", "ISO-8859-14"},  {"LATIN9", "ISO-8859-15"},  {"LATIN10", "ISO-8859-16"},
        {"ISO_8859_5", "ISO-8859-5"}, {"ISO_8859_6", "ISO-8859-6"}, {"ISO_8859_7", "ISO-8859-7"},
        {"ISO_8859_8", "ISO-8859-8"}, {"WIN866", "IBM866"},       {"KOI8R", "KOI8-R"},
        {"KOI8U", "KOI8-U"},        {"SJIS", "Shift_JIS"},      {"UHC", "windows-949"},
        {"EUC_JP", "EUC-JP"},       {"EUC_KR", "EUC-KR"},       {"EUC_CN", "GB2312"},
    };
    // The table must be searched before the WIN rule below, or WIN866 would become windows-866
    // instead of IBM866.
    for (const auto &[from, to] : names)
        if (pg == from)
            return to;
    // WIN1250 ... WIN1258, WIN874, BIG5, GBK, GB18030 are known by their own names.
    if (pg.starts_with("WIN"))
        return QByteArray("windows-") + QByteArray::fromStdString(pg.substr(3));
    return QByteArray::fromStdString(pg);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads the ISO forms the server writes with DateStyle ISO:
// "2024-03-05", "2024-03-05 13:45:30.123456", "2024-03-05 13:45:30+05:30",
// a trailing " BC". Anything else ("infinity") gives an invalid QDateTime.
class IsoReader {
public:
    // Keeps a view, not a copy, so the text must outlive the reader. Reading moves pos_ and may
    // shorten the view, so a reader serves for one read only.
    explicit IsoReader(std::string_view text) : text_(text) {}

    QDateTime read(DateKind kind)
    {
        bool bc = false;
        // The era comes after the time and the offset, so it is cut off first; the rest then
        // parses like any other date.
        if (text_.size() > 3 && text_.substr(text_.size() - 3) == " BC") {
            bc = true;
            text_.remove_suffix(3);
        }
        int year = 0, month = 0, day = 0;
        // Years may run past four digits, and the limit of nine keeps the number within an int.
        if (!number(year, 1, 9) || !expect('-') || !number(month, 2, 2) || !expect('-') || !number(day, 2, 2))
            return {};
        // QDate has no year 0 and counts 1 BC as -1, so negating the year is enough.
        const QDate date(bc ? -year : year, month, day);
        QTime time(0, 0);
        int offsetSeconds = 0;
        if (kind != DateKind::Date) {
            int hour = 0, minute = 0, second = 0, micro = 0;
            if (!expect(' ') || !number(hour, 2, 2) || !expect(':') || !number(minute, 2, 2) || !expect(':')
                || !number(second, 2, 2))
                return {};
            // Digits fill up to microseconds: ".5" becomes 500000 and so 500 ms, and ".123456"
            // becomes 123 ms. Digits past the sixth are skipped, and the rest is cut, not rounded.
            if (peek('.')) {
                ++pos_;
                int digits = 0;
                while (pos_ < text_.size() && isDigit(text_[pos_])) {
                    if (digits++ < 6)
                        micro = micro * 10 + (text_[pos_] - '0');
                    ++pos_;
                }
                for (; digits < 6; ++digits)
                    micro *= 10;
            }
            time = QTime(hour, minute, second, micro / 1000);
            if (kind == DateKind::TimestampTz && !offset(offsetSeconds))
                return {};
        }
        // Text left over means the value was not in the expected form, for instance an offset on a
        // timestamp without time zone.
        if (pos_ != text_.size() || !date.isValid() || !time.isValid())
            return {};
        // The offset says how far the written time is ahead of UTC, so it is subtracted:
        // 13:45:30+05:30 is 08:15:30 UTC, which is then shown in local time.
        if (kind == DateKind::TimestampTz)
            return QDateTime(date, time, QTimeZone::utc()).addSecs(-offsetSeconds).toLocalTime();
        return drivers::localDateTime(date, time);
    }

private:
    bool peek(char c) const { return pos_ < text_.size() && text_[pos_] == c; }
    // Moves on only when the character matches, so a failed call can also serve as the test for an
    // optional part, as in offset.
    bool expect(char c)
    {
        if (!peek(c))
            return false;
        ++pos_;
        return true;
    }
    // Stops after maxDigits even if more digits follow; the next expect or the end check in read
    // then rejects them.
    bool number(int &out, int minDigits, int maxDigits)
    {
        int digits = 0;
        out = 0;
        while (pos_ < text_.size() && isDigit(text_[pos_]) && digits < maxDigits) {
            out = out * 10 + (text_[pos_++] - '0');
            ++digits;
        }
        return digits >= minDigits;
    }
    // "+02", "-03:30", "+00:53:28"
    bool offset(int &seconds)
    {
        if (!peek('+') && !peek('-'))
            return false;
        // The sign covers all the parts: "-03:30" is -(10800 + 1800) = -12600 seconds.
        const int sign = text_[pos_++] == '-' ? -1 : 1;
        int hours = 0, minutes = 0, secs = 0;
        if (!number(hours, 2, 2))
            return false;
        // Minutes and seconds are optional, but a colon must be followed by two digits. "+02" has
        // no colon and gives 7200.
        if (expect(':') && !number(minutes, 2, 2))
            return false;
        if (expect(':') && !number(secs, 2, 2))
            return false;
        seconds = sign * (hours * 3600 + minutes * 60 + secs);
        return true;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

// The parts of the other styles, in any order they come.
struct Parts {
    int year = 0, month = 0, day = 0;
    QTime time{0, 0};
    bool bc = false;
    bool hasOffset = false;
    int offsetSeconds = 0;
    bool hasZoneName = false;
};

// Only digits are accepted, with no sign or blank. Nine digits at most keep the sum within an int.
bool readNumber(std::string_view text, int &value)
{
    if (text.empty() || text.size() > 9)
        return false;
    value = 0;
    for (char c : text) {
        if (!isDigit(c))
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

// "a<sep>b<sep>c": three numbers.
bool readTriple(std::string_view text, char separator, std::array<int, 3> &out)
{
    // The third number takes all the remaining text, so a fourth part such as "/4" makes
    // readNumber fail.
    for (int i = 0; i < 3; ++i) {
        const std::size_t end = i < 2 ? text.find(separator) : text.size();
        if (end == std::string_view::npos || !readNumber(text.substr(0, end), out[std::size_t(i)]))
            return false;
        text.remove_prefix(i < 2 ? end + 1 : end);
    }
    return true;
}

// "13:45:30" or "13:45:30.123456".
bool readTime(std::string_view text, QTime &time)
{
    std::string_view fraction;
    if (const std::size_t dot = text.find('.'); dot != std::string_view::npos) {
        fraction = text.substr(dot + 1);
        text = text.substr(0, dot);
    }
    std::array<int, 3> hms{};
    if (!readTriple(text, ':', hms))
        return false;
    int msec = 0, digits = 0;
    for (char c : fraction) {
        if (!isDigit(c))
            return false;
        // Only the first three digits count, so the fraction is cut to milliseconds: "5" becomes
        // 500 and "123456" becomes 123. The other digits are still checked.
        if (digits++ < 3)
            msec = msec * 10 + (c - '0');
    }
    for (; digits < 3; ++digits)
        msec *= 10;
    time = QTime(hms[0], hms[1], hms[2], msec);
    return time.isValid();
}

// "+02", "-0330", "+05:30", "-03:06:28".
bool readOffset(std::string_view text, int &seconds)
{
    if (text.size() < 3 || (text[0] != '+' && text[0] != '-'))
        return false;
    const int sign = text[0] == '-' ? -1 : 1;
    // Without its colons, "+05:30" reads the same as "+0530": the digits 0530 give 19800 seconds.
    std::string digits;
    for (char c : text.substr(1))
        if (c != ':')
            digits += c;
    int value = 0;
    // readNumber has made sure that there are only digits, and the size test that they come in
    // pairs, so the stoi calls below cannot throw.
    if (!readNumber(digits, value) || (digits.size() != 2 && digits.size() != 4 && digits.size() != 6))
        return false;
    const int hours = std::stoi(digits.substr(0, 2));
    const int minutes = digits.size() >= 4 ? std::stoi(digits.substr(2, 2)) : 0;
    const int secs = digits.size() == 6 ? std::stoi(digits.substr(4, 2)) : 0;
    seconds = sign * (hours * 3600 + minutes * 60 + secs);
    return true;
}

// Gives 0 for anything but one of these spellings; nonIso relies on that to reject the text.
int monthNumber(std::string_view name)
{
    static const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int i = 0; i < 12; ++i)
        if (name == months[i])
            return i + 1;
    return 0;
}

// The words are views into the caller's text and must not outlive it. Runs of blanks count as one
// separator.
std::vector<std::string_view> words(std::string_view text)
{
    std::vector<std::string_view> out;
    while (!text.empty()) {
        const std::size_t start = text.find_first_not_of(' ');
        if (start == std::string_view::npos)
            break;
        text.remove_prefix(start);
        // find returns npos, the largest size_t, when no blank follows, so min picks the end of
        // the text for the last word.
        const std::size_t end = std::min(text.find(' '), text.size());
        out.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    return out;
}

} // namespace

std::shared_ptr<const WireFormat> WireFormat::current(PGconn *conn, std::shared_ptr<const WireFormat> known)
{
    const std::string encoding = parameter(conn, "client_encoding");
    const std::string dateStyle = parameter(conn, "DateStyle");
    const std::string timeZone = parameter(conn, "TimeZone");
    // The names are compared, not the parsed values, so a SET on the session is noticed at the
    // next call, and an unchanged session keeps sharing one object.
    if (known && known->encodingName_ == encoding && known->dateStyleName_ == dateStyle
        && known->timeZoneName_ == timeZone)
        return known;

    std::shared_ptr<WireFormat> format(new WireFormat);
    format->encodingName_ = encoding;
    format->dateStyleName_ = dateStyle;
    format->timeZoneName_ = timeZone;
    // SQL_ASCII sends the stored bytes as they are, which the module writes as UTF-8.
    if (encoding == "UTF8" || encoding == "SQL_ASCII" || encoding.empty()) {
        format->encoding_ = Encoding::Utf8;
    } else if (encoding == "LATIN1") {
        format->encoding_ = Encoding::Latin1;
    } else {
        format->encoding_ = Encoding::Other;
        format->otherName_ = qtEncodingName(encoding);
        // Tried once here, so that an encoding Qt does not know fails with a clear error before
        // any field is read.
        if (!QStringDecoder(format->otherName_.constData()).isValid())
            throw DbError(DbError::Kind::Connection,
                          QStringLiteral("The session's client encoding %1 is not one the module can read")
                              .arg(QString::fromStdString(encoding)));
    }
    // DateStyle holds the style and the field order together, such as "SQL, DMY"; the start gives
    // the style, and the order is looked for anywhere in it.
    const QString style = QString::fromStdString(dateStyle).toUpper();
    if (style.startsWith(QLatin1String("SQL")))
        format->style_ = Style::Sql;
    else if (style.startsWith(QLatin1String("POSTGRES")))
        format->style_ = Style::Postgres;
    else if (style.startsWith(QLatin1String("GERMAN")))
        format->style_ = Style::German;
    else
        format->style_ = Style::Iso;
    // German dates put the day first whatever order the setting names.
    format->dayFirst_ = style.contains(QLatin1String("DMY")) || format->style_ == Style::German;
    // A zone name Qt does not know leaves an invalid QTimeZone; nonIso checks for that before it
    // uses the zone.
    if (!timeZone.empty())
        format->sessionZone_ = QTimeZone(QByteArray::fromStdString(timeZone));
    return format;
}

QString WireFormat::text(const char *data, qsizetype size) const
{
    switch (encoding_) {
    case Encoding::Utf8: return QString::fromUtf8(data, size);
    case Encoding::Latin1: return QString::fromLatin1(data, size);
    case Encoding::Other: break;
    }
    // A new decoder for each call, so a broken byte sequence in one field cannot affect the next
    // one.
    QStringDecoder decoder(otherName_.constData());
    return decoder.decode(QByteArrayView(data, size));
}

// Refuses a character the encoding lacks instead of sending a substitute, so the stored text is
// never silently changed. `what` starts the error message and names the parameter or the
// statement.
QByteArray WireFormat::encode(const QString &text, const QString &what) const
{
    const auto refuse = [&] {
        return DbError(DbError::Kind::Usage, QStringLiteral("%1 holds a character that the session's encoding %2 "
                                                            "cannot hold")
                                                 .arg(what, QString::fromStdString(encodingName_)));
    };
    switch (encoding_) {
    case Encoding::Utf8: return text.toUtf8();
    case Encoding::Latin1:
        // toLatin1 would put a question mark in place of such a character, so the check comes
        // first. The euro sign, U+20AC, is refused here.
        for (QChar c : text)
            if (c.unicode() > 0xff)
                throw refuse();
        return text.toLatin1();
    case Encoding::Other: break;
    }
    QStringEncoder encoder(otherName_.constData());
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        throw refuse();
    return bytes;
}

std::string WireFormat::statement(const std::string &utf8) const
{
    // Also covers SQL_ASCII, which current treats as UTF-8.
    if (encoding_ == Encoding::Utf8)
        return utf8;
    return encode(QString::fromStdString(utf8), QStringLiteral("The statement")).toStdString();
}

QDateTime WireFormat::dateTime(std::string_view text, DateKind kind) const
{
    if (style_ == Style::Iso)
        return IsoReader(text).read(kind);
    return nonIso(text, kind);
}

// SQL:      "03/05/2021 08:07:06.5 -03", "05/03/2021" (day first)
// German:   "05.03.2021 08:07:06.5 PST"
// Postgres: "Fri Mar 05 08:07:06.5 2021 -03", "Fri 05 Mar ..." (day first), dates "03-05-2021"
// each with " BC" after a year before Christ.
QDateTime WireFormat::nonIso(std::string_view text, DateKind kind) const
{
    std::vector<std::string_view> parts = words(text);
    Parts p;
    // As the last word, the era is taken off first, so the counts and positions below are the same
    // with or without it.
    if (!parts.empty() && parts.back() == "BC") {
        p.bc = true;
        parts.pop_back();
    }
    if (parts.empty())
        return {};
    std::size_t next = 0;
    bool hasTime = false;
    // A plain date in this style is numeric, "03-05-2021", and goes through the other branch.
    if (style_ == Style::Postgres && kind != DateKind::Date) {
        // Day of week, month and day (or day and month), time, year.
        if (parts.size() < 5)
            return {};
        // In "Fri Mar 05 08:07:06.5 2021 -03" the month is word 1 and the day word 2; day first
        // swaps them. The weekday is not checked, and the zone is left for the step below at index
        // 5.
        const std::string_view first = dayFirst_ ? parts[2] : parts[1];
        const std::string_view second = dayFirst_ ? parts[1] : parts[2];
        p.month = monthNumber(first);
        if (!p.month || !readNumber(second, p.day) || !readTime(parts[3], p.time) || !readNumber(parts[4], p.year))
            return {};
        hasTime = true;
        next = 5;
    } else {
        const char separator = style_ == Style::Sql ? '/' : style_ == Style::German ? '.' : '-';
        std::array<int, 3> numbers{};
        if (!readTriple(parts[0], separator, numbers))
            return {};
        // "03/05/2021" is 5 March with the month first and 3 May with the day first.
        p.day = dayFirst_ ? numbers[0] : numbers[1];
        p.month = dayFirst_ ? numbers[1] : numbers[0];
        p.year = numbers[2];
        next = 1;
        if (kind != DateKind::Date) {
            if (parts.size() < 2 || !readTime(parts[1], p.time))
                return {};
            hasTime = true;
            next = 2;
        }
    }
    if (kind == DateKind::TimestampTz && next < parts.size()) {
        // The zone is a single word, either a numeric offset or an abbreviation. Only a zoned
        // timestamp may have one; for the other kinds the word stays unread and the check below
        // rejects the text.
        if (readOffset(parts[next], p.offsetSeconds))
            p.hasOffset = true;
        else
            p.hasZoneName = true;
        ++next;
    }
    if (next != parts.size() || (kind != DateKind::Date && !hasTime))
        return {};
    const QDate date(p.bc ? -p.year : p.year, p.month, p.day);
    if (!date.isValid())
        return {};
    if (kind != DateKind::TimestampTz)
        return drivers::localDateTime(date, p.time);
    // With the offset -03, 08:07:06.5 becomes 11:07:06.5 UTC before it is turned into local time;
    // the session's zone is not needed for this.
    if (p.hasOffset)
        return QDateTime(date, p.time, QTimeZone::utc()).addSecs(-p.offsetSeconds).toLocalTime();
    // A zone's abbreviation: the wall-clock time of the session's zone.
    if (!sessionZone_.isValid())
        return {};
    return QDateTime(date, p.time, sessionZone_).toLocalTime();
}

} // namespace visits::db::postgres::detail
