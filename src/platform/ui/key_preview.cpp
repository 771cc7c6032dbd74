#include "platform/ui/key_preview.h"

#include "platform/ui/event_guard.h"

#include <QApplication>
#include <QKeyEvent>

namespace visits::ui {

KeyPreview::KeyPreview(QWidget *window, Handler handler) : QObject(window), window_(window), handler_(std::move(handler))
{
    window->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { follow(now); });
}

void KeyPreview::setEnabled(bool on)
{
    enabled_ = on;
    follow(QApplication::focusWidget());
}

void KeyPreview::follow(QWidget *now)
{
    if (watched_ == now)
        return;
    if (watched_ && watched_ != window_)
        watched_->removeEventFilter(this);
    watched_ = nullptr;
    if (now && now != window_ && now->window() == window_) {
        now->installEventFilter(this);
        watched_ = now;
    }
}

bool KeyPreview::eventFilter(QObject *watched, QEvent *event)
{
    if (!enabled_ || event->type() != QEvent::KeyPress)
        return false;
    // Once per key: at the focused control, or at the window when none has
    // the focus (a key a control ignores travels on to the window).
    QWidget *focused = QApplication::focusWidget();
    const bool atControl = watched == watched_.data() && watched == focused;
    const bool atWindow = watched == window_ && (!focused || focused == window_ || focused->window() != window_);
    if (!atControl && !atWindow)
        return false;
    bool swallow = false;
    guarded([&] { swallow = handler_(static_cast<QKeyEvent *>(event)); });
    return swallow;
}

} // namespace visits::ui
