// The listing's choices in plain numbers: which columns print, where, and
// whether the page turns to landscape; the alignment per kind of grid and
// data type. A4 inside 10 mm margins: 718 pixels portrait, 1046 landscape.
#include "printing/listing_layout.h"

#include <gtest/gtest.h>
#include <vector>

using namespace visits;
using namespace visits::printing;
using T = db::DataType;

namespace {

// Both page widths go into each call, because layOutListing itself decides between them: it
// returns a landscape layout only when the columns do not fit the portrait width.
constexpr int portrait = 718;
constexpr int landscape = 1046;
// Cannot be mistaken for a real position, since the first printed column starts at 10.
constexpr int dropped = -1;

// A case can give just the width, as in {100}, for a visible column; {100, false} describes a
// hidden one.
struct Col {
    int width;
    bool visible = true;
};

struct LayoutCase {
    const char *name;
    ListingGrid grid;
    std::vector<Col> columns;
    bool landscape;
    std::vector<int> lefts; // per described column; dropped when it does not print
};

class ListingLayoutCases : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ListingLayoutCases, PlacesTheColumns)
{
    const LayoutCase &c = GetParam();
    std::vector<ListingColumn> columns;
    for (size_t i = 0; i < c.columns.size(); ++i)
        columns.push_back({QStringLiteral("Coluna %1").arg(i), QStringLiteral("CAMPO%1").arg(i), c.columns[i].width,
                           c.columns[i].visible, T::Text});
    const ListingLayout layout = layOutListing(columns, c.grid, portrait, landscape);
    EXPECT_EQ(layout.landscape, c.landscape);
    // Every entry starts as dropped, and only the columns the layout returns overwrite theirs.
    // placed.column is the index in the described list, not the position among the printed
    // columns, so a gap in the middle stays visible.
    std::vector<int> lefts(c.columns.size(), dropped);
    for (const PlacedColumn &placed : layout.columns) {
        lefts[size_t(placed.column)] = placed.left;
        EXPECT_EQ(placed.width, c.columns[size_t(placed.column)].width) << "widths are never scaled";
    }
    EXPECT_EQ(lefts, c.lefts);
}

// Each column starts 10 pixels after the end of the previous one: 10, then 10 + 100 + 10 = 120,
// then 120 + 200 + 10 = 330. Ending exactly at the edge fits: 220 + 498 = 718 stays portrait, 499
// turns the page. A column that does not fit even in landscape takes no room: after 500, the 600
// would end at 1120, so the 400 starts at 520 instead and ends at 920; the 200 would end at 1130,
// and the 100 ends at 1030.
INSTANTIATE_TEST_SUITE_P(
    Columns, ListingLayoutCases,
    ::testing::Values(
        LayoutCase{"TenPixelsBeforeEachColumn", ListingGrid::Plain, {{100}, {200}, {300}}, false, {10, 120, 330}},
        LayoutCase{"EndingAtTheEdgeStaysPortrait", ListingGrid::Plain, {{200}, {498}}, false, {10, 220}},
        LayoutCase{"OnePixelMoreTurnsLandscape", ListingGrid::Plain, {{200}, {499}}, true, {10, 220}},
        LayoutCase{"OneMoreColumnTurnsLandscape", ListingGrid::TableView, {{300}, {300}, {100}}, true, {10, 320, 630}},
        LayoutCase{"TooWideIsDroppedAndANarrowerOneTakesItsPlace", ListingGrid::Plain,
                   {{500}, {600}, {400}, {200}, {100}}, true, {10, dropped, 520, dropped, 930}},
        LayoutCase{"LandscapeEndsAt1046", ListingGrid::Plain, {{500}, {526}, {1}}, true, {10, 520, dropped}},
        LayoutCase{"NothingFitsAtAll", ListingGrid::Plain, {{1100}}, true, {dropped}},
        LayoutCase{"NoColumns", ListingGrid::Plain, {}, false, {}},
        LayoutCase{"PlainGridPrintsHiddenColumns", ListingGrid::Plain, {{100, false}, {200}}, false, {10, 120}},
        LayoutCase{"TableViewPrintsHiddenColumns", ListingGrid::TableView, {{100, false}, {200}}, false, {10, 120}},
        LayoutCase{"BandedViewLeavesHiddenColumnsOut", ListingGrid::BandedView, {{100, false}, {200}, {300, false}},
                   false, {dropped, 10, dropped}},
        LayoutCase{"AHiddenBandedColumnDoesNotTurnThePage", ListingGrid::BandedView, {{400}, {400, false}, {200}},
                   false, {10, dropped, 420}}),
    [](const auto &info) { return std::string(info.param.name); });

// The suite value is expected for both TableView and BandedView.
struct AlignmentCase {
    T type;
    Qt::Alignment plain, suite;
};

TEST(ListingLayout, AlignmentByGridAndDataType)
{
    // Only Text and DateTime depend on the grid: left in a plain one, right in the other two.
    // Numbers are right and the remaining types left everywhere.
    const AlignmentCase cases[] = {
        {T::Integer, Qt::AlignRight, Qt::AlignRight}, {T::Float, Qt::AlignRight, Qt::AlignRight},
        {T::Text, Qt::AlignLeft, Qt::AlignRight},     {T::DateTime, Qt::AlignLeft, Qt::AlignRight},
        {T::Boolean, Qt::AlignLeft, Qt::AlignLeft},   {T::Blob, Qt::AlignLeft, Qt::AlignLeft},
        {T::Unknown, Qt::AlignLeft, Qt::AlignLeft},
    };
    for (const AlignmentCase &c : cases) {
        const char *type = db::dataTypeName(c.type);
        EXPECT_EQ(listingAlignment(c.type, ListingGrid::Plain), c.plain) << type;
        EXPECT_EQ(listingAlignment(c.type, ListingGrid::TableView), c.suite) << type;
        EXPECT_EQ(listingAlignment(c.type, ListingGrid::BandedView), c.suite) << type;
    }
    // The placed column carries it.
    const std::vector<ListingColumn> columns{{QStringLiteral("Nome"), QStringLiteral("NOME"), 100, true, T::Text},
                                             {QStringLiteral("Valor"), QStringLiteral("VALOR"), 80, true, T::Float}};
    const ListingLayout plain = layOutListing(columns, ListingGrid::Plain, portrait, landscape);
    // The indexing below needs both columns, so a wrong count has to end the test here.
    ASSERT_EQ(plain.columns.size(), 2u);
    EXPECT_EQ(plain.columns[0].alignment, Qt::AlignLeft);
    EXPECT_EQ(plain.columns[1].alignment, Qt::AlignRight);
    const ListingLayout suite = layOutListing(columns, ListingGrid::TableView, portrait, landscape);
    // The same Text column was left-aligned above; only the kind of grid has changed.
    EXPECT_EQ(suite.columns[0].alignment, Qt::AlignRight);
}

} // namespace
