// The grid over a query on both engines: rows read only as the view asks for
// them, the model following the query's edits, display formats, columns by
// name, the current row kept in step both ways, the row-count footer, and
// Enter in a window moving the grid's selected column.
#include "platform/db/data_layer_fixture.h"
#include "window_driver.h"

#include "common/single_form5.h"

#include "platform/ui/db_grid.h"

#include <QSignalSpy>
#include <QTest>

using namespace visits;
using namespace visits::test;
using ui::DbGrid;
using ui::GridColumn;
using ui::QueryTableModel;

// A comma before the 0 groups thousands, with a point as separator: 1234567 becomes 1.234.567,
// while the plain 0 of "Linhas: 0" leaves 1234 ungrouped. A pattern without a 0 gets the count
// appended, so "Total:" with 5 gives "Total:5".
TEST(GridFooter, CountsWithThePatternsLiteralTextAndThousandsSeparators)
{
    const struct {
        qint64 count;
        const char *pattern, *expected;
    } cases[] = {
        {0, "Total:,0", "Total:0"},
        {999, "Total:,0", "Total:999"},
        {1234567, "Total:,0", "Total:1.234.567"},
        {1234, "Linhas: 0", "Linhas: 1234"},
        {5, "Total:", "Total:5"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DbGrid::formatCount(c.count, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.expected)) << c.pattern;
}

template <typename E>
class GridTest : public DataLayerTest<E> {
protected:
    // Returned closed, so each test chooses whether the model or grid is attached before or after
    // opening. The select order fixes the column numbers used below: id 0, nome 1, valor 2,
    // entrada 3.
    std::unique_ptr<db::Query> list(const char *order = "ORDER BY id")
    {
        auto q = std::make_unique<db::Query>();
        q->setDatabaseName(QStringLiteral("Data_Base"));
        // Posts and deletes stay in the query until they are applied, which the tests here never
        // do; the database rows therefore stay as they were.
        q->setCachedUpdates(true);
        q->setSql(QStringList{QStringLiteral("SELECT id, nome, valor, entrada FROM visita"), QString::fromLatin1(order)});
        return q;
    }
};
TYPED_TEST_SUITE(GridTest, Engines, EngineNames);

TYPED_TEST(GridTest, RowsAreReadOnlyAsTheViewAsksForThem)
{
    // The table already holds visits 1 to 3, so ids 4 to 300 bring it to 300 rows. One transaction
    // covers all the inserts and is committed before the query opens.
    this->db->startTransaction();
    for (int id = 4; id <= 300; ++id)
        this->run(QStringLiteral("INSERT INTO visita (id, nome) VALUES (%1, 'Visitante %1')").arg(id));
    this->db->commit();
    auto q = this->list();
    q->open();
    QueryTableModel model;
    model.setBatchSize(50);
    model.setQuery(q.get());
    // The model reports the rows fetched so far, not the total, which is what lets a view ask for
    // more.
    EXPECT_EQ(model.rowCount(), q->fetchedCount());
    EXPECT_LT(model.rowCount(), 300);
    ASSERT_TRUE(model.canFetchMore());
    const int before = model.rowCount();
    model.fetchMore();
    // Exactly one batch is added, as more than 50 rows are still unread at this point.
    EXPECT_EQ(model.rowCount(), before + 50);
    while (model.canFetchMore())
        model.fetchMore();
    EXPECT_EQ(model.rowCount(), 300);
    // Rows count from 0 and are ordered by id, so row 299 holds visit 300.
    EXPECT_EQ(model.index(299, 1).data().toString(), "Visitante 300");
}

TYPED_TEST(GridTest, TheModelFollowsTheQuerysEdits)
{
    auto q = this->list();
    q->open();
    QueryTableModel model;
    model.setQuery(q.get());
    // Everything is loaded before the spy is set, so the signals it records come from the edits
    // and not from reading rows.
    while (model.canFetchMore())
        model.fetchMore();
    ASSERT_EQ(model.rowCount(), 3);
    ASSERT_EQ(model.columnCount(), 4);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    // Record numbers start at 0, so this is the second visit, Bruno.
    q->setRecNo(1);
    q->edit();
    q->fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("Bruna"));
    EXPECT_EQ(model.index(1, 1).data().toString(), "Bruna") << "the edit buffer shows while editing";
    EXPECT_FALSE(changed.isEmpty());
    q->cancel();
    EXPECT_EQ(model.index(1, 1).data().toString(), "Bruno");

    // The new row appears in the model at once, before it has any values or is posted.
    q->append();
    EXPECT_EQ(model.rowCount(), 4);
    q->fieldByName(QStringLiteral("ID")).setValue(9);
    q->fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("Nova"));
    q->post();
    EXPECT_EQ(model.index(3, 1).data().toString(), "Nova");
    q->first();
    // Removing Ana moves the others up, so Bruno is now in row 0.
    q->deleteRow();
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.index(0, 1).data().toString(), "Bruno");
    q->close();
    EXPECT_EQ(model.rowCount(), 0);
    // The post and the delete were only cached, so opening again drops them and Ana is back in the
    // first row.
    q->open();
    EXPECT_EQ(model.index(0, 1).data().toString(), "Ana") << "reopened: rows as the database has them";
}

TYPED_TEST(GridTest, ColumnsByNameWithTitlesAndDisplayFormats)
{
    auto q = this->list();
    QueryTableModel model;
    // The columns are set before there is a query to match them with. "nome" in small letters must
    // find its field all the same, and AUSENTE matches none.
    model.setColumns({{QStringLiteral("VALOR"), QStringLiteral("Valor"), 80, Qt::AlignCenter},
                      {QStringLiteral("nome"), QString(), -1, Qt::AlignCenter},
                      {QStringLiteral("AUSENTE"), QStringLiteral("Ausente")},
                      {QStringLiteral("ENTRADA"), QStringLiteral("Entrada")}});
    model.setQuery(q.get());
    q->open();
    // Set after the model was attached and the query opened: the formats must still reach the
    // cells.
    q->fieldByName(QStringLiteral("VALOR")).setDisplayFormat(QStringLiteral("#,##0.00"));
    // In this format mm is the month and nn the minutes, so 8 o'clock on 5 March shows as
    // 05/03/2021 08:00.
    q->fieldByName(QStringLiteral("ENTRADA")).setDisplayFormat(QStringLiteral("dd/mm/yyyy hh:nn"));
    ASSERT_EQ(model.columnCount(), 4);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Valor");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "nome") << "no title: the field name";
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignCenter);
    EXPECT_EQ(model.index(0, 0).data().toString(), "10,50");
    // The centring asked for belongs to the title; a number in the same column still stands to the
    // right.
    EXPECT_EQ(model.index(0, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    EXPECT_EQ(model.index(0, 1).data().toString(), "Ana");
    EXPECT_FALSE(model.index(0, 2).data().isValid()) << "a column the query lacks stays empty";
    EXPECT_EQ(model.index(0, 3).data().toString(), "05/03/2021 08:00");
    EXPECT_EQ(model.index(1, 0).data().toString(), "") << "NULL shows nothing";
}

// Checks both directions in turn: first the query moves and the view follows, then a click in the
// view moves the query.
TYPED_TEST(GridTest, TheGridAndTheQueryKeepOneCurrentRow)
{
    auto q = this->list();
    DbGrid grid;
    grid.setQuery(q.get());
    q->open();
    grid.resize(400, 200);
    // The click below needs real cell positions, which visualRect gives only once the grid has a
    // size and is laid out.
    grid.show();
    q->setRecNo(2);
    EXPECT_EQ(grid.view()->currentIndex().row(), 2);

    QTableView *view = grid.view();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(0, 1)).center());
    EXPECT_EQ(q->recNo(), 0);
    EXPECT_EQ(q->fieldByName(QStringLiteral("NOME")).asString(), "Ana");
}

TYPED_TEST(GridTest, TheFooterCountsEveryRowOfTheQuery)
{
    auto q = this->list();
    DbGrid grid;
    grid.setQuery(q.get());
    grid.setRowCountFooter(QStringLiteral("Total:,0"));
    // A closed query has no count, so the footer is empty rather than showing a total of 0.
    EXPECT_EQ(grid.footerText(), "");
    q->open();
    // The footer shows the full count, unlike the model's rowCount, which grows with the batches.
    EXPECT_EQ(grid.footerText(), "Total:3") << "rows not read yet count too";
    q->last();
    q->deleteRow();
    EXPECT_EQ(grid.footerText(), "Total:2");
    q->close();
    EXPECT_EQ(grid.footerText(), "");
}

TYPED_TEST(GridTest, EnterInAWindowMovesThePlainGridOneShownColumnWrapping)
{
    auto q = this->list();
    std::unique_ptr<common::TF_Single_Form5> window(common::createForm<common::TF_Single_Form5>());
    window->setObjectName(QStringLiteral("F_Grade"));
    // No delete is needed: adding the grid to the window's layout makes the window its owner.
    auto *grid = new DbGrid;
    grid->setObjectName(QStringLiteral("DBGrid1"));
    window->contentLayout()->addWidget(grid);
    std::vector<GridColumn> columns{{QStringLiteral("ID")}, {QStringLiteral("NOME")}, {QStringLiteral("VALOR")},
                                    {QStringLiteral("ENTRADA")}};
    // Hiding VALOR, index 2, makes a gap that Enter has to step over.
    columns[2].visible = false;
    grid->setColumns(columns);
    grid->setQuery(q.get());
    q->open();
    window->show();
    // Key events and focusWidget depend on an active window, so this comes before the focus is
    // set.
    activate(window.get());
    QApplication::processEvents();
    grid->view()->setFocus();
    q->setRecNo(1);
    grid->setSelectedIndex(0);
    // From column 0 the steps are 1, then 3 because 2 is hidden, then round to 0, then 1 again.
    const int expected[] = {1, 3, 0, 1};
    for (int column : expected) {
        QTest::keyClick(grid->view(), Qt::Key_Return);
        EXPECT_EQ(grid->selectedIndex(), column) << "one column per Enter, the hidden one skipped";
        // Enter may move only the column: row and focus have to stay where they were.
        EXPECT_EQ(q->recNo(), 1);
        EXPECT_EQ(QApplication::focusWidget(), grid->view());
    }
}
