/*
 * Places columns in one left-to-right pass over plain numbers: each column fits, turns the page to
 * landscape, or is dropped. A placed column keeps the index of its source, with an alignment and a
 * number flag derived from its field type.
 */
#include "printing/listing_layout.h"

namespace visits::printing {

bool isNumber(db::DataType type) { return type == db::DataType::Integer || type == db::DataType::Float; }

Qt::Alignment listingAlignment(db::DataType type, ListingGrid grid)
{
    using T = db::DataType;
    const bool suiteRight = grid != ListingGrid::Plain && (type == T::Text || type == T::DateTime);
    return isNumber(type) || suiteRight ? Qt::AlignRight : Qt::AlignLeft;
}

ListingLayout layOutListing(const std::vector<ListingColumn> &columns, ListingGrid grid, int portraitWidth,
                            int landscapeWidth)
{
    ListingLayout layout;
    int bandWidth = portraitWidth;
    int rightEdge = 0; // of the rightmost column placed so far
    for (size_t i = 0; i < columns.size(); ++i) {
        const ListingColumn &column = columns[i];
        if (grid == ListingGrid::BandedView && !column.visible)
            continue;
        const int left = rightEdge + listingColumnGap;
        const int right = left + column.width;
        // Widths 300, 400 and 200 on a 718/1045 page: the second would end at 720, so the page
        // turns, and the third ends at 930. A column too wide even for landscape still turns the
        // page.
        if (right > bandWidth && !layout.landscape) {
            layout.landscape = true;
            bandWidth = landscapeWidth;
        }
        if (right > bandWidth)
            continue; // left out; the next column is tried at the same place
        layout.columns.push_back({int(i), left, column.width, listingAlignment(column.type, grid), isNumber(column.type)});
        rightEdge = right;
    }
    return layout;
}

} // namespace visits::printing
