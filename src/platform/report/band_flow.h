#pragma once
// Where the bands of a run land, in plain numbers: no painter, no fonts.
// A page (of the printable area's height) starts with its top bands (the
// page header, then the column header) and ends with the page footer at its
// foot; rows are placed one under the other in between.
//
// A row that does not fit in the room left on a page is split: the part
// that fits stays, the rest continues at the top of the next page's rows,
// over as many pages as it needs. A split never cuts through a whole extent
// of the row (a line of text, a picture, a rule); it falls just above the
// first one that would not fit. A row whose first extent does not fit goes
// to the next page whole, and so does a row with no extents at all. Only an
// extent taller than a page's whole room is cut, at the page's end. Blank
// space at the foot of a row never opens a page of its own, and nothing is
// ever placed over the footer.
#include <vector>

namespace visits::report {

struct Extent {
    int top;    // within the row
    int bottom; // past the last pixel
};

class BandFlow {
public:
    BandFlow(int pageHeight, int topBandsHeight, int footerHeight);

    // A part of a row on one page: rows [from, to) of the row at `top`
    // within the printable area of page `page` (from 1).
    struct Piece {
        int page;
        int top;
        int from;
        int to;
        bool operator==(const Piece &) const = default;
    };
    // Places the next row, `height` high, whose `whole` extents must not be
    // cut; one piece per page it lands on, in order.
    std::vector<Piece> place(int height, const std::vector<Extent> &whole);

    int page() const { return page_; }
    int rowsTop() const { return topBands_; }
    int footerTop() const { return pageHeight_ - footer_; }
    // The room for rows on every page.
    int rowRoom() const { return footerTop() - topBands_; }

private:
    // The lowest place at most `limit` and above `from` that cuts no extent;
    // `from` when there is none.
    static int cutAt(int from, int limit, const std::vector<Extent> &whole);
    void newPage();

    int pageHeight_;
    int topBands_;
    int footer_;
    int page_ = 1;
    int next_;
};

} // namespace visits::report
