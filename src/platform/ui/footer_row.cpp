/*
 * Paints one summary cell per model column, taking the geometry from the section strip and the
 * alignment from the model, so figures line up with the cells above them.
 */
#include "platform/ui/footer_row.h"

#include "platform/ui/grid_view.h"
#include "platform/ui/query_model.h"

#include <QPainter>

namespace visits::ui {

FooterRow::FooterRow(GridView *view, QWidget *parent) : SectionStrip(view, parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void FooterRow::setTexts(QStringList texts)
{
    if (texts == texts_)
        return;
    texts_ = std::move(texts);
    update();
}

QSize FooterRow::sizeHint() const { return QSize(100, fontMetrics().height() + 8); }

void FooterRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Keeps cells that are partly scrolled out of view from painting outside the sections' area.
    painter.setClipRect(sectionArea());
    const QueryTableModel *model = view()->tableModel();
    for (int column = 0; column < model->columnCount(); ++column) {
        const QRect rect = sectionRect(column);
        // value() gives an empty string for a column beyond the list, so a short list is allowed.
        if (!rect.isEmpty())
            paintCell(painter, rect, texts_.value(column), model->cellAlignment(column));
    }
}

} // namespace visits::ui
