#pragma once
// Lets a window see the keys pressed in its controls before the controls
// do: the handler gets each key press once, as it goes to the focused
// control (or to the window when no control has the focus), and returns
// true to keep it from the control. Only the window's own focused control
// is watched; nothing is installed on the application.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

class QKeyEvent;

namespace visits::ui {

class KeyPreview : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<bool(QKeyEvent *event)>;

    // Owned by the window; off until enabled.
    KeyPreview(QWidget *window, Handler handler);

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool on);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow(QWidget *now);

    QWidget *window_;
    Handler handler_;
    QPointer<QWidget> watched_;
    bool enabled_ = false;
};

} // namespace visits::ui
