#include "platform/ui/db_memo.h"

#include "platform/db/field.h"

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
    showing_ = true;
    setPlainText(link().text());
    showing_ = false;
}

void DbMemo::onChanged()
{
    if (showing_)
        return;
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
    QPlainTextEdit::keyPressEvent(event);
}

void DbMemo::insertFromMimeData(const QMimeData *source)
{
    if (startEdit())
        QPlainTextEdit::insertFromMimeData(source);
}

void DbMemo::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    leave(event);
}

} // namespace visits::ui
