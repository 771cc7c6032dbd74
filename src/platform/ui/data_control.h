#pragma once
// What every data-aware control has: its FieldLink (data source and field),
// an exit handler that runs when the focus leaves the control for another
// control of its window (after the value has reached the row) and that code
// may take aside and give back, and a key-down hook that sees keys before
// the control and may swallow them.
#include "platform/ui/data_source.h"
#include "platform/ui/field_link.h"

#include <QKeyEvent>
#include <functional>

class QFocusEvent;
class QWidget;

namespace visits::ui {

using ExitHandler = std::function<void(QObject *sender)>;
// Setting key to 0 keeps the key from the control.
using KeyDownHandler = std::function<void(QObject *sender, int &key, Qt::KeyboardModifiers shift)>;

class DataControl {
public:
    explicit DataControl(QWidget *self);
    virtual ~DataControl() = default;

    QWidget *widget() const { return self_; }
    FieldLink &link() const { return *link_; }
    DataSource *dataSource() const { return link_->dataSource(); }
    void setDataSource(DataSource *source) { link_->setDataSource(source); }
    QString dataField() const { return link_->fieldName(); }
    void setDataField(const QString &name) { link_->setFieldName(name); }

    const ExitHandler &exitHandler() const { return exit_; }
    void setExitHandler(ExitHandler handler) { exit_ = std::move(handler); }
    const KeyDownHandler &keyDownHandler() const { return keyDown_; }
    void setKeyDownHandler(KeyDownHandler handler) { keyDown_ = std::move(handler); }

    // Hands a typed value to the row now. Throws when the field refuses it.
    void updateRecord() { link_->updateRecord(); }

    // The data control that `widget` is or belongs to (a part of a
    // composite control), or null.
    static DataControl *of(QWidget *widget);

protected:
    // For the control's key handling: runs the key-down hook; true when it
    // swallowed the key.
    bool keyDown(QKeyEvent *event);
    // For the control's key handling: when the key changes the value, puts
    // the query into edit mode first; false (key refused) when it cannot.
    bool prepareEdit(QKeyEvent *event);
    // Puts the query into edit mode; false (error reported) when it cannot.
    bool startEdit();
    // For the control's focus-out: writes the value and runs the exit
    // handler when the focus went to another control of the window.
    void leave(QFocusEvent *event);

private:
    QWidget *self_;
    FieldLink *link_;
    ExitHandler exit_;
    KeyDownHandler keyDown_;
};

} // namespace visits::ui
