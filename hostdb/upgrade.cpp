#include "hostdb/upgrade.h"

#include "hostdb/hostdb.h"
#include "hostdb/native.h"
#include "hostdb_sql.h"

#include <sqlite3.h>
#include <functional>
#include <vector>

namespace visits::hostdb {

namespace {

using db::DbError;
using db::Engine;

struct Step {
    const char *description;
    std::function<bool(db::Connection &)> needed;
    std::function<void(db::Connection &)> apply;
};

// ---- SQLite: a table is made anew from the current schema's statements -----

// The schema's statement that creates `table`, and those that create its indexes.
QStringList sqliteStatementsOf(const QString &table)
{
    const QString schema = QString::fromUtf8(sql_text::sqliteSchema);
    QStringList statements;
    const QString quoted = u'"' + table + u'"';
    for (const QString &statement : schema.split(u';')) {
        const QString text = statement.trimmed();
        // Comments before a statement belong to it in the split; keep the statement only.
        const qsizetype start = text.indexOf(QStringLiteral("CREATE "));
        if (start < 0)
            continue;
        const QString create = text.mid(start);
        if (create.startsWith(QStringLiteral("CREATE TABLE ") + quoted + u' ') ||
            (create.startsWith(QStringLiteral("CREATE INDEX ")) && create.contains(QStringLiteral(" ON ") + quoted + u' ')))
            statements << create;
    }
    return statements;
}

QString sqliteTableSql(db::Connection &connection, const QString &table)
{
    return nativeScalar(connection, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = '" + table.toUtf8() + "'");
}

// SQLite cannot change a column's CHECK constraint: the table is renamed, made
// again from the schema's statement, filled from the old one, and the old one
// dropped; its indexes are made again from the schema.
void remakeSqliteTable(db::Connection &connection, const QString &table)
{
    const QStringList statements = sqliteStatementsOf(table);
    if (statements.isEmpty() || !statements.first().startsWith(QStringLiteral("CREATE TABLE ")))
        throw DbError(DbError::Kind::Usage, QStringLiteral("The schema holds no table %1").arg(table));
    auto *handle = static_cast<sqlite3 *>(connection.nativeHandle());
    QStringList columns;
    {
        sqlite3_stmt *stmt = nullptr;
        const QByteArray info = "PRAGMA table_info(\"" + table.toUtf8() + "\")";
        if (sqlite3_prepare_v2(handle, info.constData(), -1, &stmt, nullptr) != SQLITE_OK)
            throw DbError(DbError::Kind::Statement, QString::fromUtf8(sqlite3_errmsg(handle)));
        while (sqlite3_step(stmt) == SQLITE_ROW)
            columns << u'"' + QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1))) + u'"';
        sqlite3_finalize(stmt);
    }
    const QByteArray name = '"' + table.toUtf8() + '"';
    const QByteArray old = '"' + table.toUtf8() + "_ANTES_DA_ATUALIZACAO\"";
    // The old indexes go first: the new ones take their names.
    QStringList indexes;
    {
        sqlite3_stmt *stmt = nullptr;
        const QByteArray list = "SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL AND tbl_name = '" +
                                table.toUtf8() + "'";
        if (sqlite3_prepare_v2(handle, list.constData(), -1, &stmt, nullptr) != SQLITE_OK)
            throw DbError(DbError::Kind::Statement, QString::fromUtf8(sqlite3_errmsg(handle)));
        while (sqlite3_step(stmt) == SQLITE_ROW)
            indexes << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
    }
    for (const QString &index : indexes)
        runNative(connection, "DROP INDEX \"" + index.toUtf8() + '"');
    runNative(connection, "ALTER TABLE " + name + " RENAME TO " + old);
    runNative(connection, statements.first().toUtf8());
    const QByteArray list = columns.join(QStringLiteral(", ")).toUtf8();
    runNative(connection, "INSERT INTO " + name + " (" + list + ") SELECT " + list + " FROM " + old);
    runNative(connection, "DROP TABLE " + old);
    for (qsizetype i = 1; i < statements.size(); ++i)
        runNative(connection, statements[i].toUtf8());
}

// ---- PostgreSQL ------------------------------------------------------------

int pgColumnLength(db::Connection &connection, const char *schema, const char *table, const char *column)
{
    return nativeScalar(connection, QByteArray("SELECT character_maximum_length FROM information_schema.columns "
                                               "WHERE table_schema = '") +
                                        schema + "' AND table_name = '" + table + "' AND column_name = '" + column + "'")
        .toInt();
}

// ---- The steps -----------------------------------------------------------------

const std::vector<Step> &steps()
{
    static const std::vector<Step> all = {
        {"the visit's name to 100 characters",
         [](db::Connection &c) {
             if (c.engine() == Engine::SQLite)
                 return sqliteTableSql(c, QStringLiteral("KORVE_PEC.VISITANTE")).contains(QStringLiteral("\"NOME_VISITANTE_MAX_60\""));
             return pgColumnLength(c, "KORVE_PEC", "VISITANTE", "NOME_VISITANTE") < 100;
         },
         [](db::Connection &c) {
             if (c.engine() == Engine::SQLite)
                 remakeSqliteTable(c, QStringLiteral("KORVE_PEC.VISITANTE"));
             else
                 runNative(c, R"(ALTER TABLE "KORVE_PEC"."VISITANTE" ALTER COLUMN "NOME_VISITANTE" TYPE varchar(100))");
         }},
        // PostgreSQL's helpers live in the database (SQLite's come with its
        // extension): the script replaces them all, NEXT_DAY tells whether it ran.
        {"the Oracle helpers of this version",
         [](db::Connection &c) {
             return c.engine() == Engine::PostgreSQL
                 && nativeScalar(c, R"(SELECT to_regprocedure('"ORA"."NEXT_DAY"(timestamp, text)') IS NULL)") == u"t";
         },
         [](db::Connection &c) { runNative(c, sql_text::postgresOracle); }},
    };
    return all;
}

QStringList pending(db::Connection &connection)
{
    QStringList names;
    for (const Step &step : steps())
        if (step.needed(connection))
            names << QString::fromUtf8(step.description);
    return names;
}

} // namespace

QStringList pendingUpgrades(db::Database &db)
{
    if (!isCreated(db))
        return {};
    return pending(db.connection());
}

QStringList upgrade(db::Database &db)
{
    if (db.inTransaction())
        throw DbError(DbError::Kind::Usage,
                      QStringLiteral("The host's database is upgraded in a transaction of its own; finish the open one first"));
    if (!isCreated(db))
        return {};
    db::Connection &connection = db.connection();
    if (connection.engine() == Engine::SQLite)
        loadSqliteExtension(static_cast<sqlite3 *>(connection.nativeHandle())); // the indexes use them
    QStringList applied;
    db.startTransaction();
    try {
        for (const Step &step : steps()) {
            if (!step.needed(connection))
                continue;
            step.apply(connection);
            applied << QString::fromUtf8(step.description);
        }
        db.commit();
    } catch (...) {
        if (db.inTransaction())
            db.rollback();
        throw;
    }
    return applied;
}

} // namespace visits::hostdb
