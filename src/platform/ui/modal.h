#pragma once
#include <QWidget>

namespace visits::ui {

// Shows a window modally and returns when it is hidden or closed. A QDialog
// runs its own exec(); any other window gets a local event loop.
void showModal(QWidget *window);

} // namespace visits::ui
