#include "platform/ui/focus.h"

#include <QTableView>
#include <QWidget>

namespace visits::ui {

namespace {

bool takesTabFocus(const QWidget *w, const QWidget *window)
{
    return w->window() == window && !w->focusProxy() && w->isVisible() && w->isEnabled() &&
           (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

} // namespace

QWidget *focusNextControl(QWidget *window)
{
    QWidget *start = window->focusWidget();
    if (!start)
        start = window;
    for (QWidget *w = start->nextInFocusChain(); w && w != start; w = w->nextInFocusChain()) {
        if (takesTabFocus(w, window)) {
            w->setFocus(Qt::TabFocusReason);
            return w;
        }
    }
    return window->focusWidget();
}

void moveToNextColumn(QTableView *grid)
{
    QAbstractItemModel *model = grid->model();
    const int columns = model ? model->columnCount() : 0;
    if (columns == 0 || model->rowCount() == 0)
        return;
    const QModelIndex current = grid->currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    const int next = current.isValid() && current.column() + 1 < columns ? current.column() + 1 : 0;
    grid->setCurrentIndex(model->index(row, next));
}

} // namespace visits::ui
