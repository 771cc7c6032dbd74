// Small logos for the demo's companies: a coloured badge with a stylised
// bull's head, drawn without fonts so that no display or font files are needed.
#include "hostdb/demo_data.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace visits::hostdb {

QByteArray companyLogo(int code)
{
    static const QColor colours[] = {QColor(0x8b, 0x1a, 0x1a), QColor(0x1f, 0x4e, 0x79), QColor(0x2e, 0x7d, 0x32),
                                     QColor(0x6d, 0x4c, 0x41), QColor(0xef, 0x6c, 0x00), QColor(0x55, 0x8b, 0x2f)};
    const QColor colour = colours[(code - 1 + 6) % 6];

    QImage image(96, 64, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRoundedRect(QRectF(2, 2, 92, 60), 10, 10);

    // The head and the horns.
    painter.setBrush(Qt::white);
    QPainterPath head;
    head.moveTo(36, 22);
    head.lineTo(60, 22);
    head.lineTo(56, 46);
    head.quadTo(48, 56, 40, 46);
    head.closeSubpath();
    painter.drawPath(head);
    QPainterPath horns;
    horns.moveTo(36, 24);
    horns.quadTo(20, 22, 18, 10);
    horns.quadTo(26, 18, 38, 18);
    horns.moveTo(60, 24);
    horns.quadTo(76, 22, 78, 10);
    horns.quadTo(70, 18, 58, 18);
    painter.drawPath(horns);
    // One stripe per company, so that the logos differ in shape as well as colour.
    painter.setBrush(colour.lighter(160));
    for (int i = 0; i < (code - 1) % 4 + 1; ++i)
        painter.drawRect(QRectF(8 + i * 6, 50, 4, 8));
    painter.end();

    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

} // namespace visits::hostdb
