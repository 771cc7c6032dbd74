/*
 * Paints a band straight from its printables, without laid-out items in between: background, top
 * rule, then the enabled printables in order, clipped to the band.
 */
#include "platform/report/band_painter.h"

#include "platform/report/band.h"

#include <QPainter>

namespace visits::report {

void paintBand(QPainter &painter, const Band &band, int top, int height, const PrintContext &context)
{
    const int width = band.width();
    const QRectF area(0, top, width, height);
    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    if (band.color().isValid())
        painter.fillRect(area, band.color());
    if (band.frameTop()) {
        painter.setPen(QPen(Qt::black, 1));
        // The half pixel centres the pen on the band's first pixel row; on the edge itself the
        // clip would cut off its upper half.
        painter.drawLine(QPointF(0, top + 0.5), QPointF(width, top + 0.5));
    }
    for (const Printable *printable : band.printables()) {
        if (!printable->isEnabled())
            continue;
        const QRectF rect = printable->placement(width, context).translated(0, top);
        printable->paint(painter, rect, context);
    }
    painter.restore();
}

} // namespace visits::report
