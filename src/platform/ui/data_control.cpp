/*
 * Shared behaviour of the data-bound controls towards their field. Controls call keyDown() before
 * the widget handles a key and leave() from their focus-out handler, while prepareEdit() and
 * startEdit() decide whether a change may begin. Hooks, edit() and writes run inside guarded(),
 * and the boolean results tell the caller whether to go on.
 */
#include "platform/ui/data_control.h"

#include "platform/ui/data_source.h"
#include "platform/ui/event_guard.h"

#include <QFocusEvent>
#include <QWidget>

namespace visits::ui {

DataControl::DataControl(QWidget *self) : self_(self), link_(new FieldLink(self)) {}

DataControl *DataControl::of(QWidget *widget)
{
    // The window itself is still tested before the walk ends, so the search does not go on into
    // the window that owns it.
    for (QWidget *w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (auto *control = dynamic_cast<DataControl *>(w))
            return control;
    return nullptr;
}

bool DataControl::keyDown(QKeyEvent *event)
{
    if (!keyDown_)
        return false;
    int key = event->key();
    guarded([&] { keyDown_(self_, key, event->modifiers()); });
    // Only zero counts: the event keeps its own key, so any other value the hook stores has no
    // effect.
    if (key != 0)
        return false;
    event->accept();
    return true;
}

namespace {

bool changesValue(QKeyEvent *event)
{
    // The shortcuts must come before the modifier test below, which would report Ctrl+V as
    // changing nothing.
    if (event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut) ||
        event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo) ||
        event->matches(QKeySequence::DeleteEndOfWord) || event->matches(QKeySequence::DeleteStartOfWord) ||
        event->matches(QKeySequence::DeleteEndOfLine) || event->matches(QKeySequence::DeleteCompleteLine))
        return true;
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)
        return true;
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = event->text();
    return !text.isEmpty() && text.at(0).isPrint();
}

} // namespace

bool DataControl::startEdit()
{
    if (link_->editing())
        return true;
    if (!link_->canModify())
        return false;
    bool ok = false;
    guarded([&] {
        link_->edit();
        // Reached only if edit() did not throw; otherwise ok stays false.
        ok = true;
    });
    return ok;
}

bool DataControl::prepareEdit(QKeyEvent *event)
{
    if (!changesValue(event))
        return true;
    return startEdit();
}

void DataControl::leave(QFocusEvent *event)
{
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return; // another window or a menu took the focus: the control is not left
    guarded([&] {
        // A refused value throws here, so the exit handler runs only after a successful write.
        link_->updateRecord();
        if (exit_) {
            const ExitHandler handler = exit_; // the handler may replace itself
            handler(self_);
        }
    });
}

} // namespace visits::ui
