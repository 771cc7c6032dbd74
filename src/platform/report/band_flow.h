#pragma once
// Where the bands of a run land, in plain numbers: no painter, no fonts.
// A page (of the printable area's height) starts with its top bands (the
// page header, then the column header) and ends with the page footer at its
// foot; rows are placed one under the other in between and go to a new page
// when the next one would reach into the footer. A row is never split: one
// taller than a whole page's room gets a page of its own and is cut there.
namespace visits::report {

class BandFlow {
public:
    BandFlow(int pageHeight, int topBandsHeight, int footerHeight);

    struct Spot {
        int page;       // from 1
        int top;        // within the printable area
        bool startsPage; // the row opens a page after the first
    };
    // Places the next row, `height` high.
    Spot place(int height);

    int page() const { return page_; }
    int rowsTop() const { return topBands_; }
    int footerTop() const { return pageHeight_ - footer_; }
    // The room for rows on every page.
    int rowRoom() const { return footerTop() - topBands_; }

private:
    int pageHeight_;
    int topBands_;
    int footer_;
    int page_ = 1;
    int next_;
};

} // namespace visits::report
