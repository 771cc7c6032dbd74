#pragma once
// The table view inside every grid of the module, over its own
// QueryTableModel: the view's current row kept on the query's current row
// (and the other way round), columns laid out from their GridColumns (width,
// visibility; widths the user drags are kept), a selected column that code
// can move, editing through the model when not read-only (Esc abandons the
// row's edit), double clicks reported with their row, and an optional
// "no data" text in an empty view, in the grid localizer's language.
#include "platform/ui/cell_draw.h"
#include "platform/ui/grid_column.h"

#include <QTableView>
#include <vector>

namespace visits::db {
class Query;
}

namespace visits::ui {

class GridDelegate;
class GridHeader;
class QueryTableModel;

class GridView : public QTableView {
    Q_OBJECT
public:
    explicit GridView(QWidget *parent = nullptr);

    QueryTableModel *tableModel() const { return model_; }
    db::Query *query() const;

    bool readOnly() const;
    void setReadOnly(bool on);

    // The selected column (model column; -1 when there are no columns). It
    // is kept while the query has no rows.
    int currentColumn() const;
    void setCurrentColumn(int column);
    // The next shown column to the right, from the last back to the first.
    void selectNextColumn();
    // Enter (outside an editor too) selects the next column. Off by default:
    // in the module's windows the window moves a plain grid's column on
    // Enter (selectNextColumn below) before the grid sees the key.
    void setEnterMovesColumn(bool on) { enterMovesColumn_ = on; }
    bool enterMovesColumn() const { return enterMovesColumn_; }

    // An editor is open in a cell.
    bool editing() const { return state() == EditingState; }

    void setNoDataTextShown(bool on);
    // The text of the module's grid localizer for an empty view.
    QString noDataText() const;

    void setCellPainter(CellPainter painter);

    // Makes the view a banded one and says which bands are shown; a column
    // under a hidden band is hidden.
    void setBandsShown(std::vector<bool> shown);
    bool banded() const { return banded_; }
    // Whether a column is shown: its own visibility and its band's.
    bool isColumnShown(int column) const;
    // Its width in pixels as the view has it (the designed or dragged width;
    // the section's width when none was given or the columns share the view).
    int columnWidthNow(int column) const;
    // Columns share the view's width instead of keeping their own.
    void setColumnsShareWidth(bool on);
    // Each shown column as wide as its title and the texts of the rows read.
    void fitColumnsToContents();

    std::vector<ColumnLayout> columnLayout() const;

signals:
    void titleClicked(int column);
    void rowDoubleClicked(int row); // -1: below the rows

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void followQuery(int row);
    void moveQuery(const QModelIndex &current);
    static void finishRow(db::Query &query);
    void applyColumns();
    void applyColumn(int column);
    void keepWidth(int column, int oldWidth, int newWidth);
    int firstShownColumn() const;

    QueryTableModel *model_;
    GridHeader *header_;
    GridDelegate *delegate_;
    std::vector<bool> bandsShown_;
    int column_ = -1;
    bool syncing_ = false;
    bool applying_ = false;
    bool enterMovesColumn_ = false;
    bool noDataShown_ = false;
    bool shareWidth_ = false;
    bool banded_ = false;
};

// Moves any table view's current cell to the next shown column of its row,
// wrapping from the last column to the first: a GridView's selected column
// (kept even without rows), or the current index of another view.
void selectNextColumn(QTableView *grid);

} // namespace visits::ui
