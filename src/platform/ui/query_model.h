#pragma once
// A table model over a db::Query: one row per row the query has read, the
// columns chosen by field name (all fields when none are chosen). It follows
// the query through its signals; when the query opens it reads one batch of
// rows, and further rows only when a view asks for them. Texts come through the fields' display formats. Unless it is
// read-only, an edited cell is written through the field of the query's row,
// putting the query into edit mode.
#include "platform/ui/grid_column.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <vector>

namespace visits::db {
class Query;
}

namespace visits::ui {

class QueryTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // True while the model announces rows the query has already placed or
    // dropped: the query's current row is then the query's to choose.
    bool announcing() const { return unannounced_.count != 0; }
    // The header's role for a column's SortOrder (as an int).
    static constexpr int SortOrderRole = Qt::UserRole + 1;

    explicit QueryTableModel(QObject *parent = nullptr);

    db::Query *query() const;
    void setQuery(db::Query *query);

    // No columns: one per field of the query, in field order.
    const std::vector<GridColumn> &columns() const { return columns_; }
    void setColumns(std::vector<GridColumn> columns);
    const GridColumn &column(int column) const { return columns_.at(size_t(column)); }
    // Changes one column; views follow through columnChanged.
    void setColumn(int column, GridColumn settings);
    // The width a view gave a column (a user dragged its edge): kept without
    // announcing it, so the next reset gives the column the same width.
    void rememberWidth(int column, int width);
    // The model column whose name is `name` (without regard to case); -1 when none.
    int columnByName(const QString &name) const;

    // The query's field shown in a model column; -1 when the query has none of that name.
    int fieldIndex(int column) const;
    // The model column that shows a field; -1 when none does.
    int columnOfField(int fieldIndex) const;
    db::DataType fieldType(int column) const;
    // The horizontal alignment of a column's cells.
    Qt::Alignment cellAlignment(int column) const;
    // The value of a field of a row read so far (the edit buffer for the row being edited).
    QVariant value(int row, const QString &fieldName) const;

    // How many rows the model reads at a time when a view needs more.
    void setBatchSize(int rows) { batchSize_ = rows > 0 ? rows : 1; }

    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool on);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // EditRole takes the text form of a value (or a value); CheckStateRole
    // ticks or clears a check column and posts the row at once. A value the
    // field refuses is reported through the module's error handler and the
    // call returns false, leaving the row as it was.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex &parent = {}) const override;
    void fetchMore(const QModelIndex &parent = {}) override;

signals:
    // The query's current row moved (-1: none).
    void currentRowChanged(int row);
    // A column's settings changed through setColumn.
    void columnChanged(int column);

private:
    void reset();
    void onRowsInserted(int first, int count);
    void onRowsRemoved(int first, int count);
    void onRowChanged(int row);
    void onFieldChanged(int fieldIndex);
    void resolveFields();
    bool editable(int column) const;
    int queryRow(int row) const;

    QPointer<db::Query> query_;
    std::vector<QMetaObject::Connection> connections_;
    std::vector<GridColumn> columns_;
    bool fieldColumns_ = true;       // the columns are the query's fields
    std::vector<int> fieldOfColumn_; // resolved when the query opens
    int rows_ = 0;                   // the rows the model has announced
    int batchSize_ = 256;
    bool readOnly_ = true;
    bool resetting_ = false;
    struct {
        int first = 0;
        int count = 0; // rows the query placed (> 0) or dropped (< 0) there
    } unannounced_;
};

} // namespace visits::ui
