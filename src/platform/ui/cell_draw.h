#pragma once
// What a grid's cell-drawing handler gets for each cell it paints: change the
// colours or the font, or paint the cell entirely and say so.
#include <QColor>
#include <QModelIndex>
#include <QStyleOptionViewItem>
#include <functional>

class QPainter;

namespace visits::ui {

struct CellDraw {
    QPainter *painter;
    QStyleOptionViewItem &option; // rectangle, font, state; changes here are drawn
    QModelIndex index;
    int row;
    int column;
    bool current; // the row is the query's current row
    // Colours for the usual drawing; invalid ones leave the style's. A
    // background also replaces the selection's.
    QColor textColor;
    QColor background;
    // Set by a handler that painted the cell itself.
    bool done = false;
};

using CellPainter = std::function<void(CellDraw &cell)>;

} // namespace visits::ui
