#pragma once
// The state one PostgreSQL connection shares with the cursors it opened: the
// handle, the session's wire formats, and the cursors still open on the
// server. Cursors hold it by shared_ptr, so a cursor destroyed after its
// Connection finds a closed session, not freed memory.
//
// Transactions. The driver never leaves a transaction of its own open: when
// control goes back to the caller, the session is idle unless the caller
// began a transaction. Rows are read through server cursors declared WITH
// HOLD. Outside the caller's transaction a cursor is declared in a short one
// of the driver's own, which commits as soon as the first batch is read; the
// server then keeps the cursor's rows until it is closed, and each later
// FETCH runs on its own. Inside the caller's transaction a cursor is
// declared there: the caller's commit keeps it, and before the caller's
// rollback (which would drop it) its remaining rows are read into memory.
#include "pg_values.h"

#include <memory>
#include <string>
#include <vector>

namespace visits::db::postgres::detail {

struct ResultDeleter {
    void operator()(PGresult *result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

class ServerCursor;

class Session {
public:
    Session(PGconn *conn, bool owns) : conn_(conn), owns_(owns) {}
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    PGconn *conn() const { return conn_; }
    bool owns() const { return owns_; }
    // The handle; DbError(Connection) once the connection is closed.
    PGconn *openConn() const;
    // Ends the session: closes the cursors still open on the server (an
    // adopted handle goes back to its owner as it was) or finishes an own one.
    void close();

    // How the session writes text and dates now.
    const std::shared_ptr<const WireFormat> &format();

    // Runs a command of the driver's own and returns its result, failed or not.
    Result run(const std::string &command) const;
    // Runs commands of the driver's own, separated by semicolons, and
    // returns each one's result; a failed one ends the list.
    std::vector<Result> runAll(const std::string &commands) const;
    // Runs a command of the driver's own and throws its error.
    void exec(const std::string &command);
    static bool succeeded(const PGresult *result);
    // The error of a failed command: the engine's text (without its detail
    // lines, which quote row values), none of `hidden` in it.
    DbError errorOf(const PGresult *result, const std::vector<QString> &hidden = {});

    // True while a transaction is open on the session (the caller's).
    bool inTransaction() const;
    // Sends an empty statement and waits at most `milliseconds` for the
    // server's answer. Without one the statement stays pending: every later
    // use of the session first waits for its answer (settle).
    bool answersWithin(int milliseconds);
    // Catches up with what happened on the handle since the driver's last
    // call: a transaction the caller ended, closes still pending.
    void follow();
    // The transaction just ended (by `rolledBack` or a commit): cursors
    // declared in it are held now, or gone.
    void transactionEnded(bool rolledBack);
    // Before the caller's transaction is rolled back: the cursors declared
    // in it read their remaining rows into memory.
    void prepareRollback();

    std::string newCursorName() { return "vq_" + std::to_string(++lastCursor_); }
    void attach(ServerCursor *cursor) { cursors_.push_back(cursor); }
    void detach(ServerCursor *cursor);
    // The cursor was declared inside the caller's open transaction.
    void declaredInTransaction(ServerCursor *cursor) { inTransaction_.push_back(cursor); }
    // The cursor needs its server side no more: CLOSE it now, or once the
    // failed transaction it stands in is over.
    void release(ServerCursor *cursor, const std::string &name);
    void flushPendingCloses();

private:
    PGconn *conn_;
    bool owns_;
    unsigned long long lastCursor_ = 0;
    std::shared_ptr<const WireFormat> format_;
    std::vector<ServerCursor *> cursors_;       // every live cursor
    std::vector<ServerCursor *> inTransaction_; // open on the server, declared in the caller's open transaction
    std::vector<std::string> pendingCloses_;
    mutable bool probePending_ = false; // an answersWithin that timed out still waits for its answer

    // Takes the answer of a pending probe, waiting for it.
    void settle() const;
};

} // namespace visits::db::postgres::detail
