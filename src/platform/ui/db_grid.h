#pragma once
// A read-only grid over a db::Query: a table view with its own QueryTableModel,
// the view's current row kept on the query's current row (and the other way
// round), column widths and titles from the GridColumns, and an optional
// footer line under the view (a row count, for instance).
#include "platform/ui/query_model.h"

#include <QLabel>
#include <QTableView>
#include <QWidget>
#include <functional>

namespace visits::ui {

class DbGrid : public QWidget {
    Q_OBJECT
    // True for the grids of the grid suite: the windows' Enter-key handling
    // leaves them alone, while a plain grid moves to its next column. The
    // view carries the same property.
    Q_PROPERTY(bool suiteGrid READ suiteGrid WRITE setSuiteGrid)
public:
    explicit DbGrid(QWidget *parent = nullptr);

    // The table view (objectName "View"), which takes the focus.
    QTableView *view() const { return view_; }

    QueryTableModel *tableModel() const { return model_; }
    db::Query *query() const { return model_->query(); }
    void setQuery(db::Query *query);
    void setColumns(std::vector<GridColumn> columns);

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

private:
    void updateFooter();
    void followQuery(int row);
    void moveQuery(const QModelIndex &current);
    void applyWidths();

    QTableView *view_;
    QueryTableModel *model_;
    QLabel *footer_;
    FooterText footerText_;
    bool suiteGrid_ = false;
    bool syncing_ = false;
    bool updatingFooter_ = false;
};

} // namespace visits::ui
