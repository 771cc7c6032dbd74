#pragma once
// Binds data-aware controls to a Query: follows the query's change
// notifications and passes them on as a few plain signals, and keeps the
// list of controls linked to it so that their typed, not yet written values
// reach the row before the row is posted (or whenever code asks).
#include "platform/db/query.h"

#include <QObject>
#include <QPointer>
#include <vector>

namespace visits::ui {

class FieldLink;

class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(QObject *parent = nullptr);
    ~DataSource() override;

    db::Query *dataSet() const { return query_.data(); }
    void setDataSet(db::Query *query);

    // Every linked control hands its typed value to the row. Throws the
    // first error (a text that is not a valid value); runs by itself before
    // the query posts a row.
    void updateRecord();

    // Linked controls register themselves (FieldLink does it).
    void attach(FieldLink *link);
    void detach(FieldLink *link);

signals:
    // The data set changed, was opened or closed, or moved to another row:
    // every control shows its field again.
    void dataChanged();
    // Rows were added (read, inserted) or removed.
    void rowsChanged();
    // One value of the current row changed.
    void fieldChanged(int column);
    void stateChanged(visits::db::Query::State state);
    // Another data set (or none) is bound.
    void dataSetChanged();

private:
    void disconnectQuery();

    QPointer<db::Query> query_;
    std::vector<QMetaObject::Connection> connections_;
    int updateRecordId_ = 0;
    std::vector<FieldLink *> links_;
};

} // namespace visits::ui
