/*
 * Turns a band's printables into positioned items for one row or page. Printables are found among
 * the band's QObject children and the report is its parent, so order and width both come from the
 * object tree. layOut gathers the printables' items first, derives the height from them, and only
 * then makes the background, which needs that height.
 */
#include "platform/report/band.h"

#include "platform/report/report.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace visits::report {

Band::Band(Kind kind, Report *report, const QString &name) : QObject(report), kind_(kind) { setObjectName(name); }

Report *Band::report() const { return static_cast<Report *>(parent()); }

int Band::width() const { return report() ? report()->bandWidth() : 0; }

std::vector<Printable *> Band::printables() const
{
    std::vector<Printable *> found;
    for (QObject *child : children())
        if (auto *printable = qobject_cast<Printable *>(child))
            found.push_back(printable);
    return found;
}

int Band::rightmostEdge() const
{
    int edge = 0;
    for (const Printable *printable : printables())
        edge = std::max(edge, printable->right());
    return edge;
}

BandContent Band::layOut(const PrintContext &context) const
{
    BandContent content;
    const int bandWidth = width();
    int grown = 0;
    int printableIndex = 0;
    for (const Printable *printable : printables()) {
        const size_t first = content.items.size();
        if (printable->isEnabled()) {
            const QRectF taken = printable->layOut(bandWidth, context, content.items);
            // The largest growth counts, not the sum: printables growing by 5 and 12 in a band 20
            // high give 32. The 1e-6 keeps a height of 15.0000001 from being rounded up to 16.
            grown = std::max(grown, int(std::ceil(taken.height() - 1e-6)) - printable->height());
        }
        for (size_t i = first; i < content.items.size(); ++i)
            content.items[i].printable = printableIndex;
        // A disabled printable still uses up its index, so the number matches its place in
        // printables().
        ++printableIndex;
    }
    content.height = height_ + grown;
    for (const PageItem &item : content.items)
        content.height = std::max(content.height, int(std::ceil(item.rect.bottom() - 1e-6)));

    std::vector<PageItem> own;
    if (color_.isValid()) {
        PageItem fill;
        fill.kind = PageItem::Kind::Fill;
        fill.rect = QRectF(0, 0, bandWidth, content.height);
        fill.color = color_;
        own.push_back(std::move(fill));
    }
    if (frameTop_) {
        PageItem rule;
        rule.kind = PageItem::Kind::Rule;
        rule.rect = QRectF(0, 0, bandWidth, 1);
        rule.color = Qt::black;
        own.push_back(std::move(rule));
    }
    // The band's own items go in front so that they are painted beneath the printables.
    content.items.insert(content.items.begin(), std::make_move_iterator(own.begin()), std::make_move_iterator(own.end()));
    return content;
}

} // namespace visits::report
