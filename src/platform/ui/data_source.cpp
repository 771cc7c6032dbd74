/*
 * Relays one query's notifications to the linked controls and collects their typed values in the
 * other direction. setDataSet() swaps the subscriptions and then announces the new query; the
 * query's updateRecord event leads back to updateRecord(), which asks each link in turn. The query
 * is held by a QPointer and the links as plain pointers, so links must detach before they die.
 */
#include "platform/ui/data_source.h"

#include "platform/ui/field_link.h"

#include <algorithm>

namespace visits::ui {

DataSource::DataSource(QObject *parent) : QObject(parent) {}

DataSource::~DataSource()
{
    disconnectQuery();
    // Loops over a copy, so that a link may detach itself meanwhile without upsetting the
    // iteration.
    for (FieldLink *link : std::vector<FieldLink *>(links_))
        link->dataSourceGone();
}

void DataSource::disconnectQuery()
{
    for (const QMetaObject::Connection &c : connections_)
        disconnect(c);
    connections_.clear();
    // query_ is null once the query has been destroyed, and id 0 means no subscription, so a
    // second call does nothing.
    if (query_ && updateRecordId_)
        query_->updateRecord.disconnect(updateRecordId_);
    updateRecordId_ = 0;
}

void DataSource::setDataSet(db::Query *query)
{
    if (query == query_)
        return;
    disconnectQuery();
    query_ = query;
    if (query) {
        using Q = db::Query;
        auto all = [this] { emit dataChanged(); };
        connections_ = {
            connect(query, &Q::opened, this, all),
            connect(query, &Q::closed, this, all),
            connect(query, &Q::scrolled, this, all),
            connect(query, &Q::rowChanged, this, [this, query](int row) {
                // A change in a row other than the current one is not passed on.
                if (row == query->recNo())
                    emit dataChanged();
            }),
            connect(query, &Q::rowsReset, this, all),
            connect(query, &Q::rowsInserted, this, &DataSource::rowsChanged),
            connect(query, &Q::rowsRemoved, this, &DataSource::rowsChanged),
            connect(query, &Q::fieldChanged, this, &DataSource::fieldChanged),
            connect(query, &Q::stateChanged, this, &DataSource::stateChanged),
            connect(query, &QObject::destroyed, this, [this] {
                // Qt clears QPointers before it emits destroyed, so receivers of the signals below
                // already see dataSet() as null.
                updateRecordId_ = 0; // the event went with the query
                connections_.clear();
                emit dataSetChanged();
                emit dataChanged();
            }),
        };
        // What is typed in a control belongs to the row that is posted.
        updateRecordId_ = query->updateRecord.connect([this](db::Query &) { updateRecord(); });
    }
    emit dataSetChanged();
    emit dataChanged();
}

void DataSource::updateRecord()
{
    // A link that throws ends the loop, leaving the later links unwritten.
    for (FieldLink *link : std::vector<FieldLink *>(links_))
        link->updateRecord();
}

void DataSource::attach(FieldLink *link)
{
    // A link is listed once however often it attaches, so it is asked to write once per post.
    if (std::find(links_.begin(), links_.end(), link) == links_.end())
        links_.push_back(link);
}

void DataSource::detach(FieldLink *link) { std::erase(links_, link); }

} // namespace visits::ui
