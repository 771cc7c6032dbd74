#pragma once
// A data-aware multi-line text. Enter makes a new line; like the line edit,
// the first key that changes the text puts the query into edit mode and the
// text reaches the row when the control is left or when code asks. No more
// can be typed or pasted than the field's column holds (Field::size).
#include "platform/ui/data_control.h"

#include <QPlainTextEdit>

namespace visits::ui {

class DbMemo : public QPlainTextEdit, public DataControl {
    Q_OBJECT
public:
    explicit DbMemo(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    void showField();
    void onChanged();
    // The characters that may still be added; -1 when the field has no width.
    int room() const;

    bool showing_ = false;
};

} // namespace visits::ui
