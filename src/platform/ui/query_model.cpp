#include "platform/ui/query_model.h"

#include "platform/db/query.h"
#include "platform/db/textformat.h"

namespace visits::ui {

QueryTableModel::QueryTableModel(QObject *parent) : QAbstractTableModel(parent) {}

db::Query *QueryTableModel::query() const { return query_.data(); }

void QueryTableModel::setQuery(db::Query *query)
{
    for (const QMetaObject::Connection &c : connections_)
        disconnect(c);
    connections_.clear();
    query_ = query;
    if (query) {
        using Q = db::Query;
        connections_ = {
            connect(query, &Q::opened, this, &QueryTableModel::reset),
            connect(query, &Q::closed, this, &QueryTableModel::reset),
            connect(query, &Q::rowsReset, this, &QueryTableModel::reset),
            connect(query, &Q::rowsInserted, this, &QueryTableModel::onRowsInserted),
            connect(query, &Q::rowsRemoved, this, &QueryTableModel::onRowsRemoved),
            connect(query, &Q::rowChanged, this, &QueryTableModel::onRowChanged),
            connect(query, &Q::fieldChanged, this, &QueryTableModel::onFieldChanged),
            connect(query, &Q::scrolled, this, &QueryTableModel::currentRowChanged),
            connect(query, &QObject::destroyed, this, [this] { setQuery(nullptr); }),
        };
    }
    reset();
}

void QueryTableModel::setColumns(std::vector<GridColumn> columns)
{
    beginResetModel();
    columns_ = std::move(columns);
    resolveFields();
    endResetModel();
}

void QueryTableModel::resolveFields()
{
    fieldOfColumn_.clear();
    if (!query_ || !query_->isActive())
        return;
    if (columns_.empty()) {
        for (int i = 0; i < query_->fieldCount(); ++i)
            fieldOfColumn_.push_back(i);
        return;
    }
    for (const GridColumn &column : columns_) {
        const db::Field *field = query_->findField(column.fieldName);
        fieldOfColumn_.push_back(field ? field->index() : -1);
    }
}

int QueryTableModel::fieldIndex(int column) const
{
    return column >= 0 && column < int(fieldOfColumn_.size()) ? fieldOfColumn_[size_t(column)] : -1;
}

int QueryTableModel::columnOfField(int fieldIndex) const
{
    for (size_t i = 0; i < fieldOfColumn_.size(); ++i)
        if (fieldOfColumn_[i] == fieldIndex)
            return int(i);
    return -1;
}

void QueryTableModel::reset()
{
    beginResetModel();
    resolveFields();
    rows_ = query_ && query_->isActive() ? query_->fetchedCount() : 0;
    endResetModel();
    emit currentRowChanged(query_ && query_->isActive() ? query_->recNo() : -1);
}

void QueryTableModel::onRowsInserted(int first, int count)
{
    if (count <= 0)
        return;
    beginInsertRows({}, first, first + count - 1);
    rows_ += count;
    endInsertRows();
}

void QueryTableModel::onRowsRemoved(int first, int count)
{
    if (count <= 0)
        return;
    beginRemoveRows({}, first, first + count - 1);
    rows_ -= count;
    endRemoveRows();
}

void QueryTableModel::onRowChanged(int row)
{
    if (row >= 0 && row < rows_ && columnCount() > 0)
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void QueryTableModel::onFieldChanged(int field)
{
    const int column = columnOfField(field);
    const int row = query_ ? query_->recNo() : -1;
    if (column >= 0 && row >= 0 && row < rows_)
        emit dataChanged(index(row, column), index(row, column));
}

int QueryTableModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : rows_; }

int QueryTableModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    if (!columns_.empty())
        return int(columns_.size());
    return int(fieldOfColumn_.size());
}

QVariant QueryTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !query_ || index.row() >= rows_)
        return {};
    const int field = fieldIndex(index.column());
    if (field < 0)
        return {};
    db::Query &query = *query_;
    const db::DataType type = query.field(field).dataType();
    switch (role) {
    case Qt::DisplayRole:
        return db::formatValue(query.valueAt(index.row(), field), type,
                               query.fieldStyle(query.field(field).fieldName()).displayFormat);
    case Qt::EditRole: return query.valueAt(index.row(), field);
    case Qt::TextAlignmentRole:
        if (type == db::DataType::Integer || type == db::DataType::Float)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    default: return {};
    }
}

QVariant QueryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    const GridColumn *column = columns_.empty() ? nullptr : &columns_[size_t(section)];
    switch (role) {
    case Qt::DisplayRole:
        if (column)
            return column->title.isEmpty() ? column->fieldName : column->title;
        return query_ && fieldIndex(section) >= 0 ? query_->field(fieldIndex(section)).fieldName() : QString();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(column ? column->titleAlignment : (Qt::AlignLeft | Qt::AlignVCenter));
    default: return QAbstractTableModel::headerData(section, orientation, role);
    }
}

bool QueryTableModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && query_ && query_->isActive() && !query_->allFetched();
}

void QueryTableModel::fetchMore(const QModelIndex &parent)
{
    if (canFetchMore(parent))
        query_->fetchMore(batchSize_); // the query announces the rows through rowsInserted
}

} // namespace visits::ui
