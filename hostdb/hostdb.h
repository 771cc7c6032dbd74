#pragma once
// The host ERP's database as the module meets it: its schemas, tables,
// routines and role, created on SQLite or PostgreSQL, with or without a demo
// plant's data, and the routines a SQLite connection needs to run the
// module's statements (the PostgreSQL ones live in the database itself).
#include "platform/db/database.h"

#include <QString>

struct sqlite3;

namespace visits::hostdb {

// ---- SQLite -----------------------------------------------------------------
// On SQLite the host's routines are a loadable extension, korve.so (built
// from sqlite_extension.cpp and the routines it registers): the helpers
// that give SQLite Oracle's built-ins (ORA_SYSDATE, ORA_USER, ORA_SUBSTR,
// ORA_TO_CHAR_DATE ..., see catalogue.cpp) and every host routine under its
// full upper-case dotted name ("KORVE.SO_NUMERO", "KORVE.PKG_KORVE.GET_EMPRESA" ...). Loading
// it creates the session-private tables in the connection's TEMP schema:
// "KORVE.KORVE_SESSION", "KORVE_FIS.INCONSISTENCIA_CONTABILIZACAO",
// "KORVE_FIS.CONTABILIZACAO_PENDENTE" and "KORVE_INTERNO.SESSAO" (the
// session's user, company and role), which therefore end with the connection.

// Where korve.so is: the file VISITS_SQLITE_EXTENSION names, else beside the
// program or library this code is linked into (an absolute path: SQLite's
// own search is never used).
QString sqliteExtensionPath();

// Loads korve.so into the connection unless it runs the routines already.
// Extension loading is enabled for this call only and set back as it was.
// Throws db::DbError.
void loadSqliteExtension(sqlite3 *db);

// The user ORA_USER() returns on this connection (upper-cased); by default the
// operating-system login. Loads the extension first when needed.
void setSqliteUser(sqlite3 *db, const QString &user);

// Makes the SQLite driver load the extension into every connection it opens
// or adopts that lacks it. Safe to call more than once.
void installSqlite();

// ---- Connecting ---------------------------------------------------------------

// PostgreSQL: why a connection string (a URI or key=value pairs) given on a
// command line cannot be used: it carries a password (which the process list
// shows), or it is not valid. Empty when it can.
QString passwordOnCommandLine(const QString &conninfo);

// ---- Creating the host's objects --------------------------------------------

struct CreateOptions {
    // Fills the database with a demo plant: companies, people, employees and a
    // year of visits.
    bool demoData = false;
    // The password that enables the role KORVE_USER. Required, except with
    // demoData, where an empty one makes create() generate one.
    QString rolePassword;
    // PostgreSQL: the application's login. It gets demo rights (with
    // demoData) and the server is told never to log its statements'
    // parameters (the role password among them). It is no member of
    // KORVE_USER: it reaches the module's tables only after SET ROLE ...
    // IDENTIFIED BY. Empty: none.
    QString applicationUser;
};

struct CreateResult {
    // The role password create() made up (demo data without a password), to
    // be shown once; empty when the caller gave one. It is stored only hashed.
    QString generatedRolePassword;
};

// Why `password` cannot be the role's (the module sends it inside SET ROLE
// KORVE_USER IDENTIFIED BY <password>, which cannot carry an empty one,
// blanks at either end, a closing semicolon or double quotes around it);
// empty when it can be.
QString unusableRolePassword(const QString &password);

// True when the database already holds the host's objects.
bool isCreated(db::Database &db);

// Creates the host's objects in an empty database of db's engine, in one
// transaction: on any error nothing is left behind. Refuses a database that
// already holds them, a call inside an open transaction and a missing role
// password, or one the module could not send (db::DbError, Kind::Usage).
CreateResult create(db::Database &db, const CreateOptions &options);

} // namespace visits::hostdb
