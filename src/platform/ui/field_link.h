#pragma once
// A data-aware control's tie to one field of a DataSource's query: which
// value the control shows, when it must show it again, and how a typed value
// reaches the row. The control supplies a writer (its text into the field)
// and reloads itself on refresh().
//
// A link normally follows the query's current row. A row editor pins the
// links of each of its panels to one row: they show that row's values, and
// editing first makes it the current row.
#include "platform/db/query.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

namespace visits::ui {

class DataSource;

class FieldLink : public QObject {
    Q_OBJECT
public:
    explicit FieldLink(QObject *control);
    ~FieldLink() override;

    DataSource *dataSource() const { return source_.data(); }
    void setDataSource(DataSource *source);
    QString fieldName() const { return fieldName_; }
    void setFieldName(const QString &name);

    db::Query *query() const;
    // The field in the open query; null when the query is closed or has no such field.
    db::Field *field() const;
    // The value the control shows: of the pinned row, else of the current row.
    QVariant value() const;
    // The field's text in the module's form, or its display text; both
    // concealed when the field is (db::Field::setConcealment).
    QString text() const;
    QString displayText() const;
    // True while the shown row is being edited or inserted.
    bool editing() const;
    // False when there is no field (or, pinned, no row) to write to.
    bool canModify() const;

    // Puts the query into edit mode on the shown row (insert mode when the
    // query has no row). Throws the query's error.
    void edit();

    // The control's value differs from the row's: set when the user changes
    // it, cleared when it is written or shown again.
    bool modified() const { return modified_; }
    void setModified(bool on) { modified_ = on; }
    // Writes a modified value into the row through the control's writer.
    // Throws when the value is not valid for the field (it stays modified).
    void updateRecord();
    void setWriter(std::function<void(db::Field &)> writer) { writer_ = std::move(writer); }

    // Pins the link to a row (-1 follows the current row again; noRow shows nothing).
    static constexpr int noRow = 0x7fffffff;
    void setPinnedRow(int row);
    int pinnedRow() const { return pinnedRow_; }
    // The row shown: the pinned one or the current one (-1: none).
    int shownRow() const;

    void dataSourceGone(); // called by the DataSource as it goes

signals:
    // The control shows the field's value again (its own edits are dropped).
    void refresh();
    // The query's state changed (the control may change its look).
    void stateChanged();

private:
    void showAgain();

    QPointer<DataSource> source_;
    QString fieldName_;
    std::function<void(db::Field &)> writer_;
    std::vector<QMetaObject::Connection> connections_;
    bool modified_ = false;
    int pinnedRow_ = -1;
};

} // namespace visits::ui
