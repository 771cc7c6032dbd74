#pragma once
// A date field not bound to data (a period's start or end): typed through a
// mask in the module's short date format. date() reads it; leaving it for
// another control with a text that is no date shows a warning and keeps the
// text, and the exit handler runs only for a valid (or empty) date.
#include "platform/ui/data_control.h"

#include <QDate>
#include <QLineEdit>

namespace visits::ui {

class DateEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget *parent = nullptr);

    // The date typed; an invalid QDate when the field is empty or holds no valid date.
    QDate date() const;
    void setDate(const QDate &date);
    bool isEmpty() const;
    // True when the field is empty or holds a valid date.
    bool isValidInput() const;

    const ExitHandler &exitHandler() const { return exit_; }
    void setExitHandler(ExitHandler handler) { exit_ = std::move(handler); }

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    QString typed() const;

    ExitHandler exit_;
};

} // namespace visits::ui
