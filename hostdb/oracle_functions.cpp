/*
 * Cuts and filters text, reads dates out of text, and moves dates by days or to a named weekday,
 * following Oracle's rules. Reading by a format goes through DateReader, which walks text and
 * picture side by side, gathers the fields, and checks them together once both walks are done. The
 * readers and addDays build their results with wallClock, so a time the clocks skipped still gets
 * a place. Text functions answer NULL with std::nullopt and the Oracle date functions throw
 * OracleError, while parseStoredDateTime reports a bad text by an invalid QDateTime.
 */
#include "hostdb/oracle_functions.h"

#include "src/platform/db/drivers/local_times.h"

#include <QRegularExpression>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace visits::hostdb {

namespace {

// Oracle cuts numbers given for positions and lengths towards zero. Values
// far beyond any text length are clamped so that the arithmetic stays exact.
qint64 wholePart(double value)
{
    // NaN passes both comparisons below and would reach the cast, which is undefined for it, so
    // callers must rule it out first, as oracleSubstr does.
    const double cut = std::trunc(value);
    if (cut > 1e15)
        return qint64(1e15);
    if (cut < -1e15)
        return qint64(-1e15);
    return qint64(cut);
}

// Turns an empty result into NULL; digitsOnly and oracleSubstr both return through it.
std::optional<QString> nonEmpty(QString text)
{
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

// `from` counts from 0. Working in code points keeps a character outside the basic plane whole,
// where cutting by QChar could split its surrogate pair.
QString fromCodePoints(const QList<uint> &points, qsizetype from, qsizetype count)
{
    QString out;
    for (qsizetype i = from; i < from + count && i < points.size(); ++i)
        out += QString::fromUcs4(reinterpret_cast<const char32_t *>(&points[i]), 1);
    return out;
}

// Several spellings map to one month, with and without the cedilla and in Portuguese and English.
// If "MAR" were tried before "MARCH", the letters "CH" would stay in the text and break the next
// element.
struct MonthName {
    int month;
    const char16_t *name;
};

// Full names before abbreviations, so that the longest one matches first.
constexpr MonthName monthNames[] = {
    {1, u"JANEIRO"}, {1, u"JANUARY"}, {2, u"FEVEREIRO"}, {2, u"FEBRUARY"}, {3, u"MARÇO"}, {3, u"MARCO"},
    {3, u"MARCH"}, {4, u"ABRIL"}, {4, u"APRIL"}, {5, u"MAIO"}, {6, u"JUNHO"}, {6, u"JUNE"}, {7, u"JULHO"},
    {7, u"JULY"}, {8, u"AGOSTO"}, {8, u"AUGUST"}, {9, u"SETEMBRO"}, {9, u"SEPTEMBER"}, {10, u"OUTUBRO"},
    {10, u"OCTOBER"}, {11, u"NOVEMBRO"}, {11, u"NOVEMBER"}, {12, u"DEZEMBRO"}, {12, u"DECEMBER"},
    {1, u"JAN"}, {2, u"FEV"}, {2, u"FEB"}, {3, u"MAR"}, {4, u"ABR"}, {4, u"APR"}, {5, u"MAI"}, {5, u"MAY"},
    {6, u"JUN"}, {7, u"JUL"}, {8, u"AGO"}, {8, u"AUG"}, {9, u"SET"}, {9, u"SEP"}, {10, u"OUT"}, {10, u"OCT"},
    {11, u"NOV"}, {12, u"DEZ"}, {12, u"DEC"},
};

// The weekday numbers are those nextDay computes for its starting date; the two must agree or its
// distance comes out wrong.
struct DayName {
    int weekday; // Sunday 1 ... Saturday 7
    const char16_t *name;
};

// The day names of English, Portuguese and Spanish, the module's languages,
// full names before abbreviations, so that the longest one matches first.
constexpr DayName dayNames[] = {
    {1, u"SUNDAY"}, {2, u"MONDAY"}, {3, u"TUESDAY"}, {4, u"WEDNESDAY"}, {5, u"THURSDAY"}, {6, u"FRIDAY"},
    {7, u"SATURDAY"}, {1, u"DOMINGO"}, {2, u"SEGUNDA-FEIRA"}, {3, u"TERÇA-FEIRA"}, {3, u"TERCA-FEIRA"},
    {4, u"QUARTA-FEIRA"}, {5, u"QUINTA-FEIRA"}, {6, u"SEXTA-FEIRA"}, {2, u"SEGUNDA"}, {3, u"TERÇA"},
    {3, u"TERCA"}, {4, u"QUARTA"}, {5, u"QUINTA"}, {6, u"SEXTA"}, {7, u"SÁBADO"}, {7, u"SABADO"},
    {2, u"LUNES"}, {3, u"MARTES"}, {4, u"MIÉRCOLES"}, {4, u"MIERCOLES"}, {5, u"JUEVES"}, {6, u"VIERNES"},
    {1, u"SUN"}, {2, u"MON"}, {3, u"TUE"}, {4, u"WED"}, {5, u"THU"}, {6, u"FRI"}, {7, u"SAT"},
    {1, u"DOM"}, {2, u"SEG"}, {3, u"TER"}, {4, u"QUA"}, {5, u"QUI"}, {6, u"SEX"}, {7, u"SÁB"}, {7, u"SAB"},
    {2, u"LUN"}, {3, u"MAR"}, {4, u"MIÉ"}, {4, u"MIE"}, {5, u"JUE"}, {6, u"VIE"},
};

// The day name at the start of `text` and its length; nothing when none is there.
std::optional<std::pair<int, qsizetype>> dayNameAt(QStringView text)
{
    // Only the beginning of the text is compared. DateReader uses the returned length to move on,
    // while nextDay ignores it and whatever follows.
    for (const DayName &day : dayNames) {
        const QString name = QString::fromUtf16(day.name);
        if (text.startsWith(name, Qt::CaseInsensitive))
            return std::pair{day.weekday, name.size()};
    }
    return std::nullopt;
}

// Reads a text against a format picture, one element at a time.
class DateReader {
public:
    // The picture is turned to capitals so that elements match in any case. That changes quoted
    // text too, which is why readElement compares literals without regard to case.
    DateReader(const QString &text, const QString &format, const QDate &today)
        : text_(text), format_(format.toUpper()), today_(today)
    {
    }

    // Good for one call per object, since the positions and fields are not reset. All range checks
    // on the date and time wait for build, after the whole text has been consumed.
    QDateTime read()
    {
        while (f_ < format_.size()) {
            // "2024-03" read with "YYYY-MM-DD" stops here and becomes 1 March 2024. The unread
            // part of the picture is not checked at all.
            if (atTextEnd())
                break; // the rest of the picture takes its defaults
            readElement();
        }
        // Trailing blanks are allowed, but any other character left over is an error, because the
        // picture did not account for it.
        while (t_ < text_.size() && text_[t_].isSpace())
            ++t_;
        if (t_ < text_.size())
            fail(u"ORA-01830: date format picture ends before converting entire input string");
        return build();
    }

private:
    [[noreturn]] static void fail(const char16_t *message) { throw OracleError(QString::fromUtf16(message)); }

    // Looks past blanks without moving t_, so a text with nothing but blanks left counts as
    // finished.
    bool atTextEnd() const
    {
        qsizetype t = t_;
        while (t < text_.size() && text_[t].isSpace())
            ++t;
        return t >= text_.size();
    }

    // A prefix test, so the order of the branches in readElement matters: YYYY must be asked
    // before YY, MONTH before MON, HH24 before HH, and DD, DAY and DY before D.
    bool formatAt(const char *element) const
    {
        return QStringView(format_).mid(f_).startsWith(QLatin1String(element));
    }

    // Consumes one element of the picture and the text that belongs to it. Each branch must move
    // f_ forward, or read would loop forever.
    void readElement()
    {
        const QChar c = format_[f_];
        if (c == u'"') {
            const qsizetype close = format_.indexOf(u'"', f_ + 1);
            if (close < 0)
                fail(u"ORA-01821: date format not recognized");
            const QString literal = format_.mid(f_ + 1, close - f_ - 1);
            // A text too short for the literal gives a shorter slice, which compares unequal and
            // fails as well.
            if (QStringView(text_).mid(t_, literal.size()).compare(literal, Qt::CaseInsensitive) != 0)
                fail(u"ORA-01861: literal does not match format string");
            t_ += literal.size();
            f_ = close + 1;
            return;
        }
        if (!c.isLetterOrNumber()) {
            // Punctuation and blanks in the picture match any run of them in the text.
            ++f_;
            // The run may also be empty, so "20240305" can be read with "YYYY-MM-DD": each dash
            // matches nothing, and the digit limits keep the fields apart.
            while (t_ < text_.size() && !text_[t_].isLetterOrNumber())
                ++t_;
            return;
        }
        if (formatAt("YYYY")) {
            year_ = number(4);
            yearDigits_ = 4;
            f_ += 4;
        } else if (formatAt("RRRR")) {
            // How far number moved t_ tells a short year from a full one: "24" moves it by 2 and
            // has its century chosen as for RR, "2024" by 4 and is taken as written.
            const qsizetype start = t_;
            year_ = number(4);
            yearDigits_ = t_ - start <= 2 ? -2 : 4;
            f_ += 4;
        } else if (formatAt("YY")) {
            year_ = number(2);
            yearDigits_ = 2;
            f_ += 2;
        } else if (formatAt("RR")) {
            year_ = number(2);
            yearDigits_ = -2;
            f_ += 2;
        } else if (formatAt("MONTH")) {
            month_ = monthName();
            f_ += 5;
        } else if (formatAt("MON")) {
            month_ = monthName();
            f_ += 3;
        } else if (formatAt("MM")) {
            month_ = number(2);
            f_ += 2;
        } else if (formatAt("MI")) {
            minute_ = number(2);
            f_ += 2;
        } else if (formatAt("DD")) {
            day_ = number(2);
            f_ += 2;
        } else if (formatAt("DAY") || formatAt("DY")) {
            // The day of the week is read and left out: the date comes from the other fields.
            dayName();
            // dayName moves just the text position, so f_ still stands on the element and can be
            // tested again for its length.
            f_ += formatAt("DAY") ? 3 : 2;
        } else if (formatAt("D")) {
            // Checked for range and then dropped; like DAY and DY, it is not compared with the
            // resulting date.
            const int weekday = number(1);
            if (weekday < 1 || weekday > 7)
                fail(u"ORA-01846: not a valid day of the week");
            f_ += 1;
        } else if (formatAt("HH24")) {
            hour_ = number(2);
            twelveHour_ = false;
            f_ += 4;
        } else if (formatAt("HH12")) {
            hour_ = number(2);
            twelveHour_ = true;
            f_ += 4;
        } else if (formatAt("HH")) {
            hour_ = number(2);
            twelveHour_ = true;
            f_ += 2;
        } else if (formatAt("SS")) {
            second_ = number(2);
            f_ += 2;
        } else if (formatAt("A.M.") || formatAt("P.M.")) {
            // Either marker accepts either word: a picture with AM reads "PM" from the text as
            // afternoon.
            meridian();
            f_ += 4;
        } else if (formatAt("AM") || formatAt("PM")) {
            meridian();
            f_ += 2;
        } else {
            fail(u"ORA-01821: date format not recognized");
        }
    }

    // Takes one to `maxDigits` digits after optional blanks, so "5" satisfies DD. The upper limit
    // is what separates fields written without punctuation; with at most four digits the value
    // cannot overflow.
    int number(int maxDigits)
    {
        while (t_ < text_.size() && text_[t_].isSpace())
            ++t_;
        int value = 0;
        int digits = 0;
        while (digits < maxDigits && t_ < text_.size() && text_[t_] >= u'0' && text_[t_] <= u'9') {
            value = value * 10 + (text_[t_].unicode() - u'0');
            ++digits;
            ++t_;
        }
        if (digits == 0)
            fail(u"ORA-01858: a non-numeric character was found where a numeric was expected");
        return value;
    }

    // MON and MONTH both come here, so either accepts a full name or an abbreviation. Blanks are
    // not skipped first, unlike in number.
    int monthName()
    {
        const QStringView rest = QStringView(text_).mid(t_);
        for (const MonthName &m : monthNames) {
            const QString name = QString::fromUtf16(m.name);
            if (rest.startsWith(name, Qt::CaseInsensitive)) {
                t_ += name.size();
                return m.month;
            }
        }
        fail(u"ORA-01843: not a valid month");
    }

    void dayName()
    {
        const std::optional<std::pair<int, qsizetype>> day = dayNameAt(QStringView(text_).mid(t_));
        if (!day)
            fail(u"ORA-01846: not a valid day of the week");
        t_ += day->second;
    }

    void meridian()
    {
        const QStringView rest = QStringView(text_).mid(t_);
        for (const char *word : {"A.M.", "P.M.", "AM", "PM"}) {
            if (rest.startsWith(QLatin1String(word), Qt::CaseInsensitive)) {
                // The first letter is enough to tell the two apart; the hour is adjusted later in
                // build, so the marker may stand before or after it.
                pm_ = word[0] == 'P';
                t_ += qsizetype(strlen(word));
                return;
            }
        }
        fail(u"ORA-01855: AM/A.M. or PM/P.M. required");
    }

    // Fills in the defaults and checks each field in turn from year to second, so with several bad
    // fields the first in that order decides the error.
    QDateTime build() const
    {
        int year = today_.year();
        if (year_ >= 0) {
            if (yearDigits_ == 2) {
                // YY stays in the current century: with today in 2024, "99" means 2099.
                year = today_.year() / 100 * 100 + year_;
            } else if (yearDigits_ == -2) {
                // RR: the century that puts the year nearest to this one.
                const int century = today_.year() / 100 * 100;
                const int thisTwo = today_.year() % 100;
                year = century + year_;
                // With today in 2024, 99 becomes 2099 - 100 = 1999 while 30 stays 2030. With today
                // in 2060, 10 becomes 2010 + 100 = 2110.
                if (year_ >= 50 && thisTwo < 50)
                    year -= 100;
                else if (year_ < 50 && thisTwo >= 50)
                    year += 100;
            } else {
                year = year_;
            }
        }
        if (year < 1 || year > 9999)
            fail(u"ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
        const int month = month_ >= 0 ? month_ : today_.month();
        if (month < 1 || month > 12)
            fail(u"ORA-01843: not a valid month");
        // A missing day is the 1st, not today's day, although a missing year or month is taken
        // from today.
        const int day = day_ >= 0 ? day_ : 1;
        if (day < 1 || day > 31)
            fail(u"ORA-01847: day of month must be between 1 and last day of month");
        // Day 31 passes the check above for any month; this catches 31 April or 29 February in a
        // common year.
        const QDate date(year, month, day);
        if (!date.isValid())
            fail(u"ORA-01839: date not valid for month specified");
        int hour = hour_ >= 0 ? hour_ : 0;
        if (twelveHour_ && hour_ >= 0) {
            if (hour < 1 || hour > 12)
                fail(u"ORA-01849: hour must be between 1 and 12");
            // 12 AM gives 12 % 12 = 0, 12 PM gives 0 + 12 = 12 and 7 PM gives 19. With no marker
            // read, pm_ is false and the hour counts as morning.
            hour = hour % 12 + (pm_ ? 12 : 0);
        } else if (hour_ >= 0 && hour > 23) {
            fail(u"ORA-01850: hour must be between 0 and 23");
        } else if (hour_ < 0 && pm_) {
            // PM with no hour means noon, the start of that half of the day.
            hour = 12;
        }
        const int minute = minute_ >= 0 ? minute_ : 0;
        if (minute > 59)
            fail(u"ORA-01851: minutes must be between 0 and 59");
        const int second = second_ >= 0 ? second_ : 0;
        if (second > 59)
            fail(u"ORA-01852: seconds must be between 0 and 59");
        return wallClock(date, QTime(hour, minute, second));
    }

    const QString text_;
    const QString format_;
    const QDate today_;
    // Positions in the text and in the picture. They move separately, as an element and the text
    // it matches often differ in length.
    qsizetype t_ = 0;
    qsizetype f_ = 0;
    // -1 means the field was not read, so 0 stays a real value for hours and minutes. yearDigits_
    // tells build how to complete the year: 2 for this century, -2 for the nearest, 4 for as
    // written.
    int year_ = -1, yearDigits_ = 4, month_ = -1, day_ = -1, hour_ = -1, minute_ = -1, second_ = -1;
    bool twelveHour_ = false;
    bool pm_ = false;
};

} // namespace

// Keeps ASCII digits and drops the rest, digits of other scripts included: "12-3a" gives "123".
std::optional<QString> digitsOnly(const QString &text)
{
    QString digits;
    for (QChar c : text)
        if (c >= u'0' && c <= u'9')
            digits += c;
    return nonEmpty(digits);
}

std::optional<QString> oracleSubstr(const QString &text, double position, std::optional<double> length)
{
    // NaN has no whole part, so it gives NULL before wholePart is called.
    if (std::isnan(position) || (length && std::isnan(*length)))
        return std::nullopt;
    const QList<uint> points = text.toUcs4();
    const qint64 size = points.size();
    qint64 start = wholePart(position);
    if (start == 0)
        start = 1;
    else if (start < 0)
        start = size + start + 1;
    if (start < 1 || start > size)
        return std::nullopt;
    qint64 count = size - start + 1;
    if (length) {
        const qint64 wanted = wholePart(*length);
        if (wanted < 1)
            return std::nullopt;
        // A length past the end is capped at what remains, which also keeps the sum in
        // fromCodePoints small.
        count = std::min(count, wanted);
    }
    return nonEmpty(fromCodePoints(points, qsizetype(start - 1), qsizetype(count)));
}

QDateTime oracleToDate(const QString &text, const QString &format, const QDate &today)
{
    return DateReader(text, format, today).read();
}

QDateTime nextDay(const QDateTime &moment, const QString &dayName)
{
    const QString name = dayName.trimmed();
    // Every name begins with its abbreviation, and what follows is not read.
    const std::optional<std::pair<int, qsizetype>> day = dayNameAt(name);
    if (!day)
        throw OracleError(QStringLiteral("ORA-01846: not a valid day of the week"));
    const int today = moment.date().dayOfWeek() % 7 + 1;
    // The distance is 1 to 7 days, never 0. From Monday (2) to Friday (6) it is (6 - 2 + 6) % 7 +
    // 1 = 4; from a Friday to Friday it is 6 % 7 + 1 = 7. Adding 6 keeps the left side of % from
    // going negative.
    const QDate date = moment.date().addDays((day->first - today + 6) % 7 + 1);
    if (date.year() > 9999)
        throw OracleError(QStringLiteral("ORA-01841: (full) year must be between -4713 and +9999, and not be 0"));
    return QDateTime(date, moment.time());
}

QDateTime parseStoredDateTime(const QString &text)
{
    // Anchored at both ends, so only blanks may surround the date. Seconds need hours and minutes
    // before them, and a fraction needs seconds.
    static const QRegularExpression form(
        QStringLiteral(R"(^\s*(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:\.(\d{1,9}))?)?)?\s*$)"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return {};
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    // The fraction is cut or padded to three digits: "5" becomes 500 and "123456" becomes 123.
    // Groups that did not take part read as 0, so a bare date means midnight.
    const int msec = match.captured(7).left(3).leftJustified(3, u'0').toInt();
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt(), msec);
    // The pattern checks digits, not ranges; 2023-02-30 or 25:00 is turned away here.
    if (!date.isValid() || !time.isValid())
        return {};
    return wallClock(date, time);
}

QDateTime wallClock(const QDate &date, const QTime &time)
{
    return db::drivers::LocalTimes::resolve(date, time);
}

QString formatStoredDateTime(const QDateTime &moment)
{
    // Milliseconds are cut off, not rounded, so a moment that goes through this text and
    // parseStoredDateTime comes back in whole seconds.
    return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QDateTime addDays(const QDateTime &moment, double days)
{
    // Stops infinities and huge values before llround, whose result would be undefined. Four
    // million days exceed the span from year 1 to 9999, so no valid answer is lost.
    if (!std::isfinite(days) || std::fabs(days) > 4e6)
        throw OracleError(QStringLiteral("ORA-01841: (full) year must be between -4713 and +9999, and not be 0"));
    // Wall-clock arithmetic: whole days and seconds, with no time zone in between.
    const double seconds = double(moment.date().toJulianDay()) * 86400.0
        + moment.time().msecsSinceStartOfDay() / 1000.0 + days * 86400.0;
    // Rounding absorbs the error of fractions such as 1/24, which should add exactly 3600 seconds.
    const qint64 total = std::llround(seconds);
    // Division in C++ cuts towards zero, so negative totals are shifted to round down: -1 gives
    // day -1, leaving second 86399 and not a negative time of day.
    const qint64 day = total >= 0 ? total / 86400 : (total - 86399) / 86400;
    const QDate date = QDate::fromJulianDay(day);
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        throw OracleError(QStringLiteral("ORA-01841: (full) year must be between -4713 and +9999, and not be 0"));
    return wallClock(date, QTime::fromMSecsSinceStartOfDay(int(total - day * 86400) * 1000));
}

} // namespace visits::hostdb
