#include "platform/report/page_setup.h"

#include <QMarginsF>
#include <QPageSize>
#include <cmath>

namespace visits::report {

int wholePixelsOf(double millimetres)
{
    // 190 mm is 718.11 pixels: 718. The small allowance keeps an exact
    // whole number from falling one short through rounding of the division.
    return int(std::floor(pixelsOf(millimetres) + 1e-6));
}

QSizeF PageSetup::pageMm() const { return landscape() ? paperMm_.transposed() : paperMm_; }

int PageSetup::printableWidth() const { return printableWidthIn(orientation_); }

int PageSetup::printableWidthIn(Orientation orientation) const
{
    const double across = orientation == Orientation::Landscape ? paperMm_.height() : paperMm_.width();
    return wholePixelsOf(across - margins_.left - margins_.right);
}

int PageSetup::printableHeight() const { return wholePixelsOf(pageMm().height() - margins_.top - margins_.bottom); }

QPageLayout PageSetup::pageLayout() const
{
    const QPageSize size(paperMm_, QPageSize::Millimeter);
    return QPageLayout(size, landscape() ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

} // namespace visits::report
