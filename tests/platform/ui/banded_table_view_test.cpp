// The banded table view: columns grouped band by band, each band spanning
// exactly its shown columns (also when they are resized or scrolled), hidden
// bands hiding their columns, and the bands and columns as a listing reads them.
#include "grid_fixture.h"

#include "platform/db/query.h"
#include "platform/ui/band_header.h"
#include "platform/ui/banded_table_view.h"
#include "platform/ui/query_model.h"

#include <QScrollBar>

using namespace visits;
using namespace visits::test;
using ui::BandedTableView;
using ui::GridBand;
using ui::GridColumn;

namespace {

// Sets up five columns in two bands over a query, and measures header sections and bands in one
// coordinate system so that their edges can be compared directly.
class BandedView : public GridFixture {
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        q = list();
        bv.setObjectName(QStringLiteral("cxGrid1DBBandedTableView1"));
        bv.setBands({{QStringLiteral("Visita")}, {QStringLiteral("Visitante")}});
        auto column = [](const char *field, int width, int band) {
            // The initializer fills only field, title and width, so the band is assigned
            // separately; -1 puts a column in no band.
            GridColumn c{QString::fromLatin1(field), QString(), width};
            c.band = band;
            return c;
        };
        // Given out of band order; shown band by band, columns of no band last.
        bv.setColumns({column("NOME", 150, 1), column("ID", 60, 0), column("VALOR", 80, 1), column("ENTRADA", 140, 0),
                       column("FOTO", 50, -1)});
        // The view gets a plain pointer while q keeps ownership, and the query is opened only once
        // the view is attached to it.
        bv.setQuery(q.get());
        q->open();
        show(bv);
    }
    QHeaderView *header() const { return bv.view()->horizontalHeader(); }
    // A column's section and a band, both in the view's coordinates.
    QRect section(int column) const
    {
        // sectionViewportPosition already takes the scroll offset into account, so the result
        // moves with the view. The height of 1 is a dummy, since the tests compare only horizontal
        // edges and widths.
        return QRect(header()->viewport()->mapTo(&bv, QPoint(header()->sectionViewportPosition(column), 0)),
                     QSize(header()->sectionSize(column), 1));
    }
    QRect band(int index) const
    {
        // An empty rectangle is returned as a null one, without mapping, so a band with no area
        // gets no position.
        const QRect r = bv.bandHeader()->bandRect(index);
        return r.isEmpty() ? QRect() : QRect(bv.bandHeader()->mapTo(&bv, r.topLeft()), QSize(r.width(), 1));
    }
    QStringList fields() const
    {
        QStringList names;
        for (const auto &c : bv.columnLayout())
            names << c.fieldName;
        return names;
    }

    // Declared before bv, so it is destroyed after it and the pointer handed to the view outlives
    // the view.
    std::unique_ptr<db::Query> q;
    BandedTableView bv;
};

} // namespace

TEST_F(BandedView, ColumnsAreShownBandByBandAndEachBandSpansExactlyItsColumns)
{
    EXPECT_EQ(fields(), (QStringList{"ID", "ENTRADA", "NOME", "VALOR", "FOTO"}));
    EXPECT_TRUE(bv.bandHeader()->isVisible());
    // QRect::bottom() is the last row inside the rectangle, so the strict comparison also holds
    // when the two widgets touch.
    EXPECT_LT(bv.bandHeader()->geometry().bottom(), bv.view()->geometry().top()) << "the bands sit above the titles";
    EXPECT_EQ(band(0).left(), section(0).left());
    EXPECT_EQ(band(0).right(), section(1).right());
    EXPECT_EQ(band(0).width(), 60 + 140);
    EXPECT_EQ(band(1).left(), section(2).left());
    EXPECT_EQ(band(1).right(), section(3).right());
    EXPECT_EQ(band(1).width(), 150 + 80);

    const auto bands = bv.bandLayout();
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_EQ(bands[0].title, "Visita");
    EXPECT_EQ(bands[0].width, 200);
    EXPECT_EQ(bands[1].width, 230);
    const int expectedBands[] = {0, 0, 1, 1, -1};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(bv.columnLayout()[i].band, expectedBands[i]) << i;
}

TEST_F(BandedView, ABandFollowsItsColumnsWhenOneIsResizedOrTheViewScrolls)
{
    // Column 1 is ENTRADA in shown order: 60 + 200 gives band 0 its 260.
    bv.view()->setColumnWidth(1, 200);
    EXPECT_EQ(band(0).width(), 260);
    EXPECT_EQ(band(1).left(), section(2).left()) << "the next band moves along";

    // The columns now need 60 + 200 + 150 + 80 + 50 = 540 pixels, more than the 250 available, so
    // there is a range to scroll.
    bv.resize(250, 300);
    settle();
    QScrollBar *bar = bv.view()->horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    settle();
    EXPECT_EQ(band(1).left(), section(2).left());
    EXPECT_EQ(band(1).right(), section(3).right());
    EXPECT_LT(band(0).left(), 0) << "scrolled out to the left";
}

TEST_F(BandedView, AHiddenBandHidesItsColumnsForTheViewAndForAListing)
{
    bv.setBandVisible(1, false);
    // Indexes follow the shown order, so 2 and 3 are NOME and VALOR, the columns of band 1.
    EXPECT_TRUE(bv.view()->isColumnHidden(2));
    EXPECT_TRUE(bv.view()->isColumnHidden(3));
    EXPECT_TRUE(bv.bandHeader()->bandRect(1).isEmpty());
    const auto columns = bv.columnLayout();
    // FOTO, in no band, stays visible.
    const bool visible[] = {true, true, false, false, true};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(columns[i].visible, visible[i]) << i;
    EXPECT_FALSE(bv.bandLayout()[1].visible);
    EXPECT_EQ(bv.bandLayout()[1].width, 0);

    q->close();
    q->open();
    EXPECT_TRUE(bv.view()->isColumnHidden(2)) << "still hidden after the query reopens";
    // Hiding twice and showing once must bring the columns back: hiding is a state, not a count.
    bv.setBandVisible(1, false);
    bv.setBandVisible(1, true);
    EXPECT_FALSE(bv.view()->isColumnHidden(2));
    EXPECT_EQ(band(1).width(), 230);

    // Without the 60 of ID, band 0 keeps the 140 of ENTRADA and starts at that column's section.
    bv.setColumnVisible(0, false);
    EXPECT_EQ(band(0).width(), 140) << "a hidden column leaves its band";
    EXPECT_EQ(band(0).left(), section(1).left());
}
