#pragma once
// A data-aware line edit. It shows its field's text, with the field's edit
// mask when it has one (see EditMask; literals the mask keeps out are not
// stored); the first key that changes the text puts the query into edit
// mode (a key is refused when that fails); the typed text reaches the row
// when the control loses the focus to another control, before the row is
// posted, or when code calls updateRecord(). Optional upper- or lower-case
// entry; maxLength() limits what can be typed: the width of the field's
// column when the engine gives one (Field::size) and no mask is in force.
// A concealed field (db::Field::setConcealment) shows its concealed text and
// takes no typing, unless its value is empty or is what was typed in this
// control (the same letters and digits, as a fill-in may store a typed
// document with its dots); Delete or Backspace clears it to type it anew. The concealed
// text never reaches the row.
#include "platform/ui/data_control.h"
#include "platform/ui/edit_mask.h"

#include <QLineEdit>

namespace visits::db {
class Field;
}

namespace visits::ui {

class DbEdit : public QLineEdit, public DataControl {
    Q_OBJECT
public:
    enum class CharCase { Normal, Upper, Lower };

    explicit DbEdit(QWidget *parent = nullptr);

    CharCase charCase() const { return charCase_; }
    void setCharCase(CharCase letterCase);

    // The mask in force: the control's own kind of mask (dates, times), else the field's.
    QString editMask() const;

protected:
    // What the control shows for the field (before the mask places literals).
    virtual QString fieldText() const;
    // Writes the text (literals already taken out by the mask) into the field.
    virtual void writeField(db::Field &field, const QString &text);
    // A mask of the control's own kind; empty to use the field's.
    virtual QString ownMask() const { return {}; }

    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void showField();

    // True while the control shows a concealed value.
    bool hidesValue() const { return hiding_; }

private:
    bool mustHide() const;
    bool startOver(QKeyEvent *event);
    void applyMask();
    void onEdited();

    CharCase charCase_ = CharCase::Normal;
    QString maskText_;
    EditMask mask_;
    int unmaskedLength_ = 32767;
    bool hiding_ = false;
    QString typed_; // letters and digits of the last value written from here into a concealed field
};

} // namespace visits::ui
