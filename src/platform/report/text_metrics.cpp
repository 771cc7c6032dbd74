#include "platform/report/text_metrics.h"

#include "platform/report/page_setup.h"

#include <QImage>
#include <QPaintDevice>
#include <cmath>

namespace visits::report {

namespace {

// A device of exactly 96 per inch to measure on, whatever the screen is.
const QPaintDevice *measuringDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMetre = int(std::lround(pixelsPerInch / millimetresPerInch * 1000.0));
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    return &device;
}

} // namespace

QFontMetricsF reportMetrics(const QFont &font) { return QFontMetricsF(font, measuringDevice()); }

QFont deviceFont(const QFont &font, const QPaintDevice *device)
{
    if (!device || font.pointSizeF() <= 0)
        return font;
    const int dpi = device->logicalDpiY();
    if (dpi <= 0 || dpi == int(pixelsPerInch))
        return font;
    QFont scaled = font;
    scaled.setPointSizeF(font.pointSizeF() * pixelsPerInch / dpi);
    return scaled;
}

} // namespace visits::report
