// A grid over a large table reads only the rows it shows: a batch when the
// query opens, one more each time the user scrolls to the bottom of what was
// read, never the whole table. On both engines: SQLite steps its statement,
// PostgreSQL reads a server-side cursor.
#include "grid_fixture.h"

#include "platform/db/query.h"
#include "platform/ui/db_grid.h"

using namespace visits;
using namespace visits::test;

namespace {

constexpr int kRows = 100000;

template <typename E>
class LargeTable : public DataLayerTest<E> {
protected:
    void SetUp() override
    {
        DataLayerTest<E>::SetUp();
        this->run(QStringLiteral("CREATE TABLE muitas (id INTEGER PRIMARY KEY, nome VARCHAR(40))"));
        const char *fill =
            E::engine == db::Engine::SQLite
                ? "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
                  "INSERT INTO muitas (id, nome) SELECT i, 'Visitante ' || i FROM n"
                : "INSERT INTO \"MUITAS\" (\"ID\", \"NOME\") SELECT g, 'Visitante ' || g FROM generate_series(1, 100000) g";
        E::rawScalar(this->other, fill);
    }
};
TYPED_TEST_SUITE(LargeTable, Engines, EngineNames);

} // namespace

TYPED_TEST(LargeTable, TheGridReadsABatchAtATimeAsTheUserScrollsAndNeverTheWholeTable)
{
    db::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSql(QStringList{QStringLiteral("SELECT id, nome FROM muitas"), QStringLiteral("ORDER BY id")});
    ui::DbGrid grid;
    grid.setQuery(&q);
    q.open();
    grid.resize(500, 300);
    grid.show();
    activate(&grid);
    settle();

    ui::GridView *view = grid.view();
    QAbstractItemModel *model = view->model();
    const int first = q.fetchedCount();
    EXPECT_LE(first, 257) << "the first row and one batch";
    EXPECT_EQ(model->rowCount(), first);
    EXPECT_EQ(model->index(first - 1, 1).data().toString(), QStringLiteral("Visitante %1").arg(first));

    int before = first;
    for (int press = 1; press <= 4; ++press) {
        QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
        settle();
        const int now = q.fetchedCount();
        EXPECT_EQ(now, before + 256) << "press " << press << ": one more batch";
        EXPECT_EQ(model->rowCount(), now);
        EXPECT_EQ(q.recNo(), view->currentIndex().row()) << "the query follows the grid to the row shown";
        EXPECT_EQ(q.fieldByName(QStringLiteral("ID")).asInteger(), view->currentIndex().row() + 1);
        before = now;
    }
    EXPECT_FALSE(q.allFetched());
    EXPECT_LT(q.fetchedCount(), kRows / 50);
    EXPECT_EQ(model->index(before - 1, 0).data().toString(), QString::number(before));
}
