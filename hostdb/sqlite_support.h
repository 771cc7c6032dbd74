#pragma once
// What the SQLite routines of the loadable extension share: reading
// arguments, setting results and running statements on the caller's
// connection. The session's state lives in that connection's TEMP table
// "KORVE_INTERNO.SESSAO" (see sqlite_session.sql).
#include "hostdb/sqlite_api.h"

#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace visits::hostdb::sqlite_detail {

// An argument, or nullopt for NULL.
std::optional<QString> textArg(sqlite3_value *value);
// A number argument; throws ArgumentError for text that is not a number.
std::optional<double> numberArg(sqlite3_value *value);

struct ArgumentError {
    QString message;
};

void setText(sqlite3_context *context, const std::optional<QString> &text);
void setError(sqlite3_context *context, const QString &message);

// A statement run on the connection of the routine being called.
class Nested {
public:
    Nested(sqlite3_context *context, const char *sql);
    ~Nested();
    Nested(const Nested &) = delete;
    Nested &operator=(const Nested &) = delete;

    bool ok() const { return stmt_ != nullptr; }
    QString error() const;
    void bind(int position, const QString &text);
    void bind(int position, sqlite3_value *value);
    // NULL, a whole number as an integer, any other as a real.
    void bindNumber(int position, std::optional<double> number);
    // Steps once: true for a row, false when done; an error leaves ok() false.
    bool step();
    QVariant value(int column) const;
    // The current row's column as the routine's result, its storage class kept.
    void setResult(sqlite3_context *context, int column) const;

private:
    sqlite3 *db_;
    sqlite3_stmt *stmt_ = nullptr;
    QString error_;
};

// The routine's result: the first column of the query's first row (NULL for
// none), or the query's error.
void resultOfQuery(sqlite3_context *context, const char *sql);
// Runs a statement with ?1 bound to `value` (when given); the result is NULL, or the error.
void runStatement(sqlite3_context *context, const char *sql, sqlite3_value *value = nullptr);

using RoutineFunction = void (*)(sqlite3_context *, int, sqlite3_value **);

struct Routine {
    const char *name;
    int arguments;
    int flags; // SQLITE_DETERMINISTIC, SQLITE_INNOCUOUS, SQLITE_DIRECTONLY
    RoutineFunction function;
};

const std::vector<Routine> &oracleRoutines();
const std::vector<Routine> &korveRoutines();
const std::vector<Routine> &oracleBuiltins(); // sqlite_builtins.cpp

} // namespace visits::hostdb::sqlite_detail
