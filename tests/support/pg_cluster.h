#pragma once
// A throwaway PostgreSQL cluster for the tests: initialised in a temporary
// folder on first use, reachable only through a unix socket in that folder
// (trust authentication), stopped and removed when the process ends.
#include "platform/db/driver.h"

#include <QString>
#include <string>

namespace visits::test {

class PgCluster {
public:
    // Starts the cluster on the first call; throws std::runtime_error with
    // the tools' output when it cannot.
    static PgCluster &instance();

    // SERVER NAME (the socket folder), PORT, DATABASE NAME and USER NAME (a superuser).
    db::ConnectionParams params(const QString &database) const;
    // The same as a libpq connection string.
    std::string conninfo(const QString &database) const;

    // A fresh empty database with a name no other call returns.
    QString createDatabase();
    // Drops a database even while connections to it are still open.
    void dropDatabase(const QString &name);

    // What the server has written to its log so far.
    QString serverLog() const;

    // Stops the server as a crash or a cut cable would for its clients: every
    // open connection is lost (what was committed is kept). serverUp() starts
    // it again on the same socket and port; the connections lost stay lost.
    void serverDown();
    void serverUp();

    PgCluster(const PgCluster &) = delete;
    PgCluster &operator=(const PgCluster &) = delete;
    ~PgCluster();

private:
    PgCluster();
    void initialise();
    void startServer();
    bool startOnPort(int port, std::string &failure);
    void startWatchdog();
    void stop() noexcept;
    void adminExec(const std::string &statement) const;

    std::string binDir_;
    std::string folder_;
    std::string dataDir_;
    int port_ = 0;
    int watchdogPipe_ = -1;
    int serial_ = 0;
};

} // namespace visits::test
