#pragma once
// A Database named "Data_Base" over a fresh host database of the engine
// under test (the host's schemas, routines and one configuration row, no demo
// data), with helpers to run statements on it and to see what another
// workstation sees. Audit writing starts disabled, as when the module loads.
#include "common/routines.h"
#include "hostdb/catalogue.h"
#include "hostdb/hostdb.h"
#include "platform/db/database.h"
#include "platform/db/data_layer_fixture.h" // the engines under test and their names
#include "platform/db/query.h"
#include "support/engines.h"

#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>

namespace visits::test {

template <typename E>
class HostDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        hostdb::installSqlite();
        hostdb::installCatalogue();
        db = std::make_unique<db::Database>();
        db->setDatabaseName(QStringLiteral("Data_Base"));
        db->setParams(engine.params());
        db->open();
        hostdb::CreateOptions options;
        options.rolePassword = QStringLiteral("senha-dos-testes");
        hostdb::create(*db, options);
        common::setLogHabilitado(false);
    }
    void TearDown() override
    {
        common::setLogHabilitado(false);
        if (other)
            E::closeRaw(other);
        db.reset();
    }

    // Runs a statement of the module's dialect with positional values for :1, :2...
    void exec(const QString &statement, const QVariantList &values = {})
    {
        db::Query q;
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.setSql(statement);
        for (int i = 0; i < values.size(); ++i)
            q.setParam(QString::number(i + 1), values[i]);
        q.execSql();
    }
    // The first column of the first row; null when there is none.
    QVariant scalar(const QString &statement)
    {
        db::Query q;
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.setSql(statement);
        q.open();
        return q.isEmpty() ? QVariant() : q.field(0).value();
    }
    qint64 count(const QString &table) { return scalar(QStringLiteral("SELECT count(*) FROM ") + table).toLongLong(); }

    // What another connection sees: committed data only.
    QString seen(const char *statement)
    {
        if (!other)
            other = engine.openRaw();
        return E::rawScalar(other, statement);
    }

    void addCompany(int code, const QString &name, const QVariant &logo = {})
    {
        exec(QStringLiteral("INSERT INTO KORVE_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, LOGOTIPO) VALUES (:1, :2, :3)"),
             {code, name, logo});
    }
    void setCompany(int code)
    {
        exec(QStringLiteral("BEGIN KORVE.PKG_KORVE.SET_EMPRESA(:1); END;"), {double(code)});
    }

    // Makes the module's connection belong to another database user.
    void connectAs(const QString &user)
    {
        if constexpr (E::engine == db::Engine::SQLite) {
            hostdb::setSqliteUser(static_cast<sqlite3 *>(db->handle()), user);
        } else {
            const QByteArray name = user.toLower().toUtf8();
            seen(("DO $$ BEGIN CREATE ROLE " + name + " LOGIN SUPERUSER; EXCEPTION WHEN duplicate_object THEN NULL; END $$")
                     .constData());
            QStringList params = engine.params();
            for (QString &line : params)
                if (line.startsWith(QLatin1String("USER NAME="), Qt::CaseInsensitive))
                    line = QStringLiteral("USER NAME=") + QString::fromUtf8(name);
            db->close();
            db->setParams(params);
            db->open();
        }
    }

    E engine;
    std::unique_ptr<db::Database> db;
    void *other = nullptr;
};

} // namespace visits::test
