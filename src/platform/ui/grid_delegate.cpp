/*
 * Draws cells through an optional painter callback and controls how an editor is committed and
 * closed. On Enter or Tab, eventFilter() emits commitData, the view answers by calling
 * setModelData(), and the outcome comes back through refused_. This relies on the signal being
 * delivered directly, before emit returns.
 */
#include "platform/ui/grid_delegate.h"

#include "platform/db/query.h"
#include "platform/ui/query_model.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMetaProperty>
#include <QPainter>

namespace visits::ui {

GridDelegate::GridDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

void GridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!painter_) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const auto *model = qobject_cast<const QueryTableModel *>(index.model());
    const db::Query *query = model ? model->query() : nullptr;
    CellDraw cell{painter, opt, index, index.row(), index.column(), query && query->recNo() == index.row(), {}, {}};
    painter_(cell);
    if (cell.done)
        return;
    // An own background also takes off the selected state, since the style would otherwise paint
    // the highlight over it.
    if (cell.background.isValid()) {
        opt.backgroundBrush = cell.background;
        opt.state &= ~QStyle::State_Selected;
    }
    if (cell.textColor.isValid()) {
        // Both roles are set because the style uses HighlightedText for a selected cell and Text
        // for the others.
        opt.palette.setColor(QPalette::Text, cell.textColor);
        opt.palette.setColor(QPalette::HighlightedText, cell.textColor);
    }
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    // Drawn by the style directly: the base class's paint() would fill a fresh option from the
    // model and lose the changes made above.
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
}

void GridDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    refused_ = false;
    // The editor's user property is its value as Qt defines it, for instance the text of a
    // QLineEdit, so different editor classes work without a case for each.
    const QByteArray property = editor->metaObject()->userProperty().name();
    if (property.isEmpty())
        return;
    const QVariant typed = editor->property(property.constData());
    // Opening and leaving an editor without a change leaves the row alone.
    if (typed.toString() == index.data(Qt::EditRole).toString())
        return;
    refused_ = !model->setData(index, typed, Qt::EditRole);
}

bool GridDelegate::eventFilter(QObject *object, QEvent *event)
{
    auto *editor = qobject_cast<QWidget *>(object);
    if (editor && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (enter || key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            emit commitData(editor);
            if (refused_) {
                refused_ = false;
                return true; // stays open with what the user typed
            }
            if (enter) {
                // Closed before enterCommitted goes out, because a listener may move the current
                // cell. An unchanged value counts as committed too.
                emit closeEditor(editor, NoHint);
                emit enterCommitted();
            } else {
                emit closeEditor(editor, key == Qt::Key_Tab ? EditNextItem : EditPreviousItem);
            }
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

} // namespace visits::ui
