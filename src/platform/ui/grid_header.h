#pragma once
// The column header of the module's grids: titles with their alignment, the
// sort order of every column drawn in its own section (several columns may
// be sorted), and clicks that never select a column.
#include <QHeaderView>

namespace visits::ui {

class GridHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit GridHeader(QWidget *parent = nullptr);

    // True while the user drags a section's edge (or double-clicks it).
    bool userResizing() const { return userResizing_; }

protected:
    void initStyleOptionForIndex(QStyleOptionHeader *option, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    bool userResizing_ = false;
};

} // namespace visits::ui
