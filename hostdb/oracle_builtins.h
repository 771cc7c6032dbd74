#pragma once
// Oracle's built-ins beyond SUBSTR and TO_DATE (oracle_functions.h), as
// plain functions over Qt values for the SQLite helpers. A number is a double
// read as Oracle's decimal with 15 significant digits, so that 2.345 rounds
// to 2.35 as Oracle's NUMBER does. std::nullopt is SQL NULL; errors are
// OracleError with Oracle's codes.
#include "hostdb/oracle_functions.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <variant>

namespace visits::hostdb {

// A number as a result: a whole one stays whole.
using OracleNumber = std::variant<qint64, double>;

// ---- numbers --------------------------------------------------------------------

// The decimal digits of `value` with at most 15 significant digits, without
// exponent: "-0.0001", "1234.5", "100000000000000000000".
QString plainDecimal(double value);

// A text that holds a decimal number without exponent ("  -012.50 "), as
// plainDecimal writes one ("-12.5"); nothing for any other text.
std::optional<QString> plainDecimalText(const QString &text);

// TO_CHAR(n): "1.5", ".5", "-.25", "12". The overloads with a text take a
// decimal as plainDecimalText writes it, every digit kept.
QString numberText(double value);
QString numberText(const QString &decimal);

// TO_CHAR(n, format) for the format elements 9 0 . , and FM; "####" when the
// number has more whole digits than the format.
QString numberText(double value, const QString &format);
QString numberText(const QString &decimal, const QString &format);

// TO_NUMBER(text[, format]): blanks around are allowed, ',' only as the
// format's group separator. Throws ORA-01722 for anything else.
OracleNumber toNumber(const QString &text, const std::optional<QString> &format = std::nullopt);

// ROUND(n, places) and TRUNC(n, places), halves away from zero.
OracleNumber roundNumber(double value, double places, bool truncate);

// a / b; ORA-01476 for b = 0. Whole when both are whole and it divides.
OracleNumber divide(const OracleNumber &a, const OracleNumber &b);

// ---- texts ----------------------------------------------------------------------

// LPAD and RPAD(text, length[, pad]): pads on the left or the right with pad
// (a blank by default), or cuts to length, counting display columns as Oracle
// does: an East Asian wide character takes two, and one cut in half leaves a
// blank. A length under 1, an empty text or pad gives NULL.
std::optional<QString> oracleLpad(const QString &text, double length, const QString &pad = QStringLiteral(" "));
std::optional<QString> oracleRpad(const QString &text, double length, const QString &pad = QStringLiteral(" "));

// INSTR(text, sought, position, occurrence): 0 when not found; a negative
// position searches backwards from that many characters before the end.
qint64 oracleInstr(const QString &text, const QString &sought, double position, double occurrence);

// UPPER and LOWER letter by letter (ß stays ß), as Oracle does.
QString oracleUpper(const QString &text);
QString oracleLower(const QString &text);

// ---- dates ----------------------------------------------------------------------

// TO_CHAR(date, format) for DD MM YYYY YY RRRR RR HH24 HH12 HH MI SS DY DAY MON
// MONTH D AM PM A.M. P.M., FM (on and off), punctuation and "quoted text";
// names in English, their case as the element is written.
QString dateText(const QDateTime &moment, const QString &format);

// TRUNC(date, unit) and ROUND(date, unit) for DD DDD J, MM MON MONTH, YYYY YYY
// YY Y YEAR, Q, HH HH12 HH24, MI, D DY DAY (weeks from Sunday), IW (from Monday).
QDateTime truncDate(const QDateTime &moment, const QString &unit);
QDateTime roundDate(const QDateTime &moment, const QString &unit);

// ADD_MONTHS: from the last day of a month, or past the end of the new one,
// to the new month's last day; the time of day kept.
QDateTime addMonths(const QDateTime &moment, double months);
QDateTime lastDay(const QDateTime &moment);
double monthsBetween(const QDateTime &later, const QDateTime &earlier);

} // namespace visits::hostdb
