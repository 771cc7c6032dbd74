/*
 * Runs a piece of work so that it commits or rolls back as one, whether or not the connection is
 * already in a transaction. The constructor either begins a transaction or sets a savepoint. From
 * then on a non-empty savepoint_ tells commit() and rollback() which of the two they have to end.
 */
#include "platform/db/transaction.h"

#include "platform/db/database.h"
#include "platform/db/driver.h"

namespace visits::db {

namespace {

int &savepointSerial()
{
    static int serial = 0;
    return serial;
}

} // namespace

ForeignTransactionError::ForeignTransactionError()
    : DbError(Kind::Usage, QStringLiteral("A transaction begun outside the module is open; the module does not end it"))
{
}

Transaction::Transaction(Database &database, JoinWith join) : Transaction(database.connection(), join) {}

Transaction::Transaction(Connection &connection, JoinWith join) : connection_(connection)
{
    if (!connection_.inTransaction()) {
        connection_.begin();
        return;
    }
    if (join == JoinWith::Refusal)
        throw ForeignTransactionError();
    // A new number for each savepoint keeps nested work apart: VISITS_WORK_1 outside,
    // VISITS_WORK_2 inside.
    savepoint_ = "VISITS_WORK_" + std::to_string(++savepointSerial());
    run(QStringLiteral("SAVEPOINT %1").arg(QString::fromStdString(savepoint_)));
}

Transaction::~Transaction()
{
    if (active_)
        rollbackQuietly();
}

void Transaction::run(const QString &command) { connection_.execute(command, {}); }

void Transaction::commit()
{
    if (!active_)
        throw DbError(DbError::Kind::Usage, QStringLiteral("The transaction has ended already"));
    if (connection_.inTransaction()) { // else it ended already
        if (joined())
            run(QStringLiteral("RELEASE SAVEPOINT %1").arg(QString::fromStdString(savepoint_)));
        else
            connection_.commit(); // a COMMIT that fails (SQLite's deferred keys) leaves the work to roll back
    }
    // Not reached when a command above throws, so failed work stays active for the destructor to
    // roll back.
    active_ = false;
}

void Transaction::rollback()
{
    if (!active_)
        return;
    // Cleared before any command runs, so that the destructor does not repeat a rollback that
    // failed.
    active_ = false;
    if (!connection_.inTransaction())
        return; // the engine ended it already
    if (joined()) {
        const QString name = QString::fromStdString(savepoint_);
        run(QStringLiteral("ROLLBACK TO SAVEPOINT %1").arg(name));
        // Going back to a savepoint leaves it defined, so it is released as well.
        run(QStringLiteral("RELEASE SAVEPOINT %1").arg(name));
    } else {
        connection_.rollback();
    }
}

void Transaction::rollbackQuietly() noexcept
{
    try {
        rollback();
    } catch (...) {
        // the error that brought the caller here is the one to report
    }
}

} // namespace visits::db
