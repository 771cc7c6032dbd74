// The one way the module joins or begins a transaction: a commit the engine
// refuses (a key checked at the commit) leaves nothing open and nothing
// written, on both engines.
#include "data_layer_fixture.h"
#include "platform/db/transaction.h"

using namespace visits;
using namespace visits::test;

namespace {

template <typename E>
class TransactionTest : public DataLayerTest<E> {
protected:
    void SetUp() override
    {
        DataLayerTest<E>::SetUp();
        E::rawScalar(this->other, "CREATE TABLE \"NOTA\" (\"ID\" INTEGER PRIMARY KEY, \"VISITA\" INTEGER "
                                  "REFERENCES \"VISITA\" (\"ID\") DEFERRABLE INITIALLY DEFERRED)");
    }
};
TYPED_TEST_SUITE(TransactionTest, Engines, EngineNames);

TYPED_TEST(TransactionTest, ACommitTheEngineRefusesIsRolledBack)
{
    {
        db::Transaction transaction(*this->db);
        this->run(QStringLiteral("INSERT INTO nota (id, visita) VALUES (1, 99)"));
        EXPECT_THROW(transaction.commit(), db::DbError);
    }
    EXPECT_FALSE(this->db->inTransaction()) << "no transaction is left open";
    EXPECT_EQ(this->seen("SELECT COUNT(*) FROM \"NOTA\""), "0");
    // The connection goes on working.
    db::Transaction transaction(*this->db);
    this->run(QStringLiteral("INSERT INTO nota (id, visita) VALUES (2, 1)"));
    transaction.commit();
    EXPECT_FALSE(this->db->inTransaction());
    EXPECT_EQ(this->seen("SELECT COUNT(*) FROM \"NOTA\""), "1");
}

} // namespace
