#pragma once
// The page a report prints on: paper, orientation and margins in millimetres,
// and the same in report pixels. A report pixel is one screen pixel at 96 per
// inch at 100 % zoom; every position inside a report is given in them.
#include <QPageLayout>
#include <QSizeF>

namespace visits::report {

constexpr double pixelsPerInch = 96.0;
constexpr double millimetresPerInch = 25.4;

// Millimetres as report pixels, with the fraction.
constexpr double pixelsOf(double millimetres) { return millimetres * pixelsPerInch / millimetresPerInch; }
// Millimetres as whole report pixels; a part of a pixel is not printable.
int wholePixelsOf(double millimetres);

struct MarginsMm {
    double left = 10;
    double top = 10;
    double right = 10;
    double bottom = 10;
};

class PageSetup {
public:
    enum class Orientation { Portrait, Landscape };

    // The paper as it comes out of the printer, portrait (A4 unless changed).
    QSizeF paperMm() const { return paperMm_; }
    void setPaperMm(QSizeF size) { paperMm_ = size; }
    Orientation orientation() const { return orientation_; }
    void setOrientation(Orientation orientation) { orientation_ = orientation; }
    bool landscape() const { return orientation_ == Orientation::Landscape; }
    const MarginsMm &marginsMm() const { return margins_; }
    void setMarginsMm(const MarginsMm &margins) { margins_ = margins; }

    // The page as the report sees it, turned for landscape.
    QSizeF pageMm() const;
    // The area inside the margins, in whole report pixels (190 x 277 mm is 718 x 1046).
    int printableWidth() const;
    int printableHeight() const;
    // Where the printable area starts on the page, in report pixels.
    double leftPixels() const { return pixelsOf(margins_.left); }
    double topPixels() const { return pixelsOf(margins_.top); }

    // The printable width the page would have in the other orientation.
    int printableWidthIn(Orientation orientation) const;

    // For printers and PDF writers: the paper and orientation, no margins of
    // their own (the report places everything from the paper's corner).
    QPageLayout pageLayout() const;

private:
    QSizeF paperMm_{210, 297};
    Orientation orientation_ = Orientation::Portrait;
    MarginsMm margins_;
};

} // namespace visits::report
