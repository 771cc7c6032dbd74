#include "platform/report/band_flow.h"

#include <algorithm>

namespace visits::report {

BandFlow::BandFlow(int pageHeight, int topBandsHeight, int footerHeight)
    : pageHeight_(pageHeight), topBands_(topBandsHeight), footer_(footerHeight), next_(topBandsHeight)
{
}

void BandFlow::newPage()
{
    ++page_;
    next_ = topBands_;
}

int BandFlow::cutAt(int from, int limit, const std::vector<Extent> &whole)
{
    int cut = limit;
    for (bool moved = true; moved && cut > from;) {
        moved = false;
        for (const Extent &extent : whole) {
            if (extent.top < cut && cut < extent.bottom) {
                cut = extent.top;
                moved = true;
            }
        }
    }
    return std::max(cut, from);
}

std::vector<BandFlow::Piece> BandFlow::place(int height, const std::vector<Extent> &extents)
{
    // A row with nothing in it is kept together.
    const std::vector<Extent> blank{{0, height}};
    const std::vector<Extent> &whole = extents.empty() ? blank : extents;
    std::vector<Piece> pieces;
    int contentEnd = 0; // below it the row is blank
    for (const Extent &extent : whole)
        contentEnd = std::max(contentEnd, extent.bottom);
    const int room = std::max(rowRoom(), 1);
    for (int from = 0;;) {
        const int left = footerTop() - next_;
        if (height - from <= left) {
            pieces.push_back({page_, next_, from, height});
            next_ += height - from;
            return pieces;
        }
        const int limit = from + left;
        if (contentEnd <= limit) { // what does not fit is blank: it falls off the page
            pieces.push_back({page_, next_, from, limit});
            next_ = footerTop();
            return pieces;
        }
        int cut = cutAt(from, limit, whole);
        if (cut == from) {
            if (next_ > topBands_) { // the page has rows already: on to the next
                newPage();
                continue;
            }
            cut = from + room; // an extent taller than a whole page is cut
        }
        pieces.push_back({page_, next_, from, cut});
        from = cut;
        newPage();
    }
}

} // namespace visits::report
