#pragma once
// Fonts in report pixels. A report measures its texts as a 96-per-inch
// screen would, whatever it paints on; painting on a device of another
// resolution scales the painter, so the font's size is given to the device
// in its terms to come out at the same physical size.
#include <QFont>
#include <QFontMetricsF>

class QPaintDevice;

namespace visits::report {

// Metrics of a font at 96 per inch.
QFontMetricsF reportMetrics(const QFont &font);
// The font to set on a painter whose device has its own resolution and whose
// transform maps report pixels onto it.
QFont deviceFont(const QFont &font, const QPaintDevice *device);

} // namespace visits::report
