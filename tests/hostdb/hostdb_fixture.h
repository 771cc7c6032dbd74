#pragma once
// A fresh database of the engine under test, a Database over it and helpers
// that name the host's objects as each engine does. The statements of these
// tests are written in the engines' own dialects with quoted names, which the
// data layer passes through unchanged.
#include "hostdb/catalogue.h"
#include "hostdb/hostdb.h"
#include "hostdb/native.h"
#include "platform/db/database.h"
#include "support/engines.h"

#include <gtest/gtest.h>
#include <memory>

namespace visits::test {

inline constexpr const char *testRolePassword = "K0RVE7EST5ENHA0DO0PAPEL00001";

template <typename E>
class HostDbTest : public ::testing::Test {
protected:
    static constexpr bool sqlite = E::engine == db::Engine::SQLite;

    void SetUp() override
    {
        hostdb::installSqlite();
        hostdb::installCatalogue();
        db = openDatabase({}, QStringLiteral("Data_Base"));
    }
    void TearDown() override { db.reset(); }

    // Another session on the same database.
    std::unique_ptr<db::Database> openDatabase(const QStringList &extraParams = {}, const QString &name = {})
    {
        auto opened = std::make_unique<db::Database>();
        opened->setDatabaseName(name);
        opened->setParams(engine.params() + extraParams);
        opened->open();
        return opened;
    }

    void createHost(bool demoData = false, const QString &applicationUser = {})
    {
        hostdb::CreateOptions options;
        options.demoData = demoData;
        options.rolePassword = QString::fromLatin1(testRolePassword);
        options.applicationUser = applicationUser;
        hostdb::create(*db, options);
    }

    // "KORVE_PEC.VISITANTE" or "KORVE_PEC"."VISITANTE".
    static QString table(const QString &dotted)
    {
        if (sqlite)
            return u'"' + dotted + u'"';
        const qsizetype dot = dotted.indexOf(u'.');
        return u'"' + dotted.left(dot) + QStringLiteral("\".\"") + dotted.mid(dot + 1) + u'"';
    }
    // Routines: one name on SQLite, schema and the rest on PostgreSQL.
    static QString routine(const QString &dotted) { return table(dotted); }
    // Draws a number natively: SELECT ORA_NEXTVAL('KORVE_PEC.SQ_VISITANTE') or nextval(...).
    static QString nextval(db::Database &on, const QString &sequence)
    {
        return native(on, sqlite ? QStringLiteral("SELECT ORA_NEXTVAL('%1')").arg(sequence)
                                 : QStringLiteral("SELECT nextval('%1')").arg(table(sequence)));
    }

    static void exec(db::Database &on, const QString &statement, const db::ParamList &params = {})
    {
        on.connection().execute(statement, params);
    }
    void exec(const QString &statement, const db::ParamList &params = {}) { exec(*db, statement, params); }

    // Statements in the engine's own dialect that the module's translator
    // would rewrite (nextval, session_user...) go straight to the engine, in
    // the same session.
    static QString native(db::Database &on, const QString &statement)
    {
        return hostdb::nativeScalar(on.connection(), statement.toUtf8());
    }
    QString native(const QString &statement) { return native(*db, statement); }
    static void nativeExec(db::Database &on, const QString &statement)
    {
        hostdb::runNative(on.connection(), statement.toUtf8());
    }
    void nativeExec(const QString &statement) { nativeExec(*db, statement); }

    static QVariant value(db::Database &on, const QString &statement, const db::ParamList &params = {})
    {
        std::unique_ptr<db::Cursor> cursor = on.connection().execute(statement, params);
        return cursor->next() ? cursor->value(0) : QVariant();
    }
    QVariant value(const QString &statement, const db::ParamList &params = {})
    {
        return value(*db, statement, params);
    }
    qint64 count(const QString &dottedTable, const QString &where = {})
    {
        return value(QStringLiteral("SELECT count(*) FROM %1 %2").arg(table(dottedTable), where)).toLongLong();
    }

    // The engine's raw message of a statement that fails.
    static QString failure(db::Database &on, const QString &statement, const db::ParamList &params = {})
    {
        try {
            on.connection().execute(statement, params);
        } catch (const db::DbError &error) {
            return error.message();
        }
        ADD_FAILURE() << "No error from: " << statement.toStdString();
        return {};
    }
    QString failure(const QString &statement, const db::ParamList &params = {})
    {
        return failure(*db, statement, params);
    }

    E engine;
    std::shared_ptr<db::Database> db; // named "Data_Base"
};

inline db::Param text(const char *name, const QVariant &value)
{
    return {QString::fromLatin1(name), db::DataType::Text, value};
}
inline db::Param number(const char *name, const QVariant &value)
{
    return {QString::fromLatin1(name), db::DataType::Float, value};
}
inline db::Param integer(const char *name, const QVariant &value)
{
    return {QString::fromLatin1(name), db::DataType::Integer, value};
}
inline db::Param moment(const char *name, const QVariant &value)
{
    return {QString::fromLatin1(name), db::DataType::DateTime, value};
}

} // namespace visits::test
