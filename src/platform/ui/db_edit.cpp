#include "platform/ui/db_edit.h"

#include "platform/db/field.h"
#include "platform/db/textformat.h"
#include "platform/ui/event_guard.h"

#include <QValidator>

namespace visits::ui {

namespace {

// A text's letters and digits: what a typed document and its stored form share.
QString lettersAndDigits(const QString &text)
{
    QString kept;
    for (const QChar c : text)
        if (c.isLetterOrNumber())
            kept += c;
    return kept;
}

// Raises or lowers what is typed, as it is typed.
class CaseValidator : public QValidator {
public:
    CaseValidator(DbEdit::CharCase letterCase, QObject *parent) : QValidator(parent), case_(letterCase) {}
    State validate(QString &input, int &) const override
    {
        input = case_ == DbEdit::CharCase::Upper ? input.toUpper() : input.toLower();
        return Acceptable;
    }

private:
    DbEdit::CharCase case_;
};

} // namespace

DbEdit::DbEdit(QWidget *parent) : QLineEdit(parent), DataControl(this)
{
    connect(&link(), &FieldLink::refresh, this, &DbEdit::showField);
    connect(this, &QLineEdit::textEdited, this, &DbEdit::onEdited);
    link().setWriter([this](db::Field &field) {
        QString text = mask_.isEmpty() ? this->text() : mask_.stored(displayText());
        if (charCase_ == CharCase::Upper)
            text = text.toUpper();
        else if (charCase_ == CharCase::Lower)
            text = text.toLower();
        if (field.concealed())
            typed_ = lettersAndDigits(text);
        writeField(field, text);
    });
}

void DbEdit::setCharCase(CharCase letterCase)
{
    charCase_ = letterCase;
    delete validator();
    setValidator(letterCase == CharCase::Normal ? nullptr : new CaseValidator(letterCase, this));
}

QString DbEdit::editMask() const
{
    const QString own = ownMask();
    if (!own.isEmpty())
        return own;
    const db::Field *field = link().field();
    return field ? field->editMask() : QString();
}

void DbEdit::applyMask()
{
    const QString wanted = editMask();
    if (wanted == maskText_)
        return;
    const bool hadMask = !mask_.isEmpty();
    if (!hadMask)
        unmaskedLength_ = maxLength(); // a mask sets its own length
    maskText_ = wanted;
    mask_ = EditMask(wanted);
    setInputMask(mask_.qtMask());
    if (mask_.isEmpty() && hadMask)
        setMaxLength(unmaskedLength_);
}

QString DbEdit::fieldText() const
{
    const db::Field *field = link().field();
    return field ? db::valueToText(link().value(), field->dataType()) : QString();
}

bool DbEdit::mustHide() const
{
    const db::Field *field = link().field();
    if (!field || !field->concealed() || link().modified())
        return false;
    const QString plain = db::valueToText(link().value(), field->dataType());
    return !plain.isEmpty() && lettersAndDigits(plain).compare(typed_, Qt::CaseInsensitive) != 0;
}

bool DbEdit::startOver(QKeyEvent *event)
{
    if (!startEdit())
        return false;
    hiding_ = false;
    setReadOnly(false);
    setInputMask(mask_.qtMask());
    setText(QString());
    link().setModified(true);
    event->accept();
    return true;
}

void DbEdit::writeField(db::Field &field, const QString &text) { field.setAsString(text); }

void DbEdit::showField()
{
    if (mustHide()) {
        hiding_ = true;
        setReadOnly(true);
        setInputMask(QString());
        setText(link().text());
        setCursorPosition(0);
        return;
    }
    if (hiding_) {
        hiding_ = false;
        setReadOnly(false);
        setInputMask(mask_.qtMask());
    }
    const int cursor = cursorPosition();
    applyMask();
    // Without a mask, no more can be typed than the column holds (a
    // smaller limit set on the control stays).
    const db::Field *field = link().field();
    if (mask_.isEmpty() && field && field->size() > 0 && maxLength() > field->size())
        setMaxLength(field->size());
    const QString text = fieldText();
    setText(mask_.isEmpty() ? text : mask_.display(text));
    setCursorPosition(hasFocus() ? cursor : 0); // typing goes on where it was
}

void DbEdit::onEdited()
{
    if (link().editing()) {
        link().setModified(true);
        return;
    }
    // Changed without a key (a paste from the context menu): edit now, or show the row again.
    const QString typed = text();
    if (!startEdit()) {
        showField();
        return;
    }
    setText(typed);
    link().setModified(true);
}

void DbEdit::keyPressEvent(QKeyEvent *event)
{
    if (keyDown(event))
        return;
    if (hiding_) {
        const bool clears = (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) &&
                            !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier));
        if (!(clears && startOver(event)))
            QLineEdit::keyPressEvent(event); // read-only: moves and selects only
        return;
    }
    // The field's mask may have been set since the control last showed it.
    if (!link().modified() && editMask() != maskText_)
        showField();
    const QString typed = event->text();
    if (!mask_.isEmpty() && typed.size() == 1 && typed.at(0).isPrint() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
        !mask_.accepts(hasSelectedText() ? selectionStart() : cursorPosition(), typed.at(0))) {
        event->accept(); // refused: it does not fit the position
        return;
    }
    if (!isReadOnly() && !prepareEdit(event)) {
        event->accept(); // no row to edit: the key changes nothing
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DbEdit::focusInEvent(QFocusEvent *event)
{
    // The field's mask may have been set since the control last showed it.
    if (!link().modified() && editMask() != maskText_)
        showField();
    QLineEdit::focusInEvent(event);
}

void DbEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    leave(event);
}

} // namespace visits::ui
