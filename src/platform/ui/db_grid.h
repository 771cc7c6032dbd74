#pragma once
// The plain data grid over a db::Query: columns with field name, title,
// width and alignment showing the fields through their display formats;
// read-only (the default) or editable through the query's fields; a title
// click reporting the column and its field name; double clicks; a selected
// column that code moves to the right, wrapping from the last column to the
// first (the module's windows do so on Enter; setEnterMovesColumn makes the
// grid do it on its own). An optional footer line under the view (a row
// count, for instance).
#include "platform/ui/cell_draw.h"
#include "platform/ui/grid_column.h"
#include "platform/ui/grid_view.h"
#include "platform/ui/query_model.h"

#include <QLabel>
#include <QWidget>
#include <functional>

namespace visits::ui {

class DbGrid : public QWidget {
    Q_OBJECT
    // True for the grids of the grid suite: the windows' Enter-key handling
    // leaves them alone. The view carries the same property.
    Q_PROPERTY(bool suiteGrid READ suiteGrid WRITE setSuiteGrid)
public:
    explicit DbGrid(QWidget *parent = nullptr);

    // The table view (objectName "View"), which takes the focus.
    GridView *view() const { return view_; }

    QueryTableModel *tableModel() const { return view_->tableModel(); }
    db::Query *query() const { return tableModel()->query(); }
    void setQuery(db::Query *query);

    void setColumns(std::vector<GridColumn> columns);
    const std::vector<GridColumn> &columns() const { return tableModel()->columns(); }
    const GridColumn &column(int column) const { return tableModel()->column(column); }
    void setColumn(int column, GridColumn settings);

    bool readOnly() const { return view_->readOnly(); }
    void setReadOnly(bool on) { view_->setReadOnly(on); }

    // The selected column (model column; -1 without columns).
    int selectedIndex() const { return view_->currentColumn(); }
    void setSelectedIndex(int column) { view_->setCurrentColumn(column); }
    void selectNextColumn() { view_->selectNextColumn(); }
    void setEnterMovesColumn(bool on) { view_->setEnterMovesColumn(on); }

    void setCellPainter(CellPainter painter) { view_->setCellPainter(std::move(painter)); }

    // The columns in display order, for a listing of the grid.
    std::vector<ColumnLayout> columnLayout() const { return view_->columnLayout(); }

    bool suiteGrid() const { return suiteGrid_; }
    void setSuiteGrid(bool on);

    // The footer shows the text the function makes from the query; an empty
    // function hides it. It is recomputed whenever the rows change.
    using FooterText = std::function<QString(db::Query &)>;
    void setFooter(FooterText text);
    // A footer with the number of rows in a pattern such as "Total:,0": the
    // literal text before the number, then a number pattern (",": thousands
    // separators).
    void setRowCountFooter(const QString &pattern);
    QLabel *footer() const { return footer_; }
    QString footerText() const { return footer_->text(); }

    // The text a row count gets in a footer pattern.
    static QString formatCount(qint64 count, const QString &pattern);

signals:
    void titleClicked(int column, const QString &fieldName);
    void doubleClicked(int row); // -1: below the rows

private:
    void updateFooter();

    GridView *view_;
    QLabel *footer_;
    FooterText footerText_;
    bool suiteGrid_ = false;
    bool updatingFooter_ = false;
};

} // namespace visits::ui
