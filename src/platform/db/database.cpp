/*
 * Keeps one database connection and the queries open on it, and lets code look the object up by
 * name in a process-wide list that each instance joins on construction and leaves on destruction.
 * The connection comes from open(), which builds it from the parameter lines, or from adopt(),
 * which wraps a handle it is given. The state is set only once the driver has returned a
 * connection, so a driver that throws leaves it Closed. Queries are closed before the connection
 * object goes, whether through close(), releaseHandle() or the destructor.
 */
#include "platform/db/database.h"

#include "platform/db/query.h"

#include <QList>

namespace visits::db {

namespace {

// Every Database of the process, for finding one by name.
QList<Database *> &registry()
{
    static QList<Database *> databases;
    return databases;
}

} // namespace

Database::Database(QObject *parent) : QObject(parent)
{
    registry().append(this);
}

Database::~Database()
{
    closeDataSets();
    connection_.reset();
    registry().removeAll(this);
}

void Database::setDatabaseName(const QString &name)
{
    // A change of case alone, such as "Main" to "MAIN", leaves lookups as they were, so it is
    // allowed even while connected.
    if (name.compare(databaseName_, Qt::CaseInsensitive) == 0) {
        databaseName_ = name;
        return;
    }
    if (connected())
        throw DbError(DbError::Kind::Usage, QStringLiteral("Cannot change the name of an open database"));
    // Any number of instances may stay unnamed: an empty name skips the duplicate test, and find()
    // returns null for it.
    if (!name.isEmpty()) {
        Database *other = find(name);
        if (other && other != this)
            throw DbError(DbError::Kind::Usage, QStringLiteral("Duplicate database name '%1'").arg(name));
    }
    databaseName_ = name;
}

Database *Database::find(const QString &name)
{
    if (name.isEmpty())
        return nullptr;
    for (Database *db : registry())
        if (db->databaseName_.compare(name, Qt::CaseInsensitive) == 0)
            return db;
    return nullptr;
}

void Database::setParams(const QStringList &lines)
{
    if (connected())
        throw connectedParamsError();
    params_ = lines;
}

void Database::setHostParams(const QStringList &lines)
{
    if (state_ == State::Own)
        throw connectedParamsError();
    params_ = lines;
}

DbError Database::connectedParamsError() const
{
    return DbError(DbError::Kind::Usage,
                   QStringLiteral("Cannot replace the parameters of database '%1' while it is connected").arg(databaseName_));
}

QStringList Database::shownParams() const
{
    QStringList shown;
    shown.reserve(params_.size());
    for (const QString &line : params_) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // "PASSWORD=abc" has eq = 8 and shows as "PASSWORD=" plus the mask; "PASSWORD=" has
        // nothing after the sign and is shown as it stands.
        const bool secret = eq > 0 && line.left(eq).trimmed().compare(QLatin1String("PASSWORD"), Qt::CaseInsensitive) == 0;
        // Always the same mask, so that not even the length shows.
        shown << (secret && eq + 1 < line.size() ? line.left(eq + 1) + QStringLiteral("********") : line);
    }
    return shown;
}

QString Database::paramValue(const QString &name) const
{
    // The first matching line wins. The value is cut at the first '=' and not trimmed, so "A=B=C"
    // gives "B=C" for A.
    for (const QString &line : params_) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        const QString key = eq < 0 ? line : line.left(eq);
        if (key.trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return eq < 0 ? QString() : line.mid(eq + 1);
    }
    return {};
}

Engine Database::engine() const
{
    // A held connection reports its own engine, so changing the parameters or the default cannot
    // alter the answer until it is closed.
    if (state_ != State::Closed && connection_)
        return connection_->engine();
    const QString named = paramValue(QStringLiteral("ENGINE")).trimmed().toUpper();
    if (named == u"SQLITE")
        return Engine::SQLite;
    if (named == u"POSTGRESQL")
        return Engine::PostgreSQL;
    return engine_;
}

void Database::open()
{
    if (connected())
        return;
    // Must run before the map is built and engine() is asked, or changes a handler makes to the
    // parameters would miss this connection.
    beforeConnect(*this);
    ConnectionParams map;
    for (const QString &line : params_) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0)
            map.insert(line.left(eq).trimmed().toUpper(), line.mid(eq + 1));
    }
    connection_ = engine() == Engine::SQLite ? sqlite::open(map) : postgres::open(map);
    // Set before the hook, so a handler that calls connection() gets this connection instead of
    // opening another.
    state_ = State::Own;
    // A failing session set-up reaches the opener; the connection stays open
    // without the settings of the steps that did not run.
    afterConnect(*this);
}

void Database::adopt(Engine engine, void *handle)
{
    // Checked before anything is closed, so a null handle leaves the present connection and its
    // queries untouched.
    if (!handle)
        throw DbError(DbError::Kind::Connection, QStringLiteral("The database handle is null"));
    if (connected())
        close();
    connection_ = engine == Engine::SQLite ? sqlite::adopt(handle) : postgres::adopt(handle);
    state_ = State::Adopted;
    afterAdopt(*this);
}

void Database::releaseHandle()
{
    if (state_ != State::Adopted)
        return;
    closeDataSets();
    connection_.reset();
    state_ = State::Closed;
}

void *Database::handle() const
{
    return connection_ ? connection_->nativeHandle() : nullptr;
}

void Database::close()
{
    closeDataSets();
    if (connection_)
        connection_->close();
    connection_.reset();
    state_ = State::Closed;
}

void Database::closeDataSets()
{
    // Closing a query detaches it, so work on a copy.
    const std::vector<Query *> queries = openQueries_;
    for (Query *query : queries)
        query->close();
    openQueries_.clear();
}

Connection &Database::connection()
{
    // When open() throws from afterConnect the state is already Own, so the next call returns that
    // connection without running the hook again.
    if (!connected())
        open();
    return *connection_;
}

bool Database::inTransaction()
{
    // Asking never opens a connection; a closed database answers false.
    return connected() && connection_->inTransaction();
}

bool Database::answersWithin(int milliseconds) { return !connected() || connection_->answersWithin(milliseconds); }

void Database::startTransaction()
{
    connection().begin();
}

void Database::commit()
{
    // Unlike startTransaction(), this does not open a closed database, as a new connection would
    // have no transaction to commit.
    if (!connected())
        throw DbError(DbError::Kind::Usage, QStringLiteral("No transaction is active"));
    connection_->commit();
}

void Database::rollback()
{
    if (!connected())
        throw DbError(DbError::Kind::Usage, QStringLiteral("No transaction is active"));
    connection_->rollback();
}

void Database::attach(Query *query)
{
    // A query attached twice is kept once, so closeDataSets() closes it once.
    if (std::find(openQueries_.begin(), openQueries_.end(), query) == openQueries_.end())
        openQueries_.push_back(query);
}

void Database::detach(Query *query)
{
    std::erase(openQueries_, query);
}

} // namespace visits::db
