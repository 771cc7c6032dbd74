#pragma once
// A data-aware check box. A click puts the query into edit mode and writes
// at once: true/false to a Boolean field, 1/0 to a number field, and
// valueChecked()/valueUnchecked() to a text field ("True"/"False" unless set).
#include "platform/ui/data_control.h"

#include <QCheckBox>

namespace visits::ui {

class DbCheckBox : public QCheckBox, public DataControl {
    Q_OBJECT
public:
    explicit DbCheckBox(QWidget *parent = nullptr);

    QString valueChecked() const { return valueChecked_; }
    void setValueChecked(const QString &text) { valueChecked_ = text; }
    QString valueUnchecked() const { return valueUnchecked_; }
    void setValueUnchecked(const QString &text) { valueUnchecked_ = text; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void showField();
    void onClicked();

    QString valueChecked_ = QStringLiteral("True");
    QString valueUnchecked_ = QStringLiteral("False");
};

} // namespace visits::ui
