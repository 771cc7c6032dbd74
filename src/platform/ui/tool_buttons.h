#pragma once
// The toolbar buttons of the module's windows and their context-menu twins.
// A button is flat, with its caption in bold navy and a hint. A twin is a
// menu item whose click presses its button (so whatever handler the button
// has also serves the item and its shortcut) and whose enabled state
// follows the button's; its shortcut works while the window is active.
#include "platform/ui/event_guard.h"

#include <QAction>
#include <QKeySequence>
#include <QAbstractButton>
#include <QToolButton>
#include <functional>

class QMenu;

namespace visits::ui {

QToolButton *makeToolButton(QWidget *parent, const QString &name, const QString &caption, const QString &hint);

// A menu item in `menu`, and on `window` for its shortcut, named `name`.
// Its click runs onClick with the item, which by default presses the button.
QAction *makeMenuTwin(QMenu *menu, QWidget *window, const QString &name, const QString &caption,
                      const QKeySequence &shortcut, QAbstractButton *button,
                      std::function<void(QAction *item)> onClick = {});

// A separator item named `name` (menus find it by name, as other items).
QAction *makeMenuSeparator(QMenu *menu, const QString &name);

// Keeps the item's enabled state equal to the button's from now on.
void mirrorEnabled(QAbstractButton *button, QAction *item);

// Runs the window's handler with the button as sender, inside the event
// guard, each time the button (a tool or push button, a check box) is clicked.
template <typename Window, typename Handler>
void onClick(QAbstractButton *button, Window *window, void (Handler::*handler)(QObject *))
{
    QObject::connect(button, &QAbstractButton::clicked, window,
                     [button, window, handler] { guarded([&] { (window->*handler)(button); }); });
}

} // namespace visits::ui
