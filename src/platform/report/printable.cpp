/*
 * Turns a printable's settings and text into page items within its band. layOut() takes the
 * rectangle from place(), wraps or fits the text to its width, lets it grow to hold the lines,
 * then adds the background and one item per non-empty line. Derived kinds steer this through
 * text(), wraps(), showsNumber() and place().
 */
#include "platform/report/printable.h"

#include "platform/report/band.h"
#include "platform/report/report.h"
#include "platform/report/text_fit.h"
#include "platform/report/text_metrics.h"

#include <algorithm>
#include <cmath>

namespace visits::report {

Printable::Printable(Band *band, const QString &name) : QObject(band) { setObjectName(name); }

// The cast relies on the parent being the band given at construction; a printable must not be
// moved under another kind of object.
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

QRectF Printable::place(int bandWidth, double textWidth) const
{
    // Rounding up (40.3 becomes 41) keeps a self-sized text from being too wide for its own
    // rectangle.
    double width = autoSize_ ? std::ceil(textWidth) : width_;
    width = std::min(width, double(bandWidth));
    double left = left_;
    if (alignToBand_) {
        if (alignment_ & Qt::AlignRight)
            left = bandWidth - width;
        else if (alignment_ & Qt::AlignHCenter)
            left = (bandWidth - width) / 2;
        else
            left = 0;
    }
    // Nothing reaches outside the band.
    const double from = std::clamp(left, 0.0, double(bandWidth));
    // In a band 500 wide, a left of 450 with width 100 keeps 50; a left of -20 keeps 0 to 80.
    const double to = std::clamp(left + width, from, double(bandWidth));
    return QRectF(from, top_, to - from, height_);
}

QRectF Printable::placement(int bandWidth, const PrintContext &context) const
{
    return place(bandWidth, autoSize_ ? reportMetrics(font()).horizontalAdvance(text(context)) : 0.0);
}

void Printable::addBackground(const QRectF &rect, std::vector<PageItem> &items) const
{
    if (transparent_ || !color_.isValid())
        return;
    PageItem fill;
    fill.kind = PageItem::Kind::Fill;
    fill.rect = rect;
    fill.color = color_;
    items.push_back(std::move(fill));
}

QRectF Printable::layOut(int bandWidth, const PrintContext &context, std::vector<PageItem> &items) const
{
    const QString shown = text(context);
    const QFont shownFont = font();
    const QFontMetricsF metrics = reportMetrics(shownFont);
    // A text that fits is measured to be placed, fitted and aligned: once.
    QString measured;
    double measuredWidth = 0;
    const Measure measure = [&](const QString &piece) {
        // Only the last piece is remembered. A null string marks that nothing has been measured
        // yet.
        if (piece != measured || measured.isNull()) {
            measured = piece;
            measuredWidth = metrics.horizontalAdvance(piece);
        }
        return measuredWidth;
    };
    QRectF rect = place(bandWidth, autoSize_ ? measure(shown) : 0.0);
    QStringList lines;
    if (wraps())
        lines = wrapText(shown, rect.width(), measure);
    else if (!shown.isEmpty())
        lines << fitLine(shown, rect.width(), measure, showsNumber());
    const int pitch = linePitch(metrics);
    // Three lines at a pitch of 15 raise a height of 17 to 45; a height of 60 stays.
    rect.setHeight(std::max(rect.height(), double(lines.size() * pitch)));
    // Added after the growth, so it covers every line, and ahead of the text in the list.
    addBackground(rect, items);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // An empty line adds no item but still takes its pitch, because the position comes from
        // the index.
        if (lines[i].isEmpty())
            continue;
        const double width = measure(lines[i]);
        double left = rect.left();
        if (alignment_ & Qt::AlignRight)
            left = rect.right() - width;
        else if (alignment_ & Qt::AlignHCenter)
            left = rect.left() + (rect.width() - width) / 2;
        PageItem line;
        line.kind = PageItem::Kind::Text;
        // A line wider than the rectangle starts at its left edge instead of before it.
        line.rect = QRectF(std::max(left, rect.left()), rect.top() + double(i * pitch), width, pitch);
        line.color = textColor_;
        line.text = lines[i];
        line.font = shownFont;
        items.push_back(std::move(line));
    }
    return rect;
}

} // namespace visits::report
