#pragma once
// The footer under a table view's rows: one cell per column, lined up with
// the column's section, holding the column's summary text (or nothing).
#include "platform/ui/section_strip.h"

#include <QStringList>

namespace visits::ui {

class FooterRow : public SectionStrip {
    Q_OBJECT
public:
    FooterRow(GridView *view, QWidget *parent);

    // One text per model column.
    void setTexts(QStringList texts);
    QString text(int column) const { return texts_.value(column); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QStringList texts_;
};

} // namespace visits::ui
