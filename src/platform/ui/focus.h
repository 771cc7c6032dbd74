#pragma once
// Moving the focus as Tab does, and a grid's current cell as Enter does, from code.
class QTableView;
class QWidget;

namespace visits::ui {

// Gives the focus to the control after the window's focused control in tab
// order (wrapping round), skipping hidden, disabled and unfocusable ones.
// Returns the control that has the focus afterwards.
QWidget *focusNextControl(QWidget *window);

// Moves a grid's current cell one column to the right in the same row,
// from the last column to the first (the first row when none is current).
void moveToNextColumn(QTableView *grid);

} // namespace visits::ui
