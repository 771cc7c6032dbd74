/*
 * Walks Qt's focus chain once round from the focused widget and focuses the first one that Tab
 * could reach.
 */
#include "platform/ui/focus.h"

#include <QWidget>

namespace visits::ui {

namespace {

bool takesTabFocus(const QWidget *w, const QWidget *window)
{
    return w->window() == window && !w->focusProxy() && w->isVisible() && w->isEnabled() &&
           (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

} // namespace

QWidget *focusNextControl(QWidget *window)
{
    QWidget *start = window->focusWidget();
    if (!start)
        start = window;
    for (QWidget *w = start->nextInFocusChain(); w && w != start; w = w->nextInFocusChain()) {
        if (takesTabFocus(w, window)) {
            w->setFocus(Qt::TabFocusReason);
            return w;
        }
    }
    // The walk came back to its start without finding another candidate, so the focus stays where
    // it was.
    return window->focusWidget();
}

} // namespace visits::ui
