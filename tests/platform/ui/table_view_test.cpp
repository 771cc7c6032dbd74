// The grid suite's table view: header clicks that toggle a column's sort
// order the way the list window re-sorts its query, footer summaries, the
// cell-drawing hook, check columns ticked with the mouse, columns rebound by
// name, and the grid texts' source.
#include "grid_fixture.h"

#include "platform/db/query.h"
#include "platform/i18n/grid_localizer.h"
#include "platform/ui/footer_row.h"
#include "platform/ui/query_model.h"
#include "platform/ui/table_view.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QStyle>
#include <QTemporaryDir>

using namespace visits;
using namespace visits::test;
using ui::FooterSummary;
using ui::GridColumn;
using ui::SortOrder;
using ui::SummaryKind;
using ui::TableView;

namespace {

// A table view of four columns over the three fixture rows: Ana with 10,5, Bruno with no value and
// Carla with 7. The sort, footer and colour expectations below all come from these figures.
class SuiteView : public GridFixture {
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        q = list();
        tv.setObjectName(QStringLiteral("cxGrid1DBTableView1"));
        tv.setColumns({{QStringLiteral("ID"), QStringLiteral("Código"), 60},
                       {QStringLiteral("NOME"), QStringLiteral("Nome"), 150},
                       {QStringLiteral("VALOR"), QStringLiteral("Valor"), 80},
                       {QStringLiteral("ENTRADA"), QStringLiteral("Entrada"), 150}});
        tv.setQuery(q.get());
        q->open();
        show(tv);
    }
    ui::GridView *view() const { return tv.view(); }
    int firstId() const { return q->valueAt(0, 0).toInt(); }

    // Declared before the view, so it is destroyed after it and the view never holds a query that
    // is already gone.
    std::unique_ptr<db::Query> q;
    TableView tv;
};

// Any pixel of a rectangle of the image that the test accepts.
bool anyPixel(const QImage &image, const QRect &rect, const std::function<bool(QColor)> &test)
{
    // The right and bottom of a QRect are its last pixels, not one past them, so both loops
    // include them. An empty rectangle runs neither loop and gives false.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (test(image.pixelColor(x, y)))
                return true;
    return false;
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    // The filter needs no removal: Qt drops a destroyed filter object by itself.
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::Paint;
        // False lets the event go on to the widget, so counting does not stop it from painting.
        return false;
    }
};

} // namespace

// The click handler re-sorts the query the way a window does, while the view keeps its own mark of
// the order. The test checks that the two agree, and that the mark and the focus survive the query
// being reopened under the view.
TEST_F(SuiteView, AHeaderClickSortsByTheFocusedColumnTogglingDescendingAndAscending)
{
    // The list window's way: the direction from the focused column's order
    // at the click, the query re-run in it.
    QStringList directions;
    // The handler relies on what holds when the signal arrives: the clicked column is already
    // focused, but its sort order is still the one from before the click.
    QObject::connect(&tv, &TableView::headerClicked, &tv, [&](TableView *view, int) {
        const int focused = view->focusedColumn();
        // Anything but ascending leads to ASC. NOME thus goes from none to ASC, then DESC, then
        // ASC again, and a first click on ID starts at ASC whatever order NOME had.
        const QString direction = view->sortOrder(focused) == SortOrder::Ascending ? QStringLiteral("DESC")
                                                                                    : QStringLiteral("ASC");
        directions << view->column(focused).fieldName + u' ' + direction;
        view->query()->setSql(QStringList{QStringLiteral("SELECT id, nome, valor, entrada FROM visita"),
                                          QStringLiteral("ORDER BY \"%1\" %2")
                                              .arg(view->column(focused).fieldName, direction)});
        view->query()->open();
    });
    const struct {
        int column;
        const char *direction;
        SortOrder shown;
        int firstId;
    } clicks[] = {
        {1, "NOME ASC", SortOrder::Ascending, 1},
        {1, "NOME DESC", SortOrder::Descending, 3},
        {1, "NOME ASC", SortOrder::Ascending, 1},
        {0, "ID ASC", SortOrder::Ascending, 1}, // another column starts over
        {0, "ID DESC", SortOrder::Descending, 3},
    };
    QHeaderView *header = view()->horizontalHeader();
    auto title = [&](int column) {
        return header->grab(QRect(header->sectionViewportPosition(column), 0, header->sectionSize(column), header->height()))
            .toImage();
    };
    // Indexed by the number of the SortOrder. Only the unsorted picture exists at this point; the
    // clicks on column 1 fill in the other two.
    QImage shown[3] = {title(1)}; // none, ascending, descending, as the header draws them
    for (const auto &c : clicks) {
        directions.clear();
        clickTitle(view(), c.column);
        if (c.column == 1)
            shown[int(c.shown)] = title(1);
        EXPECT_EQ(directions, QStringList{QString::fromLatin1(c.direction)});
        EXPECT_EQ(tv.focusedColumn(), c.column) << "the clicked column is focused";
        // Checks every column, not just the clicked one: at most one carries an order, so sorting
        // by ID has to clear the mark on NOME.
        for (int column = 0; column < tv.columnCount(); ++column) {
            const SortOrder expected = column == c.column ? c.shown : SortOrder::None;
            EXPECT_EQ(tv.sortOrder(column), expected) << c.direction << " column " << column;
            EXPECT_EQ(view()->model()->headerData(column, Qt::Horizontal, ui::QueryTableModel::SortOrderRole).toInt(),
                      int(expected))
                << "the header draws it";
        }
        // Shows that the rows really were re-sorted and not only the title: descending by name or
        // by id puts Carla, id 3, first.
        EXPECT_EQ(firstId(), c.firstId) << c.direction;
        EXPECT_EQ(view()->currentIndex().column(), c.column) << "the reopened rows keep the focused column";
    }
    EXPECT_NE(shown[0], shown[1]) << "an ascending order is drawn in the title";
    EXPECT_NE(shown[1], shown[2]) << "a descending one differently";
    // The last clicks were on ID, so the title of NOME must again match the picture taken before
    // any click, pixel for pixel.
    EXPECT_EQ(title(1), shown[0]) << "a column that lost its order is drawn as before";
}

// The signal carries the row of the cell, and the query has to stand on that row too, so that a
// handler can read its fields directly.
TEST_F(SuiteView, ADoubleClickReportsItsRow)
{
    QSignalSpy doubled(&tv, &TableView::doubleClicked);
    QTest::mouseDClick(view()->viewport(), Qt::LeftButton, {}, cellCentre(view(), 1, 2));
    ASSERT_EQ(doubled.count(), 1);
    EXPECT_EQ(doubled.takeFirst().at(0).toInt(), 1);
    EXPECT_EQ(q->recNo(), 1);
}

// No handler is connected here, which shows that the view marks the order of a clicked column
// itself. Setting the focus from code must then leave that mark where it is.
TEST_F(SuiteView, TheFocusedColumnIsTheOneCodeSetsEvenWithoutAClick)
{
    clickTitle(view(), 3);
    tv.setFocusedColumn(1);
    EXPECT_EQ(tv.focusedColumn(), 1);
    EXPECT_EQ(tv.sortOrder(1), SortOrder::None);
    EXPECT_EQ(tv.sortOrder(3), SortOrder::Ascending) << "focusing does not sort";
}

// Each case is one summary, its format and the text expected. Without a field name the summary
// uses the field of its own column. Sum gives 10,5 + 7 = 17,5, but Average divides by 2 and gives
// 8,75, while Count still says 3 because it counts rows.
TEST_F(SuiteView, FooterSummariesShowUnderTheirColumnsInTheirFormats)
{
    const struct {
        SummaryKind kind;
        int column;
        const char *field, *format, *expected;
    } cases[] = {
        {SummaryKind::Count, 0, "", "", "3"},
        {SummaryKind::Count, 1, "", "Total:,0", "Total:3"},
        {SummaryKind::Sum, 2, "", "", "17,5"},
        {SummaryKind::Sum, 2, "", "Soma: #,##0.00", "Soma: 17,50"},
        {SummaryKind::Average, 2, "", "0.00", "8,75"}, // the empty value is not counted
        {SummaryKind::Min, 2, "", "", "7"},
        {SummaryKind::Max, 2, "", "", "10,5"},
        {SummaryKind::Min, 1, "", "", "Ana"},
        {SummaryKind::Max, 3, "", "dd/mm/yyyy", "05/03/2021"},
        {SummaryKind::Sum, 0, "", "", "6"},
        {SummaryKind::Sum, 3, "VALOR", "", "17,5"}, // another field's figure under this column
    };
    for (const auto &c : cases) {
        // Replaces the whole set of summaries, so the loop below can require every other column to
        // be empty, including the one used by the case before.
        tv.setFooterSummaries({{c.column, c.kind, QString::fromUtf8(c.format), QString::fromLatin1(c.field)}});
        EXPECT_TRUE(tv.footer()->isVisible());
        EXPECT_EQ(tv.footerText(c.column), QString::fromUtf8(c.expected)) << c.expected;
        for (int other = 0; other < tv.columnCount(); ++other) {
            if (other != c.column) {
                EXPECT_EQ(tv.footerText(other), "") << c.expected;
            }
        }
    }
    tv.setFooterSummaries({});
    EXPECT_FALSE(tv.footer()->isVisible());
}

TEST_F(SuiteView, FooterSummariesFollowEditsDeletionsAndClosing)
{
    tv.setFooterSummaries({{0, SummaryKind::Count, QStringLiteral("Total:,0")}, {2, SummaryKind::Sum}});
    // Bruno's value goes from empty to 2,5, so the sum is 17,5 + 2,5 = 20 while the row is still
    // being edited.
    q->setRecNo(1);
    q->edit();
    q->fieldByName(QStringLiteral("VALOR")).setValue(2.5);
    EXPECT_EQ(tv.footerText(2), "20") << "the row being edited counts with its new value";
    q->post();
    q->first();
    // Removes Ana and her 10,5, which leaves 2,5 + 7 = 9,5 over two rows.
    q->deleteRow();
    EXPECT_EQ(tv.footerText(0), "Total:2");
    EXPECT_EQ(tv.footerText(2), "9,5");
    q->close();
    EXPECT_EQ(tv.footerText(0), "");
    // The deletion was only cached and never applied to the database, so reopening brings Ana back
    // and the count is 3 again.
    q->open();
    EXPECT_EQ(tv.footerText(0), "Total:3") << "all rows, also those the view has not read yet";
}

TEST_F(SuiteView, TheCellDrawingHookColoursRowsAsTheHandlerDecides)
{
    // The multi-select dialog's colours: the current row white on dark
    // blue, rows of inactive entries (here: no value) in red, one cell
    // painted by the handler itself.
    const QColor darkBlue(10, 36, 106);
    // The handler is called for each cell drawn and may either adjust the colours, leaving the
    // drawing to the view, or paint the cell itself. The test then looks at the pixels.
    tv.setCellPainter([&](ui::CellDraw &cell) {
        if (cell.row == 2 && cell.column == 3) {
            cell.painter->fillRect(cell.option.rect, Qt::green);
            // Tells the view that the cell is finished; otherwise it would draw the cell as usual
            // over the green.
            cell.done = true;
            return;
        }
        // Tested before the missing value, so a current row without a value would be white on blue
        // and not red.
        if (cell.current) {
            cell.background = darkBlue;
            cell.textColor = Qt::white;
        } else if (tv.value(cell.row, QStringLiteral("VALOR")).isNull()) {
            cell.textColor = Qt::red;
        }
    });
    q->setRecNo(0);
    // The move to row 0 has to be processed before the picture is taken.
    settle();
    const QImage image = view()->viewport()->grab().toImage();
    // Shrinks the cell by two pixels on each side, so that grid lines and neighbouring cells do
    // not enter the comparison.
    auto rect = [&](int row, int column) { return view()->visualRect(view()->model()->index(row, column)).adjusted(2, 2, -2, -2); };
    auto is = [](QColor expected) { return [expected](QColor c) { return c.rgb() == expected.rgb(); }; };
    // Drawn text has blended edges, so red is recognised by a range and not by one exact colour.
    auto reddish = [](QColor c) { return c.red() > 150 && c.green() < 90 && c.blue() < 90; };

    const QRect current = rect(0, 1);
    // Ana is a short text at the left of a wide column, so a point near the right edge shows the
    // background alone.
    EXPECT_TRUE(is(darkBlue)(image.pixelColor(current.right() - 2, current.center().y()))) << "current row's background";
    EXPECT_TRUE(anyPixel(image, current, [](QColor c) { return c.red() > 230 && c.green() > 230 && c.blue() > 230; }))
        << "current row's text";
    EXPECT_TRUE(anyPixel(image, rect(1, 1), reddish)) << "Bruno has no value: red";
    EXPECT_FALSE(anyPixel(image, rect(2, 1), reddish)) << "Carla has one: as usual";
    EXPECT_FALSE(anyPixel(image, rect(2, 1), is(darkBlue)));
    EXPECT_TRUE(is(Qt::green)(image.pixelColor(rect(2, 3).center()))) << "painted by the handler";
}

// One column is a box that may be ticked and the other is read-only, in a grid that is not. Both
// the mouse and the keyboard must work on the box and do nothing to the name.
TEST_F(SuiteView, ACheckColumnIsTickedWithTheMouseOrSpaceAndOtherColumnsStayReadOnly)
{
    q->close();
    q->setSql(QStringList{QStringLiteral("SELECT 0 sel, id, nome FROM visita ORDER BY id")});
    // The empty title is given on purpose and differs from no title at all: the header stays blank
    // here, whereas a column without a title shows its field name.
    GridColumn sel{QStringLiteral("SEL"), QStringLiteral(""), 41};
    sel.name = QStringLiteral("grdColunSelecionado");
    sel.checkedValue = QStringLiteral("1");
    sel.uncheckedValue = QStringLiteral("0");
    GridColumn nome{QStringLiteral("NOME"), QStringLiteral("Nome"), 150};
    nome.readOnly = true;
    tv.setColumns({sel, nome});
    tv.setReadOnly(false);
    q->open();
    settle();

    const QModelIndex box = view()->model()->index(1, 0);
    QStyleOptionViewItem option;
    option.initFrom(view());
    option.rect = view()->visualRect(box);
    option.features = QStyleOptionViewItem::HasCheckIndicator;
    // Asks the style where it draws the box, since only a click on the box itself is sure to
    // toggle it and its place differs between styles.
    const QRect indicator = view()->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view());
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, indicator.center());
    EXPECT_EQ(q->valueAt(1, 0).toInt(), 1);
    EXPECT_EQ(q->state(), db::Query::State::Browse) << "posted at once";
    EXPECT_EQ(box.data(Qt::CheckStateRole), QVariant(Qt::Checked));

    // The click left the box's cell current, so Space acts on the same row and turns the 1 back
    // into 0.
    QTest::keyClick(view(), Qt::Key_Space);
    EXPECT_EQ(q->valueAt(1, 0).toInt(), 0) << "Space on the box clears it";

    view()->setCurrentIndex(view()->model()->index(1, 1));
    // Letters typed on an editable cell could open an editor, which would take the focus; here the
    // focus has to stay on the view and the query in Browse.
    QTest::keyClicks(view(), QStringLiteral("abc"));
    EXPECT_EQ(QApplication::focusWidget(), view()) << "no editor in a read-only column";
    EXPECT_EQ(q->state(), db::Query::State::Browse);
    // The column was named grdColunSelecionado, so the lookup must ignore case.
    EXPECT_EQ(tv.columnByName(QStringLiteral("GRDCOLUNSELECIONADO")), 0);
    EXPECT_EQ(view()->model()->headerData(0, Qt::Horizontal).toString(), "") << "an empty title, not the field name";
}

// Columns start with a name and a width but no field, and get their fields later through the name,
// while the query is already open.
TEST_F(SuiteView, ColumnsFoundByNameAreReboundHiddenFittedOrShareTheWidth)
{
    std::vector<GridColumn> columns;
    for (int i = 1; i <= 4; ++i) {
        GridColumn c;
        c.name = QStringLiteral("cxGrid1DBTableView1Column%1").arg(i);
        c.width = 30;
        columns.push_back(c);
    }
    tv.setColumns(columns);
    const char *fields[] = {"ID", "NOME", "ENTRADA"};
    for (int i = 0; i < 3; ++i)
        tv.setColumnFieldName(tv.columnByName(QStringLiteral("cxGrid1DBTableView1Column%1").arg(i + 1)),
                              QString::fromLatin1(fields[i]));
    // The fourth column never gets a field. Hiding it keeps it out of the fitting and of the
    // shared width below.
    tv.setColumnVisible(3, false);
    EXPECT_EQ(view()->model()->index(1, 1).data().toString(), "Bruno");
    EXPECT_EQ(view()->model()->headerData(2, Qt::Horizontal).toString(), "ENTRADA") << "no title: the field name";
    EXPECT_TRUE(view()->isColumnHidden(3));

    tv.fitColumnsToContents();
    const QFontMetrics metrics(view()->font());
    // The columns start at 30 pixels, too narrow for a date with its time. Fitting must leave room
    // for that text and more than its bare width.
    EXPECT_GT(view()->columnWidth(2), metrics.horizontalAdvance(QStringLiteral("05/03/2021 08:00:00")));
    EXPECT_EQ(tv.columnLayout()[2].width, view()->columnWidth(2)) << "the fitted width is the column's";
    EXPECT_EQ(tv.columnLayout()[3].width, 30) << "a hidden column keeps its own";

    tv.setColumnsShareWidth(true);
    settle();
    const int shared = view()->columnWidth(0) + view()->columnWidth(1) + view()->columnWidth(2);
    // Only the three visible columns share the width, about a third each. The tolerance of 3
    // pixels takes up the rounding of the division.
    EXPECT_NEAR(shared, view()->viewport()->width(), 3);
    EXPECT_NEAR(tv.columnLayout()[0].width, view()->viewport()->width() / 3, 3);
}

TEST_F(SuiteView, AnEmptyViewSaysSoInTheGridLocalizersLanguageAndFollowsItsChanges)
{
    // One localizer serves the whole program, so whatever is set here would be seen by the tests
    // that follow.
    i18n::GridLocalizer &localizer = i18n::gridLocalizer();
    // Switches the localizer off when the test ends, also when the ASSERT below returns early.
    struct Restore {
        ~Restore() { i18n::gridLocalizer().setActive(false); }
    } restore;
    EXPECT_EQ(tv.noDataText(), "<Nenhum dado para exibir>") << "the built-in text";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("traducaodevexpress.ini"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The Spanish section leaves out the text on purpose, to exercise the fallback to the built-in
    // one.
    file.write("[Portuguese]\nGridNoDataInfoText=<Nenhuma visita>\n[Spanish]\nOther=x\n"
               "[English]\nGridNoDataInfoText=<No data to display>\n");
    file.close();
    localizer.loadFromFile(path);
    // Loading, choosing the language and activating come before the first check; until then the
    // view shows its built-in text.
    localizer.setLanguageIndex(0);
    localizer.setActive(true);
    EXPECT_EQ(tv.noDataText(), "<Nenhuma visita>");
    localizer.setLanguageIndex(1);
    EXPECT_EQ(tv.noDataText(), "<Nenhum dado para exibir>") << "a language without the text: the built-in one";

    // Painted only while the view has no rows, and painted anew when the language changes.
    q->close();
    settle();
    const QImage spanish = view()->viewport()->grab().toImage();
    // A strip two rows high at the top of the viewport, where the text is expected.
    const QRect line(0, 0, view()->viewport()->width(), view()->verticalHeader()->defaultSectionSize() * 2);
    // The background is sampled at the bottom right corner, far from the text, so the test does
    // not depend on the palette in use.
    const QColor base = spanish.pixelColor(view()->viewport()->width() - 2, view()->viewport()->height() - 2);
    EXPECT_TRUE(anyPixel(spanish, line, [&](QColor c) { return c != base; })) << "the text is there";
    // Installed only after the closed view has settled and been grabbed, so that earlier painting
    // is not counted as a reaction to the language change.
    PaintCounter paints(view()->viewport());
    localizer.setLanguageIndex(2);
    EXPECT_EQ(tv.noDataText(), "<No data to display>");
    // Repainting is left to the event loop, so the count is only meaningful after the pending
    // events have run.
    settle();
    EXPECT_GT(paints.count, 0) << "repainted in the new language";
}
