#pragma once
// A statement held as lines, run over a Database found by its name, with
// typed fields, navigation, editing and a cache of posted changes that an
// UpdateSql writes back. Observers (grids, data-aware edits) follow it
// through its Qt signals; program logic hooks its events, whose handlers may
// throw to abort the action.
//
// Query is the face of a few parts, each with one job: the statement and its
// parameters (QueryStatement), the fields (QueryFields), the rows read and
// the current row (RowBuffer), and the row being edited with the cache of
// posted changes (EditBuffer, written back by a RowWriter). Query decides the
// order of things: states, events and signals.
#include "platform/db/driver.h"
#include "platform/db/edit_buffer.h"
#include "platform/db/event.h"
#include "platform/db/field.h"
#include "platform/db/query_fields.h"
#include "platform/db/query_statement.h"
#include "platform/db/row_buffer.h"
#include "platform/db/types.h"
#include "platform/db/updatesql.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace visits::db {

class Cursor;
class Database;

class Query : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };
    using RowStatus = db::RowStatus;
    using Bookmark = quint64; // 0 is no row

    explicit Query(QObject *parent = nullptr);
    ~Query() override;

    // The Database is found by this name, without regard to case, when the query runs.
    QString databaseName() const { return databaseName_; }
    void setDatabaseName(const QString &name);
    Database *database() const; // null when no Database has the name

    // SQL as lines. Every change closes the query; parameters that the new
    // text still names keep their values.
    const QStringList &sql() const { return statement_.lines(); }
    void setSql(const QStringList &lines);
    void setSql(const QString &text) { setSql(text.split(QLatin1Char('\n'))); }
    int sqlCount() const { return int(statement_.lines().size()); }
    QString sqlLine(int index) const { return statement_.lines().value(index); }
    void sqlAdd(const QString &line);
    void sqlInsert(int index, const QString &line);
    void sqlDelete(int index);
    void sqlReplace(int index, const QString &line);
    void sqlClear();
    QString sqlText() const { return statement_.text(); }

    // Parameters, by name without regard to case, in the order the text names them.
    const ParamList &params() const { return statement_.params(); }
    bool hasParam(const QString &name) const;
    Param &paramByName(const QString &name); // throws when the text names no such parameter
    void setParam(const QString &name, const QVariant &value, DataType type = DataType::Unknown);
    QVariant param(const QString &name) const;

    // Running.
    void open();
    void close();
    bool isActive() const { return state_ != State::Inactive; }
    void execSql();
    qint64 rowsAffected() const { return rowsAffected_; }

    // Navigation over the rows read so far; rows are read from the engine
    // as navigation needs them.
    void first();
    void next();
    void prior();
    void last();
    void moveBy(int distance);
    bool eof() const { return rows_.eof(); }
    bool bof() const { return rows_.bof(); }
    bool isEmpty() const;
    int recNo() const { return rows_.current(); } // 0-based; -1 when there is no row
    void setRecNo(int row);
    // Reads any rows not read yet, in one read of the engine's (on PostgreSQL
    // one short transaction) before control goes back.
    int recordCount();
    int fetchedCount() const { return rows_.size(); }
    bool allFetched() const { return rows_.allFetched(); } // true once a read has seen the end
    // Reads up to count more rows for a view (a grid scrolling on) and returns
    // how many came. An error goes to the fetch error handler, when one is
    // set, instead of reaching the view's code.
    int fetchMore(int count);
    using FetchErrorHandler = std::function<void(std::exception_ptr)>;
    static void setFetchErrorHandler(FetchErrorHandler handler);
    Bookmark bookmark() const;
    bool gotoBookmark(Bookmark mark); // false when the row is gone

    // Fields of the current row.
    int fieldCount() const { return fields_.count(); }
    Field &field(int index);
    Field &fieldByName(const QString &name); // throws when there is none
    Field *findField(const QString &name);
    // Values of any fetched row, for grids (the edit buffer for the row being edited).
    QVariant valueAt(int row, int column) const;
    RowStatus rowStatus(int row) const;

    // Editing.
    State state() const { return state_; }
    void insert(); // a new row before the current one
    void append(); // a new row after the last one
    void edit();
    void post();
    void cancel();
    void deleteRow();

    // Cached updates.
    bool cachedUpdates() const { return edits_.cached(); }
    void setCachedUpdates(bool on);
    UpdateSql *updateObject() const { return updateObject_; }
    void setUpdateObject(UpdateSql *object) { updateObject_ = object; }
    bool updatesPending() const;
    void applyUpdates();  // throws on the first row that fails; the cache stays as it was
    void commitUpdates(); // forgets the applied changes
    void cancelUpdates(); // discards every cached change, restoring deleted rows

    // Events, raised after (or before) the action they name.
    Event<Query &> beforePost, afterPost, afterInsert, afterOpen, afterDelete, afterScroll;
    Event<Query &> beforeInsert, beforeEdit, beforeDelete, afterCancel, beforeClose, afterClose;
    // Asks the data-aware controls to write what was typed into the row being
    // edited: raised before a post and before leaving Edit or Insert decides
    // between posting and cancelling.
    Event<Query &> updateRecord;

    // Field state used by Field.
    QVariant currentValue(int column) const { return valueAt(rows_.current(), column); }
    QVariant storedValue(int column) const;
    void setCurrentValue(int column, const QVariant &value);
    bool fieldModified(int column) const;
    using FieldStyle = QueryFields::Style;
    FieldStyle &fieldStyle(const QString &name) { return fields_.style(name); }

signals:
    void opened();
    void closed();
    void scrolled(int row);                   // the current row changed
    void fieldChanged(int column);            // a value of the current row changed
    void stateChanged(visits::db::Query::State state);
    void rowsInserted(int first, int count);  // also rows read lazily at the end
    void rowsRemoved(int first, int count);
    void rowChanged(int row);                 // a whole row changed (post, cancel)
    void rowsReset();                         // many rows changed at once

private:
    void connectNotify(const QMetaMethod &signal) override;
    void ensureActive(const char *action) const;
    // Leaves Edit or Insert for Browse: posts a changed row, cancels an untouched one.
    void requireBrowse(const char *action);
    void leaveEditing();
    void setState(State state);
    // After a move: when the current row changed, observers and afterScroll hear of it.
    void notifyMoved(bool moved);
    void insertRowAt(int position); // the new row in Insert state, events raised
    RowWriter writer() const;
    bool editing() const { return state_ == State::Edit || state_ == State::Insert; }

    QString databaseName_;
    QueryStatement statement_;
    QPointer<UpdateSql> updateObject_;
    QueryFields fields_;
    RowBuffer rows_;
    EditBuffer edits_;
    State state_ = State::Inactive;
    qint64 rowsAffected_ = 0;
    QPointer<Database> openedOn_;
    bool observed_ = false; // a signal of this query was ever connected
    // Observers hear of rows read at the end, when someone listens.
    const RowBuffer::RowsRead announce_;
};

} // namespace visits::db
