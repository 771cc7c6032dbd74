#pragma once
// A table model over a db::Query: one row per row the query has read, the
// columns chosen by field name (all fields when none are chosen). It follows
// the query through its signals and reads further rows only when a view asks
// for them. Texts come through the fields' display formats.
#include <QAbstractTableModel>
#include <QPointer>
#include <vector>

namespace visits::db {
class Query;
}

namespace visits::ui {

struct GridColumn {
    QString fieldName;
    QString title;   // the field name when empty
    int width = -1;  // pixels; -1 leaves it to the view
    Qt::Alignment titleAlignment = Qt::AlignLeft | Qt::AlignVCenter;
};

class QueryTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit QueryTableModel(QObject *parent = nullptr);

    db::Query *query() const;
    void setQuery(db::Query *query);
    const std::vector<GridColumn> &columns() const { return columns_; }
    void setColumns(std::vector<GridColumn> columns);

    // The query's field shown in a model column; -1 when the query has none of that name.
    int fieldIndex(int column) const;
    // The model column that shows a field; -1 when none does.
    int columnOfField(int fieldIndex) const;
    // How many rows the model reads at a time when a view needs more.
    void setBatchSize(int rows) { batchSize_ = rows > 0 ? rows : 1; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent = {}) const override;
    void fetchMore(const QModelIndex &parent = {}) override;

signals:
    // The query's current row moved (-1: none).
    void currentRowChanged(int row);

private:
    void reset();
    void onRowsInserted(int first, int count);
    void onRowsRemoved(int first, int count);
    void onRowChanged(int row);
    void onFieldChanged(int fieldIndex);
    void resolveFields();

    QPointer<db::Query> query_;
    std::vector<QMetaObject::Connection> connections_;
    std::vector<GridColumn> columns_;
    std::vector<int> fieldOfColumn_; // resolved when the query opens
    int rows_ = 0;                   // the rows the model has announced
    int batchSize_ = 256;
};

} // namespace visits::ui
