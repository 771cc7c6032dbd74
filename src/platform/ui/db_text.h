#pragma once
// A read-only text showing its field's display text.
#include "platform/ui/data_control.h"

#include <QLabel>

namespace visits::ui {

class DbText : public QLabel, public DataControl {
    Q_OBJECT
public:
    explicit DbText(QWidget *parent = nullptr);

private:
    void showField();
};

} // namespace visits::ui
