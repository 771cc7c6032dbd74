/*
 * Installs a key handler on a date-time field that answers a plain F9 by putting the row in edit
 * mode and setting the field to the server's time.
 */
#include "gate/current_time.h"

#include "common/session.h"
#include "platform/db/field.h"
#include "platform/ui/db_edit.h"

namespace visits::gate {

void takeCurrentTimeOnKey(ui::DbEdit *field)
{
    field->setKeyDownHandler([field](QObject *, int &key, Qt::KeyboardModifiers modifiers) {
        if (key != Qt::Key_F9 || modifiers != Qt::NoModifier)
            return;
        // Zeroed before the read-only test, so it happens even when the value then stays.
        key = 0;
        ui::FieldLink &link = field->link();
        if (field->isReadOnly() || !link.canModify())
            return;
        link.edit();
        link.setModified(false); // what was typed so far gives way
        if (db::Field *value = link.field())
            value->setValue(common::DataHoraServidor());
    });
}

} // namespace visits::gate
