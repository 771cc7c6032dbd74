/*
 * Paints one cell per visible band, working out its place from the column sections on each call
 * instead of storing it, so it follows the view's current columns.
 */
#include "platform/ui/band_header.h"

#include "platform/ui/grid_view.h"
#include "platform/ui/query_model.h"

#include <QPainter>

namespace visits::ui {

BandHeader::BandHeader(GridView *view, QWidget *parent) : SectionStrip(view, parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void BandHeader::setBands(std::vector<GridBand> bands)
{
    bands_ = std::move(bands);
    update();
}

QRect BandHeader::bandRect(int band) const
{
    if (band < 0 || band >= int(bands_.size()) || !bands_[size_t(band)].visible)
        return {};
    const QueryTableModel *model = view()->tableModel();
    // Starts empty, and uniting an empty rectangle with a section gives that section. Shown
    // sections at 0-49 and 50-119 make one span from 0 to 119.
    QRect span;
    for (int column = 0; column < model->columnCount(); ++column)
        if (model->column(column).band == band && view()->isColumnShown(column))
            span = span.united(sectionRect(column));
    return span;
}

QSize BandHeader::sizeHint() const { return QSize(100, fontMetrics().height() + 8); }

void BandHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setClipRect(sectionArea());
    for (int band = 0; band < int(bands_.size()); ++band) {
        const QRect rect = bandRect(band);
        // Hidden bands and bands without shown columns come back empty and are skipped.
        if (!rect.isEmpty())
            paintCell(painter, rect, bands_[size_t(band)].title, bands_[size_t(band)].titleAlignment);
    }
}

} // namespace visits::ui
