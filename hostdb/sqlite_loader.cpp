// Loading the host routines' extension (korve.so) into a SQLite connection.
#include "hostdb/hostdb.h"

#include <QDir>
#include <QFileInfo>
#include <dlfcn.h>
#include <sqlite3.h>

namespace visits::hostdb {

namespace {

const char *const extensionFile = "korve.so";

[[noreturn]] void throwError(sqlite3 *db, const QString &context, char *message = nullptr)
{
    const QString text = QString::fromUtf8(message ? message : sqlite3_errmsg(db));
    sqlite3_free(message);
    throw db::DbError(db::DbError::Kind::Connection, context.isEmpty() ? text : context + QStringLiteral(": ") + text);
}

// True when the connection runs the routines already.
bool hasRoutines(sqlite3 *db)
{
    sqlite3_stmt *probe = nullptr;
    const int rc = sqlite3_prepare_v2(db, R"(SELECT "KORVE.PKG_KORVE.GET_EMPRESA"())", -1, &probe, nullptr);
    sqlite3_finalize(probe);
    return rc == SQLITE_OK;
}

void setUpConnection(void *handle) { loadSqliteExtension(static_cast<sqlite3 *>(handle)); }

} // namespace

QString sqliteExtensionPath()
{
    // A path an administrator configured, else beside the program or library
    // this code is part of (the module's library, a host program, korve-sql).
    // Nothing else is looked at: no folder of the build, no search path.
    const QString configured = qEnvironmentVariable("VISITS_SQLITE_EXTENSION");
    if (!configured.isEmpty())
        return QFileInfo(configured).absoluteFilePath();
    Dl_info self{};
    if (dladdr(reinterpret_cast<void *>(&sqliteExtensionPath), &self) && self.dli_fname)
        return QFileInfo(QFile::decodeName(self.dli_fname)).absoluteDir().filePath(QLatin1String(extensionFile));
    throw db::DbError(db::DbError::Kind::Connection,
                      QStringLiteral("The folder of the program is unknown; name the host database's routines "
                                     "(korve.so) in VISITS_SQLITE_EXTENSION"));
}

void loadSqliteExtension(sqlite3 *db)
{
    if (!db)
        throw db::DbError(db::DbError::Kind::Connection, QStringLiteral("No SQLite connection handle was given"));
    if (hasRoutines(db))
        return;
    // Loading is allowed for this one call (through the C interface only)
    // and put back as the connection's owner had it.
    int allowed = 0;
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, -1, &allowed);
    if (!allowed)
        sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 1, nullptr);
    const QString path = sqliteExtensionPath();
    char *error = nullptr;
    const int rc = sqlite3_load_extension(db, QFile::encodeName(path).constData(), "sqlite3_korve_init", &error);
    if (!allowed)
        sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    if (rc != SQLITE_OK)
        throwError(db, QStringLiteral("The host database's routines could not be loaded from %1").arg(path), error);
}

void setSqliteUser(sqlite3 *db, const QString &user)
{
    loadSqliteExtension(db);
    sqlite3_stmt *update = nullptr;
    if (sqlite3_prepare_v2(db, R"(UPDATE temp."KORVE_INTERNO.SESSAO" SET "USUARIO" = ?1)", -1, &update, nullptr)
        != SQLITE_OK)
        throwError(db, QString());
    const QByteArray name = user.trimmed().toUpper().toUtf8();
    sqlite3_bind_text(update, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(update);
    sqlite3_finalize(update);
    if (rc != SQLITE_DONE)
        throwError(db, QString());
}

void installSqlite() { db::sqlite::addConnectionSetup(setUpConnection); }

} // namespace visits::hostdb
