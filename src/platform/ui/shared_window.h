#pragma once
// The one window of a class that its F_ accessor returns (a shared search
// dialog, the error window, the visit detail, the roll call on screen, the
// listing of the print action in progress): set by whoever makes the window,
// null again by itself when the window is destroyed.
#include <QPointer>

namespace visits::ui {

template <typename W>
QPointer<W> &sharedWindow()
{
    static QPointer<W> window;
    return window;
}

} // namespace visits::ui
