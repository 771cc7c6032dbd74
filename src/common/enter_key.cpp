/*
 * Routes an Enter press by the widget that has the focus; a plain grid is tested first, since the
 * later QTableView test would match it too.
 */
#include "common/enter_key.h"

#include "common/single_form5.h"
#include "platform/ui/focus.h"
#include "platform/ui/grid_view.h"

#include <QTableView>

namespace visits::common {

void enterKey(QWidget *window, int &key, MultiLineText multiLine)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    QWidget *control = window->focusWidget();
    if (control && TF_Single_Form5::isPlainGrid(control)) {
        // The unchecked cast relies on isPlainGrid accepting nothing but QTableView objects.
        ui::selectNextColumn(static_cast<QTableView *>(control));
        return; // the grid still gets the key
    }
    if (TF_Single_Form5::isGridCellEditor(control) || qobject_cast<QTableView *>(control))
        return; // the grid's own Enter
    if (multiLine == MultiLineText::KeepsEnter && TF_Single_Form5::isMultiLineText(control))
        return;
    key = 0;
    ui::focusNextControl(window);
}

} // namespace visits::common
