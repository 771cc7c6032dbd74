// The Oracle built-ins SQLite lacks, under the names the translator writes:
// ORA_SYSDATE, ORA_USER, ORA_SUBSTR, ORA_TO_DATE, ORA_NEXTVAL, ORA_ADD_DAYS.
#include "hostdb/oracle_functions.h"
#include "hostdb/sqlite_support.h"

namespace visits::hostdb::sqlite_detail {

namespace {

// Runs a routine body, turning the errors it raises into SQL errors.
template <typename Body>
void guarded(sqlite3_context *context, Body body)
{
    // SQLite calls these routines from C code, which a C++ exception must not unwind through.
    // numberArg throws ArgumentError and the bodies below throw OracleError; both end as the error
    // of the SQL statement.
    try {
        body();
    } catch (const ArgumentError &error) {
        setError(context, error.message);
    } catch (const OracleError &error) {
        setError(context, error.message());
    }
}

void sysdate(sqlite3_context *context, int, sqlite3_value **)
{
    // Local time, in the stored text form that addDaysRoutine parses back. Each call reads the
    // clock anew.
    setText(context, formatStoredDateTime(QDateTime::currentDateTime()));
}

void user(sqlite3_context *context, int, sqlite3_value **)
{
    // The name setSqliteUser last wrote, or the login set at registration; NULL if the session
    // table has no row.
    resultOfQuery(context, R"(SELECT "USUARIO" FROM temp."KORVE_INTERNO.SESSAO")");
}

void substr(sqlite3_context *context, int count, sqlite3_value **args)
{
    guarded(context, [&] {
        const std::optional<QString> text = textArg(args[0]);
        const std::optional<double> position = numberArg(args[1]);
        std::optional<double> length;
        // A missing third argument leaves length empty, for the two-argument form; a third
        // argument that is NULL makes the whole result NULL instead.
        if (count > 2) {
            length = numberArg(args[2]);
            if (!length) {
                sqlite3_result_null(context);
                return;
            }
        }
        if (!text || !position) {
            sqlite3_result_null(context);
            return;
        }
        setText(context, oracleSubstr(*text, *position, length));
    });
}

void toDate(sqlite3_context *context, int count, sqlite3_value **args)
{
    guarded(context, [&] {
        const std::optional<QString> text = textArg(args[0]);
        // Only a format left out takes the default; one passed as NULL gives NULL below.
        const std::optional<QString> format =
            count > 1 ? textArg(args[1]) : std::optional<QString>(QStringLiteral("DD/MM/RRRR HH24:MI:SS"));
        if (!text || text->trimmed().isEmpty() || !format) {
            sqlite3_result_null(context);
            return;
        }
        setText(context, formatStoredDateTime(oracleToDate(*text, *format, QDate::currentDate())));
    });
}

void addDaysRoutine(sqlite3_context *context, int, sqlite3_value **args)
{
    guarded(context, [&] {
        const int type = sqlite3_value_type(args[0]);
        const std::optional<double> days = numberArg(args[1]);
        // NULL is dealt with before the type check, so a NULL date gives NULL and not ORA-00932.
        if (type == SQLITE_NULL || !days) {
            sqlite3_result_null(context);
            return;
        }
        // Dates are stored as text here, so a number or a blob cannot be one. Past this check
        // textArg has a value and may be dereferenced.
        if (type != SQLITE_TEXT)
            throw OracleError(QStringLiteral("ORA-00932: inconsistent datatypes: expected DATE got NUMBER"));
        const QDateTime moment = parseStoredDateTime(*textArg(args[0]));
        if (!moment.isValid())
            throw OracleError(QStringLiteral("ORA-01861: literal does not match format string"));
        setText(context, formatStoredDateTime(addDays(moment, *days)));
    });
}

// Sequences live in "KORVE.SEQUENCES"; drawing a number is an update of
// their row, made on the caller's connection.
void nextval(sqlite3_context *context, int, sqlite3_value **args)
{
    const std::optional<QString> name = textArg(args[0]);
    if (!name) {
        setError(context, QStringLiteral("ORA-02289: sequence does not exist"));
        return;
    }
    // RETURNING gives the value after the addition: a row at 41 with an increment of 1 goes to 42
    // and 42 is the result. A rollback of the caller's transaction takes the number back too.
    Nested update(context, R"(UPDATE "KORVE.SEQUENCES" SET "LAST_VALUE" = "LAST_VALUE" + "INCREMENT_BY")"
                           R"( WHERE "NAME" = ?1 RETURNING "LAST_VALUE")");
    update.bind(1, name->trimmed().toUpper());
    if (!update.step()) {
        // No row from a sound statement means no sequence has that name; otherwise the statement
        // failed and its own message is passed on.
        setError(context, update.ok() ? QStringLiteral("ORA-02289: sequence does not exist") : update.error());
        return;
    }
    // Read before the loop below, because the next step leaves the row.
    sqlite3_result_int64(context, update.value(0).toLongLong());
    // The statement must run to its end for the update to count.
    while (update.step()) {
    }
}

} // namespace

const std::vector<Routine> &oracleRoutines()
{
    // Deterministic routines may be used in indexes, so the same arguments must keep giving the
    // same result.
    constexpr int pure = SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    // SQLite picks a function by name and number of arguments, hence one entry for each form;
    // substr and toDate tell them apart by count. ORA_NEXTVAL writes, and SQLITE_DIRECTONLY keeps
    // it out of views and triggers.
    static const std::vector<Routine> routines = {
        {"ORA_SYSDATE", 0, SQLITE_INNOCUOUS, sysdate},
        {"ORA_USER", 0, SQLITE_INNOCUOUS, user},
        {"ORA_SUBSTR", 2, pure, substr},
        {"ORA_SUBSTR", 3, pure, substr},
        // The defaults of a missing year or month depend on today.
        {"ORA_TO_DATE", 1, SQLITE_INNOCUOUS, toDate},
        {"ORA_TO_DATE", 2, SQLITE_INNOCUOUS, toDate},
        {"ORA_ADD_DAYS", 2, pure, addDaysRoutine},
        {"ORA_NEXTVAL", 1, SQLITE_DIRECTONLY, nextval},
    };
    return routines;
}

} // namespace visits::hostdb::sqlite_detail
