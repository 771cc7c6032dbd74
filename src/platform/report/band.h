#pragma once
// A horizontal strip of a page with its printables: the page header (on
// every page, the first too), the column header (above each page's rows),
// the detail (once per row) and the page footer (at the foot of every page,
// the last too). Printables are placed within the band; the band is as wide
// as the page's printable area and widens with it.
#include "platform/db/event.h"
#include "platform/report/printable.h"

#include <QColor>
#include <QObject>
#include <utility>
#include <vector>

namespace visits::report {

class Report;

class Band : public QObject {
    Q_OBJECT
public:
    enum class Kind { PageHeader, ColumnHeader, Detail, PageFooter };

    Band(Kind kind, Report *report, const QString &name);

    Kind kind() const { return kind_; }
    Report *report() const;

    int height() const { return height_; }
    void setHeight(int height) { height_ = height; }
    int width() const; // the page's printable width
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    // The band's own background; none when invalid.
    QColor color() const { return color_; }
    void setColor(const QColor &color) { color_ = color; }
    // A line along the band's top edge.
    bool frameTop() const { return frameTop_; }
    void setFrameTop(bool on) { frameTop_ = on; }

    // Its printables, in the order they were added.
    std::vector<Printable *> printables() const;
    template <typename P, typename... Args>
    P *add(const QString &name, Args &&...args)
    {
        return new P(this, name, std::forward<Args>(args)...);
    }
    // The right edge of the rightmost printable; 0 for an empty band.
    int rightmostEdge() const;
    // What it prints in this context, in band coordinates: its background,
    // the rule along its top, and its enabled printables in order. It is as
    // high as set, or higher by as much as a text that wraps grew.
    BandContent layOut(const PrintContext &context) const;
    int heightFor(const PrintContext &context) const { return layOut(context).height; }

    // Runs each time the band is about to print (once per page for the
    // page bands, once per row for the detail). A handler may throw to stop
    // the report.
    db::Event<Band &> beforePrint;

private:
    Kind kind_;
    int height_ = 20;
    bool enabled_ = true;
    QColor color_;
    bool frameTop_ = false;
};

} // namespace visits::report
