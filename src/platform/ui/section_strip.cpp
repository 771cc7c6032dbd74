/*
 * Places cells over a grid header's sections by asking the header for their geometry on each call,
 * so no positions are stored here. Header changes and horizontal scrolling only schedule a
 * repaint. Painting code then gets fresh rectangles from sectionRect and draws them through
 * paintCell.
 */
#include "platform/ui/section_strip.h"

#include "platform/ui/grid_view.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>

namespace visits::ui {

SectionStrip::SectionStrip(GridView *view, QWidget *parent) : QWidget(parent), view_(view)
{
    QHeaderView *header = view->horizontalHeader();
    auto repaint = [this] { update(); };
    connect(header, &QHeaderView::sectionResized, this, repaint);
    connect(header, &QHeaderView::sectionCountChanged, this, repaint);
    connect(header, &QHeaderView::geometriesChanged, this, repaint);
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
}

QRect SectionStrip::sectionRect(int column) const
{
    QHeaderView *header = view_->horizontalHeader();
    if (column < 0 || column >= header->count() || header->isSectionHidden(column))
        return {};
    // The section position already includes scrolling, so it can be negative. Mapping to the
    // shared parent and subtracting x() turns it into strip coordinates: a section at 98 in a
    // viewport starting at 2, with the strip at 0, gives 100.
    const QPoint at = header->viewport()->mapTo(parentWidget(), QPoint(header->sectionViewportPosition(column), 0));
    return QRect(at.x() - x(), 0, header->sectionSize(column), height());
}

QRect SectionStrip::sectionArea() const
{
    const QWidget *sections = view_->horizontalHeader()->viewport();
    const QPoint at = sections->mapTo(parentWidget(), QPoint(0, 0));
    return QRect(at.x() - x(), 0, sections->width(), height());
}

void SectionStrip::paintCell(QPainter &painter, const QRect &rect, const QString &text, Qt::Alignment alignment) const
{
    QStyleOptionHeader option;
    // initFrom fills in the whole strip's rectangle, so the cell's own must be set after it.
    option.initFrom(this);
    option.rect = rect;
    option.text = text;
    option.textAlignment = alignment | Qt::AlignVCenter;
    option.orientation = Qt::Horizontal;
    option.position = QStyleOptionHeader::Middle;
    style()->drawControl(QStyle::CE_Header, &option, &painter, this);
}

} // namespace visits::ui
