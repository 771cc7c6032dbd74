#pragma once
// The grid suite's banded table view: a table view whose columns are grouped
// under bands. Columns are shown band by band, in the order of the bands
// (columns of no band last); a hidden band hides its columns.
#include "platform/ui/table_view.h"

namespace visits::ui {

class BandHeader;

class BandedTableView : public TableView {
    Q_OBJECT
public:
    explicit BandedTableView(QWidget *parent = nullptr);

    // Set the bands before the columns that name them.
    void setBands(std::vector<GridBand> bands);
    const std::vector<GridBand> &bands() const;
    void setBandVisible(int band, bool visible);

    // The bands in display order, for a listing of the view.
    std::vector<BandLayout> bandLayout() const;
    BandHeader *bandHeader() const { return bandHeader_; }

protected:
    void arrange(std::vector<GridColumn> &columns) override;

private:
    void showBands();

    BandHeader *bandHeader_;
};

} // namespace visits::ui
