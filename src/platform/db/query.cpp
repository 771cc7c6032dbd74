#include "platform/db/query.h"

#include "platform/db/database.h"

#include <QMetaMethod>
#include <algorithm>

namespace visits::db {

namespace {

DbError usage(const QString &message) { return DbError(DbError::Kind::Usage, message); }

Database &databaseFor(const Query &query)
{
    Database *db = query.database();
    if (!db)
        throw usage(QStringLiteral("Unknown database '%1'").arg(query.databaseName()));
    return *db;
}

Query::FetchErrorHandler &fetchErrorHandler()
{
    static Query::FetchErrorHandler handler;
    return handler;
}

} // namespace

Query::Query(QObject *parent)
    : QObject(parent), announce_([this](int first, int count) {
          if (observed_)
              emit rowsInserted(first, count);
      })
{
}

Query::~Query()
{
    // Only the engine's cursor and the registration need undoing; no events
    // or signals go out from a query being destroyed.
    blockSignals(true);
    rows_.clear();
    if (openedOn_)
        openedOn_->detach(this);
}

void Query::setDatabaseName(const QString &name)
{
    if (name.compare(databaseName_, Qt::CaseInsensitive) != 0)
        close();
    databaseName_ = name;
}

Database *Query::database() const { return Database::find(databaseName_); }

// ---- SQL lines and parameters -------------------------------------------

void Query::setSql(const QStringList &lines)
{
    close();
    statement_.setLines(lines);
}

void Query::sqlAdd(const QString &line) { sqlInsert(sqlCount(), line); }
void Query::sqlInsert(int index, const QString &line) { setSql(statement_.inserted(index, line)); }
void Query::sqlDelete(int index) { setSql(statement_.removed(index)); }
void Query::sqlReplace(int index, const QString &line) { setSql(statement_.replaced(index, line)); }
void Query::sqlClear() { setSql(QStringList()); }

bool Query::hasParam(const QString &name) const { return statement_.hasParam(name); }
Param &Query::paramByName(const QString &name) { return statement_.paramByName(name); }

void Query::setParam(const QString &name, const QVariant &value, DataType type)
{
    statement_.setParam(name, value, type);
}

QVariant Query::param(const QString &name) const { return statement_.param(name); }

// ---- Running --------------------------------------------------------------

void Query::open()
{
    if (isActive())
        return;
    Database &db = databaseFor(*this);
    statement_.requireAssigned();
    std::unique_ptr<Cursor> cursor = db.connection().execute(sqlText(), params());
    fields_.take(this, *cursor);
    rows_.start(std::move(cursor), fields_.count());
    edits_.forget();
    rowsAffected_ = 0;
    state_ = State::Browse;
    openedOn_ = &db;
    db.attach(this);
    try {
        rows_.fetchOne();
    } catch (...) {
        close();
        throw;
    }
    rows_.moveTo(0);
    rows_.setEnds(true, rows_.empty());
    emit opened();
    emit stateChanged(state_);
    afterOpen(*this);
    afterScroll(*this);
}

void Query::close()
{
    if (!isActive())
        return;
    if (editing())
        cancel();
    beforeClose(*this);
    rows_.clear();
    fields_.retire(); // kept for opening again over the same columns
    edits_.forget();
    edits_.clear();
    state_ = State::Inactive;
    if (openedOn_)
        openedOn_->detach(this);
    openedOn_ = nullptr;
    emit closed();
    emit stateChanged(state_);
    afterClose(*this);
}

void Query::execSql()
{
    close();
    Database &db = databaseFor(*this);
    statement_.requireAssigned();
    rowsAffected_ = db.connection().execute(sqlText(), params())->rowsAffected();
}

// ---- Reading rows ---------------------------------------------------------

void Query::setFetchErrorHandler(FetchErrorHandler handler) { fetchErrorHandler() = std::move(handler); }

int Query::fetchMore(int count)
{
    const int before = fetchedCount();
    try {
        return rows_.readMore(count, announce_);
    } catch (...) {
        const FetchErrorHandler &handler = fetchErrorHandler();
        if (!handler)
            throw;
        handler(std::current_exception());
        return fetchedCount() - before;
    }
}

int Query::recordCount()
{
    if (!isActive())
        return 0;
    rows_.readAll(announce_);
    return rows_.size();
}

bool Query::isEmpty() const { return !isActive() || rows_.empty(); }

// Rows read one at a time as a list is walked are announced only when
// someone listens: a signal nobody receives still costs its call.
void Query::connectNotify(const QMetaMethod &signal)
{
    if (signal.methodIndex() >= staticMetaObject.methodOffset())
        observed_ = true;
    QObject::connectNotify(signal);
}

// ---- Navigation -----------------------------------------------------------

void Query::ensureActive(const char *action) const
{
    if (!isActive())
        throw usage(QStringLiteral("Cannot %1 a closed dataset").arg(QLatin1String(action)));
}

void Query::requireBrowse(const char *action)
{
    ensureActive(action);
    leaveEditing();
}

void Query::leaveEditing()
{
    if (!editing())
        return;
    updateRecord(*this); // what a control holds counts as set
    if (!editing())
        return;
    // As a data set does: a row some field was set in is posted, an untouched one cancelled.
    if (edits_.anyTouched())
        post();
    else
        cancel();
}

void Query::notifyMoved(bool moved)
{
    if (!moved)
        return;
    if (observed_)
        emit scrolled(rows_.current());
    afterScroll(*this);
}

void Query::first()
{
    requireBrowse("move in");
    notifyMoved(rows_.first());
}

void Query::next()
{
    requireBrowse("move in");
    notifyMoved(rows_.next(announce_));
}

void Query::prior()
{
    requireBrowse("move in");
    notifyMoved(rows_.prior());
}

void Query::last()
{
    requireBrowse("move in");
    notifyMoved(rows_.last(announce_));
}

void Query::moveBy(int distance)
{
    for (; distance > 0 && !eof(); --distance)
        next();
    for (; distance < 0 && !bof(); ++distance)
        prior();
}

void Query::setRecNo(int row)
{
    requireBrowse("move in");
    notifyMoved(rows_.moveToRecord(row, announce_));
}

Query::Bookmark Query::bookmark() const { return rows_.bookmark(); }

bool Query::gotoBookmark(Bookmark mark)
{
    requireBrowse("move in");
    const int row = rows_.find(mark);
    if (row < 0)
        return false;
    rows_.setEnds(false, false);
    notifyMoved(rows_.moveTo(row));
    return true;
}

// ---- Fields ---------------------------------------------------------------

Field &Query::field(int index)
{
    if (index < 0 || index >= fields_.count())
        throw usage(QStringLiteral("Field index out of range (%1)").arg(index));
    return fields_.at(index);
}

Field *Query::findField(const QString &name) { return fields_.find(name); }

Field &Query::fieldByName(const QString &name)
{
    if (Field *f = findField(name))
        return *f;
    throw usage(QStringLiteral("%1: Field '%2' not found").arg(objectName(), name));
}

QVariant Query::valueAt(int row, int column) const
{
    // A negative index turns into one past any size.
    if (std::size_t(row) >= std::size_t(rows_.size()) || std::size_t(column) >= std::size_t(fields_.count()))
        return {};
    if (row == rows_.current() && !edits_.empty())
        return edits_.value(column);
    return rows_.value(rows_.at(row), std::size_t(column));
}

Query::RowStatus Query::rowStatus(int row) const
{
    if (row < 0 || row >= rows_.size())
        return RowStatus::Unmodified;
    return rows_.at(row).status;
}

QVariant Query::storedValue(int column) const
{
    if (rows_.current() < 0 || column < 0 || column >= fields_.count())
        return {};
    return rows_.storedValue(rows_.at(rows_.current()), std::size_t(column));
}

void Query::setCurrentValue(int column, const QVariant &value)
{
    if (!editing())
        throw usage(QStringLiteral("%1: Dataset not in edit or insert mode").arg(objectName()));
    if (edits_.set(column, coerce(value, fields_.at(column).dataType())))
        emit fieldChanged(column);
}

bool Query::fieldModified(int column) const { return editing() && edits_.touched(column); }

// ---- Editing --------------------------------------------------------------

void Query::setState(State state)
{
    if (state_ == state)
        return;
    state_ = state;
    emit stateChanged(state_);
}

RowWriter Query::writer() const
{
    return RowWriter(objectName(), updateObject_.data(), fields_, rows_, databaseName_);
}

void Query::edit()
{
    ensureActive("edit");
    if (editing())
        return;
    if (rows_.empty()) {
        insert();
        return;
    }
    beforeEdit(*this);
    BufferedRow &row = rows_.at(rows_.current());
    rows_.takeValues(row);
    edits_.begin(row.values);
    setState(State::Edit);
}

void Query::insert()
{
    requireBrowse("insert into");
    beforeInsert(*this);
    insertRowAt(std::max(rows_.current(), 0));
}

void Query::append()
{
    requireBrowse("insert into");
    rows_.readAll(announce_);
    beforeInsert(*this);
    insertRowAt(rows_.size());
}

void Query::insertRowAt(int position)
{
    rows_.insertNew(position).status = RowStatus::Inserted;
    edits_.begin(std::vector<QVariant>(std::size_t(fields_.count())));
    state_ = State::Insert;
    emit rowsInserted(position, 1);
    rows_.setEnds(false, false);
    rows_.moveTo(position);
    emit stateChanged(state_);
    afterInsert(*this);
    emit scrolled(rows_.current());
    afterScroll(*this);
}

void Query::post()
{
    ensureActive("post to");
    if (!editing())
        throw usage(QStringLiteral("%1: Dataset not in edit or insert mode").arg(objectName()));
    updateRecord(*this);
    beforePost(*this);
    edits_.post(rows_.at(rows_.current()), state_ == State::Insert, writer(), rows_);
    setState(State::Browse);
    emit rowChanged(rows_.current());
    afterPost(*this);
}

void Query::cancel()
{
    if (!editing())
        return;
    const bool wasInsert = state_ == State::Insert;
    edits_.clear();
    state_ = State::Browse;
    if (wasInsert) {
        const int position = rows_.current();
        rows_.erase(position);
        emit rowsRemoved(position, 1);
        rows_.forgetCurrent();
        rows_.setEnds(rows_.empty(), rows_.empty());
        notifyMoved(rows_.moveTo(std::min(position, rows_.size() - 1)));
    } else {
        emit rowChanged(rows_.current());
    }
    emit stateChanged(state_);
    afterCancel(*this);
}

void Query::deleteRow()
{
    ensureActive("delete from");
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    if (state_ == State::Edit)
        cancel();
    if (rows_.empty())
        throw usage(QStringLiteral("%1: Cannot perform this operation on an empty dataset").arg(objectName()));
    beforeDelete(*this);
    const int position = rows_.current();
    edits_.remove(rows_.at(position), position, writer());
    rows_.erase(position);
    emit rowsRemoved(position, 1);
    if (position >= rows_.size())
        rows_.readMore(1, announce_);
    rows_.setEnds(rows_.empty(), rows_.empty());
    rows_.moveTo(std::min(position, rows_.size() - 1));
    afterDelete(*this);
    emit scrolled(rows_.current());
    afterScroll(*this);
}

// ---- Cached updates -------------------------------------------------------

void Query::setCachedUpdates(bool on)
{
    if (on == edits_.cached())
        return;
    if (!on && updatesPending())
        throw usage(QStringLiteral("%1: Cannot leave cached updates while updates are pending").arg(objectName()));
    edits_.setCached(on);
}

bool Query::updatesPending() const { return edits_.pending(rows_) || editing(); }

void Query::applyUpdates()
{
    ensureActive("apply updates of");
    if (!edits_.cached())
        throw usage(QStringLiteral("%1: Cached updates are not enabled").arg(objectName()));
    leaveEditing();
    edits_.apply(rows_, writer());
}

void Query::commitUpdates() { edits_.commit(rows_); }

void Query::cancelUpdates()
{
    if (!isActive())
        return;
    cancel();
    const Bookmark mark = bookmark();
    edits_.revertAll(rows_);
    emit rowsReset();
    const int back = rows_.find(mark);
    rows_.forgetCurrent();
    rows_.setEnds(rows_.empty(), rows_.empty());
    notifyMoved(rows_.moveTo(back >= 0 ? back : 0));
}

} // namespace visits::db
