// A text column's width reaches its field, on both engines: what the data-aware
// controls limit typing to.
#include "data_layer_fixture.h"

#include "platform/db/field.h"

namespace visits::test {
namespace {

// Runs once per engine in Engines on the fixture's Data_Base, which stays open from set-up.
template <typename E>
class ColumnWidth : public DataLayerTest<E> {};
TYPED_TEST_SUITE(ColumnWidth, Engines, EngineNames);

TYPED_TEST(ColumnWidth, ATextColumnsWidthIsItsFieldsSize)
{
    // No row is inserted, so the sizes can only come from what the columns declare, not from
    // stored values.
    this->run(QStringLiteral("CREATE TABLE larguras (codigo CHAR(3), nome VARCHAR(12), livre TEXT, valor NUMERIC(10,2))"));
    db::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    // The expression can hold 13 characters, one more than nome; its expected 0 shows that no
    // width is carried over from the column inside it.
    q.setSql(QStringLiteral("SELECT codigo, nome, livre, valor, nome || 'x' AS junto FROM larguras"));
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("CODIGO")).size(), 3);
    EXPECT_EQ(q.fieldByName(QStringLiteral("NOME")).size(), 12);
    EXPECT_EQ(q.fieldByName(QStringLiteral("LIVRE")).size(), 0) << "not limited";
    EXPECT_EQ(q.fieldByName(QStringLiteral("VALOR")).size(), 0) << "not a text";
    EXPECT_EQ(q.fieldByName(QStringLiteral("JUNTO")).size(), 0) << "an expression has no column";
}

} // namespace
} // namespace visits::test
