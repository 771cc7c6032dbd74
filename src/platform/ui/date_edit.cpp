/*
 * Reads and shows a date through an input mask built from the short date format, without a field
 * behind it. typed() turns the displayed text into its stored form, and isEmpty(), date() and
 * isValidInput() all build on that. When the focus leaves, the text is checked first and the exit
 * handler runs only if it passes.
 */
#include "platform/ui/date_edit.h"

#include "platform/db/textformat.h"
#include "platform/ui/db_date_edits.h"
#include "platform/ui/edit_mask.h"
#include "platform/ui/event_guard.h"
#include "platform/ui/layer_texts.h"
#include "platform/ui/messages.h"

#include <QFocusEvent>

namespace visits::ui {

namespace {

EditMask dateMask() { return EditMask(maskOfPattern(db::formatSettings().shortDateFormat)); }

} // namespace

DateEdit::DateEdit(QWidget *parent) : QLineEdit(parent) { setInputMask(dateMask().qtMask()); }

QString DateEdit::typed() const { return dateMask().stored(displayText()); }

bool DateEdit::isEmpty() const { return typed().isEmpty(); }

QDate DateEdit::date() const
{
    // Empty text is caught before parsing, which lets isValidInput() accept it while date() is
    // invalid.
    const QString text = typed();
    return text.isEmpty() ? QDate() : db::textToDateTime(text).date();
}

bool DateEdit::isValidInput() const { return isEmpty() || date().isValid(); }

void DateEdit::setDate(const QDate &date)
{
    // The value is formatted with the same pattern that made the mask, so the digits fall into its
    // positions; an invalid date empties the field.
    setText(date.isValid() ? dateMask().display(db::formatValue(db::dateAt(date), db::DataType::DateTime,
                                                                db::formatSettings().shortDateFormat))
                           : QString());
}

void DateEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    if (!isValidInput()) {
        messages().warning(controlText(QT_TRANSLATE_NOOP3("LayerTexts", "Data inválida: %1", "INVALID_DATE"))
                               .arg(typed()));
        return;
    }
    if (exit_) {
        // A copy is run, because the handler may call setExitHandler() and so replace the one
        // being executed.
        const ExitHandler handler = exit_;
        guarded([&] { handler(this); });
    }
}

} // namespace visits::ui
