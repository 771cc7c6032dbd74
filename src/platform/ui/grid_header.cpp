/*
 * Draws a sort mark in each section from the model's SortOrderRole and keeps a flag that tells
 * resizing by the user from resizing by code. GridView reads the flag in keepWidth() to decide
 * whether a new width is worth remembering.
 */
#include "platform/ui/grid_header.h"

#include "platform/ui/grid_column.h"
#include "platform/ui/query_model.h"

#include <QMouseEvent>
#include <QStyleOptionHeader>

namespace visits::ui {

GridHeader::GridHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setHighlightSections(false);
    setSortIndicatorShown(false); // each section draws its own order
    setSectionsMovable(false);
}

void GridHeader::initStyleOptionForIndex(QStyleOptionHeader *option, int logicalIndex) const
{
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    if (!model())
        return;
    // A model that gives no value for the role yields 0, which is SortOrder::None.
    const auto order = SortOrder(model()->headerData(logicalIndex, orientation(), QueryTableModel::SortOrderRole).toInt());
    // The header's own convention: an ascending order draws the "down" mark.
    option->sortIndicator = order == SortOrder::Ascending    ? QStyleOptionHeader::SortDown
                            : order == SortOrder::Descending ? QStyleOptionHeader::SortUp
                                                             : QStyleOptionHeader::None;
}

void GridHeader::mousePressEvent(QMouseEvent *event)
{
    userResizing_ = true;
    QHeaderView::mousePressEvent(event);
}

void GridHeader::mouseReleaseEvent(QMouseEvent *event)
{
    // The base class runs before the flag is cleared, so a resize it still reports during the
    // release counts as the user's.
    QHeaderView::mouseReleaseEvent(event);
    userResizing_ = false;
}

void GridHeader::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Double-clicking an edge makes the table view fit the column within the base call, so the
    // flag has to be up around it.
    userResizing_ = true;
    QHeaderView::mouseDoubleClickEvent(event);
    userResizing_ = false;
}

} // namespace visits::ui
