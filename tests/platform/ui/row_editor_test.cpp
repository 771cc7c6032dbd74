// The row editor and the navigator over a real SQLite table: one panel per
// row showing that row's values, a control taking the focus making its row
// current, typing editing that row, rows beyond the panels reached by
// Ctrl+Down, and the navigator's insert (at the current row) and delete
// (no question unless asked for).
#include "control_fixture.h"

#include "platform/db/field.h"
#include "platform/ui/db_ctrl_grid.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_navigator.h"

#include <QLineEdit>
#include <QScrollBar>

using namespace visits;
using namespace visits::test;
using ui::DbCtrlGrid;
using ui::DbEdit;
using ui::DbNavigator;

namespace {

// A window with a navigator and a two-panel row editor on one data source. The table has three
// rows, one more than there are panels, so the last row can only be seen by scrolling.
class RowEditor : public ControlWindow {
protected:
    void SetUp() override
    {
        ControlWindow::SetUp();
        navigator = add<DbNavigator>("DBNavigator1");
        navigator->setVisibleButtons(DbNavigator::Insert | DbNavigator::Delete);
        navigator->setDataSource(&source);
        grid = add<DbCtrlGrid>("DBCtrlGrid1");
        // The function builds the controls of one panel and runs for each panel, so both panels
        // hold a DBEdit1 and a DBEdit2. The names are unique only within a panel.
        grid->setPanels(2, 30, [](QWidget *panel) {
            auto *nome = new DbEdit(panel);
            nome->setObjectName(QStringLiteral("DBEdit1"));
            nome->setDataField(QStringLiteral("NOME"));
            nome->setGeometry(2, 2, 120, 24);
            auto *valor = new DbEdit(panel);
            valor->setObjectName(QStringLiteral("DBEdit2"));
            valor->setDataField(QStringLiteral("VALOR"));
            valor->setGeometry(130, 2, 60, 24);
        });
        grid->setDataSource(&source);
        // A focusable control outside the grid, so that focus has somewhere else to go when Tab is
        // pressed.
        add<QLineEdit>("Outro");
        showWindow();
    }
    // Searches inside the given panel, because a search from the window could return the control
    // of the same name in the other panel.
    DbEdit *edit(int panel, const char *name)
    {
        return grid->panel(panel)->findChild<DbEdit *>(QString::fromLatin1(name));
    }
    // Reads the second field of the rows straight from the query rather than from the panels, so
    // it also covers rows that no panel shows.
    QStringList names()
    {
        QStringList out;
        for (int row = 0; row < query->recordCount(); ++row)
            out << query->valueAt(row, 1).toString();
        return out;
    }

    DbNavigator *navigator = nullptr;
    DbCtrlGrid *grid = nullptr;
};

} // namespace

TEST_F(RowEditor, EachPanelShowsItsRowAndTheFocusChoosesTheCurrentRow)
{
    EXPECT_EQ(edit(0, "DBEdit1")->text(), "Ana");
    EXPECT_EQ(edit(1, "DBEdit1")->text(), "Bruno");
    EXPECT_EQ(grid->currentPanel(), grid->panel(0));

    QTest::mouseClick(edit(1, "DBEdit1"), Qt::LeftButton);
    EXPECT_EQ(query->recNo(), 1);
    EXPECT_EQ(grid->currentPanel(), grid->panel(1));
    edit(1, "DBEdit1")->selectAll();
    QTest::keyClicks(edit(1, "DBEdit1"), QStringLiteral("Beto"));
    // Leaving the control hands its text to the field. The names checked below already contain
    // Beto although the test never posts the row.
    QTest::keyClick(edit(1, "DBEdit1"), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), edit(1, "DBEdit2")) << "Tab stays in the panel";
    EXPECT_EQ(names(), (QStringList{"Ana", "Beto", "Carla"}));
    EXPECT_EQ(edit(0, "DBEdit1")->text(), "Ana") << "the other panel is untouched";
}

// Starts on row 1 in the lower panel. The next row has no panel of its own, so the grid scrolls by
// one: rows 1 and 2 are then in panels 0 and 1.
TEST_F(RowEditor, CtrlDownReachesRowsBeyondThePanels)
{
    focus(edit(1, "DBEdit1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(query->recNo(), 2);
    EXPECT_EQ(grid->topRow(), 1);
    EXPECT_EQ(edit(1, "DBEdit1")->text(), "Carla");
    EXPECT_EQ(QApplication::focusWidget(), edit(1, "DBEdit1")) << "the same control of the row's panel";
    // The scroll bar stands for the current row, not the top one: it reads 2 while the top row is
    // 1. Setting it to 0 therefore moves the query as well.
    EXPECT_EQ(grid->scrollBar()->value(), 2);
    grid->scrollBar()->setValue(0);
    EXPECT_EQ(query->recNo(), 0);
    EXPECT_EQ(grid->topRow(), 0);
}

TEST_F(RowEditor, NavigatorInsertsAtTheCurrentRowAndDeletesWithoutAsking)
{
    EXPECT_FALSE(navigator->button(DbNavigator::First)->isVisible());
    EXPECT_TRUE(navigator->button(DbNavigator::Insert)->isEnabled());
    // Bruno is current, so the new row takes position 1 and pushes him to 2.
    query->setRecNo(1);
    QTest::mouseClick(navigator->button(DbNavigator::Insert), Qt::LeftButton);
    EXPECT_EQ(query->state(), db::Query::State::Insert);
    EXPECT_EQ(query->recNo(), 1);
    EXPECT_EQ(grid->currentPanel(), grid->panel(1));
    EXPECT_EQ(edit(1, "DBEdit1")->text(), "");
    focus(edit(1, "DBEdit1"));
    QTest::keyClicks(edit(1, "DBEdit1"), QStringLiteral("Nova"));
    QTest::keyClick(edit(1, "DBEdit1"), Qt::Key_Tab);
    // The panels have no control for ID, so the key is set through the field before posting.
    query->fieldByName(QStringLiteral("ID")).setValue(9);
    query->post();
    EXPECT_EQ(names(), (QStringList{"Ana", "Nova", "Bruno", "Carla"}));

    // Position 2 is Bruno after the insert. Once he is gone Carla moves up to it and stays
    // current, so the second delete, the one that asks, removes her.
    query->setRecNo(2);
    QTest::mouseClick(navigator->button(DbNavigator::Delete), Qt::LeftButton);
    EXPECT_TRUE(boxes.questions.isEmpty());
    EXPECT_EQ(names(), (QStringList{"Ana", "Nova", "Carla"}));
    navigator->setConfirmDelete(true);
    QTest::mouseClick(navigator->button(DbNavigator::Delete), Qt::LeftButton);
    EXPECT_EQ(boxes.questions.size(), 1);
    EXPECT_EQ(names(), (QStringList{"Ana", "Nova"}));
}

// One row for two panels: the second is hidden, and its control must also refuse edits, since a
// write through it would have no row of its own to go to.
TEST_F(RowEditor, PanelsWithoutARowAreHiddenAndTakeNoEdits)
{
    query->close();
    query->setSql(QStringLiteral("SELECT id, nome, valor, entrada, foto FROM visita WHERE id = 1"));
    query->open();
    EXPECT_TRUE(grid->panel(0)->isVisible());
    EXPECT_FALSE(grid->panel(1)->isVisible());
    EXPECT_FALSE(edit(1, "DBEdit1")->link().canModify());
    // A closed query leaves no row for the first panel either, and nothing for the navigator to
    // insert into.
    query->close();
    EXPECT_FALSE(grid->panel(0)->isVisible());
    EXPECT_FALSE(navigator->button(DbNavigator::Insert)->isEnabled());
}
