/*
 * Walks an item model with a cursor that starts before the first row, so next() or skip() must
 * succeed before text() returns anything. Both moves go through hasRow, which lets the model fetch
 * until the wanted row exists or no more come. Running out leaves the cursor just past the last
 * row, where text() is empty.
 */
#include "platform/report/item_model_source.h"

namespace visits::report {

ItemModelSource::ItemModelSource(QAbstractItemModel *model, QStringList fieldNames)
    : model_(model), fieldNames_(std::move(fieldNames))
{
}

bool ItemModelSource::hasRow(int row)
{
    if (!model_)
        return false;
    while (row >= model_->rowCount() && model_->canFetchMore({})) {
        const int before = model_->rowCount();
        model_->fetchMore({});
        // A fetch that adds no rows ends the loop; a model that still claims to have more would
        // otherwise be asked for ever.
        if (model_->rowCount() == before)
            break;
    }
    return row < model_->rowCount();
}

bool ItemModelSource::next()
{
    if (!hasRow(row_ + 1)) {
        row_ = model_ ? model_->rowCount() : 0;
        return false;
    }
    ++row_;
    return true;
}

bool ItemModelSource::skip(int rows)
{
    if (rows <= 0)
        return true;
    // From row 2, skip(3) lands on row 5, as three calls of next() would.
    if (!hasRow(row_ + rows)) {
        row_ = model_ ? model_->rowCount() : 0;
        return false;
    }
    row_ += rows;
    return true;
}

int ItemModelSource::column(const QString &field) const
{
    if (!model_)
        return -1;
    // Given names replace the headers entirely: a field missing from them is not looked up in the
    // model.
    if (!fieldNames_.isEmpty()) {
        for (int i = 0; i < fieldNames_.size(); ++i)
            if (fieldNames_[i].compare(field, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    for (int i = 0; i < model_->columnCount(); ++i)
        if (model_->headerData(i, Qt::Horizontal).toString().compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString ItemModelSource::text(int column) const
{
    if (!model_ || row_ < 0 || row_ >= model_->rowCount() || column < 0 || column >= model_->columnCount())
        return {};
    return model_->data(model_->index(row_, column), Qt::DisplayRole).toString();
}

} // namespace visits::report
