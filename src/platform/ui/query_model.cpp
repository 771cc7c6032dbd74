/*
 * Presents a query's fetched rows as a Qt table model and writes cell edits back to the query. The
 * query's signals drive it: opening, closing and resetting lead to reset(), while inserted,
 * removed and changed rows are passed on as the matching model signals. columns_ holds the column
 * settings and fieldOfColumn_ the field index behind each, with -1 for a column whose field is not
 * found. rows_ is the count announced to views, which can differ for a moment from the query's own
 * count; queryRow bridges that gap.
 */
#include "platform/ui/query_model.h"

#include "platform/db/query.h"
#include "platform/db/textformat.h"
#include "platform/ui/event_guard.h"

namespace visits::ui {

QueryTableModel::QueryTableModel(QObject *parent) : QAbstractTableModel(parent) {}

db::Query *QueryTableModel::query() const { return query_.data(); }

void QueryTableModel::setQuery(db::Query *query)
{
    // The old query's connections go first, otherwise its signals would still change a model that
    // shows another query. Passing null leaves the model without rows.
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
    // An empty list means one column per query field, generated by resolveFields each time the
    // query opens.
    fieldColumns_ = columns.empty();
    columns_ = std::move(columns);
    resolveFields();
    endResetModel();
}

void QueryTableModel::setColumn(int column, GridColumn settings)
{
    if (column < 0 || column >= int(columns_.size()))
        return;
    GridColumn &current = columns_[size_t(column)];
    // Field names are compared without case, so a change of case alone does not count as a new
    // binding.
    const bool rebound = current.fieldName.compare(settings.fieldName, Qt::CaseInsensitive) != 0;
    current = std::move(settings);
    // Settings given for one generated column turn the whole set into explicit columns; otherwise
    // the next resolveFields would throw them away.
    fieldColumns_ = false;
    // With a closed query fieldOfColumn_ is empty and must not be indexed; the reset on opening
    // resolves the new name then.
    if (rebound && query_ && query_->isActive()) {
        const db::Field *field = query_->findField(current.fieldName);
        fieldOfColumn_[size_t(column)] = field ? field->index() : -1;
    }
    emit headerDataChanged(Qt::Horizontal, column, column);
    if (rows_ > 0)
        emit dataChanged(index(0, column), index(rows_ - 1, column));
    emit columnChanged(column);
}

// Stores the width without emitting columnChanged, so a view reporting a dragged width is not told
// to apply it again.
void QueryTableModel::rememberWidth(int column, int width)
{
    if (column >= 0 && column < int(columns_.size()))
        columns_[size_t(column)].width = width;
}

int QueryTableModel::columnByName(const QString &name) const
{
    for (size_t i = 0; i < columns_.size(); ++i)
        if (!columns_[i].name.isEmpty() && columns_[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

void QueryTableModel::resolveFields()
{
    fieldOfColumn_.clear();
    if (fieldColumns_)
        columns_.clear();
    // Without an open query no column has a field: fieldIndex gives -1 for each, and generated
    // columns disappear while explicit ones stay.
    if (!query_ || !query_->isActive())
        return;
    if (fieldColumns_) {
        for (int i = 0; i < query_->fieldCount(); ++i) {
            GridColumn column;
            column.fieldName = query_->field(i).fieldName();
            columns_.push_back(std::move(column));
            fieldOfColumn_.push_back(i);
        }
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

db::DataType QueryTableModel::fieldType(int column) const
{
    const int field = fieldIndex(column);
    return field >= 0 && query_ ? query_->field(field).dataType() : db::DataType::Unknown;
}

Qt::Alignment QueryTableModel::cellAlignment(int column) const
{
    if (column >= 0 && column < int(columns_.size())) {
        // An alignment with no horizontal part counts as not set, and the field type decides:
        // numbers go right, everything else left.
        const Qt::Alignment own = columns_[size_t(column)].alignment & Qt::AlignHorizontal_Mask;
        if (own)
            return own;
    }
    const db::DataType type = fieldType(column);
    return type == db::DataType::Integer || type == db::DataType::Float ? Qt::AlignRight : Qt::AlignLeft;
}

// Reads a field by name, whether or not a column shows it. An unknown field, a row out of range or
// a row just removed gives an invalid QVariant.
QVariant QueryTableModel::value(int row, const QString &fieldName) const
{
    if (!query_ || row < 0 || row >= rows_)
        return {};
    const db::Field *field = query_->findField(fieldName);
    return field && queryRow(row) >= 0 ? query_->valueAt(queryRow(row), field->index()) : QVariant();
}

void QueryTableModel::setReadOnly(bool on)
{
    if (readOnly_ == on)
        return;
    readOnly_ = on;
    // Whether a cell can be edited comes from flags(), which has no change signal of its own, so
    // the cells are reported as changed.
    if (rows_ > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1), {});
}

void QueryTableModel::reset()
{
    beginResetModel();
    // The fetch below can raise rowsInserted; this flag makes onRowsInserted ignore it, since an
    // insertion must not start inside a reset.
    resetting_ = true;
    resolveFields();
    // The first batch comes with the reset: a view needs a screenful at
    // once, and one reset is less work for it than a reset and an insertion.
    if (query_ && query_->isActive() && !query_->allFetched() && query_->fetchedCount() < batchSize_)
        guarded([this] { query_->fetchMore(batchSize_ - query_->fetchedCount()); });
    // Counted after the fetch, so the first batch is included, as are rows read before a failure.
    rows_ = query_ && query_->isActive() ? query_->fetchedCount() : 0;
    resetting_ = false;
    endResetModel();
    // A reset makes views drop their current index, so the current row is announced again once the
    // reset has ended.
    emit currentRowChanged(query_ && query_->isActive() ? query_->recNo() : -1);
}

// The query announces rows after it has placed or dropped them; until the
// model has announced the change in turn, it reads the rows as they were.
int QueryTableModel::queryRow(int row) const
{
    // With 2 rows inserted at 3, the model's old row 3 is already the query's row 5, while row 2
    // has not moved.
    if (unannounced_.count > 0 && row >= unannounced_.first)
        return row + unannounced_.count;
    // With 2 rows removed at 3, count is -2: rows 3 and 4 no longer exist and give -1, and row 5
    // is now the query's row 3.
    if (unannounced_.count < 0 && row >= unannounced_.first)
        return row < unannounced_.first - unannounced_.count ? -1 : row + unannounced_.count;
    return row;
}

void QueryTableModel::onRowsInserted(int first, int count)
{
    if (count <= 0 || resetting_)
        return; // a reset counts the rows itself
    unannounced_ = {first, count};
    beginInsertRows({}, first, first + count - 1);
    // The mapping ends before endInsertRows, because views then read by the new row numbers.
    // onRowsRemoved keeps the same order.
    unannounced_ = {};
    rows_ += count;
    endInsertRows();
}

void QueryTableModel::onRowsRemoved(int first, int count)
{
    if (count <= 0)
        return;
    unannounced_ = {first, -count};
    beginRemoveRows({}, first, first + count - 1);
    unannounced_ = {};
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
    // The signal names the field but no row, so the change is taken to be in the query's current
    // row.
    const int row = query_ ? query_->recNo() : -1;
    if (row < 0 || row >= rows_)
        return;
    // Several columns may show the same field.
    for (size_t i = 0; i < fieldOfColumn_.size(); ++i)
        if (fieldOfColumn_[i] == field)
            emit dataChanged(index(row, int(i)), index(row, int(i)));
}

int QueryTableModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : rows_; }

int QueryTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant QueryTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !query_ || index.row() >= rows_ || index.column() >= columnCount())
        return {};
    const int field = fieldIndex(index.column());
    if (field < 0)
        return {};
    // A row the query has dropped but the model has not yet announced as removed shows as empty.
    const int row = queryRow(index.row());
    if (row < 0)
        return {};
    const GridColumn &column = columns_[size_t(index.column())];
    db::Query &query = *query_;
    const db::DataType type = query.field(field).dataType();
    const QVariant value = query.valueAt(row, field);
    switch (role) {
    case Qt::DisplayRole:
        // A check column shows its box alone, so it gives no text.
        if (column.isCheck())
            return {};
        return query.field(field).shownText(value);
    case Qt::EditRole: return query.field(field).concealedText(db::valueToText(value, type));
    case Qt::CheckStateRole:
        if (!column.isCheck())
            return {};
        // Values are compared as text, and whatever differs from checkedValue, null included,
        // shows as unchecked.
        return !value.isNull() && db::valueToText(value, type) == column.checkedValue.toString() ? Qt::Checked
                                                                                                : Qt::Unchecked;
    case Qt::TextAlignmentRole: return QVariant::fromValue(cellAlignment(index.column()) | Qt::AlignVCenter);
    default: return {};
    }
}

QVariant QueryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    const GridColumn &column = columns_[size_t(section)];
    switch (role) {
    // A null title falls back to the field name; a title set to an empty string stays blank.
    case Qt::DisplayRole: return column.title.isNull() ? column.fieldName : column.title;
    case Qt::TextAlignmentRole: return QVariant::fromValue(column.titleAlignment);
    case SortOrderRole: return int(column.sortOrder);
    default: return QAbstractTableModel::headerData(section, orientation, role);
    }
}

// The field index has to be tested before query_ is used: it is -1 when no query is open.
bool QueryTableModel::editable(int column) const
{
    // A concealed field is never edited in a grid: its editor would start from the concealed text.
    return !readOnly_ && column >= 0 && column < columnCount() && !columns_[size_t(column)].readOnly &&
           fieldIndex(column) >= 0 && !query_->field(fieldIndex(column)).concealed();
}

Qt::ItemFlags QueryTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    // A check column is toggled in place and gets no editor; other editable columns open one.
    if (editable(index.column()))
        flags |= columns_[size_t(index.column())].isCheck() ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return flags;
}

// Moves the query to the cell's row, puts that row in edit and sets the field. An error inside
// guarded leaves done false, so the caller learns that the value was not taken.
bool QueryTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || !query_ || index.row() >= rows_ || !editable(index.column()))
        return false;
    const GridColumn &column = columns_[size_t(index.column())];
    QVariant written;
    // Each kind of column accepts one role: a check column takes the check state, translated to
    // its checked or unchecked value, and the others take the edited value.
    if (column.isCheck() && role == Qt::CheckStateRole)
        written = value.toInt() == Qt::Checked ? column.checkedValue : column.uncheckedValue;
    else if (!column.isCheck() && role == Qt::EditRole)
        written = value;
    else
        return false;
    const int field = fieldIndex(index.column());
    const bool check = column.isCheck();
    bool done = false;
    guarded([&] {
        db::Query &query = *query_;
        // A text the field would refuse is refused before the row is touched
        // (an editor showing it keeps what the user typed).
        if (written.typeId() == QMetaType::QString)
            db::textToValue(written.toString(), query.field(field).dataType());
        if (query.recNo() != index.row())
            query.setRecNo(index.row()); // posts the row being left, as moving in the grid does
        // True when this call opens the edit. If the row was already being edited, a refused value
        // must not cancel the changes made to its other fields.
        const bool started = query.state() == db::Query::State::Browse;
        query.edit();
        try {
            db::Field &target = query.field(field);
            if (written.typeId() == QMetaType::QString)
                target.setAsString(written.toString());
            else
                target.setValue(written);
        } catch (...) {
            if (started)
                query.cancel(); // the edit this value started goes with it
            throw;
        }
        // A check is posted at once, along with other pending changes of the row; a typed value
        // stays in the open edit until something posts it.
        if (check)
            query.post();
        done = true;
    });
    return done;
}

bool QueryTableModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && query_ && query_->isActive() && !query_->allFetched();
}

void QueryTableModel::fetchMore(const QModelIndex &parent)
{
    // The query announces the rows through rowsInserted; a failure to read
    // goes to the module's handler instead of into the view's event.
    if (!canFetchMore(parent))
        return;
    // On success rowsInserted has normally brought rows_ up to date, and the test below finds
    // nothing to add. If 30 rows arrive unannounced after 100, fetchedCount() is 130 and
    // onRowsInserted(100, 30) shows them.
    guarded([this] { query_->fetchMore(batchSize_); });
    // Rows read before a failure stay in the query; the view shows them too.
    if (query_ && query_->isActive() && query_->fetchedCount() > rows_)
        onRowsInserted(rows_, query_->fetchedCount() - rows_);
}

} // namespace visits::ui
