/*
 * Blocks the caller until a window is hidden, closed or destroyed, while events keep being
 * handled.
 */
#include "platform/ui/modal.h"

#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>

namespace visits::ui {

namespace {

class HideWatcher : public QObject {
public:
    HideWatcher(QWidget *window, QEventLoop *loop) : loop_(loop) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Hide || event->type() == QEvent::Close)
            loop_->quit();
        return false;
    }

private:
    QEventLoop *loop_;
};

} // namespace

void showModal(QWidget *window)
{
    if (auto *dialog = qobject_cast<QDialog *>(window)) {
        dialog->exec();
        return;
    }
    QPointer<QWidget> guard(window);
    QEventLoop loop;
    HideWatcher watcher(window, &loop);
    // A window deleted while the loop runs must end it too.
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    const Qt::WindowModality before = window->windowModality();
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    // If show() already led to the window being hidden again, no further Hide event would come to
    // end the loop.
    if (window->isVisible())
        loop.exec();
    // The window may be gone by now, so it is touched through the guarded pointer.
    if (guard) {
        guard->removeEventFilter(&watcher);
        guard->setWindowModality(before);
    }
}

} // namespace visits::ui
