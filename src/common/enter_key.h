#pragma once
// Enter in the module's windows (the single-window template and the list and
// detail templates), one routine for all:
// - in a plain data grid the grid's current column moves one to the right,
//   wrapping from the last to the first, and the grid still gets the key;
// - in a grid's open cell editor, and in the grid suite's views, the key is
//   left to the grid: it ends the cell's edit there (a value the field
//   refuses stays in the cell to be corrected);
// - in a multi-line text, when the window leaves Enter to it, the key makes
//   a new line;
// - anywhere else the key is swallowed and the focus moves to the next
//   control in tab order.
class QWidget;

namespace visits::common {

enum class MultiLineText { MovesOn, KeepsEnter };

// `key` is a Qt key code; other keys than Enter are left alone. Sets key to
// 0 when the key is swallowed.
void enterKey(QWidget *window, int &key, MultiLineText multiLine);

} // namespace visits::common
