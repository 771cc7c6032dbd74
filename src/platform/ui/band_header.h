#pragma once
// The band row above a banded view's column header: each shown band spans
// the sections of its shown columns.
#include "platform/ui/grid_column.h"
#include "platform/ui/section_strip.h"

#include <vector>

namespace visits::ui {

class BandHeader : public SectionStrip {
    Q_OBJECT
public:
    BandHeader(GridView *view, QWidget *parent);

    void setBands(std::vector<GridBand> bands);
    const std::vector<GridBand> &bands() const { return bands_; }

    // Where a band lies in this strip: from its first shown column's section
    // to its last's; empty for a hidden band or one without shown columns.
    QRect bandRect(int band) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::vector<GridBand> bands_;
};

} // namespace visits::ui
