/*
 * Keeps a list of items in step with a text field. showField() selects the item for the field's
 * text, onActivated() writes a chosen item at once, and typing in an editable box only marks the
 * link modified until updateRecord() runs. The showing_ flag separates changes made by this code
 * from those of the user.
 */
#include "platform/ui/db_combo_box.h"

#include "platform/db/field.h"
#include "platform/ui/event_guard.h"

#include <QLineEdit>

namespace visits::ui {

DbComboBox::DbComboBox(QWidget *parent) : QComboBox(parent), DataControl(this)
{
    connect(&link(), &FieldLink::refresh, this, &DbComboBox::showField);
    connect(this, &QComboBox::activated, this, &DbComboBox::onActivated);
    connect(this, &QComboBox::editTextChanged, this, [this] {
        if (!showing_ && isEditable() && (link().editing() || startEdit()))
            link().setModified(true);
    });
    link().setWriter([this](db::Field &field) { field.setAsString(currentValue()); });
}

// With no item selected the index is -1 and the text is empty.
QString DbComboBox::currentValue() const { return isEditable() ? currentText() : itemText(currentIndex()); }

void DbComboBox::setItems(const QStringList &items)
{
    // clear() and addItems() can alter the edit text, which would otherwise count as typing and
    // start an edit.
    showing_ = true;
    clear();
    addItems(items);
    showing_ = false;
    showField();
}

void DbComboBox::showField()
{
    showing_ = true;
    const QString text = link().text();
    // MatchFixedString ignores letter case, and trimming lets a padded "ABC  " find the item
    // "ABC". No match gives -1, which selects nothing.
    const int index = findText(text.trimmed(), Qt::MatchFixedString);
    setCurrentIndex(index);
    if (isEditable())
        setEditText(text);
    showing_ = false;
}

void DbComboBox::onActivated(int index)
{
    if (showing_)
        return;
    if (!startEdit()) { // moving to the row shows its value again
        showField();
        return;
    }
    // Entering edit mode may have shown the old value again, so the user's choice is restored
    // before it is written.
    showing_ = true;
    setCurrentIndex(index);
    showing_ = false;
    link().setModified(true);
    guarded([this] { link().updateRecord(); });
}

void DbComboBox::keyPressEvent(QKeyEvent *event)
{
    if (keyDown(event))
        return;
    QComboBox::keyPressEvent(event);
}

void DbComboBox::focusOutEvent(QFocusEvent *event)
{
    QComboBox::focusOutEvent(event);
    leave(event);
}

} // namespace visits::ui
