#pragma once
// Drives windows the way a user does: waits for a window to show (found by
// objectName among the top-level widgets), makes it the active window, lets
// the test look at it and answer it with mouse and key events.
#include "platform/ui/messages.h"

#include <QApplication>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace visits::test {

// The top-level window of that name, a visible one first.
inline QWidget *topLevel(const QString &name)
{
    QWidget *hidden = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() != name)
            continue;
        if (w->isVisible())
            return w;
        hidden = hidden ? hidden : w;
    }
    return hidden;
}

inline void activate(QWidget *window)
{
    window->activateWindow();
    QApplication::setActiveWindow(window);
}

// While it lives, answers the window `name` each time it shows: activates it
// and calls `answer`, which must close a modal window. A modal window still
// open after its answer (an answer that stopped half-way, a key that did
// not do what the test expected) is a failure and is hidden, so that its
// modal loop ends and the test goes on: a test driven by keys never hangs.
class WindowAnswer : public QObject {
public:
    WindowAnswer(QString name, std::function<void(QWidget *)> answer) : name_(std::move(name)), answer_(std::move(answer))
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
        timer_.start();
    }
    int times() const { return times_; }

private:
    void poll()
    {
        QWidget *window = topLevel(name_);
        if (!window || !window->isVisible() || answering_)
            return;
        answering_ = true;
        ++times_;
        activate(window);
        answer_(window);
        if (window->isVisible() && window->isModal()) {
            ADD_FAILURE() << name_.toStdString() << " was left open by its answer";
            window->hide();
        }
        answering_ = false;
    }

    QString name_;
    std::function<void(QWidget *)> answer_;
    QTimer timer_;
    int times_ = 0;
    bool answering_ = false;
};

// Message boxes as a test sees them: recorded, never on screen. Installed
// while it lives.
class RecordedMessages : public ui::MessageService {
public:
    RecordedMessages() { ui::setMessageService(this); }
    ~RecordedMessages() override { ui::setMessageService(nullptr); }
    void warning(const QString &text) override { warnings << text; }
    void error(const QString &text) override { errors << text; }
    bool question(const QString &text) override
    {
        questions << text;
        return true;
    }

    QStringList warnings, errors, questions;
};

} // namespace visits::test
