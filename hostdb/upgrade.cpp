/*
 * Brings an existing host database, on SQLite or PostgreSQL, to the current schema. steps() is an
 * ordered list in which each entry pairs a catalogue check with the change it calls for.
 * pendingUpgrades only runs the checks; upgrade runs each check just before its change, all in one
 * transaction. The scripts in sql_text serve both sides: their text is what PostgreSQL's functions
 * are compared with and what is run to renew them. On SQLite the extension is loaded and the
 * foreign keys are switched off before the transaction begins.
 */
#include "hostdb/upgrade.h"

#include "hostdb/evacuation_tables.h"
#include "hostdb/hostdb.h"
#include "hostdb/native.h"
#include "hostdb_sql.h"
#include "platform/db/transaction.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <cstring>
#include <functional>
#include <sqlite3.h>
#include <vector>

namespace visits::hostdb {

namespace {

using db::DbError;
using db::Engine;

// One step of the upgrade: what it does, told for a person; whether a
// database still needs it, read from the engine's catalogue (never from
// information_schema, which hides what the login has no rights on); and
// what it does, inside the upgrade's transaction. Each step stands alone and
// may run again: a database that does not need it is left as it is.
struct Step {
    // Handed to the caller as it is, by pendingUpgrades and upgrade alike.
    const char *description;
    // Must only read, since pendingUpgrades calls it outside the upgrade's transaction, and must
    // turn false once apply has run, or the step would stay pending for good.
    std::function<bool(db::Connection &)> needed;
    std::function<void(db::Connection &)> apply;
};

bool isSqlite(db::Connection &connection) { return connection.engine() == Engine::SQLite; }

// A text as a SQL literal; the catalogue queries below only ever quote names of our own.
QByteArray literal(const QString &text) { return '\'' + text.toUtf8().replace('\'', "''") + '\''; }

// Text that is not a number counts as 0, as toLongLong gives 0 for it.
qint64 count(db::Connection &connection, const QByteArray &query)
{
    return nativeScalar(connection, query).toLongLong();
}

// ---- SQLite's catalogue ------------------------------------------------------

bool sqliteHas(db::Connection &connection, const char *type, const QString &name)
{
    // On SQLite the owner is part of the object's own name, so name is the whole dotted form, such
    // as KORVE.LOG_KORVE_DA_SESSAO.
    return count(connection, QByteArray("SELECT count(*) FROM sqlite_master WHERE type = '") + type +
                                 "' AND name = " + literal(name)) > 0;
}

bool sqliteHasColumn(db::Connection &connection, const QString &table, const QString &column)
{
    return count(connection, "SELECT count(*) FROM pragma_table_info(" + literal(table) + ") WHERE name = " +
                                 literal(column)) > 0;
}

QString sqliteTableSql(db::Connection &connection, const QString &table)
{
    // The stored statement keeps the names of CHECK constraints, which the first step searches
    // for.
    return nativeScalar(connection, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = " + literal(table));
}

// ---- PostgreSQL's catalogue ---------------------------------------------------

QByteArray pgRelation(const QString &schema, const QString &name)
{
    // Starts at FROM so that the caller chooses what to select, count(*) or c.oid, and may add
    // further AND conditions on c. pg_class lists indexes and views as well as tables, so the same
    // text finds all of them.
    return "FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = " +
           literal(schema) + " AND c.relname = " + literal(name);
}

// The declared length of a varchar column; 0 when there is no such column.
int pgColumnLength(db::Connection &connection, const QString &schema, const QString &table, const QString &column)
{
    // PostgreSQL keeps a varchar's length with 4 added: varchar(60) is stored as 64 and gives 60
    // here.
    return nativeScalar(connection, "SELECT a.atttypmod - 4 FROM pg_catalog.pg_attribute a JOIN pg_catalog.pg_class c "
                                    "ON c.oid = a.attrelid JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                                    "WHERE n.nspname = " + literal(schema) + " AND c.relname = " + literal(table) +
                                        " AND a.attname = " + literal(column) + " AND a.attnum > 0 AND NOT a.attisdropped")
        .toInt();
}

bool pgHasColumn(db::Connection &connection, const QString &schema, const QString &table, const QString &column)
{
    // attnum > 0 leaves out the system columns, and attisdropped the dropped ones, whose rows stay
    // in the catalogue.
    return count(connection, "SELECT count(*) FROM pg_catalog.pg_attribute a JOIN pg_catalog.pg_class c ON c.oid = "
                             "a.attrelid JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = " +
                                 literal(schema) + " AND c.relname = " + literal(table) + " AND a.attname = " +
                                 literal(column) + " AND a.attnum > 0 AND NOT a.attisdropped") > 0;
}

bool pgHasTrigger(db::Connection &connection, const QString &schema, const QString &table, const QString &trigger)
{
    // Trigger names are unique only within a table, so the table is part of the test. If the table
    // is missing, the inner query gives NULL and nothing matches.
    return count(connection, "SELECT count(*) FROM pg_catalog.pg_trigger t WHERE t.tgname = " + literal(trigger) +
                                 " AND t.tgrelid = (SELECT c.oid " + pgRelation(schema, table) + ")") > 0;
}

// The functions a script makes, each as (schema, name, md5 of its body); a
// function the script makes through dynamic SQL is not among them.
struct ScriptFunction {
    QString schema;
    QString name;
    QString bodyDigest;
};

std::vector<ScriptFunction> functionsOf(const char *script)
{
    // Matches at the start of a line only, with schema and name both in double quotes; a CREATE
    // FUNCTION written in another way in a script is not compared.
    static const QRegularExpression header(QStringLiteral(R"re((?m)^CREATE (?:OR REPLACE )?FUNCTION\s+"([^"]+)"\."([^"]+)")re"));
    // The tag between the dollar signs may be empty, as in AS $$.
    static const QRegularExpression opening(QStringLiteral(R"re(\bAS\s+\$(\w*)\$)re"));
    const QString text = QString::fromUtf8(script);
    std::vector<ScriptFunction> functions;
    for (auto match = header.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        // Searched from the end of this header, so the first AS $ after the name opens this
        // function's body.
        const QRegularExpressionMatch body = opening.match(text, found.capturedEnd());
        if (!body.hasMatch())
            continue;
        // The body ends at the same tag that opened it: after AS $x$ a plain $$ inside the body
        // does not end it.
        const QString quote = u'$' + body.captured(1) + u'$';
        const qsizetype end = text.indexOf(quote, body.capturedEnd());
        if (end < 0)
            continue;
        // Taken exactly as it stands between the quotes, line breaks at both ends included,
        // because PostgreSQL stores the body that way; trimming it would change the digest.
        const QByteArray source = text.mid(body.capturedEnd(), end - body.capturedEnd()).toUtf8();
        functions.push_back({found.captured(1), found.captured(2),
                             QString::fromLatin1(QCryptographicHash::hash(source, QCryptographicHash::Md5).toHex())});
    }
    return functions;
}

// True when some function of the scripts is missing or has another body.
bool pgFunctionsDiffer(db::Connection &connection, std::initializer_list<const char *> scripts)
{
    QStringList rows;
    for (const char *script : scripts)
        for (const ScriptFunction &f : functionsOf(script))
            rows << QStringLiteral("(%1, %2, '%3')")
                        .arg(QString::fromUtf8(literal(f.schema)), QString::fromUtf8(literal(f.name)), f.bodyDigest);
    // VALUES needs at least one row, and with no function expected nothing can differ.
    if (rows.isEmpty())
        return false;
    // Counts the expected functions for which the catalogue has no match in schema, name and body
    // digest together. The signature is not part of the comparison.
    return count(connection, "SELECT count(*) FROM (VALUES " + rows.join(QStringLiteral(", ")).toUtf8() +
                                 ") AS f(s, n, h) WHERE NOT EXISTS (SELECT 1 FROM pg_catalog.pg_proc p JOIN "
                                 "pg_catalog.pg_namespace ns ON ns.oid = p.pronamespace WHERE ns.nspname = f.s AND "
                                 "p.proname = f.n AND md5(p.prosrc) = f.h)") > 0;
}

// A script of CREATE FUNCTION statements run so that it replaces what is there.
void runReplacing(db::Connection &connection, const char *script)
{
    // Works on the exact text with single spaces. Statements that already say CREATE OR REPLACE
    // FUNCTION do not contain the searched words and stay as they are.
    runNative(connection, QString::fromUtf8(script)
                              .replace(QStringLiteral("CREATE FUNCTION "), QStringLiteral("CREATE OR REPLACE FUNCTION "))
                              .toUtf8());
}

// ---- SQLite: a table is made anew from the current schema's statements -----

// The schema's statement that creates `table`, and those that create its indexes.
QStringList sqliteStatementsOf(const QString &table)
{
    QStringList statements;
    const QString quoted = u'"' + table + u'"';
    const QByteArray schema(sql_text::sqliteSchema);
    const char *rest = schema.constData();
    QByteArray current;
    // sqlite3_complete tells where a statement ends (a trigger's body included).
    while (*rest) {
        // Cuts at each semicolon and joins the pieces until they make a whole statement. A trigger
        // with one statement in its body takes two pieces: up to the semicolon inside the body,
        // then up to the one after END.
        const char *end = std::strchr(rest, ';');
        const char *stop = end ? end + 1 : rest + std::strlen(rest);
        current.append(rest, stop - rest);
        rest = stop;
        // The last piece is taken even without a closing semicolon, so that the end of the text is
        // not lost.
        if (!*rest || sqlite3_complete(current.constData())) {
            const QString text = QString::fromUtf8(current).trimmed();
            current.clear();
            // Comments before a statement come with it; keep the statement only.
            const qsizetype start = text.indexOf(QStringLiteral("CREATE "));
            // Pieces without a CREATE, such as a comment at the end, are passed over.
            if (start < 0)
                continue;
            const QString create = text.mid(start);
            // Compares text, so the schema must write one space on each side of the quoted table
            // name. Statements keep the schema's order, which puts the table before its indexes,
            // as remakeSqliteTable expects.
            if (create.startsWith(QStringLiteral("CREATE TABLE ") + quoted + u' ') ||
                (create.startsWith(QStringLiteral("CREATE INDEX ")) && create.contains(QStringLiteral(" ON ") + quoted + u' ')))
                statements << create;
        }
    }
    return statements;
}

QStringList sqliteColumn(db::Connection &connection, const QByteArray &query)
{
    // Uses SQLite's handle directly because a whole column of rows is wanted, where nativeScalar
    // gives one value. Only the first column is read, as text, and a NULL becomes an empty string.
    auto *handle = static_cast<sqlite3 *>(connection.nativeHandle());
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(handle, query.constData(), -1, &stmt, nullptr) != SQLITE_OK)
        throw DbError(DbError::Kind::Statement, QString::fromUtf8(sqlite3_errmsg(handle)));
    QStringList values;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        values << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    return values;
}

// Rows of `table` whose foreign keys point at no row, named for a person:
// "ID_VISITANTE 12: CODIGO_FUNCIONARIO 999 is not in KORVE_RH.FUNCIONARIO".
QStringList sqliteOrphans(db::Connection &connection, const QString &table)
{
    // pk is a column's place in the primary key, counted from 1, and 0 for a column outside it.
    const QStringList key = sqliteColumn(connection, "SELECT name FROM pragma_table_info(" + literal(table) +
                                                         ") WHERE pk > 0 ORDER BY pk");
    // For a key of A and B this builds "A" || ' ' || "B", so both values come back as one text; a
    // table without a key is named by its rowid.
    const QByteArray keyList = key.isEmpty() ? QByteArray("rowid") : ('"' + key.join(QStringLiteral("\" || ' ' || \"")).toUtf8() + '"');
    const QStringList rows = sqliteColumn(
        connection,
        "SELECT c.rowid || char(9) || c.fkid || char(9) || c.parent FROM pragma_foreign_key_check(" + literal(table) +
            ") c LIMIT 11");
    // Each row carries three values joined by tabs, since sqliteColumn returns one column. At most
    // eleven are fetched: ten to be named and one to show that there are more.
    QStringList named;
    for (const QString &row : rows) {
        const QStringList parts = row.split(u'\t');
        // The check's fkid is the id in the table's foreign key list. A key of several columns has
        // one row for each, ordered by seq, and the message names the first.
        const QStringList from = sqliteColumn(connection, "SELECT \"from\" FROM pragma_foreign_key_list(" + literal(table) +
                                                              ") WHERE id = " + parts[1].toUtf8() + " ORDER BY seq");
        const QString column = from.value(0);
        const QByteArray where = " FROM \"" + table.toUtf8() + "\" WHERE rowid = " + QByteArray::number(parts[0].toLongLong());
        const QString keyValue = sqliteColumn(connection, "SELECT " + keyList + where).value(0);
        const QString pointer = sqliteColumn(connection, "SELECT \"" + column.toUtf8() + '"' + where).value(0);
        named << QStringLiteral("%1 %2: %3 %4 is not in %5")
                     .arg(key.isEmpty() ? QStringLiteral("row") : key.join(u' '), keyValue, column, pointer, parts[2]);
    }
    return named;
}

// SQLite cannot change a column's CHECK constraint: the table is renamed, made
// again from the schema's statement, filled from the old one, and the old one
// dropped; its indexes are made again from the schema. Rows are copied as
// they are (the upgrade runs with foreign keys off), then the foreign keys are
// checked: a row pointing at nothing stops the upgrade with the row named.
void remakeSqliteTable(db::Connection &connection, const QString &table)
{
    const QStringList statements = sqliteStatementsOf(table);
    // Checked before anything is changed. The first statement must be the table's own, since the
    // later ones are run as its indexes.
    if (statements.isEmpty() || !statements.first().startsWith(QStringLiteral("CREATE TABLE ")))
        throw DbError(DbError::Kind::Usage, QStringLiteral("The schema holds no table %1").arg(table));
    // The names come from the existing table, so the schema's new table must still have each of
    // them; a column only the new table has takes its default.
    QStringList columns;
    for (const QString &column : sqliteColumn(connection, "SELECT name FROM pragma_table_info(" + literal(table) + ")"))
        columns << u'"' + column + u'"';
    const QByteArray name = '"' + table.toUtf8() + '"';
    const QByteArray old = '"' + table.toUtf8() + "_ANTES_DA_ATUALIZACAO\"";
    // The old indexes go first: the new ones take their names.
    const QStringList indexes = sqliteColumn(
        connection, "SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL AND tbl_name = " + literal(table));
    // Only indexes with a statement of their own are listed. Those SQLite makes for PRIMARY KEY
    // and UNIQUE have a NULL sql, cannot be dropped by hand and go with the old table.
    for (const QString &index : indexes)
        runNative(connection, "DROP INDEX \"" + index.toUtf8() + '"');
    runNative(connection, "ALTER TABLE " + name + " RENAME TO " + old);
    runNative(connection, statements.first().toUtf8());
    const QByteArray list = columns.join(QStringLiteral(", ")).toUtf8();
    // The same list on both sides pairs the columns by name, so a different column order in the
    // new table does no harm.
    runNative(connection, "INSERT INTO " + name + " (" + list + ") SELECT " + list + " FROM " + old);
    runNative(connection, "DROP TABLE " + old);
    // Starts at 1 because entry 0, the table, has been run above.
    for (qsizetype i = 1; i < statements.size(); ++i)
        runNative(connection, statements[i].toUtf8());
    // Runs while the upgrade's transaction is still open, so the error thrown below keeps the
    // remade table from being committed.
    QStringList orphans = sqliteOrphans(connection, table);
    if (orphans.isEmpty())
        return;
    // Eleven entries mean there are more than ten: the eleventh gives way to "and more".
    if (orphans.size() > 10) {
        orphans.removeLast();
        orphans << QStringLiteral("and more");
    }
    throw DbError(DbError::Kind::Statement,
                  QStringLiteral("%1 has rows that point at rows that do not exist; correct or delete them, then "
                                 "upgrade again: %2")
                      .arg(table, orphans.join(QStringLiteral("; "))));
}

// ---- The index of visits without an exit -------------------------------------

// Its statement in the current schema, so that an upgraded database gets the
// very index a new one has.
void addPendingVisitsIndex(db::Connection &connection)
{
    const bool sqlite = isSqlite(connection);
    const QString schema = QString::fromUtf8(sqlite ? sql_text::sqliteSchema : sql_text::postgresSchema);
    // SQLite's name for the index includes the owner. PostgreSQL's does not, because an index
    // there lies in the schema of its table.
    const QString name = sqlite ? QStringLiteral("\"KORVE_PEC.IX_VISITANTE_PENDENTE\"")
                                : QStringLiteral("\"IX_VISITANTE_PENDENTE\"");
    // A plain split is enough for a statement that has no semicolon inside. Taking the text from
    // start onward drops comments written before it.
    for (const QString &statement : schema.split(u';')) {
        const qsizetype start = statement.indexOf(QStringLiteral("CREATE INDEX ") + name + u' ');
        if (start >= 0) {
            runNative(connection, statement.mid(start).toUtf8());
            return;
        }
    }
    throw DbError(DbError::Kind::Usage, QStringLiteral("The schema holds no index %1").arg(name));
}

// ---- The steps -----------------------------------------------------------------

// The configuration and right of the personal data, as both schemas declare them.
struct PrivacyColumn {
    // Owner and table joined by a dot, which is the table's whole name on SQLite; for PostgreSQL
    // hasColumn splits it.
    const char *table;
    const char *name;
    // Pasted after the column's name in ADD COLUMN, so it may carry constraints. A NOT NULL column
    // needs a default here, because rows already in the table must get a value.
    const char *sqliteType;
    const char *postgresType;
};
// The last step checks and adds whatever is listed here, so a further column needs only a row with
// its type for both engines.
const PrivacyColumn privacyColumns[] = {
    {"KORVE.CONFIG_KORVE", "MESES_RETENCAO",
     R"(NUMBER(4) CONSTRAINT "MESES_RETENCAO_POSITIVO" CHECK ("MESES_RETENCAO" > 0))",
     R"(numeric(4) CONSTRAINT "MESES_RETENCAO_POSITIVO" CHECK ("MESES_RETENCAO" > 0))"},
    {"KORVE.CONFIG_KORVE", "MASCARA_DOCUMENTOS", "NUMBER(1)", "numeric(1)"},
    {"KORVE.DIREITOS_USUARIO", "VER_DOCUMENTOS", "NUMBER(1) DEFAULT 0 NOT NULL", "numeric(1) DEFAULT 0 NOT NULL"},
};

bool hasColumn(db::Connection &connection, const PrivacyColumn &column)
{
    const QString table = QString::fromLatin1(column.table);
    const QString name = QString::fromLatin1(column.name);
    if (isSqlite(connection))
        return sqliteHasColumn(connection, table, name);
    // KORVE.CONFIG_KORVE becomes schema KORVE and table CONFIG_KORVE.
    return pgHasColumn(connection, table.section(u'.', 0, 0), table.section(u'.', 1), name);
}

// Used on PostgreSQL only, by the step that sets security_barrier on these views.
const QStringList sessionViews = {QStringLiteral("KORVE.KORVE_SESSION"), QStringLiteral("KORVE_FIS.CONTABILIZACAO_PENDENTE"),
                                  QStringLiteral("KORVE_FIS.INCONSISTENCIA_CONTABILIZACAO")};

const std::vector<Step> &steps()
{
    // Built once, on first use, and run in this order. A new entry needs a check that holds for
    // both engines, or one that is false on the engine it does not concern.
    static const std::vector<Step> all = {
        {"the visit's name to 100 characters",
         [](db::Connection &c) {
             // The old limit is known by the name of its CHECK constraint, so the current schema
             // must not use that name, or the table would be remade at each upgrade.
             if (isSqlite(c))
                 return sqliteTableSql(c, QStringLiteral("KORVE_PEC.VISITANTE")).contains(QStringLiteral("\"NOME_VISITANTE_MAX_60\""));
             // A column of 100 characters or more is left as it is.
             return pgColumnLength(c, QStringLiteral("KORVE_PEC"), QStringLiteral("VISITANTE"), QStringLiteral("NOME_VISITANTE")) < 100;
         },
         [](db::Connection &c) {
             if (isSqlite(c))
                 remakeSqliteTable(c, QStringLiteral("KORVE_PEC.VISITANTE"));
             else
                 runNative(c, R"(ALTER TABLE "KORVE_PEC"."VISITANTE" ALTER COLUMN "NOME_VISITANTE" TYPE varchar(100))");
         }},
        {"the evacuation roll calls' tables", evacuationTablesMissing, createEvacuationTables},
        {"the role password's key derivation",
         [](db::Connection &c) {
             // The table lies under KORVE on SQLite and under KORVE_INTERNO on PostgreSQL, hence
             // the two names.
             return isSqlite(c) ? !sqliteHasColumn(c, QStringLiteral("KORVE.SENHA_PAPEL"), QStringLiteral("ITERACOES"))
                                : !pgHasColumn(c, QStringLiteral("KORVE_INTERNO"), QStringLiteral("SENHA_PAPEL"),
                                               QStringLiteral("ITERACOES"));
         },
         [](db::Connection &c) {
             // The column has no default and allows NULL, so rows already there hold NULL in it.
             runNative(c, isSqlite(c) ? R"(ALTER TABLE "KORVE.SENHA_PAPEL" ADD COLUMN "ITERACOES" NUMBER(10))"
                                      : R"(ALTER TABLE "KORVE_INTERNO"."SENHA_PAPEL" ADD COLUMN "ITERACOES" numeric(10))");
         }},
        {"the audit trail's user and date from the session",
         [](db::Connection &c) {
             // On SQLite the trigger's presence decides. On PostgreSQL the bodies of the audit
             // functions are compared too, so an edit to one in the script makes the step pending
             // again.
             if (isSqlite(c))
                 return !sqliteHas(c, "trigger", QStringLiteral("KORVE.LOG_KORVE_DA_SESSAO"));
             return !pgHasTrigger(c, QStringLiteral("KORVE"), QStringLiteral("LOG_KORVE"), QStringLiteral("LOG_KORVE_DA_SESSAO")) ||
                    pgFunctionsDiffer(c, {sql_text::postgresAudit});
         },
         [](db::Connection &c) { runNative(c, isSqlite(c) ? sql_text::sqliteAudit : sql_text::postgresAudit); }},
        {"the index of visits without an exit",
         [](db::Connection &c) {
             if (isSqlite(c))
                 return !sqliteHas(c, "index", QStringLiteral("KORVE_PEC.IX_VISITANTE_PENDENTE"));
             // Indexes are listed in pg_class, so the query used for tables finds this one as
             // well.
             return count(c, "SELECT count(*) " + pgRelation(QStringLiteral("KORVE_PEC"),
                                                             QStringLiteral("IX_VISITANTE_PENDENTE"))) == 0;
         },
         addPendingVisitsIndex},
        // PostgreSQL from here on.
        {"the database routines as this version writes them",
         [](db::Connection &c) {
             // The engine is tested first, so that the catalogue queries of PostgreSQL are not
             // sent to SQLite.
             return !isSqlite(c) &&
                    (pgFunctionsDiffer(c, {sql_text::postgresRoutines, sql_text::postgresOracle, sql_text::postgresRole}) ||
                     !pgHasTrigger(c, QStringLiteral("KORVE_INTERNO"), QStringLiteral("PAPEL_CONCEDIDO"), QStringLiteral("RETIRA_PAPEL")));
         },
         [](db::Connection &c) {
             // Only these two scripts are rewritten to replace existing functions. The role and
             // grants scripts run as written, so they must themselves bear being run on a database
             // that already has their objects.
             runReplacing(c, sql_text::postgresRoutines);
             runReplacing(c, sql_text::postgresOracle);
             runNative(c, sql_text::postgresRole);
             runNative(c, sql_text::postgresGrants);
         }},
        {"no login a member of KORVE_USER without its password",
         [](db::Connection &c) {
             // Counts direct members of the role; one is enough for the step to be needed.
             return !isSqlite(c) && count(c, "SELECT count(*) FROM pg_catalog.pg_auth_members m JOIN pg_catalog.pg_roles r "
                                             "ON r.oid = m.roleid WHERE r.rolname = 'KORVE_USER'") > 0;
         },
         [](db::Connection &c) {
             runNative(c, R"(DO $$
DECLARE
    v_membro text;
BEGIN
    FOR v_membro IN SELECT u.rolname FROM pg_catalog.pg_auth_members m
                      JOIN pg_catalog.pg_roles r ON r.oid = m.roleid JOIN pg_catalog.pg_roles u ON u.oid = m.member
                     WHERE r.rolname = 'KORVE_USER' LOOP
        EXECUTE format('REVOKE %I FROM %I', 'KORVE_USER', v_membro);
    END LOOP;
END $$)");
         }},
        {"the session tables private to each session",
         [](db::Connection &c) {
             if (isSqlite(c))
                 return false; // TEMP tables of the connection already
             // Builds one (schema, view) pair for each view, to be compared with the catalogue in
             // a single query.
             QStringList names;
             for (const QString &view : sessionViews)
                 names << QStringLiteral("(%1, %2)").arg(QString::fromUtf8(literal(view.section(u'.', 0, 0))),
                                                          QString::fromUtf8(literal(view.section(u'.', 1))));
             // A view with no options set has a NULL reloptions; the test is then not true and the
             // view counts as needing the step.
             return count(c, "SELECT count(*) FROM (VALUES " + names.join(QStringLiteral(", ")).toUtf8() +
                                 ") AS v(s, n) WHERE NOT EXISTS (SELECT 1 FROM pg_catalog.pg_class c JOIN "
                                 "pg_catalog.pg_namespace ns ON ns.oid = c.relnamespace WHERE ns.nspname = v.s AND "
                                 "c.relname = v.n AND c.reloptions @> ARRAY['security_barrier=true'])") > 0;
         },
         [](db::Connection &c) {
             // With security_barrier, PostgreSQL applies the view's own filter before functions in
             // the caller's query get to see a row, so such a function cannot show rows the view
             // leaves out.
             for (const QString &view : sessionViews)
                 runNative(c, "ALTER VIEW " + nativeTable(Engine::PostgreSQL, view).toUtf8() +
                                  " SET (security_barrier = true)");
         }},
        {"the personal data's retention period, document masking and the right to see documents",
         [](db::Connection &c) {
             // One missing column is enough; apply then looks at each of them again.
             for (const PrivacyColumn &column : privacyColumns)
                 if (!hasColumn(c, column))
                     return true;
             // The right is looked for only where the role exists. RG_CPF stands for the four
             // columns, which are granted together below.
             return !isSqlite(c) &&
                    count(c, "SELECT count(*) " + pgRelation(QStringLiteral("KORVE_PEC"), QStringLiteral("EVACUACAO_PESSOA")) +
                                 " AND EXISTS (SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = 'KORVE_USER') AND NOT "
                                 "pg_catalog.has_column_privilege('KORVE_USER', c.oid, 'RG_CPF', 'UPDATE')") > 0;
         },
         [](db::Connection &c) {
             // Adding a column that exists is an error, so a table that has some of them gets only
             // the rest.
             for (const PrivacyColumn &column : privacyColumns)
                 if (!hasColumn(c, column))
                     runNative(c, "ALTER TABLE " + nativeTable(c.engine(), QString::fromLatin1(column.table)).toUtf8() +
                                      " ADD COLUMN \"" + column.name + "\" " +
                                      (isSqlite(c) ? column.sqliteType : column.postgresType));
             // Granting a right that is already held changes nothing, so this runs even when only
             // a column was missing.
             if (!isSqlite(c))
                 runNative(c, R"(GRANT UPDATE ("NOME_VISITANTE", "RG_CPF", "VEICULO", "PLACA") ON )"
                              R"("KORVE_PEC"."EVACUACAO_PESSOA" TO "KORVE_USER")");
         }},
    };
    return all;
}

QStringList pending(db::Connection &connection)
{
    // The checks run against the database as it stands, with no step applied in between, so
    // upgrade may report fewer steps if an earlier one also settles a later one.
    QStringList names;
    for (const Step &step : steps())
        if (step.needed(connection))
            names << QString::fromUtf8(step.description);
    return names;
}

// SQLite's foreign keys are off while the upgrade copies a table (the setting
// cannot change inside a transaction), and set back as they were.
class ForeignKeysOff {
public:
    explicit ForeignKeysOff(db::Connection &connection) : connection_(connection)
    {
        // wasOn_ stays false on PostgreSQL, and the destructor then does nothing.
        if (!isSqlite(connection))
            return;
        // The setting is read first, so that a connection that had its foreign keys off keeps them
        // off afterwards.
        wasOn_ = nativeScalar(connection, "PRAGMA foreign_keys") == u"1";
        if (wasOn_)
            runNative(connection, "PRAGMA foreign_keys = OFF");
    }
    ~ForeignKeysOff()
    {
        if (!wasOn_)
            return;
        // An exception that leaves a destructor ends the program, so it is swallowed here.
        try {
            runNative(connection_, "PRAGMA foreign_keys = ON");
        } catch (...) {
            // The upgrade's own error, if any, is the one to report.
        }
    }
    // A copy's destructor would switch the foreign keys on again while the upgrade still needs
    // them off.
    ForeignKeysOff(const ForeignKeysOff &) = delete;
    ForeignKeysOff &operator=(const ForeignKeysOff &) = delete;

private:
    db::Connection &connection_;
    // True only when the constructor found the setting on, and so the sign that it has to be
    // restored.
    bool wasOn_ = false;
};

} // namespace

QStringList pendingUpgrades(db::Database &db)
{
    // A database not created yet gives the same empty list as one that is up to date.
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
    if (isSqlite(connection))
        loadSqliteExtension(static_cast<sqlite3 *>(connection.nativeHandle())); // the indexes use them
    // Declared before the transaction and so destroyed after it: by the time the foreign keys are
    // switched on again, the transaction has ended, whether by commit or by an error.
    const ForeignKeysOff foreignKeysOff(connection);
    QStringList applied;
    // All or nothing, in a transaction of its own (one the host opened was refused above).
    db::Transaction transaction(db, db::Transaction::JoinWith::Refusal);
    quietForThisTransaction(connection);
    for (const Step &step : steps()) {
        // Asked here and not up front, so that each check sees what the steps before it have
        // changed.
        if (!step.needed(connection))
            continue;
        step.apply(connection);
        applied << QString::fromUtf8(step.description);
    }
    // The names are returned only after this succeeds; if a step or the commit throws, the caller
    // gets the error and no list.
    transaction.commit();
    return applied;
}

} // namespace visits::hostdb
