#pragma once
// Fonts in report pixels. A report measures its texts as a 96-per-inch
// screen would, whatever it paints on; painting on a device of another
// resolution scales the painter, so the font's size is given to the device
// in its terms to come out at the same physical size. Texts are measured and
// painted without hinting, so a line is as wide on paper as it was measured.
#include <QFont>
#include <QFontMetricsF>
#include <QString>

class QPaintDevice;

namespace visits::report {

// Metrics of a font at 96 per inch.
QFontMetricsF reportMetrics(const QFont &font);
// The height of one line of a text in the font: whole pixels, so that a page
// break falls between two lines.
int linePitch(const QFontMetricsF &metrics);
// The font to set on a painter whose device has its own resolution and whose
// transform maps report pixels onto it.
QFont deviceFont(const QFont &font, const QPaintDevice *device);

// The reports' typeface, Arial, asked for with a sans-serif hint: where
// Arial is missing the fallback is a sans-serif face too.
QFont reportFont(double points, bool bold = false, bool italic = false);

// Whether the face Arial resolves to on this machine has Arial's widths.
// Reports are laid out for them; a wider face elides more. Liberation Sans,
// Arial's metric twin, has them (Debian package fonts-liberation2).
struct FontCheck {
    QString family;        // the face Arial resolves to
    double widthRatio = 0; // its width of a sample text over Arial's
    bool matches() const;
};
// Measured once, at the first report; that first call warns in the log when
// the face does not match.
const FontCheck &reportFontCheck();

} // namespace visits::report
