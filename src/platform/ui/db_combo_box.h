#pragma once
// A data-aware combo box over its items. As a drop-down list (the default)
// it shows the item equal to the field's text, or nothing; choosing an item
// puts the query into edit mode and writes the item at once. Made editable,
// the typed text reaches the row when the control is left.
#include "platform/ui/data_control.h"

#include <QComboBox>

namespace visits::ui {

class DbComboBox : public QComboBox, public DataControl {
    Q_OBJECT
public:
    explicit DbComboBox(QWidget *parent = nullptr);

    void setItems(const QStringList &items);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void showField();
    void onActivated(int index);
    QString currentValue() const;

    bool showing_ = false;
};

} // namespace visits::ui
