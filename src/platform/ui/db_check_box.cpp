/*
 * Shows a field as a tick and writes it back according to the field's data type. showField() runs
 * on each refresh of the link; a click goes through onClicked(), which enters edit mode, marks the
 * link modified and has the writer set in the constructor store the value.
 */
#include "platform/ui/db_check_box.h"

#include "platform/db/field.h"
#include "platform/ui/event_guard.h"

namespace visits::ui {

DbCheckBox::DbCheckBox(QWidget *parent) : QCheckBox(parent), DataControl(this)
{
    connect(&link(), &FieldLink::refresh, this, &DbCheckBox::showField);
    // Qt emits clicked for user action but not for setChecked(), so showField() cannot trigger a
    // write.
    connect(this, &QCheckBox::clicked, this, &DbCheckBox::onClicked);
    link().setWriter([this](db::Field &field) {
        switch (field.dataType()) {
        case db::DataType::Boolean: field.setValue(isChecked()); break;
        case db::DataType::Integer:
        case db::DataType::Float: field.setValue(isChecked() ? 1 : 0); break;
        default: field.setAsString(isChecked() ? valueChecked_ : valueUnchecked_); break;
        }
    });
}

void DbCheckBox::showField()
{
    const db::Field *field = link().field();
    const QVariant value = link().value();
    bool on = false;
    // Null shows as unticked. For text, only valueChecked_ ticks the box, in any letter case;
    // every other text, not just valueUnchecked_, leaves it clear.
    if (field && !value.isNull()) {
        switch (field->dataType()) {
        case db::DataType::Boolean:
        case db::DataType::Integer:
        case db::DataType::Float: on = value.toDouble() != 0; break;
        default: on = value.toString().compare(valueChecked_, Qt::CaseInsensitive) == 0; break;
        }
    }
    setChecked(on);
}

void DbCheckBox::onClicked()
{
    // Kept before startEdit(), since entering edit mode may refresh the control and undo the
    // click; it is set again below.
    const bool chosen = isChecked();
    if (!startEdit()) { // moving to the row shows its value again
        showField();
        return;
    }
    setChecked(chosen);
    link().setModified(true);
    guarded([this] { link().updateRecord(); });
}

void DbCheckBox::keyPressEvent(QKeyEvent *event)
{
    // A swallowed key stops here, so a swallowed space does not toggle the box.
    if (keyDown(event))
        return;
    QCheckBox::keyPressEvent(event);
}

void DbCheckBox::focusOutEvent(QFocusEvent *event)
{
    QCheckBox::focusOutEvent(event);
    leave(event);
}

} // namespace visits::ui
