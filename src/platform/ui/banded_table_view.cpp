/*
 * Adds a band strip on top of a table view and keeps the two in step. The strip holds the only
 * list of bands; the view gets just a visibility flag per band, by index. Each change therefore
 * goes through setBands, which stores the list and then passes on the flags.
 */
#include "platform/ui/banded_table_view.h"

#include "platform/ui/band_header.h"
#include "platform/ui/grid_view.h"
#include "platform/ui/query_model.h"

#include <QVBoxLayout>
#include <algorithm>

namespace visits::ui {

BandedTableView::BandedTableView(QWidget *parent) : TableView(parent), bandHeader_(new BandHeader(view(), this))
{
    view()->setBandsShown({});
    bandHeader_->setObjectName(QStringLiteral("Bands"));
    layout()->insertWidget(0, bandHeader_);
}

void BandedTableView::setBands(std::vector<GridBand> bands)
{
    bandHeader_->setBands(std::move(bands));
    showBands();
}

const std::vector<GridBand> &BandedTableView::bands() const { return bandHeader_->bands(); }

void BandedTableView::setBandVisible(int band, bool visible)
{
    // Changes a copy and sets the whole list again, so the strip and the view both learn of it.
    std::vector<GridBand> bands = this->bands();
    if (band < 0 || band >= int(bands.size()))
        return;
    bands[size_t(band)].visible = visible;
    setBands(std::move(bands));
}

void BandedTableView::showBands()
{
    std::vector<bool> shown;
    for (const GridBand &band : bands())
        shown.push_back(band.visible);
    view()->setBandsShown(std::move(shown));
    bandHeader_->update();
}

void BandedTableView::arrange(std::vector<GridColumn> &columns)
{
    const int bandCount = int(bands().size());
    // With two bands, columns of bands 1, -1, 0 rank as 1, 2, 0 and come out as 0, 1, -1. The
    // stable sort keeps the given order within a band.
    auto order = [bandCount](const GridColumn &c) { return c.band >= 0 && c.band < bandCount ? c.band : bandCount; };
    std::stable_sort(columns.begin(), columns.end(),
                     [&](const GridColumn &a, const GridColumn &b) { return order(a) < order(b); });
}

std::vector<BandLayout> BandedTableView::bandLayout() const
{
    std::vector<BandLayout> layout;
    const QueryTableModel *model = tableModel();
    for (int b = 0; b < int(bands().size()); ++b) {
        const GridBand &band = bands()[size_t(b)];
        BandLayout entry{band.name, band.title, 0, band.visible};
        // The width adds up shown columns only; a band without them is still listed, with width 0.
        for (int column = 0; column < model->columnCount(); ++column)
            if (model->column(column).band == b && view()->isColumnShown(column))
                entry.width += view()->columnWidthNow(column);
        layout.push_back(std::move(entry));
    }
    return layout;
}

} // namespace visits::ui
