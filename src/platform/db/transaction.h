#pragma once
// "Join or begin a transaction" done once. The module's work that must
// commit or roll back as one either begins a transaction of its own (and
// ends it), or, when the session is already in a transaction that somebody
// else began (the host, on its own connection), never ends that one:
// - JoinWith::Savepoint: the work runs behind a savepoint; commit() releases
//   it and rollback() goes back to it, leaving the caller's transaction open
//   for the caller to end;
// - JoinWith::Refusal: nothing runs; the constructor throws
//   ForeignTransactionError (for work that must commit by itself, such as
//   the audit block, which commits the whole session).
// The destructor rolls back what was neither committed nor rolled back.
//
// It works on a Database (the module's work, the host database's creation
// and upgrade) or on a Connection itself (the drivers' own short
// transactions, such as the one a PostgreSQL cursor read to its end stands
// in, and an anonymous block run as a script).
#include "platform/db/types.h"

#include <string>

namespace visits::db {

class Connection;
class Database;

class ForeignTransactionError : public DbError {
public:
    ForeignTransactionError();
};

class Transaction {
public:
    enum class JoinWith { Savepoint, Refusal };

    explicit Transaction(Database &database, JoinWith join = JoinWith::Savepoint);
    explicit Transaction(Connection &connection, JoinWith join = JoinWith::Savepoint);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // True when the work runs behind a savepoint in the caller's transaction.
    bool joined() const { return !savepoint_.empty(); }
    // True until commit() or rollback() ended the work.
    bool active() const { return active_; }

    // Commits the transaction begun here, or releases the savepoint. A
    // transaction that already ended (a block's COMMIT, or the caller's own
    // end of the transaction a savepoint stood in) is left as it is. When
    // the commit fails the work is still active: rollback() (or the
    // destructor) undoes it.
    void commit();
    // Rolls back the transaction begun here, or back to the savepoint.
    // Errors propagate; the work counts as ended all the same.
    void rollback();
    // The same, for a path that is already reporting another error.
    void rollbackQuietly() noexcept;
    // The transaction ended elsewhere (the caller ended the one a savepoint
    // stood in): nothing is left to end, and nothing is run.
    void forget() noexcept { active_ = false; }

private:
    void run(const QString &command);

    Connection &connection_;
    std::string savepoint_;
    bool active_ = true;
};

} // namespace visits::db
