#pragma once
// What the SQLite routines share: the per-connection session state, reading
// arguments, setting results and running statements on the caller's connection.
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <vector>

namespace visits::hostdb::sqlite_detail {

// What a database session keeps between statements: who is connected, the
// company set by SET_EMPRESA and the role enabled by SET_ROLE.
struct SessionState {
    QString user;
    QVariant empresa; // null until SET_EMPRESA
    QString role;
};

// The user data of every registered routine: it keeps the state alive for
// as long as the connection keeps the routine.
struct RoutineData {
    std::shared_ptr<SessionState> state;
};

SessionState &session(sqlite3_context *context);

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
    // Steps once: true for a row, false when done; an error leaves ok() false.
    bool step();
    QVariant value(int column) const;

private:
    sqlite3 *db_;
    sqlite3_stmt *stmt_ = nullptr;
    QString error_;
};

using RoutineFunction = void (*)(sqlite3_context *, int, sqlite3_value **);

struct Routine {
    const char *name;
    int arguments;
    int flags; // SQLITE_DETERMINISTIC, SQLITE_INNOCUOUS, SQLITE_DIRECTONLY
    RoutineFunction function;
};

const std::vector<Routine> &oracleRoutines();
const std::vector<Routine> &korveRoutines();

} // namespace visits::hostdb::sqlite_detail
