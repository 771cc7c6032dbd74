#pragma once
// Oracle's rules for the built-ins SQLite lacks, as plain functions over Qt
// values. A std::nullopt result is SQL NULL (Oracle treats the empty string
// as NULL, so none of these returns one). Errors carry Oracle's codes.
#include <QDateTime>
#include <QString>
#include <optional>
#include <stdexcept>

namespace visits::hostdb {

class OracleError : public std::runtime_error {
public:
    explicit OracleError(const QString &message) : std::runtime_error(message.toStdString()), message_(message) {}
    QString message() const { return message_; }

private:
    QString message_;
};

// The digits of a text, in order; NULL when it holds none.
std::optional<QString> digitsOnly(const QString &text);

// SUBSTR(text, position[, length]): position 0 counts as 1, a negative one
// counts from the end; numbers are cut to whole ones; a length under 1 gives NULL.
std::optional<QString> oracleSubstr(const QString &text, double position, std::optional<double> length);

// TO_DATE(text, format) for the format elements YYYY RRRR YY RR MM MON MONTH
// DD HH24 HH12 HH MI SS AM PM, punctuation and "quoted text"; DY, DAY and D
// read the day of the week and leave it out. Fields the
// format leaves out take Oracle's defaults (this year, this month, day 1,
// midnight); the text may end before the format does. `today` gives the
// defaults. Throws OracleError.
QDateTime oracleToDate(const QString &text, const QString &format, const QDate &today);

// NEXT_DAY(date, day): the first day after `moment` that is the day of the
// week named, in English, Portuguese or Spanish, in any case, by a text that
// begins with its abbreviation ("FRI", "FRIDAY", "FRIDAYS"; the rest is not
// read, as in Oracle); the time of day kept. Throws ORA-01846 for any other.
QDateTime nextDay(const QDateTime &moment, const QString &dayName);

// A date-time as the SQLite routines read it: "yyyy-mm-dd[ hh:mm[:ss[.fff]]]"
// (or with a T); invalid when the text is none of these.
QDateTime parseStoredDateTime(const QString &text);

// The local date-time that shows `date` `time` on the wall clock. A time the
// clocks skipped (00:30 where they sprang from 00:00 to 01:00) is placed
// after the gap, as PostgreSQL places it: 01:30. Never invalid for a valid
// date and time.
QDateTime wallClock(const QDate &date, const QTime &time);

// "yyyy-mm-dd hh:mm:ss".
QString formatStoredDateTime(const QDateTime &moment);

// date + days, rounded to the nearest second, as Oracle's DATE arithmetic.
QDateTime addDays(const QDateTime &moment, double days);

} // namespace visits::hostdb
