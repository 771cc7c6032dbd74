/*
 * Supplies fonts and text measurements that do not depend on the screen. reportMetrics() measures
 * on a fixed one-pixel image, and deviceFont() rescales a font so that it takes as many units on
 * another device. reportFontCheck() compares the font found for Arial with Arial's own widths,
 * once per process, so its warning appears at most once.
 */
#include "platform/report/text_metrics.h"

#include "platform/report/page_setup.h"

#include <QFontInfo>
#include <QImage>
#include <QPaintDevice>
#include <QtGlobal>
#include <cmath>

namespace visits::report {

namespace {

// A device of exactly 96 per inch to measure on, whatever the screen is.
const QPaintDevice *measuringDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        // An image holds its resolution in whole dots per metre: 96 per inch is 3779.5, rounded to
        // 3780, which still reads back as 96 per inch.
        const int dotsPerMetre = int(std::lround(pixelsPerInch / millimetresPerInch * 1000.0));
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    return &device;
}

// Hinting fits glyphs to a device's pixel grid and can change their widths, so both measuring and
// printing fonts go through here.
QFont unhinted(QFont font)
{
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// Arial's advance widths, in its 2048 units to the em, of a sample text.
constexpr const char *sample = "0123456789 Wima";
constexpr double arialUnitsPerEm = 2048;
// Ten digits, then the blank, W, i, m and a: 17192 units. It must change together with the sample.
constexpr double arialSampleUnits = 10 * 1139 + 569 + 1933 + 455 + 1706 + 1139;

FontCheck measureReportFont()
{
    QFont font = unhinted(reportFont(10));
    // At 2048 pixels to the em one font unit is one pixel, so the measured width compares directly
    // with the sum. Kerning is off because the sum has none.
    font.setPixelSize(int(arialUnitsPerEm));
    font.setKerning(false);
    FontCheck check;
    check.family = QFontInfo(font).family();
    check.widthRatio =
        QFontMetricsF(font, measuringDevice()).horizontalAdvance(QString::fromLatin1(sample)) / arialSampleUnits;
    return check;
}

} // namespace

QFontMetricsF reportMetrics(const QFont &font) { return QFontMetricsF(unhinted(font), measuringDevice()); }

// The slack keeps a spacing of 16.0000000001 at 16 instead of 17, while 15.2 still rounds up to
// 16.
int linePitch(const QFontMetricsF &metrics) { return int(std::ceil(metrics.lineSpacing() - 1e-6)); }

QFont deviceFont(const QFont &font, const QPaintDevice *device)
{
    QFont scaled = unhinted(font);
    // A font set in pixels reports a point size of -1 and needs no scaling by resolution.
    if (!device || font.pointSizeF() <= 0)
        return scaled;
    const int dpi = device->logicalDpiY();
    if (dpi <= 0 || dpi == int(pixelsPerInch))
        return scaled;
    // At 600 dots per inch 10 points become 1.6, which is 13.3 device units, the same as 10 points
    // at 96 per inch.
    scaled.setPointSizeF(font.pointSizeF() * pixelsPerInch / dpi);
    return scaled;
}

QFont reportFont(double points, bool bold, bool italic)
{
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

bool FontCheck::matches() const { return std::abs(widthRatio - 1) <= 0.01; }

const FontCheck &reportFontCheck()
{
    static const FontCheck check = [] {
        FontCheck measured = measureReportFont();
        if (!measured.matches())
            qWarning("visits: reports are laid out for Arial's widths, but Arial resolves to \"%s\", %.1f%% %s; "
                     "install Arial or its metric twin Liberation Sans (Debian package fonts-liberation2)",
                     qUtf8Printable(measured.family), std::abs(measured.widthRatio - 1) * 100,
                     measured.widthRatio > 1 ? "wider" : "narrower");
        return measured;
    }();
    return check;
}

} // namespace visits::report
