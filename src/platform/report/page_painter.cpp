/*
 * Replays a page's items on a painter: it moves the origin to the margins' corner, then draws each
 * item by its kind in list order, so later items cover earlier ones. The only measure taken here
 * is the font's ascent, which turns the top of a line into the baseline that drawText expects.
 */
#include "platform/report/page_painter.h"

#include "platform/report/text_metrics.h"

#include <QPainter>

namespace visits::report {

void paintPage(QPainter &painter, const PageSetup &setup, const LaidOutPage &page)
{
    painter.save();
    painter.translate(setup.leftPixels(), setup.topPixels());
    const QFont *font = nullptr; // the one set on the painter
    double ascent = 0;
    for (const PageItem &item : page.items) {
        switch (item.kind) {
        case PageItem::Kind::Fill:
            painter.fillRect(item.rect, item.color);
            break;
        case PageItem::Kind::Rule:
            painter.setPen(QPen(item.color, 1));
            painter.drawLine(QPointF(item.rect.left(), item.rect.top() + 0.5),
                             QPointF(item.rect.right(), item.rect.top() + 0.5));
            break;
        case PageItem::Kind::Text:
            // Font and ascent are worked out again only when the font differs from the last
            // text's. Keeping a pointer works because the page's items stay in place while they
            // are painted.
            if (!font || *font != item.font) {
                font = &item.font;
                painter.setFont(deviceFont(item.font, painter.device()));
                ascent = reportMetrics(item.font).ascent();
            }
            painter.setPen(item.color);
            painter.drawText(QPointF(item.rect.left(), item.rect.top() + ascent), item.text);
            break;
        case PageItem::Kind::Image:
            if (item.stretch)
                painter.drawImage(item.rect, item.image);
            else
                painter.drawImage(item.rect.topLeft(), item.image, QRectF(QPointF(0, 0), item.rect.size()));
            break;
        }
    }
    painter.restore();
}

} // namespace visits::report
