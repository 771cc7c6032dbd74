#pragma once
// Buttons that move through a data source's query and change its rows. Each
// button (objectName "nbFirst", "nbInsert", ...) is enabled only when its
// action makes sense for the query's state. Insert puts a new row before the
// current one; Delete removes the current row, after a question only when
// confirmDelete() is set.
#include <QFlags>
#include <QPointer>
#include <QToolButton>
#include <QWidget>
#include <map>

namespace visits::ui {

class DataSource;

// A navigator's own kind of button, so that code walking a window's plain
// toolbar buttons (by exact class) leaves the navigator alone.
class NavigatorButton : public QToolButton {
    Q_OBJECT
public:
    using QToolButton::QToolButton;
};

class DbNavigator : public QWidget {
    Q_OBJECT
public:
    enum Button {
        First = 0x1,
        Prior = 0x2,
        Next = 0x4,
        Last = 0x8,
        Insert = 0x10,
        Delete = 0x20,
        Edit = 0x40,
        Post = 0x80,
        Cancel = 0x100,
        Refresh = 0x200,
    };
    Q_DECLARE_FLAGS(Buttons, Button)

    explicit DbNavigator(QWidget *parent = nullptr);

    DataSource *dataSource() const { return source_.data(); }
    void setDataSource(DataSource *source);
    Buttons visibleButtons() const { return visible_; }
    void setVisibleButtons(Buttons buttons);
    bool confirmDelete() const { return confirmDelete_; }
    void setConfirmDelete(bool on) { confirmDelete_ = on; }
    QToolButton *button(Button which) const { return buttons_.at(which); }

    // Runs a button's action as its click does.
    void press(Button which);

private:
    void updateButtons();

    QPointer<DataSource> source_;
    std::vector<QMetaObject::Connection> connections_;
    std::map<Button, QToolButton *> buttons_;
    Buttons visible_;
    bool confirmDelete_ = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(DbNavigator::Buttons)

} // namespace visits::ui
