#include "platform/report/printable.h"

#include "platform/report/band.h"
#include "platform/report/report.h"
#include "platform/report/text_metrics.h"

#include <QPainter>
#include <cmath>

namespace visits::report {

Printable::Printable(Band *band, const QString &name) : QObject(band) { setObjectName(name); }

Band *Printable::band() const { return static_cast<Band *>(parent()); }

void Printable::setGeometry(int left, int top, int width, int height)
{
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
}

QFont Printable::font() const
{
    if (font_)
        return *font_;
    const Band *owner = band();
    return owner && owner->report() ? owner->report()->font() : QFont();
}

QString Printable::text(const PrintContext &) const { return {}; }

int Printable::neededHeight(const PrintContext &) const { return height_; }

int Printable::textFlags() const { return int(alignment_) | Qt::AlignTop | Qt::TextSingleLine; }

QRectF Printable::placement(int bandWidth, const PrintContext &context) const
{
    double width = width_;
    if (autoSize_)
        width = std::ceil(reportMetrics(font()).horizontalAdvance(text(context)));
    double left = left_;
    if (alignToBand_) {
        if (alignment_ & Qt::AlignRight)
            left = bandWidth - width;
        else if (alignment_ & Qt::AlignHCenter)
            left = (bandWidth - width) / 2;
        else
            left = 0;
    }
    return QRectF(left, top_, width, neededHeight(context));
}

void Printable::paintBackground(QPainter &painter, const QRectF &rect) const
{
    if (!transparent_ && color_.isValid())
        painter.fillRect(rect, color_);
}

void Printable::paint(QPainter &painter, const QRectF &rect, const PrintContext &context) const
{
    paintBackground(painter, rect);
    const QString shown = text(context);
    if (shown.isEmpty())
        return;
    painter.setFont(deviceFont(font(), painter.device()));
    painter.setPen(textColor_);
    painter.drawText(rect, textFlags(), shown);
}

} // namespace visits::report
