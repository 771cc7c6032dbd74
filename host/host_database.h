#pragma once
// The host's own connection: opened from a URL (sqlite:PATH or a libpq URI),
// the demo database made on first run, and the hand-over rows written into
// korve.korve_session inside this very session.
#include "visits/visits.h"

#include <QString>
#include <QStringList>

namespace visits::host {

struct HostOptions {
    QString url;      // sqlite:PATH or postgresql://...
    QString user;     // the connected user (SQLite); PostgreSQL takes it from the URL
    int language = 1; // 1 Portuguese, 2 Spanish, 3 English
    int company = 1;
};

class HostDatabase {
public:
    // Opens the database; a missing SQLite file is created with demo data, a
    // database of an earlier version is upgraded. On PostgreSQL the session
    // then enables the role KORVE_USER with the password of the module's
    // settings file. Throws std::runtime_error with a clear message when it
    // cannot. A connection string with a password is refused (PGPASSWORD or
    // ~/.pgpass hold it).
    explicit HostDatabase(const HostOptions &options);
    ~HostDatabase(); // closes the host's connection (the module never does)

    visits_db_handle handle() const { return {engine_, connection_}; }
    QString description() const; // for the About box: engine, file or server, user; never a password
    // Writes LANGUAGE, DEFAULT COMPANY and the connection parameters as
    // "*BDE*" rows of korve.korve_session in this session.
    void writeSessionRows(int language, int company);

private:
    void prepare(); // creates, upgrades and enables what the open connection needs
    void upgradeIfNeeded();
    void enableRole();
    void close();

    visits_db_engine engine_ = VISITS_DB_SQLITE;
    void *connection_ = nullptr;
    HostOptions options_;
    QString location_;
};

// The default database: a SQLite file in the user's data folder.
QString defaultDatabaseUrl();

} // namespace visits::host
