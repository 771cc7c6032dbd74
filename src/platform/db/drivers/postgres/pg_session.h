#pragma once
// The state one PostgreSQL connection shares with the cursors it opened: the
// handle, the transaction the driver keeps for its cursors, and which cursors
// live inside that transaction. Cursors hold it by shared_ptr, so a cursor
// destroyed after its Connection finds a closed session, not freed memory.
//
// Transactions. Rows are read through server cursors declared WITH HOLD,
// which need a transaction block. When none is open the driver begins an
// implicit one of its own; inTransaction() reports only explicit ones (begun
// by begin() or by a BEGIN statement). Before a statement that returns no rows
// runs outside an explicit transaction, and in begin(), the implicit one is
// committed: held cursors survive a commit (the server keeps their remaining
// rows), so every such statement still commits on its own. The implicit
// transaction also ends as soon as no cursor declared in it is open.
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
    // Ends the session: commits the implicit transaction, closes the cursors
    // of an adopted handle (its owner gets it back clean) or finishes an own one.
    void close();

    // Runs a command of the driver's own and returns its result, failed or not.
    Result run(const std::string &command) const;
    // Runs a command of the driver's own and throws its error.
    void exec(const std::string &command) const;
    static bool succeeded(const PGresult *result);
    // The error of a failed command: the engine's text (without its detail
    // lines, which quote row values), none of `hidden` in it.
    DbError errorOf(const PGresult *result, const std::vector<QString> &hidden = {}) const;

    bool explicitTransaction() const { return explicit_; }
    bool implicitTransaction() const { return implicit_; }
    // Follows the server's transaction status after anything may have changed it.
    void sync(bool endedByRollback = false);
    void beginImplicit();
    // Commits the implicit transaction, if any. When the commit fails, the
    // cursors declared in it report that failure.
    void commitImplicit();
    // Called before an explicit transaction is rolled back.
    void prepareRollback();
    // The driver's DECLARE or FETCH failed: leaves the connection usable.
    void recover(bool guarded);
    // True when a failing command would take down another cursor declared
    // in the implicit transaction: then it runs inside a savepoint.
    bool needsGuard(const ServerCursor *self) const;
    void openGuard() const;  // SAVEPOINT
    void closeGuard() const; // RELEASE SAVEPOINT after success; recover(true) after failure

    std::string newCursorName() { return "vq_" + std::to_string(++lastCursor_); }
    void attach(ServerCursor *cursor) { cursors_.push_back(cursor); }
    void detach(ServerCursor *cursor);
    // The cursor was declared in the transaction now open.
    void enter(ServerCursor *cursor) { inTransaction_.push_back(cursor); }
    // The cursor needs its server side no more: CLOSE it now, or later when
    // the transaction it is in has failed.
    void release(ServerCursor *cursor, const std::string &name);
    void flushPendingCloses();

private:
    void leave(ServerCursor *cursor);
    void loseTransactionCursors(const DbError &why);

    PGconn *conn_;
    bool owns_;
    bool implicit_ = false;
    bool explicit_ = false;
    unsigned long long lastCursor_ = 0;
    std::vector<ServerCursor *> cursors_;       // every live cursor
    std::vector<ServerCursor *> inTransaction_; // open on the server, declared in the open transaction
    std::vector<std::string> pendingCloses_;
};

} // namespace visits::db::postgres::detail
