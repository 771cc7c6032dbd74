/*
 * Opens one SQLite or PostgreSQL connection from a URL, makes the database behind it usable and
 * keeps the raw handle until the destructor closes it. The constructor picks the engine and
 * connects; prepare() then creates demo objects, or upgrades what is there and, on PostgreSQL,
 * enables the role. Steps that go through the data layer wrap the handle in a short-lived
 * Borrowed, which gives it back without closing it. The session rows are written over the same
 * handle.
 */
#include "host/host_database.h"

#include "data/module_settings.h"
#include "hostdb/catalogue.h"
#include "hostdb/hostdb.h"
#include "hostdb/upgrade.h"
#include "platform/db/database.h"
#include "platform/db/query.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <stdexcept>

namespace visits::host {

namespace {

// The host's own view of its connection, through the same data layer the
// module uses; released before the module takes the handle.
class Borrowed {
public:
    Borrowed(visits_db_engine engine, void *connection)
    {
        database_.setDatabaseName(QStringLiteral("host_session"));
        database_.adopt(engine == VISITS_DB_SQLITE ? db::Engine::SQLite : db::Engine::PostgreSQL, connection);
    }
    // The body of a destructor runs before its members go, so the handle is given back before
    // database_ is destroyed and stays open for HostDatabase::close().
    ~Borrowed() { database_.releaseHandle(); }
    db::Database &database() { return database_; }

private:
    db::Database database_;
};

bool hasHostObjects(visits_db_engine engine, void *connection)
{
    // The borrow ends with this function, so the caller can make its own Borrowed under the same
    // name afterwards.
    Borrowed borrowed(engine, connection);
    return hostdb::isCreated(borrowed.database());
}

// The demo database's role password goes into the module's private settings
// file (created 0600 when missing), where the module looks for it; it is
// never printed.
void rememberRolePassword(const QString &password)
{
    if (password.isEmpty())
        return;
    const QString path = data::moduleSettingsPath();
    if (QFileInfo::exists(path))
        return; // an administrator's file is left alone
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // NewOnly makes the open fail when the file has appeared since the check above, so nothing
    // existing is overwritten.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return;
    // Done while the file is still empty: the password goes in after the mode is narrowed.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    file.write("[role]\npassword=" + password.toUtf8() + "\n");
}

} // namespace

QString defaultDatabaseUrl()
{
    // GenericDataLocation does not depend on the application name, so the result is the same
    // before and after that name is set; on Linux it is typically
    // sqlite:/home/user/.local/share/visits/korve.db.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/visits");
    return QStringLiteral("sqlite:") + folder + QStringLiteral("/korve.db");
}

HostDatabase::HostDatabase(const HostOptions &options) : options_(options)
{
    hostdb::installSqlite();
    hostdb::installCatalogue();
    if (options.url.startsWith(QStringLiteral("sqlite:"))) {
        engine_ = VISITS_DB_SQLITE;
        // Drops the seven characters of the prefix: sqlite:/tmp/a.db gives /tmp/a.db, and a bare
        // "sqlite:" leaves nothing and is refused.
        location_ = options.url.mid(7);
        if (location_.isEmpty())
            throw std::runtime_error("The database URL names no file (sqlite:PATH)");
        // SQLite creates a missing file but not a missing folder. Demo data does not hang on this
        // flag: prepare() looks for the objects, so an existing empty file gets it too.
        const bool firstRun = !QFileInfo::exists(location_);
        if (firstRun && !QDir().mkpath(QFileInfo(location_).absolutePath()))
            throw std::runtime_error(QStringLiteral("Cannot create the folder of %1").arg(location_).toStdString());
        sqlite3 *handle = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(location_).constData(), &handle,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
            // A failed open usually still yields a handle that must be closed; it is null when
            // SQLite could not allocate it. The message is copied first because its text belongs
            // to the handle.
            const std::string message = handle ? sqlite3_errmsg(handle) : "out of memory";
            sqlite3_close_v2(handle);
            throw std::runtime_error("Cannot open the database " + location_.toStdString() + ": " + message);
        }
        connection_ = handle;
        if (!options.user.isEmpty())
            hostdb::setSqliteUser(handle, options.user.toUpper());
    } else if (options.url.startsWith(QStringLiteral("postgresql:")) || options.url.startsWith(QStringLiteral("postgres:"))) {
        engine_ = VISITS_DB_POSTGRESQL;
        if (const QString why = hostdb::passwordOnCommandLine(options.url); !why.isEmpty())
            throw std::runtime_error(why.toStdString());
        PGconn *conn = PQconnectdb(options.url.toUtf8().constData());
        if (PQstatus(conn) != CONNECTION_OK) {
            // PQfinish frees this text, so it is copied first; a failed PGconn has to be finished
            // as well.
            const std::string message = PQerrorMessage(conn);
            PQfinish(conn);
            throw std::runtime_error("Cannot connect to the database: " + message);
        }
        connection_ = conn;
        location_ = QStringLiteral("%1/%2").arg(QString::fromUtf8(PQhost(conn)), QString::fromUtf8(PQdb(conn)));
    } else {
        throw std::runtime_error("Unknown database URL; use sqlite:PATH or postgresql://...");
    }
    // From here on connection_ is set and close() can clean up; the failed opens above release
    // their own handle.
    try {
        prepare();
    } catch (...) {
        close(); // a constructor that throws runs no destructor
        throw;
    }
}

void HostDatabase::prepare()
{
    if (!hasHostObjects(engine_, connection_)) {
        // Demo data is made for SQLite alone; a PostgreSQL database without the objects is refused
        // and left as it is.
        if (engine_ != VISITS_DB_SQLITE)
            throw std::runtime_error("The database has no visitor register objects; create them with korve-sql --create");
        Borrowed borrowed(engine_, connection_);
        hostdb::CreateOptions create;
        create.demoData = true;
        const hostdb::CreateResult made = hostdb::create(borrowed.database(), create);
        rememberRolePassword(made.generatedRolePassword);
        // Only SQLite gets here, so there is no role to enable, and objects just created skip the
        // upgrade.
        return;
    }
    upgradeIfNeeded();
    if (engine_ == VISITS_DB_POSTGRESQL)
        enableRole();
}

// A database made by an earlier version is brought up to date, its rows kept.
void HostDatabase::upgradeIfNeeded()
{
    Borrowed borrowed(engine_, connection_);
    // Taken before the upgrade so that the error message can name what was pending.
    const QStringList needed = hostdb::pendingUpgrades(borrowed.database());
    if (needed.isEmpty())
        return;
    try {
        hostdb::upgrade(borrowed.database());
    } catch (const db::DbError &e) {
        throw std::runtime_error(QStringLiteral("The database needs an upgrade (%1), which failed: %2. "
                                                "Run korve-sql --upgrade as the owner of its tables.")
                                     .arg(needed.join(QStringLiteral(", ")), e.message())
                                     .toStdString());
    }
}

// On PostgreSQL the session reaches the module's tables (the hand-over rows
// among them) only through the role KORVE_USER, enabled with its password
// from the module's private settings file, as the module does when it
// connects by itself.
void HostDatabase::enableRole()
{
    QString password;
    try {
        password = data::readModuleSettings().rolePassword;
    } catch (const std::exception &e) {
        throw std::runtime_error(std::string("Cannot enable the role KORVE_USER: ") + e.what());
    }
    if (password.isEmpty())
        throw std::runtime_error(QStringLiteral("The password of the role KORVE_USER is not set (role/password in %1)")
                                     .arg(data::moduleSettingsPath())
                                     .toStdString());
    // Nothing below refers to this variable, but it must live until the query has run: the two are
    // tied together by the name host_session.
    Borrowed borrowed(engine_, connection_);
    db::Query setRole;
    setRole.setDatabaseName(QStringLiteral("host_session"));
    setRole.setSql(QStringLiteral("SET ROLE KORVE_USER IDENTIFIED BY") + u' ' + password);
    try {
        setRole.execSql();
    } catch (const db::DbError &e) {
        throw std::runtime_error(QStringLiteral("Cannot enable the role KORVE_USER: %1").arg(e.message()).toStdString());
    }
}

HostDatabase::~HostDatabase() { close(); }

void HostDatabase::close()
{
    // engine_ tells which type connection_ really has, so the two must be set together.
    if (engine_ == VISITS_DB_SQLITE)
        sqlite3_close_v2(static_cast<sqlite3 *>(connection_));
    else
        PQfinish(static_cast<PGconn *>(connection_));
    connection_ = nullptr;
}

QString HostDatabase::description() const
{
    if (engine_ == VISITS_DB_SQLITE)
        return QStringLiteral("SQLite, file %1").arg(location_);
    auto *conn = static_cast<PGconn *>(connection_);
    return QStringLiteral("PostgreSQL %1, database %2, user %3")
        .arg(QString::fromUtf8(PQhost(conn)), QString::fromUtf8(PQdb(conn)), QString::fromUtf8(PQuser(conn)));
}

void HostDatabase::writeSessionRows(int language, int company)
{
    QStringList lines{QStringLiteral("LANGUAGE=%1").arg(language), QStringLiteral("DEFAULT COMPANY=%1").arg(company)};
    if (engine_ == VISITS_DB_SQLITE) {
        lines << QStringLiteral("ENGINE=SQLITE") << QStringLiteral("SERVER NAME=") + location_;
    } else {
        auto *conn = static_cast<PGconn *>(connection_);
        lines << QStringLiteral("ENGINE=POSTGRESQL") << QStringLiteral("SERVER NAME=") + QString::fromUtf8(PQhost(conn))
              << QStringLiteral("PORT=") + QString::fromUtf8(PQport(conn))
              << QStringLiteral("DATABASE NAME=") + QString::fromUtf8(PQdb(conn))
              << QStringLiteral("USER NAME=") + QString::fromUtf8(PQuser(conn));
        // No PASSWORD row: the module works in this session and never opens its own.
    }
    Borrowed borrowed(engine_, connection_);
    db::Query insert;
    insert.setDatabaseName(QStringLiteral("host_session"));
    // Clears the rows of an earlier call, so that a change of language replaces them instead of
    // adding duplicates.
    insert.setSql(QStringLiteral("delete korve.korve_session where name like '*BDE*%'"));
    insert.execSql();
    insert.setSql(QStringLiteral("insert into korve.korve_session (name, c_value, n_value) values (:name, :value, :position)"));
    for (int i = 0; i < lines.size(); ++i) {
        // The value runs from the first "=" to the end and may contain more of them: "SERVER
        // NAME=/tmp/a=b.db" becomes name "*BDE*SERVER NAME" and value "/tmp/a=b.db", at position
        // 4.
        insert.setParam(QStringLiteral("name"), QStringLiteral("*BDE*") + lines[i].section(u'=', 0, 0));
        insert.setParam(QStringLiteral("value"), lines[i].section(u'=', 1));
        insert.setParam(QStringLiteral("position"), i + 1);
        insert.execSql();
    }
}

} // namespace visits::host
