// The SQLite helpers behind Oracle's built-ins that the translator writes
// (see platform/sql/dialect.h): ORA_DIVIDE, ORA_TO_NUMBER, ORA_TO_CHAR_NUMBER,
// ORA_TO_CHAR_DATE, ORA_LPAD, ORA_RPAD, ORA_INSTR, ORA_UPPER, ORA_LOWER,
// ORA_ROUND_NUMBER, ORA_TRUNC_NUMBER, ORA_ROUND_DATE, ORA_TRUNC_DATE,
// ORA_ADD_MONTHS, ORA_LAST_DAY, ORA_MONTHS_BETWEEN and ORA_NEXT_DAY. NULL in,
// NULL out, as in Oracle.
#include "hostdb/oracle_builtins.h"
#include "hostdb/sqlite_support.h"

namespace visits::hostdb::sqlite_detail {

namespace {

// Thrown by a body that gives NULL.
struct Null {};

// Runs the body of a routine and turns what it throws into the SQL result. C++ exceptions must not
// travel through SQLite's C code, so a body may throw only the three types caught here.
template <typename Body>
void guarded(sqlite3_context *context, Body body)
{
    try {
        body();
    } catch (const Null &) {
        sqlite3_result_null(context);
    } catch (const ArgumentError &error) {
        setError(context, error.message);
    } catch (const OracleError &error) {
        setError(context, error.message());
    }
}

// Empty text counts as NULL, as in Oracle. Throwing Null ends the whole body, so one such argument
// makes the whole result NULL.
QString text(sqlite3_value *value)
{
    const std::optional<QString> read = textArg(value);
    if (!read || read->isEmpty())
        throw Null{};
    return *read;
}

double number(sqlite3_value *value)
{
    const std::optional<double> read = numberArg(value);
    if (!read)
        throw Null{};
    return *read;
}

// A whole number stays whole.
OracleNumber exactNumber(sqlite3_value *value)
{
    // The numeric type is asked for, so the text '42' also counts as an integer. Reading 64 bits
    // directly keeps 9007199254740993 exact, where a double would make it 9007199254740992.
    if (sqlite3_value_numeric_type(value) == SQLITE_INTEGER)
        return qint64(sqlite3_value_int64(value));
    return number(value);
}

QDateTime date(sqlite3_value *value)
{
    // NULL is sorted out first, because it is not SQLITE_TEXT either and would end in the datatype
    // error. Empty text passes this test but becomes NULL in text(), before any parsing.
    const int type = sqlite3_value_type(value);
    if (type == SQLITE_NULL)
        throw Null{};
    if (type != SQLITE_TEXT)
        throw OracleError(QStringLiteral("ORA-00932: inconsistent datatypes: expected DATE got NUMBER"));
    const QDateTime moment = parseStoredDateTime(text(value));
    if (!moment.isValid())
        throw OracleError(QStringLiteral("ORA-01861: literal does not match format string"));
    return moment;
}

void setNumber(sqlite3_context *context, const OracleNumber &value)
{
    // Keeps the storage class: a whole result goes back as INTEGER and prints as 5, not 5.0.
    if (std::holds_alternative<qint64>(value))
        sqlite3_result_int64(context, std::get<qint64>(value));
    else
        sqlite3_result_double(context, std::get<double>(value));
}

void setDate(sqlite3_context *context, const QDateTime &moment) { setText(context, formatStoredDateTime(moment)); }

void divideRoutine(sqlite3_context *c, int, sqlite3_value **a)
{
    guarded(c, [&] { setNumber(c, divide(exactNumber(a[0]), exactNumber(a[1]))); });
}

void toNumberRoutine(sqlite3_context *c, int n, sqlite3_value **a)
{
    guarded(c, [&] {
        // A value that is already a number passes through, and a format given with it is not read,
        // not even to test it for NULL.
        if (sqlite3_value_type(a[0]) == SQLITE_INTEGER || sqlite3_value_type(a[0]) == SQLITE_FLOAT) {
            setNumber(c, exactNumber(a[0]));
            return;
        }
        const QString value = text(a[0]);
        // Text of blanks alone gives NULL instead of reaching toNumber. Other text is handed on
        // untrimmed; a NULL or empty format makes the result NULL.
        if (value.trimmed().isEmpty())
            throw Null{};
        setNumber(c, toNumber(value, n > 1 ? std::optional<QString>(text(a[1])) : std::nullopt));
    });
}

void toCharNumber(sqlite3_context *c, int n, sqlite3_value **a)
{
    guarded(c, [&] {
        // A text holds a decimal with more digits than a double keeps: written digit by digit.
        if (sqlite3_value_type(a[0]) == SQLITE_TEXT) {
            // Text that plainDecimalText does not accept falls through to the numeric reading
            // below.
            if (const std::optional<QString> decimal = plainDecimalText(text(a[0]))) {
                setText(c, n > 1 ? numberText(*decimal, text(a[1])) : numberText(*decimal));
                return;
            }
        }
        const OracleNumber value = exactNumber(a[0]);
        // Without a format a whole number is written from its 64 bits and does not pass through a
        // double.
        if (n == 1 && std::holds_alternative<qint64>(value)) {
            setText(c, QString::number(std::get<qint64>(value)));
            return;
        }
        const double x = std::holds_alternative<qint64>(value) ? double(std::get<qint64>(value)) : std::get<double>(value);
        setText(c, n > 1 ? numberText(x, text(a[1])) : numberText(x));
    });
}

void toCharDate(sqlite3_context *c, int, sqlite3_value **a)
{
    guarded(c, [&] {
        const QString formatted = dateText(date(a[0]), text(a[1]));
        // An empty result is handed on as no value, since Oracle does not tell empty text from
        // NULL.
        setText(c, formatted.isEmpty() ? std::nullopt : std::optional<QString>(formatted));
    });
}

void lpad(sqlite3_context *c, int n, sqlite3_value **a)
{
    // Without a third argument the pad is one blank; a pad given as NULL or empty makes the result
    // NULL. For ('7', 3, '0') the text takes one column, two are missing, and the result is '007'.
    guarded(c, [&] { setText(c, oracleLpad(text(a[0]), number(a[1]), n > 2 ? text(a[2]) : QStringLiteral(" "))); });
}

void rpad(sqlite3_context *c, int n, sqlite3_value **a)
{
    // The pad starts from its first character right after the text: ('7', 4, 'ab') has three
    // columns to fill and gives '7aba'.
    guarded(c, [&] { setText(c, oracleRpad(text(a[0]), number(a[1]), n > 2 ? text(a[2]) : QStringLiteral(" "))); });
}

void instr(sqlite3_context *c, int n, sqlite3_value **a)
{
    guarded(c, [&] {
        // The occurrence defaults to the first. In 'banana', 'an' is found at 2 from position 1,
        // and at 4 from position -1, which searches backwards. Empty arguments give NULL here,
        // before oracleInstr could answer 0.
        sqlite3_result_int64(c, oracleInstr(text(a[0]), text(a[1]), number(a[2]), n > 3 ? number(a[3]) : 1));
    });
}

void upper(sqlite3_context *c, int, sqlite3_value **a)
{
    guarded(c, [&] { setText(c, oracleUpper(text(a[0]))); });
}

void lower(sqlite3_context *c, int, sqlite3_value **a)
{
    guarded(c, [&] { setText(c, oracleLower(text(a[0]))); });
}

void roundNumberRoutine(sqlite3_context *c, int, sqlite3_value **a)
{
    // Rounding and truncation share roundNumber; its last argument is true when the digits are to
    // be cut off.
    guarded(c, [&] { setNumber(c, roundNumber(number(a[0]), number(a[1]), false)); });
}

void truncNumberRoutine(sqlite3_context *c, int, sqlite3_value **a)
{
    guarded(c, [&] { setNumber(c, roundNumber(number(a[0]), number(a[1]), true)); });
}

void roundDateRoutine(sqlite3_context *c, int, sqlite3_value **a)
{
    guarded(c, [&] { setDate(c, roundDate(date(a[0]), text(a[1]))); });
}

void truncDateRoutine(sqlite3_context *c, int, sqlite3_value **a)
{
    guarded(c, [&] { setDate(c, truncDate(date(a[0]), text(a[1]))); });
}

void addMonthsRoutine(sqlite3_context *c, int, sqlite3_value **a)
{
    guarded(c, [&] { setDate(c, addMonths(date(a[0]), number(a[1]))); });
}

void lastDayRoutine(sqlite3_context *c, int, sqlite3_value **a)
{
    guarded(c, [&] { setDate(c, lastDay(date(a[0]))); });
}

void monthsBetweenRoutine(sqlite3_context *c, int, sqlite3_value **a)
{
    // The result is set as a double even when the months come out whole, so its SQL type does not
    // vary with the dates.
    guarded(c, [&] { sqlite3_result_double(c, monthsBetween(date(a[0]), date(a[1]))); });
}

void nextDayRoutine(sqlite3_context *c, int, sqlite3_value **a)
{
    guarded(c, [&] { setDate(c, nextDay(date(a[0]), text(a[1]))); });
}

} // namespace

const std::vector<Routine> &oracleBuiltins()
{
    // SQLite may reuse the result of a deterministic call with equal arguments, and allows an
    // innocuous one in views and triggers. A routine listed with these flags must therefore depend
    // on its arguments alone and have no side effects.
    constexpr int pure = SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    // Each accepted number of arguments has its own entry, and SQLite refuses calls with another
    // number. The bodies rely on this: they read the arguments common to their entries without a
    // test, and check n before touching an optional one.
    static const std::vector<Routine> routines = {
        {"ORA_DIVIDE", 2, pure, divideRoutine},
        {"ORA_TO_NUMBER", 1, pure, toNumberRoutine},
        {"ORA_TO_NUMBER", 2, pure, toNumberRoutine},
        {"ORA_TO_CHAR_NUMBER", 1, pure, toCharNumber},
        {"ORA_TO_CHAR_NUMBER", 2, pure, toCharNumber},
        {"ORA_TO_CHAR_DATE", 2, pure, toCharDate},
        {"ORA_LPAD", 2, pure, lpad},
        {"ORA_LPAD", 3, pure, lpad},
        {"ORA_RPAD", 2, pure, rpad},
        {"ORA_RPAD", 3, pure, rpad},
        {"ORA_INSTR", 3, pure, instr},
        {"ORA_INSTR", 4, pure, instr},
        {"ORA_UPPER", 1, pure, upper},
        {"ORA_LOWER", 1, pure, lower},
        {"ORA_ROUND_NUMBER", 2, pure, roundNumberRoutine},
        {"ORA_TRUNC_NUMBER", 2, pure, truncNumberRoutine},
        {"ORA_ROUND_DATE", 2, pure, roundDateRoutine},
        {"ORA_TRUNC_DATE", 2, pure, truncDateRoutine},
        {"ORA_ADD_MONTHS", 2, pure, addMonthsRoutine},
        {"ORA_LAST_DAY", 1, pure, lastDayRoutine},
        {"ORA_MONTHS_BETWEEN", 2, pure, monthsBetweenRoutine},
        {"ORA_NEXT_DAY", 2, pure, nextDayRoutine},
    };
    return routines;
}

} // namespace visits::hostdb::sqlite_detail
