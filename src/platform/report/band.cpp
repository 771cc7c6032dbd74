#include "platform/report/band.h"

#include "platform/report/report.h"

#include <algorithm>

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

int Band::heightFor(const PrintContext &context) const
{
    int grown = 0;
    for (const Printable *printable : printables())
        if (printable->isEnabled())
            grown = std::max(grown, printable->neededHeight(context) - printable->height());
    return height_ + grown;
}

} // namespace visits::report
