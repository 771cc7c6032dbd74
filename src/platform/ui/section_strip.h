#pragma once
// A strip beside a grid's column header (the bands above it, the footer
// below the rows) whose cells line up with the header's sections, following
// their widths, their visibility and the horizontal scrolling.
#include <QWidget>

namespace visits::ui {

class GridView;

class SectionStrip : public QWidget {
    Q_OBJECT
public:
    // The strip and the view must share a parent (the grid widget).
    SectionStrip(GridView *view, QWidget *parent);

    // Where a column's section lies in this strip (an empty rectangle for a
    // hidden column), the strip's full height.
    QRect sectionRect(int column) const;

protected:
    GridView *view() const { return view_; }
    // The part of the strip over the header's sections (the rest is left blank).
    QRect sectionArea() const;
    // A cell drawn as a header section with a text.
    void paintCell(QPainter &painter, const QRect &rect, const QString &text, Qt::Alignment alignment) const;

private:
    GridView *view_;
};

} // namespace visits::ui
