#pragma once
// A statement held as lines, run over a Database found by its name, with
// typed fields, navigation, editing and a cache of posted changes that an
// UpdateSql writes back. Observers (grids, data-aware edits) follow it
// through its Qt signals; program logic hooks its events, whose handlers may
// throw to abort the action.
#include "platform/db/driver.h"
#include "platform/db/event.h"
#include "platform/db/field.h"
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
    enum class RowStatus { Unmodified, Modified, Inserted, Deleted };
    using Bookmark = quint64; // 0 is no row

    explicit Query(QObject *parent = nullptr);
    ~Query() override;

    // The Database is found by this name, without regard to case, when the query runs.
    QString databaseName() const { return databaseName_; }
    void setDatabaseName(const QString &name);
    Database *database() const; // null when no Database has the name

    // SQL as lines. Every change closes the query; parameters that the new
    // text still names keep their values.
    const QStringList &sql() const { return sql_; }
    void setSql(const QStringList &lines);
    void setSql(const QString &text) { setSql(text.split(QLatin1Char('\n'))); }
    int sqlCount() const { return int(sql_.size()); }
    QString sqlLine(int index) const { return sql_.value(index); }
    void sqlAdd(const QString &line);
    void sqlInsert(int index, const QString &line);
    void sqlDelete(int index);
    void sqlReplace(int index, const QString &line);
    void sqlClear();
    QString sqlText() const { return sql_.join(QLatin1Char('\n')); }

    // Parameters, by name without regard to case, in the order the text names them.
    const ParamList &params() const { return params_; }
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
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    bool isEmpty() const;
    int recNo() const { return current_; } // 0-based; -1 when there is no row
    void setRecNo(int row);
    int recordCount(); // reads any rows not read yet
    int fetchedCount() const { return int(rows_.size()); }
    bool allFetched() const { return !cursor_; } // true as soon as the last row is read
    // Reads up to count more rows for a view (a grid scrolling on) and returns
    // how many came. An error goes to the fetch error handler, when one is
    // set, instead of reaching the view's code.
    int fetchMore(int count);
    using FetchErrorHandler = std::function<void(std::exception_ptr)>;
    static void setFetchErrorHandler(FetchErrorHandler handler);
    Bookmark bookmark() const;
    bool gotoBookmark(Bookmark mark); // false when the row is gone

    // Fields of the current row.
    int fieldCount() const { return int(fields_.size()); }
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
    bool cachedUpdates() const { return cachedUpdates_; }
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
    QVariant currentValue(int column) const { return valueAt(current_, column); }
    QVariant storedValue(int column) const;
    void setCurrentValue(int column, const QVariant &value);
    bool fieldModified(int column) const;
    struct FieldStyle {
        QString displayFormat;
        QString editMask;
    };
    FieldStyle &fieldStyle(const QString &name);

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
    struct Row {
        static constexpr std::size_t notKept = std::size_t(-1);

        Bookmark id = 0;
        // A row as read stays in the cursor's row store (store_), its values
        // converted as they are read, until it is edited; then it has values.
        std::size_t kept = notKept;
        std::vector<QVariant> values;
        RowStatus status = RowStatus::Unmodified;
        quint64 changeOrder = 0;

        // The values as last read or written; none for a row not written yet.
        const std::vector<QVariant> &stored() const { return storedIsValues_ ? values : stored_; }
        // The current values are now the stored ones.
        void keepValues()
        {
            stored_.clear();
            storedIsValues_ = true;
        }
        // New current values; the stored ones stay as they were.
        void changeValues(const std::vector<QVariant> &changed)
        {
            if (storedIsValues_) {
                stored_ = std::move(values);
                storedIsValues_ = false;
            }
            values = changed;
        }
        // Back to the stored values.
        void revert()
        {
            if (!storedIsValues_)
                values = stored_;
        }

    private:
        // Until the values change, the stored values are the values
        // themselves, so a row read from the engine is held once, not twice.
        std::vector<QVariant> stored_;
        bool storedIsValues_ = false;
    };
    struct DeletedRow {
        Row row;
        int position;
    };

    void connectNotify(const QMetaMethod &signal) override;
    bool sameColumns(const Cursor &cursor) const;
    void ensureActive(const char *action) const;
    // Leaves Edit or Insert for Browse: posts a changed row, cancels an untouched one.
    void requireBrowse(const char *action);
    void leaveEditing();
    bool fetchOne();
    int readMore(int count); // fetchMore, errors thrown
    void fetchAll();
    void setCurrent(int row, bool notify = true);
    void setState(State state);
    void insertRowAt(int position); // the new row in Insert state, events raised
    // A value of a row, and the one it had as last read or written.
    QVariant rowValue(const Row &row, std::size_t column) const;
    QVariant storedRowValue(const Row &row, std::size_t column) const;
    // Gives a row kept in the row store its own values, before they change.
    void takeValues(Row &row) const;
    void reparseParams();
    ParamList rowParams(const QString &statement, const Row &row) const;
    void applyRow(const QStringList &lines, const Row &row);
    void writeRow(Row &row); // non-cached post and delete
    int findByBookmark(Bookmark mark) const;

    QString databaseName_;
    QStringList sql_;
    ParamList params_;
    QPointer<UpdateSql> updateObject_;
    bool cachedUpdates_ = false;

    std::unique_ptr<Cursor> cursor_;
    std::shared_ptr<const RowStore> store_; // the rows of the last open as the engine gave them, if kept so
    std::vector<Field> fields_;
    QHash<QString, int> fieldIndex_; // upper-case name -> column
    QHash<QString, FieldStyle> fieldStyles_;
    std::vector<Row> rows_;
    std::vector<DeletedRow> deleted_;
    State state_ = State::Inactive;
    int current_ = -1;
    bool eof_ = true;
    bool bof_ = true;
    qint64 rowsAffected_ = 0;
    Bookmark nextId_ = 1;
    quint64 nextChange_ = 1;

    // The edit buffer of the row in Edit or Insert state.
    std::vector<QVariant> buffer_;
    std::vector<bool> bufferTouched_;
    bool insertedRowPending_ = false;
    QPointer<Database> openedOn_;
    // The fields of the last open, kept for opening again over the same columns.
    std::vector<ColumnInfo> lastColumns_;
    std::vector<Field> lastFields_;
    QHash<QString, int> lastIndex_;
    bool observed_ = false; // a signal of this query was ever connected
};

} // namespace visits::db
