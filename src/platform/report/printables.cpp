#include "platform/report/printables.h"

#include "platform/report/row_source.h"
#include "platform/report/text_metrics.h"

#include <QPainter>
#include <cmath>

namespace visits::report {

Label::Label(Band *band, const QString &name, const QString &caption) : Printable(band, name), caption_(caption) {}

QString Label::text(const PrintContext &) const { return caption_; }

DataText::DataText(Band *band, const QString &name, const QString &field) : Printable(band, name), field_(field) {}

QString DataText::text(const PrintContext &context) const
{
    return context.row ? context.row->text(field_) : QString();
}

int DataText::textFlags() const
{
    if (!wordWrap_)
        return Printable::textFlags();
    return int(alignment()) | Qt::AlignTop | Qt::TextWordWrap;
}

int DataText::neededHeight(const PrintContext &context) const
{
    if (!wordWrap_)
        return height();
    const QString shown = text(context);
    if (shown.isEmpty())
        return height();
    const QRectF needed =
        reportMetrics(font()).boundingRect(QRectF(0, 0, width(), 1e6), textFlags(), shown);
    return std::max(height(), int(std::ceil(needed.height())));
}

SystemData::SystemData(Band *band, const QString &name, Kind kind)
    : Printable(band, name), kind_(kind)
{
    setAutoSize(true);
}

QString SystemData::text(const PrintContext &context) const
{
    switch (kind_) {
    case Kind::PageNumber: return QString::number(context.page);
    case Kind::Date:
        return context.issuedAt.date().toString(format_.isEmpty() ? QStringLiteral("dd/MM/yyyy") : format_);
    case Kind::Time:
        return context.issuedAt.time().toString(format_.isEmpty() ? QStringLiteral("hh:mm:ss") : format_);
    case Kind::DateTime:
        return context.issuedAt.toString(format_.isEmpty() ? QStringLiteral("dd/MM/yyyy hh:mm:ss") : format_);
    }
    return {};
}

Picture::Picture(Band *band, const QString &name) : Printable(band, name) { setTransparent(true); }

void Picture::paint(QPainter &painter, const QRectF &rect, const PrintContext &) const
{
    paintBackground(painter, rect);
    if (image_.isNull())
        return;
    if (stretch_) {
        painter.drawImage(rect, image_);
    } else {
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
        painter.drawImage(rect.topLeft(), image_);
        painter.restore();
    }
}

HorizontalLine::HorizontalLine(Band *band, const QString &name) : Printable(band, name)
{
    setTransparent(true);
    setGeometry(0, 0, 0, 1);
}

QRectF HorizontalLine::placement(int bandWidth, const PrintContext &) const
{
    if (width() <= 0)
        return QRectF(0, top(), bandWidth, height());
    return QRectF(left(), top(), width(), height());
}

void HorizontalLine::paint(QPainter &painter, const QRectF &rect, const PrintContext &) const
{
    painter.setPen(QPen(textColor(), 1));
    painter.drawLine(QPointF(rect.left(), rect.top() + 0.5), QPointF(rect.right(), rect.top() + 0.5));
}

} // namespace visits::report
