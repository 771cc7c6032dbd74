// Old values of a Query's rows (Field::oldValue and the :OLD_ parameters of
// the write-back statements) through every way a row's values change: read,
// edited once or twice, posted straight away or cached, committed, cancelled,
// deleted and restored, inserted. What another connection sees is read with
// the names the module's tables have (upper case, quoted).
#include "data_layer_fixture.h"

using namespace visits;
using namespace visits::test;
using db::Query;

template <typename E>
class QueryOldValuesTest : public DataLayerTest<E> {
protected:
    static QVariant oldOf(Query &q, const char *name) { return q.fieldByName(QString::fromLatin1(name)).oldValue(); }
    static QString nameOf(Query &q) { return q.fieldByName(QStringLiteral("nome")).asString(); }
    static void change(Query &q, const char *name, const QVariant &value)
    {
        q.edit();
        q.fieldByName(QString::fromLatin1(name)).setValue(value);
        q.post();
    }
};
TYPED_TEST_SUITE(QueryOldValuesTest, Engines, EngineNames);

TYPED_TEST(QueryOldValuesTest, APostWrittenAtOnceFindsTheRowByTheValuesBeforeTheEdit)
{
    auto q = this->visitList();
    q->setCachedUpdates(false);
    q->open();
    q->edit();
    q->fieldByName(QStringLiteral("id")).setValue(50);
    EXPECT_EQ(this->oldOf(*q, "id").toLongLong(), 1) << "while editing, the value as read";
    q->post();
    EXPECT_EQ(this->seen("SELECT \"NOME\" FROM \"VISITA\" WHERE \"ID\" = 50"), "Ana");
    EXPECT_EQ(this->oldOf(*q, "id").toLongLong(), 50) << "once written, the written value";

    this->change(*q, "id", 60); // found by the key just written, not the one first read
    EXPECT_EQ(this->seen("SELECT COUNT(*) FROM \"VISITA\" WHERE \"ID\" IN (1, 50)"), "0");
    EXPECT_EQ(this->seen("SELECT \"NOME\" FROM \"VISITA\" WHERE \"ID\" = 60"), "Ana");

    q->next();
    q->deleteRow(); // by the key as read
    EXPECT_EQ(this->seen("SELECT COUNT(*) FROM \"VISITA\" WHERE \"ID\" = 2"), "0");
    EXPECT_EQ(this->oldOf(*q, "nome").toString(), "Carla");
}

TYPED_TEST(QueryOldValuesTest, CachedEditsKeepTheValuesAsReadUntilCommitted)
{
    auto q = this->visitList();
    q->open();
    q->next();
    this->change(*q, "nome", QStringLiteral("Bruno 1"));
    this->change(*q, "nome", QStringLiteral("Bruno 2"));
    this->change(*q, "id", 20);
    EXPECT_EQ(this->oldOf(*q, "nome").toString(), "Bruno");
    EXPECT_EQ(this->oldOf(*q, "id").toLongLong(), 2);
    EXPECT_EQ(q->rowStatus(1), Query::RowStatus::Modified);

    q->cancelUpdates();
    EXPECT_EQ(this->nameOf(*q), "Bruno");
    EXPECT_EQ(q->fieldByName(QStringLiteral("id")).asInteger(), 2);
    EXPECT_EQ(this->oldOf(*q, "nome").toString(), "Bruno");

    this->change(*q, "id", 20);
    this->change(*q, "nome", QStringLiteral("Bruno Lima"));
    this->db->startTransaction();
    q->applyUpdates(); // WHERE id = :OLD_ID finds row 2
    this->db->commit();
    EXPECT_EQ(this->oldOf(*q, "id").toLongLong(), 2) << "applied but not committed yet";
    q->commitUpdates();
    EXPECT_EQ(this->oldOf(*q, "id").toLongLong(), 20);
    EXPECT_EQ(this->oldOf(*q, "nome").toString(), "Bruno Lima");
    EXPECT_EQ(this->seen("SELECT \"NOME\" FROM \"VISITA\" WHERE \"ID\" = 20"), "Bruno Lima");

    this->change(*q, "nome", QStringLiteral("Bruno Souza")); // the committed values are the old ones now
    EXPECT_EQ(this->oldOf(*q, "nome").toString(), "Bruno Lima");
    q->cancelUpdates();
    EXPECT_EQ(this->nameOf(*q), "Bruno Lima");
}

TYPED_TEST(QueryOldValuesTest, DeletedRowsComeBackAsReadAndNewRowsHaveNoOldValues)
{
    auto q = this->visitList();
    q->open();
    this->change(*q, "nome", QStringLiteral("Ana Paula"));
    q->deleteRow();
    q->deleteRow(); // Bruno, never edited
    EXPECT_EQ(this->nameOf(*q), "Carla");
    q->cancelUpdates();
    QStringList names;
    QStringList oldNames;
    for (q->first(); !q->eof(); q->next()) {
        names << this->nameOf(*q);
        oldNames << this->oldOf(*q, "nome").toString();
    }
    EXPECT_EQ(names, (QStringList{"Ana", "Bruno", "Carla"}));
    EXPECT_EQ(oldNames, names);

    q->append();
    q->fieldByName(QStringLiteral("id")).setValue(4);
    q->fieldByName(QStringLiteral("nome")).setValue(QStringLiteral("Davi"));
    q->post();
    this->change(*q, "nome", QStringLiteral("Davi Reis"));
    EXPECT_TRUE(this->oldOf(*q, "nome").isNull());
    EXPECT_TRUE(this->oldOf(*q, "id").isNull());
    this->db->startTransaction();
    q->applyUpdates();
    this->db->commit();
    q->commitUpdates();
    EXPECT_EQ(this->oldOf(*q, "nome").toString(), "Davi Reis");
    EXPECT_EQ(this->seen("SELECT \"NOME\" FROM \"VISITA\" WHERE \"ID\" = 4"), "Davi Reis");
}
