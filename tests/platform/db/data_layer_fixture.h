#pragma once
// A Database named "Data_Base" over a fresh database of the engine under test,
// a visits table with a few rows, and a second raw connection that sees only
// what was committed (as another workstation would).
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"
#include "support/engines.h"

#include <gtest/gtest.h>
#include <memory>

namespace visits::test {

template <typename E>
class DataLayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = std::make_unique<db::Database>();
        db->setDatabaseName(QStringLiteral("Data_Base"));
        db->setParams(engine.params());
        run(QStringLiteral("CREATE TABLE visita (id INTEGER PRIMARY KEY, nome VARCHAR(40) NOT NULL, "
                           "valor NUMERIC(10,2), entrada TIMESTAMP, foto %1)")
                .arg(QLatin1String(E::blobType)));
        run(QStringLiteral("INSERT INTO visita (id, nome, valor, entrada) VALUES (1, 'Ana', 10.5, "
                           "'2021-03-05 08:00:00')"));
        run(QStringLiteral("INSERT INTO visita (id, nome, valor, entrada) VALUES (2, 'Bruno', NULL, "
                           "'2021-03-05 00:00:00')"));
        run(QStringLiteral("INSERT INTO visita (id, nome, valor, entrada) VALUES (3, 'Carla', 7, NULL)"));
        other = engine.openRaw();
    }
    void TearDown() override
    {
        if (other)
            E::closeRaw(other);
        db.reset();
    }

    void run(const QString &statement)
    {
        db::Query q;
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.setSql(statement);
        q.execSql();
    }
    // What another connection sees: committed data only.
    QString seen(const char *statement) { return E::rawScalar(other, statement); }

    // The visits list with cached updates and the three write-back statements.
    std::unique_ptr<db::Query> visitList()
    {
        auto q = std::make_unique<db::Query>();
        q->setObjectName(QStringLiteral("MainTable"));
        q->setDatabaseName(QStringLiteral("data_base"));
        q->setSql(QStringList{QStringLiteral("SELECT id, nome, valor, entrada, foto"),
                              QStringLiteral("FROM visita"), QStringLiteral("ORDER BY id")});
        q->setCachedUpdates(true);
        update.modifySql = {QStringLiteral("UPDATE visita SET id = :ID, nome = :NOME, valor = :VALOR,"),
                            QStringLiteral(" entrada = :ENTRADA, foto = :FOTO WHERE id = :OLD_ID")};
        update.insertSql = {QStringLiteral("INSERT INTO visita (id, nome, valor, entrada, foto)"),
                            QStringLiteral("VALUES (:ID, :NOME, :VALOR, :ENTRADA, :FOTO)")};
        update.deleteSql = {QStringLiteral("DELETE FROM visita WHERE id = :OLD_ID")};
        q->setUpdateObject(&update);
        return q;
    }

    E engine;
    std::unique_ptr<db::Database> db;
    db::UpdateSql update;
    void *other = nullptr;
};


} // namespace visits::test
