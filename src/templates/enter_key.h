#pragma once
// Enter in the templates' windows: in a plain data grid the grid's current
// column moves one to the right, wrapping from the last to the first, and
// the grid still gets the key; in a multi-line text (when the window leaves
// Enter to it) the key makes a new line; anywhere else the key is swallowed
// and the focus moves to the next control in tab order.
class QWidget;

namespace visits::templates {

enum class MultiLineText { MovesOn, KeepsEnter };

// `key` is a Qt key code; other keys than Enter are left alone. Sets key to
// 0 when the key is swallowed.
void enterKey(QWidget *window, int &key, MultiLineText multiLine);

} // namespace visits::templates
