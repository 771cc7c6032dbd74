#pragma once
// Moving the focus as Tab does, from code.
class QWidget;

namespace visits::ui {

// Gives the focus to the control after the window's focused control in tab
// order (wrapping round), skipping hidden, disabled and unfocusable ones.
// Returns the control that has the focus afterwards.
QWidget *focusNextControl(QWidget *window);

} // namespace visits::ui
