// Oracle's date built-ins: TO_CHAR with a format, TRUNC and ROUND to a unit,
// ADD_MONTHS, LAST_DAY and MONTHS_BETWEEN. Names are English, as in an
// Oracle session with the default date language; weeks begin on Sunday.
#include "hostdb/oracle_builtins.h"

#include <QStringList>
#include <cmath>
#include <cstring>

namespace visits::hostdb {

namespace {

// Marked noreturn so that unitOf, truncDate and roundDate may end in a call to it without
// returning a value.
[[noreturn]] void unknownFormat() { throw OracleError(QStringLiteral("ORA-01821: date format not recognized")); }

// Indexed by month number less one. The capitals matter: inCase only ever lowers letters, and MON
// and DY take the first three.
const char *const monthNames[] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                  "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
const char *const dayNames[] = {"SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"};

// Sunday 1 ... Saturday 7.
int weekday(const QDate &date) { return date.dayOfWeek() % 7 + 1; }

// A name in the case the element is written in: MONTH, Month or month.
QString inCase(const QString &name, QStringView written)
{
    // The first two letters of the element decide the case: "Month" gives "March", while "MOnth"
    // counts as capitals and gives "MARCH".
    if (written.size() > 1 && written[0].isUpper() && written[1].isLower())
        return name.left(1) + name.mid(1).toLower();
    return written[0].isLower() ? name.toLower() : name;
}

// Pads with zeros to `width`, so 7 becomes "07"; in fill mode it stays "7". A value wider than
// `width` is not cut.
QString number(int value, int width, bool fillMode)
{
    return fillMode ? QString::number(value) : QString::number(value).rightJustified(width, u'0');
}

// A day begins at its own start of day: where the clocks spring forward at
// midnight, that day begins at 01:00.
QDateTime at(const QDate &date) { return date.startOfDay(); }
// With an hour given, the time goes through wallClock, so an hour the clocks skipped still yields
// a valid moment.
QDateTime at(const QDate &date, int hour, int minute = 0) { return wallClock(date, QTime(hour, minute)); }

// Qt numbers Monday 1 to Sunday 7. From a Wednesday (3) the ISO week goes back 2 days to Monday,
// the other 3 % 7 = 3 days to Sunday. On a Sunday they differ most: 6 days back against none.
QDate startOfWeek(const QDate &date, bool iso)
{
    return date.addDays(-(iso ? date.dayOfWeek() - 1 : date.dayOfWeek() % 7));
}

enum class Unit { Day, Month, Year, Quarter, Hour, Minute, Week, IsoWeek };

// The whole text must be one element, whereas dateText matches prefixes. Mind the near twins: "DD"
// is the day, but "D" is the week.
Unit unitOf(const QString &written)
{
    const QString u = written.trimmed().toUpper();
    if (u == u"DD" || u == u"DDD" || u == u"J")
        return Unit::Day;
    if (u == u"MM" || u == u"MON" || u == u"MONTH")
        return Unit::Month;
    if (u == u"YYYY" || u == u"YYY" || u == u"YY" || u == u"Y" || u == u"YEAR")
        return Unit::Year;
    if (u == u"Q")
        return Unit::Quarter;
    if (u == u"HH" || u == u"HH12" || u == u"HH24")
        return Unit::Hour;
    if (u == u"MI")
        return Unit::Minute;
    if (u == u"D" || u == u"DY" || u == u"DAY")
        return Unit::Week;
    if (u == u"IW")
        return Unit::IsoWeek;
    unknownFormat();
}

} // namespace

// Walks the format once from left to right. Quoted text and punctuation are copied, and a letter
// or digit must begin a known element or the whole call throws.
QString dateText(const QDateTime &moment, const QString &format)
{
    // The first match wins, so a longer element must stand before its own prefix: MONTH before
    // MON, HH24 before HH, and DD, DAY and DY before D. A new element has to keep to this order.
    static const char *const elements[] = {"MONTH", "HH24", "HH12", "YYYY", "RRRR", "A.M.", "P.M.", "MON", "DAY",
                                           "YY", "RR", "MM", "DD", "DY", "HH", "MI", "SS", "AM", "PM", "FM", "D"};
    const QDate date = moment.date();
    const QTime time = moment.time();
    const QString upper = format.toUpper();
    QString out;
    // Each FM flips this, so it affects the elements after it until the next FM: "FMDD/FMMM" on 5
    // March gives "5/03".
    bool fill = false;
    qsizetype i = 0;
    while (i < format.size()) {
        const QChar c = format[i];
        // Text in double quotes is copied without its quotes and may hold letters that would
        // otherwise be read as elements. A quote left open is an error.
        if (c == u'"') {
            const qsizetype close = format.indexOf(u'"', i + 1);
            if (close < 0)
                unknownFormat();
            out += format.mid(i + 1, close - i - 1);
            i = close + 1;
            continue;
        }
        if (!c.isLetterOrNumber()) {
            out += c;
            ++i;
            continue;
        }
        const QStringView rest = QStringView(upper).mid(i);
        const char *element = nullptr;
        for (const char *candidate : elements)
            if (rest.startsWith(QLatin1String(candidate))) {
                element = candidate;
                break;
            }
        // DDD would otherwise be taken as DD followed by D and print a wrong number, so it is
        // refused outright.
        if (!element || rest.startsWith(u"DDD"))
            unknownFormat();
        const qsizetype length = qsizetype(strlen(element));
        // Matching uses the upper-case copy, but the spelling comes from the caller's format,
        // since inCase and the meridian need its case.
        const QStringView written = QStringView(format).mid(i, length);
        const QString e = QString::fromLatin1(element);
        // Midnight and noon both show as 12: hour 0 gives 12, and 13 gives 1.
        const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
        if (e == u"FM")
            fill = !fill;
        else if (e == u"YYYY" || e == u"RRRR")
            out += number(date.year(), 4, fill);
        else if (e == u"YY" || e == u"RR")
            out += number(date.year() % 100, 2, fill);
        else if (e == u"MM")
            out += number(date.month(), 2, fill);
        else if (e == u"DD")
            out += number(date.day(), 2, fill);
        else if (e == u"D")
            out += QString::number(weekday(date));
        else if (e == u"HH24")
            out += number(time.hour(), 2, fill);
        else if (e == u"HH" || e == u"HH12")
            out += number(hour12, 2, fill);
        else if (e == u"MI")
            out += number(time.minute(), 2, fill);
        else if (e == u"SS")
            out += number(time.second(), 2, fill);
        else if (e == u"MONTH" || e == u"DAY") {
            const QString name = QString::fromLatin1(e == u"MONTH" ? monthNames[date.month() - 1] : dayNames[weekday(date) - 1]);
            // Without FM the name is padded to nine characters, the length of SEPTEMBER and
            // WEDNESDAY, so that columns line up.
            out += inCase(fill ? name : name.leftJustified(9, u' '), written);
        } else if (e == u"MON")
            out += inCase(QString::fromLatin1(monthNames[date.month() - 1]).left(3), written);
        else if (e == u"DY")
            out += inCase(QString::fromLatin1(dayNames[weekday(date) - 1]).left(3), written);
        else { // AM PM A.M. P.M.
            // The hour alone picks AM or PM. Which of the two the format names makes no
            // difference; it settles just the dots and the case.
            const bool pm = time.hour() >= 12;
            const QString meridian = e.contains(u'.') ? (pm ? QStringLiteral("P.M.") : QStringLiteral("A.M."))
                                                      : (pm ? QStringLiteral("PM") : QStringLiteral("AM"));
            out += written[0].isLower() ? meridian.toLower() : meridian;
        }
        i += length;
    }
    return out;
}

// Cuts a moment down to the first instant of its unit. roundDate builds on this, so a change to a
// unit's start moves its rounding as well.
QDateTime truncDate(const QDateTime &moment, const QString &unit)
{
    const QDate d = moment.date();
    const QTime t = moment.time();
    switch (unitOf(unit)) {
    case Unit::Day: return at(d);
    case Unit::Month: return at(QDate(d.year(), d.month(), 1));
    case Unit::Year: return at(QDate(d.year(), 1, 1));
    // Integer division finds the quarter's first month: August gives (8 - 1) / 3 * 3 + 1 = 7, so 1
    // July.
    case Unit::Quarter: return at(QDate(d.year(), (d.month() - 1) / 3 * 3 + 1, 1));
    case Unit::Hour: return at(d, t.hour());
    case Unit::Minute: return at(d, t.hour(), t.minute());
    case Unit::Week: return at(startOfWeek(d, false));
    case Unit::IsoWeek: return at(startOfWeek(d, true));
    }
    unknownFormat();
}

// Takes the start from truncDate, then either keeps it or moves one unit on, depending on whether
// the moment has reached the unit's midpoint. The midpoint itself rounds up.
QDateTime roundDate(const QDateTime &moment, const QString &unit)
{
    const QDate d = moment.date();
    const QTime t = moment.time();
    const QDateTime start = truncDate(moment, unit);
    const QDate first = start.date();
    switch (unitOf(unit)) {
    case Unit::Day: return t.hour() >= 12 ? at(first.addDays(1)) : start;
    // The 16th is the turning point whatever the month's length, February included.
    case Unit::Month: return d.day() >= 16 ? at(first.addMonths(1)) : start;
    case Unit::Year: return d.month() >= 7 ? at(first.addYears(1)) : start;
    case Unit::Quarter: {
        // Months since the quarter began, 0 to 2. The turn is the 16th of the second month, so 15
        // February goes back to 1 January and 16 February goes on to 1 April.
        const int into = d.month() - first.month();
        return into == 2 || (into == 1 && d.day() >= 16) ? at(first.addMonths(3)) : start;
    }
    case Unit::Hour: return t.minute() >= 30 ? start.addSecs(3600) : start;
    case Unit::Minute: return t.second() >= 30 ? start.addSecs(60) : start;
    case Unit::Week:
    case Unit::IsoWeek: {
        // The week's middle is the fourth day at noon.
        const qint64 seconds = start.date().daysTo(d) * 86400 + t.msecsSinceStartOfDay() / 1000;
        return seconds >= 3 * 86400 + 43200 ? at(first.addDays(7)) : start;
    }
    }
    unknownFormat();
}

QDateTime addMonths(const QDateTime &moment, double months)
{
    // Checked before the cast below, because converting a double that int cannot hold is
    // undefined. 120000 months are 10000 years, more than the whole range of years allowed.
    if (!std::isfinite(months) || std::fabs(months) > 120000)
        throw OracleError(QStringLiteral("ORA-01841: (full) year must be between -4713 and +9999, and not be 0"));
    const QDate d = moment.date();
    // Fractions are cut towards zero, so 1.9 moves one month. Qt shortens a day the target month
    // lacks: 30 January plus one month gives the last of February.
    QDate moved = d.addMonths(int(std::trunc(months)));
    // The last day of a month stays the last day: 28 February 2023 plus one month is 31 March, not
    // 28 March.
    if (d.day() == d.daysInMonth())
        moved = QDate(moved.year(), moved.month(), moved.daysInMonth());
    if (!moved.isValid() || moved.year() < 1 || moved.year() > 9999)
        throw OracleError(QStringLiteral("ORA-01841: (full) year must be between -4713 and +9999, and not be 0"));
    return wallClock(moved, moment.time());
}

// Keeps the time of day, unlike truncDate; the result goes through wallClock because that time may
// be skipped on the new date.
QDateTime lastDay(const QDateTime &moment)
{
    const QDate d = moment.date();
    return wallClock(QDate(d.year(), d.month(), d.daysInMonth()), moment.time());
}

// Negative when `later` is in fact the earlier one. Whole months come from the year and month
// numbers, and the days add a fraction.
double monthsBetween(const QDateTime &later, const QDateTime &earlier)
{
    const QDate a = later.date();
    const QDate b = earlier.date();
    const double months = (a.year() - b.year()) * 12.0 + (a.month() - b.month());
    // Here the times of day are ignored and the result is whole: 28 February 2023 against 31
    // January 2023 is exactly 1.
    if (a.day() == b.day() || (a.day() == a.daysInMonth() && b.day() == b.daysInMonth()))
        return months;
    const double seconds = (later.time().msecsSinceStartOfDay() - earlier.time().msecsSinceStartOfDay()) / 1000.0;
    // The remainder counts in months of 31 days, whatever the real month. 10 March against 15
    // February, both at midnight, gives 1 - 5/31, about 0.84.
    return months + ((a.day() - b.day()) + seconds / 86400.0) / 31.0;
}

} // namespace visits::hostdb
