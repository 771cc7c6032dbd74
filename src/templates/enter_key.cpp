/*
 * Decides what Enter does from the kind of control that has the focus; a key left unchanged goes
 * on to that control.
 */
#include "templates/enter_key.h"

#include "common/single_form5.h"
#include "platform/ui/focus.h"

#include <QApplication>
#include <QTableView>

namespace visits::templates {

void enterKey(QWidget *window, int &key, MultiLineText multiLine)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    QWidget *control = window->focusWidget();
    if (control && common::TF_Single_Form5::isPlainGrid(control)) {
        auto *grid = static_cast<QTableView *>(control);
        QAbstractItemModel *model = grid->model();
        // A grid without a model, columns or rows keeps its cursor where it is.
        const int columns = model ? model->columnCount() : 0;
        if (columns > 0 && model->rowCount() > 0) {
            const QModelIndex current = grid->currentIndex();
            const int row = current.isValid() ? current.row() : 0;
            // With 4 columns, column 1 gives 2 and column 3 gives 0; without a valid current cell
            // the cursor goes to row 0, column 0.
            const int next = current.isValid() && current.column() + 1 < columns ? current.column() + 1 : 0;
            grid->setCurrentIndex(model->index(row, next));
        }
        return; // the grid still gets the key
    }
    if (multiLine == MultiLineText::KeepsEnter && control && common::TF_Single_Form5::isMultiLineText(control))
        return;
    key = 0;
    ui::focusNextControl(window);
}

} // namespace visits::templates
