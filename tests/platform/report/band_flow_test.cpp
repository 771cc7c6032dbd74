// Where rows land, in plain numbers: page by page between the top bands and
// the footer; a row that does not fit is split between two of its lines and
// continues at the top of the next page's rows; nothing reaches the footer.
#include "platform/report/band_flow.h"
#include "platform/report/page_setup.h"

#include <gtest/gtest.h>
#include <vector>

using namespace visits::report;

namespace {

using Piece = BandFlow::Piece;

struct Row {
    int height;
    std::vector<Extent> whole;
};

// A row of `lines` lines of `pitch`, from the row's top, `height` high (the
// lines' height when 0).
Row lines(int count, int pitch = 10, int height = 0)
{
    Row row{height > 0 ? height : count * pitch, {}};
    for (int i = 0; i < count; ++i)
        row.whole.push_back({i * pitch, (i + 1) * pitch});
    return row;
}

struct FlowCase {
    const char *name;
    std::vector<Row> rows;
    std::vector<std::vector<Piece>> expected; // per row
};

// Failures name the case.
void PrintTo(const FlowCase &c, std::ostream *out) { *out << c.name; }

class BandFlowCases : public ::testing::TestWithParam<FlowCase> {};

// A page of 100 with 20 of top bands and a footer of 10: rows from 20 to 90.
TEST_P(BandFlowCases, PlacesEachRow)
{
    const FlowCase &c = GetParam();
    BandFlow flow(100, 20, 10);
    ASSERT_EQ(c.rows.size(), c.expected.size());
    for (size_t i = 0; i < c.rows.size(); ++i) {
        const std::vector<Piece> pieces = flow.place(c.rows[i].height, c.rows[i].whole);
        ASSERT_EQ(pieces.size(), c.expected[i].size()) << "row " << i;
        for (size_t p = 0; p < pieces.size(); ++p) {
            const Piece &got = pieces[p], &want = c.expected[i][p];
            EXPECT_EQ(got, want) << "row " << i << " piece " << p << ": page " << got.page << " top " << got.top
                                 << " [" << got.from << ", " << got.to << ")";
            EXPECT_GE(got.top, flow.rowsTop());
            EXPECT_LE(got.top + got.to - got.from, flow.footerTop()) << "never over the footer";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Flow, BandFlowCases,
    ::testing::Values(
        FlowCase{"FillsThePageThenTurns", {lines(3), lines(3), lines(1), lines(1), lines(1), lines(1)},
                 {{{1, 20, 0, 30}}, {{1, 50, 0, 30}}, {{1, 80, 0, 10}}, {{2, 20, 0, 10}}, {{2, 30, 0, 10}},
                  {{2, 40, 0, 10}}}},
        FlowCase{"ARowEndingAtTheFooterStays", {lines(3, 10, 35), lines(3, 10, 35), lines(1, 1)},
                 {{{1, 20, 0, 35}}, {{1, 55, 0, 35}}, {{2, 20, 0, 1}}}},
        FlowCase{"ARowTallerThanTheSpaceLeftContinuesOnTheNextPage", {lines(5), lines(4)},
                 {{{1, 20, 0, 50}}, {{1, 70, 0, 20}, {2, 20, 20, 40}}}},
        FlowCase{"TheSplitFallsAboveTheLineThatDoesNotFit", {lines(6), lines(3, 15)},
                 {{{1, 20, 0, 60}}, {{2, 20, 0, 45}}}},
        FlowCase{"ARowTallerThanAPageTakesAsManyPagesAsItNeeds", {lines(3), lines(20)},
                 {{{1, 20, 0, 30}}, {{1, 50, 0, 40}, {2, 20, 40, 110}, {3, 20, 110, 180}, {4, 20, 180, 200}}}},
        FlowCase{"BlankSpaceAtARowsFootOpensNoPage", {lines(6), Row{25, {{0, 10}}}, lines(1)},
                 {{{1, 20, 0, 60}}, {{1, 80, 0, 10}}, {{2, 20, 0, 10}}}},
        FlowCase{"AnExtentTallerThanAPageIsCutAtThePagesEnd", {Row{100, {{0, 100}}}},
                 {{{1, 20, 0, 70}, {2, 20, 70, 100}}}},
        FlowCase{"ARowWithoutExtentsStillTakesItsRoom", {Row{30, {}}, Row{30, {}}, Row{30, {}}},
                 {{{1, 20, 0, 30}}, {{1, 50, 0, 30}}, {{2, 20, 0, 30}}}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(BandFlow, ARowThatDoesNotFitAtAllStartsTheNextPageWhole)
{
    BandFlow flow(100, 20, 10);
    flow.place(65, {{0, 65}});
    // 5 left: the first line (10) does not fit, so the row moves on whole.
    const std::vector<Piece> pieces = flow.place(30, {{0, 10}, {10, 20}, {20, 30}});
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0], (Piece{2, 20, 0, 30}));
    EXPECT_EQ(flow.page(), 2);
}

TEST(BandFlow, ListingRowsPerA4Page)
{
    // Portrait A4 inside 10 mm margins is 1046 high; the listing's header
    // (66) and column titles (20) on top, its footer (33) at the foot, rows
    // of 17 whose text is 16 high.
    PageSetup page;
    BandFlow flow(page.printableHeight(), 66 + 20, 33);
    EXPECT_EQ(flow.rowRoom(), 927);
    int lastOnFirstPage = -1;
    for (int row = 0; row < 200; ++row)
        if (flow.place(17, {{0, 16}}).front().page == 1)
            lastOnFirstPage = row;
    EXPECT_EQ(lastOnFirstPage, 53) << "54 rows of 17 fit in 927";
    EXPECT_EQ(flow.page(), 4) << "200 rows: 54 + 54 + 54 + 38";
}

struct PageCase {
    const char *name;
    PageSetup::Orientation orientation;
    MarginsMm margins;
    int width, height;
};

class PageSetupCases : public ::testing::TestWithParam<PageCase> {};

TEST_P(PageSetupCases, PrintableAreaInReportPixels)
{
    const PageCase &c = GetParam();
    PageSetup page;
    page.setOrientation(c.orientation);
    page.setMarginsMm(c.margins);
    EXPECT_EQ(page.printableWidth(), c.width);
    EXPECT_EQ(page.printableHeight(), c.height);
}

INSTANTIATE_TEST_SUITE_P(
    A4, PageSetupCases,
    ::testing::Values(PageCase{"PortraitTenMillimetres", PageSetup::Orientation::Portrait, {10, 10, 10, 10}, 718, 1046},
                      PageCase{"LandscapeTenMillimetres", PageSetup::Orientation::Landscape, {10, 10, 10, 10}, 1046, 718},
                      PageCase{"QuarterInchAndThreeQuartersAtTheFoot", PageSetup::Orientation::Portrait,
                               {6.35, 6.35, 6.35, 19.05}, 745, 1026},
                      PageCase{"NoMargins", PageSetup::Orientation::Portrait, {0, 0, 0, 0}, 793, 1122}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PageSetup, LandscapeIsWiderByTheDifferenceOfTheSides)
{
    PageSetup page;
    EXPECT_EQ(page.printableWidthIn(PageSetup::Orientation::Landscape) -
                  page.printableWidthIn(PageSetup::Orientation::Portrait),
              328);
    EXPECT_EQ(page.pageLayout().orientation(), QPageLayout::Portrait);
    page.setOrientation(PageSetup::Orientation::Landscape);
    EXPECT_EQ(page.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(page.pageLayout().pageSize().id(), QPageSize::A4);
}

} // namespace
