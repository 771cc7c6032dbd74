// Where rows land, in plain numbers: page by page between the top bands and
// the footer, never split, a new page when the next row would reach into the
// footer.
#include "platform/report/band_flow.h"
#include "platform/report/page_setup.h"

#include <gtest/gtest.h>
#include <vector>

using namespace visits::report;

namespace {

struct Placed {
    int page;
    int top;
};

struct FlowCase {
    const char *name;
    int pageHeight, topBands, footer;
    std::vector<int> rows;
    std::vector<Placed> expected;
};

class BandFlowCases : public ::testing::TestWithParam<FlowCase> {};

TEST_P(BandFlowCases, PlacesEachRow)
{
    const FlowCase &c = GetParam();
    BandFlow flow(c.pageHeight, c.topBands, c.footer);
    ASSERT_EQ(c.rows.size(), c.expected.size());
    int page = 1;
    for (size_t i = 0; i < c.rows.size(); ++i) {
        const BandFlow::Spot spot = flow.place(c.rows[i]);
        EXPECT_EQ(spot.page, c.expected[i].page) << "row " << i;
        EXPECT_EQ(spot.top, c.expected[i].top) << "row " << i;
        EXPECT_EQ(spot.startsPage, spot.page != page) << "row " << i;
        page = spot.page;
    }
}

// A page of 100 with 20 of top bands and a footer of 10: rows from 20 to 90.
INSTANTIATE_TEST_SUITE_P(
    Flow, BandFlowCases,
    ::testing::Values(
        FlowCase{"FillsThePageThenTurns", 100, 20, 10, {30, 30, 30}, {{1, 20}, {1, 50}, {2, 20}}},
        FlowCase{"ARowEndingAtTheFooterStays", 100, 20, 10, {35, 35, 1}, {{1, 20}, {1, 55}, {2, 20}}},
        FlowCase{"ARowTallerThanThePageGetsAPageOfItsOwn", 100, 20, 10, {10, 200, 10},
                 {{1, 20}, {2, 20}, {3, 20}}},
        FlowCase{"ATallRowFirstOnThePageStaysThere", 100, 20, 10, {200, 10}, {{1, 20}, {2, 20}}},
        FlowCase{"GrownRowsMixWithPlainOnes", 100, 20, 10, {17, 51, 17, 17}, {{1, 20}, {1, 37}, {2, 20}, {2, 37}}},
        FlowCase{"NoTopBandsNoFooter", 50, 0, 0, {25, 25, 25}, {{1, 0}, {1, 25}, {2, 0}}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(BandFlow, ListingRowsPerA4Page)
{
    // Portrait A4 inside 10 mm margins is 1046 high; the listing's header
    // (66) and column titles (20) on top, its footer (33) at the foot, rows of 17.
    PageSetup page;
    BandFlow flow(page.printableHeight(), 66 + 20, 33);
    EXPECT_EQ(flow.rowRoom(), 927);
    int lastOnFirstPage = -1;
    for (int row = 0; row < 200; ++row)
        if (flow.place(17).page == 1)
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
