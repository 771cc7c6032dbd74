#pragma once
// A data-aware multi-line text. Enter makes a new line; like the line edit,
// the first key that changes the text puts the query into edit mode and the
// text reaches the row when the control is left or when code asks.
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

    bool showing_ = false;
};

} // namespace visits::ui
