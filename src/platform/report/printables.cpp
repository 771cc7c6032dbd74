/*
 * Supplies what each kind of printable shows. Label, DataText and SystemData provide a text and
 * leave the layout to Printable::layOut(), while Picture and HorizontalLine override layOut() and
 * add an image or a rule instead.
 */
#include "platform/report/printables.h"

#include "platform/report/row_source.h"

namespace visits::report {

Label::Label(Band *band, const QString &name, const QString &caption) : Printable(band, name), caption_(caption) {}

QString Label::text(const PrintContext &) const { return caption_; }

DataText::DataText(Band *band, const QString &name, const QString &field) : Printable(band, name), field_(field) {}

QString DataText::text(const PrintContext &context) const
{
    // Without a current row the text is empty, so no text item is added.
    return context.row ? context.row->text(field_) : QString();
}

SystemData::SystemData(Band *band, const QString &name, Kind kind)
    : Printable(band, name), kind_(kind)
{
    // The width of a date or page number varies with its value and format, so it follows the text
    // by default.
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

QRectF Picture::layOut(int bandWidth, const PrintContext &context, std::vector<PageItem> &items) const
{
    const QRectF rect = placement(bandWidth, context);
    addBackground(rect, items);
    // A missing image or an empty rectangle leaves only the background, if there is one.
    if (!image_.isNull() && !rect.isEmpty()) {
        PageItem picture;
        picture.kind = PageItem::Kind::Image;
        // At its own size the picture is cut, not shrunk: an image of 200 x 50 in a rectangle of
        // 100 x 80 gets 100 x 50.
        picture.rect = stretch_ ? rect : rect.intersected(QRectF(rect.topLeft(), QSizeF(image_.size())));
        picture.image = image_;
        picture.stretch = stretch_;
        items.push_back(std::move(picture));
    }
    return rect;
}

HorizontalLine::HorizontalLine(Band *band, const QString &name) : Printable(band, name)
{
    setTransparent(true);
    // The zero width makes place() span the band until a width is set.
    setGeometry(0, 0, 0, 1);
}

QRectF HorizontalLine::place(int bandWidth, double textWidth) const
{
    if (width() <= 0)
        return QRectF(0, top(), bandWidth, height());
    return Printable::place(bandWidth, textWidth);
}

QRectF HorizontalLine::layOut(int bandWidth, const PrintContext &context, std::vector<PageItem> &items) const
{
    const QRectF rect = placement(bandWidth, context);
    PageItem rule;
    rule.kind = PageItem::Kind::Rule;
    // The rule is 1 high whatever the printable's height, but the returned rectangle keeps the
    // full height.
    rule.rect = QRectF(rect.left(), rect.top(), rect.width(), 1);
    rule.color = textColor();
    items.push_back(std::move(rule));
    return rect;
}

} // namespace visits::report
