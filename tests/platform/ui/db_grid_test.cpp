// The plain data grid driven like a user drives it: title clicks, double
// clicks, the selected column moving right and wrapping, typing into cells
// of an editable grid, and the column list a listing reads.
#include "grid_fixture.h"

#include "platform/db/query.h"
#include "platform/ui/db_grid.h"

#include <QLineEdit>
#include <QSignalSpy>

using namespace visits;
using namespace visits::test;
using ui::DbGrid;
using ui::GridColumn;

namespace {

// A grid of four columns over the visit list, which the tests address by number: 0 ID, 1 NOME, 2
// VALOR, 3 ENTRADA. Rows count from zero in both the view and the query, so a view row can be
// compared directly with recNo().
class PlainGrid : public GridFixture {
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        q = list();
        grid.setObjectName(QStringLiteral("DBGrid1"));
        grid.setColumns({{QStringLiteral("ID"), QStringLiteral("Código"), 60},
                         {QStringLiteral("NOME"), QStringLiteral("Visitante"), 150},
                         {QStringLiteral("VALOR"), QStringLiteral("Valor"), 80},
                         {QStringLiteral("ENTRADA"), QStringLiteral("Entrada"), 150}});
        // The grid gets its query while that is still closed, so the rows reach it through the
        // opening itself, the same path the reopening tests use later.
        grid.setQuery(q.get());
        q->open();
        show(grid);
    }
    ui::GridView *view() const { return grid.view(); }
    QWidget *focused() const { return QApplication::focusWidget(); }
    // Qt item views take mouse events on their viewport, and cell positions are relative to it, so
    // the click must go there and not to the view.
    void clickCell(int row, int column) { QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, cellCentre(view(), row, column)); }
    // Reads the column's settings, changes one and sets them all back, so the title, field and
    // width stay as they were.
    void hide(int column)
    {
        GridColumn settings = grid.column(column);
        settings.visible = false;
        grid.setColumn(column, settings);
    }

    // Declared before the grid because members are destroyed in reverse order: the grid goes
    // first, while the query it was given still exists.
    std::unique_ptr<db::Query> q;
    DbGrid grid;
};

} // namespace

TEST_F(PlainGrid, ATitleClickReportsTheColumnAndItsFieldNameAndSelectsNothing)
{
    QSignalSpy clicked(&grid, &DbGrid::titleClicked);
    // Puts the current cell at row 1, column 0, so that a title click which moved the selection
    // would show, above all for columns 1 and 3.
    clickCell(1, 0);
    const QModelIndex before = view()->currentIndex();
    const struct {
        int column;
        const char *field;
    } cases[] = {{1, "NOME"}, {3, "ENTRADA"}, {0, "ID"}};
    for (const auto &c : cases) {
        clickTitle(view(), c.column);
        ASSERT_EQ(clicked.count(), 1) << c.field;
        // Taking the record out empties the spy, which is why the count is 1 for every title and
        // not 1, 2, 3.
        const QList<QVariant> args = clicked.takeFirst();
        EXPECT_EQ(args.at(0).toInt(), c.column);
        EXPECT_EQ(args.at(1).toString(), QString::fromLatin1(c.field));
        EXPECT_EQ(view()->currentIndex(), before) << "a title click moves neither row nor column";
    }
}

TEST_F(PlainGrid, ADoubleClickReportsItsRowAndBelowTheRowsNoRow)
{
    QSignalSpy doubled(&grid, &DbGrid::doubleClicked);
    QTest::mouseDClick(view()->viewport(), Qt::LeftButton, {}, cellCentre(view(), 2, 1));
    ASSERT_EQ(doubled.count(), 1);
    EXPECT_EQ(doubled.takeFirst().at(0).toInt(), 2);
    EXPECT_EQ(q->recNo(), 2) << "the row under the mouse is the query's row";
    EXPECT_EQ(q->state(), db::Query::State::Browse) << "a read-only grid opens no editor";

    // Row 2 is the last one, so a point 20 pixels under its bottom edge is over no row, though
    // still under column 1. The signal is sent all the same, with -1 as the row.
    const QRect last = view()->visualRect(view()->model()->index(2, 1));
    QTest::mouseDClick(view()->viewport(), Qt::LeftButton, {}, QPoint(last.center().x(), last.bottom() + 20));
    ASSERT_EQ(doubled.count(), 1);
    EXPECT_EQ(doubled.takeFirst().at(0).toInt(), -1);
}

TEST_F(PlainGrid, TheSelectedColumnMovesRightWrapsAndSkipsHiddenColumns)
{
    hide(2);
    grid.setEnterMovesColumn(true);
    clickCell(1, 0);
    // Starting from column 0 with column 2 hidden, Enter goes to 1, passes over 2 to reach 3,
    // wraps to 0 and goes on to 1.
    const int expected[] = {1, 3, 0, 1};
    for (int column : expected) {
        QTest::keyClick(view(), Qt::Key_Return);
        EXPECT_EQ(grid.selectedIndex(), column);
        EXPECT_EQ(view()->currentIndex().column(), column);
        EXPECT_EQ(view()->currentIndex().row(), 1) << "the row stays";
        EXPECT_EQ(q->recNo(), 1);
    }
    EXPECT_EQ(focused(), view());

    // From 3, the last column, the next is 0 again. The Enter pressed after the setting is turned
    // off must then leave it at 0, where a move would give 1.
    grid.setSelectedIndex(3);
    grid.selectNextColumn();
    EXPECT_EQ(grid.selectedIndex(), 0) << "code moves it the same way";

    grid.setEnterMovesColumn(false);
    QTest::keyClick(view(), Qt::Key_Return);
    EXPECT_EQ(grid.selectedIndex(), 0) << "left to the window unless the grid is told to";
}

TEST_F(PlainGrid, TheSelectedColumnIsKeptWhileThereAreNoRows)
{
    // Without rows the view can have no current cell, so the selected column has to be remembered
    // apart from it. It still moves from 2 to 3 and wraps to 0.
    q->close();
    q->setSql(QStringList{QStringLiteral("SELECT id, nome, valor, entrada FROM visita WHERE id < 0")});
    q->open();
    ASSERT_EQ(view()->model()->rowCount(), 0);
    grid.setSelectedIndex(2);
    grid.selectNextColumn();
    EXPECT_EQ(grid.selectedIndex(), 3);
    grid.selectNextColumn();
    EXPECT_EQ(grid.selectedIndex(), 0);
    q->close();
    q->setSql(QStringList{QStringLiteral("SELECT id, nome, valor, entrada FROM visita")});
    q->open();
    // When rows come back, the view takes the first row and the remembered column.
    EXPECT_EQ(view()->currentIndex().column(), 0);
    EXPECT_EQ(view()->currentIndex().row(), 0);
}

TEST_F(PlainGrid, TypingIntoAnEditableGridEditsTheQuerysRowAndLeavingTheRowPostsIt)
{
    grid.setReadOnly(false);
    clickCell(1, 1);
    QTest::keyClick(view(), 'B'); // any key opens the editor with it
    // The open editor holds the focus, so the focused widget is the way to reach it. The cast
    // gives null if the view still has the focus, meaning no editor opened.
    auto *editor = qobject_cast<QLineEdit *>(focused());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "B");
    QTest::keyClicks(editor, QStringLiteral("eatriz"));
    // Enter in the editor writes the text to the field and closes the editor, but posts nothing:
    // the query stays in Edit until the row is left.
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(q->state(), db::Query::State::Edit);
    EXPECT_EQ(q->fieldByName(QStringLiteral("NOME")).asString(), "Beatriz");
    EXPECT_EQ(q->rowStatus(1), db::Query::RowStatus::Unmodified) << "not posted while on the row";
    EXPECT_EQ(focused(), view()) << "the editor closed";

    // Moving down posts row 1, which only marks it Modified in the query. The table has the new
    // name after applyUpdates(), which is why the database is read last.
    QTest::keyClick(view(), Qt::Key_Down);
    EXPECT_EQ(q->recNo(), 2);
    EXPECT_EQ(q->state(), db::Query::State::Browse);
    EXPECT_EQ(q->rowStatus(1), db::Query::RowStatus::Modified);
    q->applyUpdates();
    q->commitUpdates();
    EXPECT_EQ(seen("SELECT nome FROM visita WHERE id = 2"), "Beatriz");
    EXPECT_TRUE(errors.texts.isEmpty()) << errors.texts.join(u'\n').toStdString();
}

TEST_F(PlainGrid, EscAbandonsTheRowsEditAndAReadOnlyGridTakesNoTyping)
{
    grid.setReadOnly(false);
    clickCell(0, 1);
    QTest::keyClick(view(), Qt::Key_X);
    // This Enter goes to the editor and puts "X" in the field. The Esc that follows goes to the
    // view, with the editor closed, so it gives up the edit of the whole row and "Ana" is back.
    QTest::keyClick(focused(), Qt::Key_Return);
    ASSERT_EQ(q->state(), db::Query::State::Edit);
    QTest::keyClick(view(), Qt::Key_Escape);
    EXPECT_EQ(q->state(), db::Query::State::Browse);
    EXPECT_EQ(view()->model()->index(0, 1).data().toString(), "Ana");

    // The same keys that would open an editor in an editable grid must now leave the focus on the
    // view and the query in Browse.
    grid.setReadOnly(true);
    QTest::keyClicks(view(), QStringLiteral("Zz"));
    EXPECT_EQ(focused(), view()) << "no editor";
    EXPECT_EQ(q->state(), db::Query::State::Browse);
}

TEST_F(PlainGrid, ARefusedTextKeepsTheEditorOpenWithWhatWasTypedUntilItIsRight)
{
    grid.setReadOnly(false);
    clickCell(0, 3);
    // F2 opens the editor without typing a character into it, so the text is selected first for
    // the new one to replace it.
    QTest::keyClick(view(), Qt::Key_F2);
    auto *editor = qobject_cast<QLineEdit *>(focused());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("31/02/2021"));
    QTest::keyClick(editor, Qt::Key_Return);
    // February has no day 31, so the field refuses the text. The editor keeps both text and focus,
    // and the query does not enter Edit, because nothing was written.
    EXPECT_EQ(errors.texts.size(), 1);
    EXPECT_TRUE(view()->editing()) << "still editing";
    EXPECT_EQ(focused(), editor);
    EXPECT_EQ(editor->text(), "31/02/2021") << "nothing typed is lost";
    EXPECT_EQ(q->state(), db::Query::State::Browse) << "the row is as it was";

    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("01/03/2021 07:15"));
    QTest::keyClick(editor, Qt::Key_Return);
    // Still one message, the one from before: the corrected text is taken without another.
    EXPECT_EQ(errors.texts.size(), 1);
    EXPECT_FALSE(view()->editing());
    EXPECT_EQ(q->fieldByName(QStringLiteral("ENTRADA")).asString(), "01/03/2021 07:15:00");
}

TEST_F(PlainGrid, ARowThatWillNotPostKeepsTheGridOnIt)
{
    grid.setReadOnly(false);
    // The handler refuses the post by throwing. It runs on posting and not on writing the field,
    // so the empty name gets into the row first and is stopped only when the row is left.
    q->beforePost.connect([](db::Query &query) {
        if (query.fieldByName(QStringLiteral("NOME")).asString().isEmpty())
            throw db::DbError(db::DbError::Kind::Usage, QStringLiteral("O nome é obrigatório"));
    });
    clickCell(0, 1);
    QTest::keyClick(view(), Qt::Key_F2);
    auto *editor = qobject_cast<QLineEdit *>(focused());
    ASSERT_NE(editor, nullptr);
    editor->clear();
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_EQ(q->state(), db::Query::State::Edit);

    // The click asks for row 2, which needs row 0 posted. As that fails, the query stays on 0 and
    // the view must return there too, or the two would show different current rows.
    clickCell(2, 1);
    settle();
    EXPECT_EQ(errors.texts, QStringList{"O nome é obrigatório"});
    EXPECT_EQ(q->recNo(), 0);
    EXPECT_EQ(q->state(), db::Query::State::Edit) << "the typed change is still there to correct";
    EXPECT_EQ(view()->currentIndex().row(), 0) << "the grid stays on the query's row";
}

TEST_F(PlainGrid, LeavingANewRowNobodyTouchedDropsItAndLandsOnTheRowClicked)
{
    // The list becomes Ana, the new row, Bruno, Carla, which puts Carla at 3. Once the untouched
    // row is dropped she is at 2, so the click must be followed by its record and not by its
    // number.
    q->setRecNo(1);
    q->insert(); // a new row at position 1, as a window's new action makes it
    ASSERT_EQ(view()->model()->rowCount(), 4);
    clickCell(3, 1); // "Carla", which moves up when the empty row goes
    settle();
    EXPECT_EQ(view()->model()->rowCount(), 3);
    EXPECT_EQ(q->fieldByName(QStringLiteral("NOME")).asString(), "Carla");
    EXPECT_EQ(view()->currentIndex().row(), q->recNo());
}

TEST_F(PlainGrid, DeletingTheCurrentRowLeavesGridAndQueryOnTheRowThatTookItsPlace)
{
    // The view moves its current index off a row before the row goes; the
    // query has already dropped it and chosen the row that follows.
    const struct {
        // The row that follows takes the place: deleting 0 of three gives Bruno, deleting 1 gives
        // Carla. Deleting 2, the last, leaves nothing after it, so the current row falls back to
        // Bruno.
        int deleted, before; // rows in the list before the delete
        const char *after;   // the name of the current row afterwards
    } cases[] = {{0, 3, "Bruno"}, {1, 3, "Carla"}, {2, 3, "Bruno"}, {0, 2, "Bruno"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.deleted);
        q->close();
        q->open();
        // Makes a list of two by deleting Carla first. The commit settles that delete in the
        // query, so only the one under test is still pending afterwards.
        if (c.before == 2) {
            q->last();
            q->deleteRow();
            q->commitUpdates();
        }
        q->setRecNo(c.deleted);
        settle();
        // The view must be on the row before it is deleted; otherwise its own move off that row
        // would not be tested.
        ASSERT_EQ(view()->currentIndex().row(), c.deleted);
        q->deleteRow();
        settle();
        EXPECT_TRUE(errors.texts.isEmpty()) << errors.texts.join(' ').toStdString();
        // Emptied after the check, so that messages from one case do not fail the next as well.
        errors.texts.clear();
        EXPECT_EQ(q->fieldByName(QStringLiteral("NOME")).asString(), c.after);
        EXPECT_EQ(view()->currentIndex().row(), q->recNo());
        q->cancelUpdates();
    }
}

TEST_F(PlainGrid, AWidthTheUserDragsIsKeptWhenTheQueryReopens)
{
    QHeaderView *header = view()->horizontalHeader();
    // The last pixel of column 1 lies within the header's resize handle. Dragging it 40 pixels to
    // the right takes the width from 150 to 190.
    const int edge = header->sectionViewportPosition(1) + header->sectionSize(1) - 1;
    const int y = header->height() / 2;
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(edge, y));
    QTest::mouseMove(header->viewport(), QPoint(edge + 40, y));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(edge + 40, y));
    ASSERT_EQ(header->sectionSize(1), 190);
    q->close();
    // Reopening must not bring back the 150 given in the column settings. The column list has to
    // report the dragged width as well as the header.
    q->open();
    EXPECT_EQ(header->sectionSize(1), 190);
    EXPECT_EQ(grid.columnLayout().at(1).width, 190);
    EXPECT_EQ(header->sectionSize(0), 60) << "the others keep their own";
}

// The visit list's columns, as a listing reads them.
TEST_F(GridFixture, TheColumnListGivesEveryColumnInDisplayOrderWithWhatAListingNeeds)
{
    // The table has few columns, so the query selects some of them several times under other
    // names. ENTRADA appears three times, as DATA, HORA_ENTRADA and HORA_SAIDA, which lets one
    // value be shown in three formats.
    auto q = list({QStringLiteral("SELECT id ID_VISITANTE, entrada DATA, nome NOME_VISITANTE, entrada HORA_ENTRADA,"),
                   QStringLiteral(" entrada HORA_SAIDA, nome NOME_FUNCIONARIO, nome RG_CPF, nome EMPRESA,"),
                   QStringLiteral(" nome VEICULO, nome PLACA, valor FROM visita ORDER BY id")});
    DbGrid grid;
    const struct {
        const char *field, *title;
        int width;
    } columns[] = {
        {"ID_VISITANTE", "Código", 50},       {"DATA", "Data", 80},
        {"NOME_VISITANTE", "Visitante", 212}, {"HORA_ENTRADA", "Entrada", 50},
        {"HORA_SAIDA", "Saída", 110},         {"NOME_FUNCIONARIO", "Funcionário", 100},
        {"RG_CPF", "RG / CPF", 100},          {"EMPRESA", "Empresa", 100},
        {"VEICULO", "Veículo", 100},          {"PLACA", "Placa", 60},
        {"VALOR", "Valor", 70},
    };
    std::vector<GridColumn> settings;
    for (const auto &c : columns)
        settings.push_back({QString::fromLatin1(c.field), QString::fromUtf8(c.title), c.width, Qt::AlignCenter});
    // Hides VALOR, the last of the eleven, at index 10.
    settings.back().visible = false;
    grid.setColumns(settings);
    grid.setQuery(q.get());
    q->open();
    // The formats belong to the query's fields and are set with the query open. DATA gets none, so
    // it shows the default form.
    q->fieldByName(QStringLiteral("HORA_ENTRADA")).setDisplayFormat(QStringLiteral("HH:NN"));
    q->fieldByName(QStringLiteral("HORA_SAIDA")).setDisplayFormat(QStringLiteral("DD/MM/YYYY HH:NN"));
    show(grid, 949, 500);

    const auto layout = grid.columnLayout();
    ASSERT_EQ(layout.size(), std::size(columns));
    for (size_t i = 0; i < layout.size(); ++i) {
        EXPECT_EQ(layout[i].fieldName, QString::fromLatin1(columns[i].field));
        EXPECT_EQ(layout[i].title, QString::fromUtf8(columns[i].title));
        EXPECT_EQ(layout[i].width, columns[i].width) << columns[i].field;
        // True for indexes 0 to 9 and false for 10, the hidden one.
        EXPECT_EQ(layout[i].visible, i + 1 < layout.size()) << "the hidden column is listed too";
        EXPECT_EQ(layout[i].band, -1);
    }
    EXPECT_EQ(layout[0].dataType, db::DataType::Integer);
    // The cells' alignment follows the data type, numbers right and text left. The centring in the
    // settings is for the titles, as the header check further down shows.
    EXPECT_EQ(layout[0].alignment, Qt::AlignRight);
    EXPECT_EQ(layout[1].dataType, db::DataType::DateTime);
    EXPECT_EQ(layout[2].dataType, db::DataType::Text);
    EXPECT_EQ(layout[2].alignment, Qt::AlignLeft);
    EXPECT_EQ(layout[10].dataType, db::DataType::Float);

    QAbstractItemModel *model = grid.view()->model();
    // Columns 3 and 4 hold the same value, 05/03/2021 08:00, and differ only by their display
    // formats.
    EXPECT_EQ(model->index(0, 3).data().toString(), "08:00");
    EXPECT_EQ(model->index(0, 4).data().toString(), "05/03/2021 08:00");
    EXPECT_EQ(model->index(1, 1).data().toString(), "05/03/2021") << "midnight: the date only";
    EXPECT_EQ(model->headerData(4, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignCenter);
    EXPECT_EQ(grid.view()->columnWidth(2), 212);
    EXPECT_TRUE(grid.view()->isColumnHidden(10));
}
