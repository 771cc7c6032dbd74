#include "hostdb/demo_data.h"
#include "hostdb/error_rules.h"
#include "hostdb/evacuation_tables.h"
#include "hostdb/hostdb.h"
#include "hostdb/native.h"
#include "hostdb/role_password.h"
#include "hostdb_sql.h"
#include "platform/db/secret_statement.h"
#include "platform/db/transaction.h"

#include <libpq-fe.h>
#include <sqlite3.h>

namespace visits::hostdb {

namespace {

using db::DbError;
using db::Engine;

[[noreturn]] void refuse(const QString &why)
{
    throw DbError(DbError::Kind::Usage, why);
}

QString connectedUser(db::Connection &connection)
{
    return nativeScalar(connection, connection.engine() == Engine::SQLite ? "SELECT ORA_USER()"
                                                                          : "SELECT upper(session_user)");
}

// The application's login calls KORVE.SET_ROLE with the role's password as
// a bound value: the server never writes its parameters into its log, even
// where every statement is logged. (It is no member of KORVE_USER: SET_ROLE
// grants that for one transaction at a time.) Setting these for a role takes
// a superuser, or the SET right on the two parameters.
void admitApplicationUser(db::Connection &connection, const QString &user)
{
    auto *conn = static_cast<PGconn *>(connection.nativeHandle());
    const QByteArray name = user.toUtf8();
    char *quoted = PQescapeIdentifier(conn, name.constData(), size_t(name.size()));
    if (!quoted)
        throw DbError(DbError::Kind::Statement, QString::fromUtf8(PQerrorMessage(conn)).trimmed());
    const QByteArray identifier(quoted);
    PQfreemem(quoted);
    runNative(connection, "ALTER ROLE " + identifier + " SET log_parameter_max_length = 0;\n"
                          "ALTER ROLE " + identifier + " SET log_parameter_max_length_on_error = 0;");
}

void writeCommonRows(db::Connection &connection, const QString &rolePassword)
{
    insertRow(connection, QStringLiteral("KORVE.CONFIG_KORVE"),
              {QStringLiteral("LINHA"), QStringLiteral("ATIVA_LOG_AUDITORIA"), QStringLiteral("CODIGO_PAIS_EMPRESA")},
              // 0 puts the audit trail in force; 1058 is Brazil in the fiscal documents' country table.
              {qint64(1), qint64(0), qint64(1058)});
    for (const ErrorRule &rule : defaultErrorRules())
        insertRow(connection, QStringLiteral("KORVE.MENSAGEM_ERRO_REGRA"),
                  {QStringLiteral("ORDEM"), QStringLiteral("PADRAO"), QStringLiteral("MENSAGEM")},
                  {qint64(rule.order), rule.pattern, rule.message});
    const PasswordHash stored = hashPassword(rolePassword);
    insertRow(connection,
              connection.engine() == Engine::SQLite ? QStringLiteral("KORVE.SENHA_PAPEL")
                                                    : QStringLiteral("KORVE_INTERNO.SENHA_PAPEL"),
              {QStringLiteral("PAPEL"), QStringLiteral("SAL"), QStringLiteral("HASH"), QStringLiteral("ITERACOES")},
              {QStringLiteral("KORVE_USER"), stored.salt, stored.hash, qint64(stored.iterations)});
}

void createObjects(db::Connection &connection, const CreateOptions &options, const QString &rolePassword)
{
    const Engine engine = connection.engine();
    if (engine == Engine::SQLite) {
        runNative(connection, sql_text::sqliteSchema);
        runNative(connection, sql_text::sqliteAudit);
    } else {
        runNative(connection, sql_text::postgresSchema);
        runNative(connection, sql_text::postgresRoutines);
        runNative(connection, sql_text::postgresOracle);
        runNative(connection, sql_text::postgresRole);
        runNative(connection, sql_text::postgresGrants);
        runNative(connection, sql_text::postgresAudit);
        if (!options.applicationUser.trimmed().isEmpty())
            admitApplicationUser(connection, options.applicationUser.trimmed());
    }
    createEvacuationTables(connection);
    writeCommonRows(connection, rolePassword);
    if (!options.demoData)
        return;
    QStringList users{connectedUser(connection)};
    if (!options.applicationUser.trimmed().isEmpty())
        users << options.applicationUser.trimmed().toUpper();
    writeDemoData(connection, users, QDate::currentDate());
}

} // namespace

QString unusableRolePassword(const QString &password)
{
    // What the data layer would send for the module's statement must be the password itself.
    const db::SecretStatement statement(QStringLiteral("SET ROLE KORVE_USER IDENTIFIED BY ") + password);
    sql::Translation marked;
    marked.hiddenValues = {statement.text().section(u' ', -1)};
    if (statement.hasSecret() && statement.hiddenValues(marked) == std::vector<QString>{password})
        return {};
    if (password.isEmpty())
        return QStringLiteral("The password of the role KORVE_USER is empty");
    return QStringLiteral("The password of the role KORVE_USER cannot be sent as SET ROLE KORVE_USER IDENTIFIED BY "
                          "<password>: it may not begin or end with a blank, end with a semicolon or be enclosed in "
                          "double quotes");
}

bool isCreated(db::Database &db)
{
    db::Connection &connection = db.connection();
    const char *query = connection.engine() == Engine::SQLite
        ? "SELECT count(*) FROM sqlite_master WHERE name = 'KORVE.CONFIG_KORVE'"
        : "SELECT count(*) FROM pg_catalog.pg_namespace WHERE nspname = 'KORVE'";
    return nativeScalar(connection, query).toLongLong() > 0;
}

CreateResult create(db::Database &db, const CreateOptions &options)
{
    db::Connection &connection = db.connection();
    if (db.inTransaction())
        refuse(QStringLiteral("The host's database is created in a transaction of its own; finish the open one first"));
    CreateResult result;
    QString rolePassword = options.rolePassword;
    if (rolePassword.isEmpty()) {
        if (!options.demoData)
            refuse(QStringLiteral("A password for the role KORVE_USER is needed to create the host's database"));
        rolePassword = result.generatedRolePassword = generatePassword();
    }
    if (const QString why = unusableRolePassword(rolePassword); !why.isEmpty())
        refuse(why);
    if (isCreated(db))
        refuse(QStringLiteral("The database already holds the host's objects"));
    if (connection.engine() == Engine::SQLite) {
        auto *handle = static_cast<sqlite3 *>(connection.nativeHandle());
        loadSqliteExtension(handle);
        // A new database file is written ahead (WAL), so that workstations
        // reading it do not stop one that writes. It is the file's own setting,
        // made once here by the database's creator.
        const char *file = sqlite3_db_filename(handle, "main");
        if (file && *file)
            runNative(connection, "PRAGMA journal_mode=WAL");
    }

    // All or nothing, in a transaction of its own (one the host opened was refused above).
    db::Transaction transaction(db, db::Transaction::JoinWith::Refusal);
    quietForThisTransaction(connection);
    createObjects(connection, options, rolePassword);
    transaction.commit();
    return result;
}

} // namespace visits::hostdb
