#pragma once
// The module's connection: found by its name (alias) without regard to case,
// opened by the layer from its parameter list (Own) or given a native handle
// by the host (Adopted). An adopted handle is never closed here.
#include "platform/db/driver.h"
#include "platform/db/event.h"

#include <QObject>
#include <QStringList>
#include <memory>
#include <vector>

namespace visits::db {

class Query;

class Database : public QObject {
    Q_OBJECT
    // Read-only views for hosts and support tools that find the connection by
    // objectName. The parameter list shows a password masked.
    Q_PROPERTY(QString databaseName READ databaseName)
    Q_PROPERTY(QStringList params READ shownParams)
    Q_PROPERTY(int state READ stateNumber)
    Q_PROPERTY(bool inTransaction READ inTransaction)
public:
    enum class State { Closed, Own, Adopted };

    explicit Database(QObject *parent = nullptr);
    ~Database() override; // closes its queries; never the host's handle

    // The alias queries find this Database by. Two Databases may not share one.
    QString databaseName() const { return databaseName_; }
    void setDatabaseName(const QString &name);
    static Database *find(const QString &name);

    // NAME=VALUE lines. Replacing them while a handle is held is an error.
    const QStringList &params() const { return params_; }
    // The list as others may see it: a PASSWORD value as asterisks.
    QStringList shownParams() const;
    void setParams(const QStringList &lines);
    // Replaces the list by the host's while its handle is adopted (or none is
    // held): the host's parameters describe the very session it handed over,
    // so the handle stays. An Own connection was opened from the list and
    // keeps the rule above.
    void setHostParams(const QStringList &lines);
    QString paramValue(const QString &name) const;
    // The engine an Own connection opens on, unless the ENGINE parameter
    // (SQLITE or POSTGRESQL) says otherwise.
    Engine engine() const;
    void setEngine(Engine engine) { engine_ = engine; }

    State state() const { return state_; }
    int stateNumber() const { return int(state_); } // 0 Closed, 1 Own, 2 Adopted
    bool connected() const { return state_ != State::Closed; }
    void open();                          // Own, then the after-connect hook
    void adopt(Engine engine, void *handle); // sqlite3* or PGconn*; null is an error
    void releaseHandle();                 // forgets an adopted handle, closing nothing
    void *handle() const;
    void close();                         // closes the queries first
    void closeDataSets();

    // The connection, opened (Own) first when closed.
    Connection &connection();

    bool inTransaction();
    // Whether the server of a held connection answers within `milliseconds`
    // (Connection::answersWithin); true when none is held (nothing waits).
    bool answersWithin(int milliseconds);
    void startTransaction();
    void commit();
    void rollback();

    Event<Database &> beforeConnect; // before an Own connection opens; may still change the parameters
    Event<Database &> afterConnect;  // after an Own connection opens; a throw reaches the opener, the connection stays open
    Event<Database &> afterAdopt;    // after a host's handle is taken; a throw reaches the caller, the handle stays adopted

    // Queries register while they are open so closeDataSets can reach them.
    void attach(Query *query);
    void detach(Query *query);

private:
    DbError connectedParamsError() const;

    QString databaseName_;
    QStringList params_;
    Engine engine_ = Engine::PostgreSQL;
    State state_ = State::Closed;
    std::unique_ptr<Connection> connection_;
    std::vector<Query *> openQueries_;
};

} // namespace visits::db
