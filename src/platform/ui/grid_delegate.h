#pragma once
// Paints a grid's cells (through the grid's cell-drawing handler, when it has
// one) and edits them with the field's text form. A value the query refuses
// leaves the editor open with the typed text when the user pressed Enter or
// Tab, so nothing typed is lost; the error itself has been reported by the
// model.
#include "platform/ui/cell_draw.h"

#include <QStyledItemDelegate>

namespace visits::ui {

class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit GridDelegate(QObject *parent = nullptr);

    void setCellPainter(CellPainter painter) { painter_ = std::move(painter); }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

signals:
    // Enter finished an edit that the query took.
    void enterCommitted();

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    CellPainter painter_;
    mutable bool refused_ = false; // the last commit was refused
};

} // namespace visits::ui
