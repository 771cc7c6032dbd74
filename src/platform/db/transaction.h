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
#include "platform/db/types.h"

#include <string>

namespace visits::db {

class Database;

class ForeignTransactionError : public DbError {
public:
    ForeignTransactionError();
};

class Transaction {
public:
    enum class JoinWith { Savepoint, Refusal };

    explicit Transaction(Database &database, JoinWith join = JoinWith::Savepoint);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // True when the work runs behind a savepoint in the caller's transaction.
    bool joined() const { return !savepoint_.empty(); }
    // True until commit() or rollback() ended the work.
    bool active() const { return active_; }

    // Commits the transaction begun here, or releases the savepoint. A
    // transaction begun here that a statement already ended (a block's
    // COMMIT) is left as it is.
    void commit();
    // Rolls back the transaction begun here, or back to the savepoint.
    // Errors propagate; the work counts as ended all the same.
    void rollback();
    // The same, for a path that is already reporting another error.
    void rollbackQuietly() noexcept;

private:
    void run(const QString &command);

    Database &database_;
    std::string savepoint_;
    bool active_ = true;
};

} // namespace visits::db
