#pragma once
// The grid suite's table view over a query: columns bound to fields and
// found by name, a focused column, a sort order per column shown in its
// header, footer summaries, a cell-drawing hook, check columns and the
// "no data" text of an empty view.
//
// A click on a column header focuses that column and reports it through
// headerClicked while the column still has its old sort order; then the
// clicked column takes the next order (none or descending -> ascending,
// ascending -> descending) and every other column loses its order. The view
// never reorders rows itself: whoever listens re-runs the query in the new
// order.
#include "platform/ui/cell_draw.h"
#include "platform/ui/footer_summary.h"
#include "platform/ui/grid_column.h"

#include <QWidget>
#include <vector>

class QVBoxLayout;

namespace visits::db {
class Query;
}

namespace visits::ui {

class FooterRow;
class GridView;
class QueryTableModel;

class TableView : public QWidget {
    Q_OBJECT
public:
    explicit TableView(QWidget *parent = nullptr);

    // The table (objectName "View"), which takes the focus.
    GridView *view() const { return view_; }
    QueryTableModel *tableModel() const;
    // The data set behind the view.
    db::Query *query() const;
    void setQuery(db::Query *query);

    void setColumns(std::vector<GridColumn> columns);
    const std::vector<GridColumn> &columns() const;
    int columnCount() const;
    const GridColumn &column(int column) const;
    void setColumn(int column, GridColumn settings);
    int columnByName(const QString &name) const; // -1 when none
    void setColumnVisible(int column, bool visible);
    void setColumnFieldName(int column, const QString &fieldName);

    int focusedColumn() const; // -1 without columns
    void setFocusedColumn(int column);
    SortOrder sortOrder(int column) const;
    void setSortOrder(int column, SortOrder order);

    bool readOnly() const;
    void setReadOnly(bool on);

    // Summaries under the rows; none hides the footer. While there are any,
    // the view reads every row of the query to make them.
    void setFooterSummaries(std::vector<FooterSummary> summaries);
    const std::vector<FooterSummary> &footerSummaries() const { return summaries_; }
    QString footerText(int column) const;
    FooterRow *footer() const { return footer_; }

    void setCellPainter(CellPainter painter);
    // A field's value in a row read so far.
    QVariant value(int row, const QString &fieldName) const;

    void setColumnsShareWidth(bool on);
    void fitColumnsToContents();

    // The columns in display order, for a listing of the view.
    std::vector<ColumnLayout> columnLayout() const;
    QString noDataText() const;

signals:
    void headerClicked(visits::ui::TableView *view, int column);
    void doubleClicked(int row); // -1: below the rows

protected:
    // Puts the columns in the order the view shows them (banded views group
    // them by band).
    virtual void arrange(std::vector<GridColumn> &columns);
    QVBoxLayout *layout() const { return layout_; }

private:
    void onTitleClicked(int column);
    void updateFooter();

    QVBoxLayout *layout_;
    GridView *view_;
    FooterRow *footer_;
    std::vector<FooterSummary> summaries_;
    bool updatingFooter_ = false;
};

} // namespace visits::ui
