/*
 * Ties a multi-line text box to one field: the link's refresh signal loads the field's text, and
 * the writer set on the link copies the box's text back. Keys are checked before they act and
 * pastes are cut to the room left, while onChanged catches text that came in another way. The
 * showing_ flag tells text loaded by showField from a user's change, so that only the latter marks
 * the link as modified.
 */
#include "platform/ui/db_memo.h"

#include "platform/db/field.h"

#include <QMimeData>
#include <QTextCursor>
#include <algorithm>

namespace visits::ui {

DbMemo::DbMemo(QWidget *parent) : QPlainTextEdit(parent), DataControl(this)
{
    setTabChangesFocus(true);
    connect(&link(), &FieldLink::refresh, this, &DbMemo::showField);
    connect(this, &QPlainTextEdit::textChanged, this, &DbMemo::onChanged);
    link().setWriter([this](db::Field &field) { field.setAsString(toPlainText()); });
}

void DbMemo::showField()
{
    // setPlainText emits textChanged before it returns; without the flag, loading a row would
    // itself start an edit.
    showing_ = true;
    setPlainText(link().text());
    showing_ = false;
}

int DbMemo::room() const
{
    const db::Field *field = link().field();
    if (!field || field->size() <= 0)
        return -1;
    // Selected text counts as free because typing replaces it: with size 10, ten characters and
    // three of them selected, the room is 3.
    const int length = int(toPlainText().size()) - int(textCursor().selectedText().size());
    return std::max(0, field->size() - length);
}

void DbMemo::onChanged()
{
    if (showing_)
        return;
    // Whatever way the text came in (an input method, say), it ends at the column's width.
    if (const db::Field *field = link().field(); field && field->size() > 0 && toPlainText().size() > field->size()) {
        QTextCursor over(document());
        over.setPosition(field->size());
        over.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        over.removeSelectedText();
        return; // the removal changed the text again
    }
    // When no edit can start, the row's own text is put back over the change.
    if (link().editing() || startEdit())
        link().setModified(true);
    else
        showField();
}

void DbMemo::keyPressEvent(QKeyEvent *event)
{
    if (keyDown(event))
        return;
    if (!isReadOnly() && !prepareEdit(event)) {
        event->accept();
        return;
    }
    const bool adds = !event->text().isEmpty() && (event->text().at(0).isPrint() || event->key() == Qt::Key_Return
                                                     || event->key() == Qt::Key_Enter)
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    // A field without a width gives -1 here, so it is not taken for full.
    if (adds && room() == 0) {
        event->accept(); // the column is full
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void DbMemo::insertFromMimeData(const QMimeData *source)
{
    if (!startEdit())
        return;
    const int free = room();
    if (free < 0 || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    insertPlainText(source->text().left(free));
}

void DbMemo::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    leave(event);
}

} // namespace visits::ui
