/*
 * Runs a SQL statement over a named database and holds its rows for reading and editing. Rows pass
 * from the cursor into rows_ as navigation or a count asks for them, and the cursor is dropped
 * once its end is seen. An edit works on buffer_, a copy of the current row, until post either
 * writes it through applyRow at once or, with cached updates, leaves it in the row with a status
 * and a change order. applyUpdates sends those changes in that order but keeps them, so
 * commitUpdates or cancelUpdates has to follow. Moving to another row first settles an open edit
 * through requireBrowse.
 */
#include "platform/db/query.h"

#include "platform/db/database.h"
#include "platform/db/driver.h"
#include "platform/db/secret_statement.h"
#include "platform/db/updatesql.h"
#include "platform/sql/tokenizer.h"
#include "platform/sql/translator.h"

#include <QMetaMethod>
#include <algorithm>

namespace visits::db {

namespace {

DbError usage(const QString &message) { return DbError(DbError::Kind::Usage, message); }

// Distinct parameter names of a statement, in order of first use, as
// written. A secret in the text (a role's password) is no parameter.
QStringList parameterNames(const QString &written)
{
    // The tokens are positions in this text, so both the tokenizer and t.text must be given the
    // same string, and secret has to outlive the reference to it.
    const SecretStatement secret(written);
    const QString &statement = secret.text();
    QStringList names;
    for (const sql::Token &t : sql::tokenize(statement)) {
        if (t.kind != sql::Token::Kind::Parameter)
            continue;
        // Drops the one-character marker in front of the name. Id used first and ID later give the
        // single entry Id, since names are compared without case.
        const QString name = t.text(statement).mid(1).toString();
        if (!names.contains(name, Qt::CaseInsensitive))
            names.append(name);
    }
    return names;
}

// BEGIN ... END or DECLARE ... BEGIN ... END (a BEGIN that opens a
// transaction is no block).
bool isBlock(const QString &statement)
{
    std::vector<QString> words;
    for (const sql::Token &t : sql::tokenize(statement)) {
        if (t.kind == sql::Token::Kind::Blank || t.kind == sql::Token::Kind::Comment)
            continue;
        words.push_back(t.text(statement).toString().toUpper());
        if (words.size() == 2)
            break;
    }
    if (words.empty())
        return false;
    if (words[0] == u"DECLARE")
        return true;
    if (words[0] != u"BEGIN" || words.size() < 2)
        return false;
    for (const char *word : {"TRANSACTION", "WORK", "ISOLATION", "DEFERRED", "IMMEDIATE", "EXCLUSIVE"})
        if (words[1] == QLatin1String(word))
            return false;
    return words[1] != u";";
}

// Two nulls are equal whatever their types, and a null differs from a value that is set. Only when
// both are set does QVariant compare them.
bool sameValue(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a == b;
}

} // namespace

Query::Query(QObject *parent) : QObject(parent) {}

Query::~Query()
{
    // Only the engine's cursor and the registration need undoing; no events
    // or signals go out from a query being destroyed.
    blockSignals(true);
    cursor_.reset();
    // openedOn_ is a guarded pointer: a Database destroyed before this query reads as null here,
    // and there is nothing left to detach from.
    if (openedOn_)
        openedOn_->detach(this);
}

void Query::setDatabaseName(const QString &name)
{
    // Databases are looked up without regard to case, so a name that differs only in case means
    // the same one and the query may stay open.
    if (name.compare(databaseName_, Qt::CaseInsensitive) != 0)
        close();
    databaseName_ = name;
}

Database *Query::database() const { return Database::find(databaseName_); }

// ---- SQL lines and parameters -------------------------------------------

void Query::setSql(const QStringList &lines)
{
    close();
    sql_ = lines;
    reparseParams();
}

void Query::sqlAdd(const QString &line) { sqlInsert(int(sql_.size()), line); }

void Query::sqlInsert(int index, const QString &line)
{
    // An index equal to the size is allowed here, which is how sqlAdd appends; sqlDelete and
    // sqlReplace need an existing line.
    if (index < 0 || index > sql_.size())
        throw usage(QStringLiteral("List index out of bounds (%1)").arg(index));
    // The change is made on a copy and handed to setSql, so that closing the query and matching
    // the parameters again happen in one place.
    QStringList lines = sql_;
    lines.insert(index, line);
    setSql(lines);
}

void Query::sqlDelete(int index)
{
    if (index < 0 || index >= sql_.size())
        throw usage(QStringLiteral("List index out of bounds (%1)").arg(index));
    QStringList lines = sql_;
    lines.removeAt(index);
    setSql(lines);
}

void Query::sqlReplace(int index, const QString &line)
{
    if (index < 0 || index >= sql_.size())
        throw usage(QStringLiteral("List index out of bounds (%1)").arg(index));
    QStringList lines = sql_;
    lines[index] = line;
    setSql(lines);
}

void Query::sqlClear() { setSql(QStringList()); }

// Builds the list afresh from the text and carries over type and value from an old parameter of
// the same name, ignoring case. A name that has left the text loses its value, and one that is new
// or comes back starts as Unknown until it is set.
void Query::reparseParams()
{
    ParamList updated;
    for (const QString &name : parameterNames(sqlText())) {
        Param param{name, DataType::Unknown, {}};
        for (const Param &old : params_) {
            if (old.name.compare(name, Qt::CaseInsensitive) == 0) {
                param.type = old.type;
                param.value = old.value;
                break;
            }
        }
        updated.push_back(std::move(param));
    }
    params_ = std::move(updated);
}

bool Query::hasParam(const QString &name) const
{
    return std::any_of(params_.begin(), params_.end(),
                       [&](const Param &p) { return p.name.compare(name, Qt::CaseInsensitive) == 0; });
}

Param &Query::paramByName(const QString &name)
{
    for (Param &p : params_)
        if (p.name.compare(name, Qt::CaseInsensitive) == 0)
            return p;
    throw usage(QStringLiteral("Parameter '%1' not found").arg(name));
}

void Query::setParam(const QString &name, const QVariant &value, DataType type)
{
    Param &p = paramByName(name);
    // A null without a stated type is given Text, so that it counts as assigned: requireAssigned
    // takes Unknown to mean that no value was ever set.
    if (type == DataType::Unknown)
        type = value.isNull() ? DataType::Text : typeOfValue(value);
    p.type = type;
    p.value = coerce(value, type);
}

QVariant Query::param(const QString &name) const
{
    for (const Param &p : params_)
        if (p.name.compare(name, Qt::CaseInsensitive) == 0)
            return p.value;
    throw usage(QStringLiteral("Parameter '%1' not found").arg(name));
}

// ---- Running ------------------------------------------------------------

namespace {

Database &databaseFor(const Query &query)
{
    Database *db = query.database();
    if (!db)
        throw usage(QStringLiteral("Unknown database '%1'").arg(query.databaseName()));
    return *db;
}

void requireAssigned(const ParamList &params)
{
    for (const Param &p : params)
        if (p.type == DataType::Unknown)
            throw usage(QStringLiteral("Parameter '%1' has no value").arg(p.name));
}

} // namespace

void Query::open()
{
    if (isActive())
        return;
    Database &db = databaseFor(*this);
    requireAssigned(params_);
    // Up to this call the query is still Inactive, so an unknown database, an unassigned parameter
    // or a failing statement throws with no opening to undo.
    std::unique_ptr<Cursor> cursor = db.connection().execute(sqlText(), params_);

    if (!sameColumns(*cursor)) {
        lastColumns_.clear();
        fields_.clear();
        fieldIndex_.clear();
        fields_.reserve(size_t(cursor->columnCount()));
        for (int i = 0; i < cursor->columnCount(); ++i) {
            const ColumnInfo info = cursor->column(i);
            lastColumns_.push_back(info);
            QString name = info.name;
            // Makes names unique without regard to case by counting up a suffix. Columns ID, id,
            // ID become ID, id_1 and ID_2: for the third, ID_1 is already taken by id_1.
            for (int n = 1; fieldIndex_.contains(name.toUpper()); ++n)
                name = info.name + u'_' + QString::number(n);
            fieldIndex_.insert(name.toUpper(), i);
            fields_.emplace_back(this, i, name, info.type, info.size);
        }
    } else {
        // Opened again over the same columns: the fields made last time serve.
        fields_ = std::move(lastFields_);
        fieldIndex_ = std::move(lastIndex_);
    }
    lastFields_.clear();
    lastIndex_.clear();
    cursor_ = std::move(cursor);
    rows_.clear();
    deleted_.clear();
    // Held apart from cursor_, because rowValue still reads kept rows from it after fetchOne has
    // let the cursor go. When it is null, rows carry their own values.
    store_ = cursor_->rowStore();
    rowsAffected_ = 0;
    // Must come before the first fetch: close() returns at once on an Inactive query, so the
    // handler below would otherwise leave the cursor and the registration in place.
    state_ = State::Browse;
    openedOn_ = &db;
    db.attach(this);
    try {
        // One row is read ahead so that eof and isEmpty are right as soon as open returns. Calling
        // fetchOne directly keeps this row from being announced as rowsInserted; opened tells
        // observers instead.
        fetchOne();
    } catch (...) {
        close();
        throw;
    }
    current_ = rows_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.empty();
    // Signals go out before the events, so observers already know of the opening if an event
    // handler throws.
    emit opened();
    emit stateChanged(state_);
    afterOpen(*this);
    afterScroll(*this);
}

void Query::close()
{
    if (!isActive())
        return;
    // An edit still open is discarded here, not posted. Cached changes go as well, when rows_ and
    // deleted_ are cleared below.
    if (state_ == State::Edit || state_ == State::Insert)
        cancel();
    // Raised while the rows can still be read; a handler that throws leaves the query open.
    beforeClose(*this);
    cursor_.reset();
    // Kept for opening again over the same columns.
    lastFields_ = std::move(fields_);
    // lastColumns_ stays as it is and describes these saved fields; sameColumns compares it with
    // the next cursor.
    lastIndex_ = std::move(fieldIndex_);
    fields_.clear();
    fieldIndex_.clear();
    rows_.clear();
    deleted_.clear();
    store_.reset();
    buffer_.clear();
    bufferTouched_.clear();
    current_ = -1;
    bof_ = eof_ = true;
    state_ = State::Inactive;
    if (openedOn_)
        openedOn_->detach(this);
    openedOn_ = nullptr;
    emit closed();
    emit stateChanged(state_);
    afterClose(*this);
}

// Runs the statement for its effect: the cursor lives until the end of this method, and only the
// count of affected rows is kept.
void Query::execSql()
{
    close();
    Database &db = databaseFor(*this);
    requireAssigned(params_);
    std::unique_ptr<Cursor> cursor = db.connection().execute(sqlText(), params_);
    rowsAffected_ = cursor->rowsAffected();
}

// ---- Reading rows ---------------------------------------------------------

bool Query::fetchOne()
{
    // No cursor means that the rows were read to the end, a read failed or the query is closed.
    // Callers get false for each, not an error.
    if (!cursor_)
        return false;
    bool more = false;
    try {
        more = cursor_->next();
    } catch (...) {
        cursor_.reset(); // a broken result is not read again
        throw;
    }
    if (!more) {
        cursor_.reset();
        return false;
    }
    // Made in place: a row is taken from the cursor at every step of a list.
    Row &row = rows_.emplace_back();
    // Neither open nor close resets the counter, so a bookmark from an earlier opening matches no
    // row of a later one.
    row.id = nextId_++;
    if (store_) {
        row.kept = cursor_->takeKeptRow();
    } else {
        try {
            cursor_->takeRow(row.values);
        } catch (...) {
            // Takes back the row just added, so that no half-filled row stays in the list.
            rows_.pop_back();
            throw;
        }
        // Gives the row one value per field even if the cursor delivered fewer, because rowValue
        // indexes values without a check.
        row.values.resize(fields_.size());
    }
    row.keepValues();
    // A cursor that has seen its end lets go of the engine at once.
    if (cursor_->atEnd())
        cursor_.reset();
    return true;
}

namespace {

Query::FetchErrorHandler &fetchErrorHandler()
{
    // One handler shared by all queries, created at its first use.
    static Query::FetchErrorHandler handler;
    return handler;
}

} // namespace

void Query::setFetchErrorHandler(FetchErrorHandler handler) { fetchErrorHandler() = std::move(handler); }

int Query::fetchMore(int count)
{
    // readMore returns no count when it throws, so the rows gained are worked out from the size.
    // With 100 rows before and an error after 7 more, the caller gets 7.
    const int before = fetchedCount();
    try {
        return readMore(count);
    } catch (...) {
        const FetchErrorHandler &handler = fetchErrorHandler();
        if (!handler)
            throw;
        handler(std::current_exception());
        return fetchedCount() - before;
    }
}

int Query::readMore(int count)
{
    // Index of the first new row for the announcement: with 50 rows held and 3 read, observers
    // hear rowsInserted(50, 3) once instead of three signals.
    const int first = int(rows_.size());
    int got = 0;
    try {
        while (got < count && fetchOne())
            ++got;
    } catch (...) {
        // The rows read before the error are there: observers hear of them.
        if (got > 0 && observed_)
            emit rowsInserted(first, got);
        throw;
    }
    if (got > 0 && observed_)
        emit rowsInserted(first, got);
    return got;
}

void Query::fetchAll()
{
    // Ends because fetchOne drops the cursor at the end of the result; an error leaves the loop as
    // an exception. Each round of up to 256 rows is one announcement.
    while (cursor_)
        readMore(256);
}

int Query::recordCount()
{
    if (!isActive())
        return 0;
    fetchAll();
    return int(rows_.size());
}

bool Query::isEmpty() const { return !isActive() || rows_.empty(); }

// ---- Navigation -----------------------------------------------------------

void Query::ensureActive(const char *action) const
{
    if (!isActive())
        throw usage(QStringLiteral("Cannot %1 a closed dataset").arg(QLatin1String(action)));
}

// Call this before anything that changes the current row. It can write to the database, since a
// touched row is posted, and when that post throws, the move does not happen.
void Query::requireBrowse(const char *action)
{
    ensureActive(action);
    leaveEditing();
}

void Query::leaveEditing()
{
    if (state_ != State::Edit && state_ != State::Insert)
        return;
    updateRecord(*this); // what a control holds counts as set
    // A handler of updateRecord may itself have posted or cancelled, so the state is looked at
    // again.
    if (state_ != State::Edit && state_ != State::Insert)
        return;
    // As a data set does: a row some field was set in is posted, an untouched one cancelled.
    const bool touched = std::find(bufferTouched_.begin(), bufferTouched_.end(), true) != bufferTouched_.end();
    if (touched)
        post();
    else
        cancel();
}

// Brings the row into range: with 10 rows, 12 becomes 9, and an empty list gives -1. Observers
// hear of it only when the index changes, so a caller that puts another row at the same index must
// force or send the notice itself.
void Query::setCurrent(int row, bool notify)
{
    const int before = current_;
    current_ = rows_.empty() ? -1 : std::clamp(row, 0, int(rows_.size()) - 1);
    if (notify && current_ != before) {
        if (observed_)
            emit scrolled(current_);
        afterScroll(*this);
    }
}

// Columns must agree in number, order, type, size and exact name, for the saved fields are bound
// to column positions. Without saved fields the answer is false and open builds new ones.
bool Query::sameColumns(const Cursor &cursor) const
{
    if (lastFields_.empty() || int(lastColumns_.size()) != cursor.columnCount())
        return false;
    for (int i = 0; i < cursor.columnCount(); ++i) {
        const ColumnInfo info = cursor.column(i);
        if (info.type != lastColumns_[size_t(i)].type || info.name != lastColumns_[size_t(i)].name
            || info.size != lastColumns_[size_t(i)].size)
            return false;
    }
    return true;
}

// Rows read one at a time as a list is walked are announced only when
// someone listens: a signal nobody receives still costs its call.
void Query::connectNotify(const QMetaMethod &signal)
{
    // Signals inherited from QObject, such as destroyed, have lower method indexes and do not
    // count. Once set, the flag stays set, even after a disconnect.
    if (signal.methodIndex() >= staticMetaObject.methodOffset())
        observed_ = true;
    QObject::connectNotify(signal);
}

void Query::first()
{
    requireBrowse("move in");
    bof_ = true;
    eof_ = rows_.empty();
    setCurrent(0);
}

void Query::next()
{
    requireBrowse("move in");
    // Asks the engine for a row only when the current one is the last read so far. At the true end
    // the current row stays where it is and only eof_ is set.
    if (current_ + 1 < int(rows_.size()) || readMore(1) == 1) {
        // The flags are set before the move, because setCurrent raises scrolled and afterScroll,
        // whose handlers may ask for eof or bof.
        bof_ = eof_ = false;
        setCurrent(current_ + 1);
    } else {
        eof_ = true;
        bof_ = rows_.empty();
    }
}

void Query::prior()
{
    requireBrowse("move in");
    if (current_ > 0) {
        bof_ = eof_ = false;
        setCurrent(current_ - 1);
    } else {
        bof_ = true;
        eof_ = rows_.empty();
    }
}

void Query::last()
{
    requireBrowse("move in");
    fetchAll();
    eof_ = true;
    bof_ = rows_.empty();
    setCurrent(int(rows_.size()) - 1);
}

// Goes step by step, so each row passed raises its own notices, and stops at either end. With two
// rows left, moveBy(5) moves twice, and the third next() sets eof_ and ends the loop.
void Query::moveBy(int distance)
{
    for (; distance > 0 && !eof_; --distance)
        next();
    for (; distance < 0 && !bof_; ++distance)
        prior();
}

void Query::setRecNo(int row)
{
    requireBrowse("move in");
    // Reads just far enough: for row 120 with 50 rows held it asks for 71. A result that ends
    // sooner makes readMore return 0, and the check below throws, as it does for a negative row.
    while (row >= int(rows_.size()) && readMore(std::max(1, row + 1 - int(rows_.size()))) > 0) {
    }
    if (row < 0 || row >= int(rows_.size()))
        throw usage(QStringLiteral("Record %1 does not exist").arg(row));
    bof_ = eof_ = false;
    setCurrent(row);
}

Query::Bookmark Query::bookmark() const
{
    return current_ >= 0 && current_ < int(rows_.size()) ? rows_[size_t(current_)].id : 0;
}

// Searches by id, since inserts and deletes shift the positions. Rows not read yet have no id, so
// only fetched rows can be found.
int Query::findByBookmark(Bookmark mark) const
{
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].id == mark)
            return int(i);
    return -1;
}

bool Query::gotoBookmark(Bookmark mark)
{
    requireBrowse("move in");
    const int row = findByBookmark(mark);
    if (row < 0)
        return false;
    bof_ = eof_ = false;
    setCurrent(row);
    return true;
}

// ---- Fields ---------------------------------------------------------------

Field &Query::field(int index)
{
    if (index < 0 || index >= int(fields_.size()))
        throw usage(QStringLiteral("Field index out of range (%1)").arg(index));
    return fields_[size_t(index)];
}

Field *Query::findField(const QString &name)
{
    const auto it = fieldIndex_.constFind(name.toUpper());
    return it == fieldIndex_.constEnd() ? nullptr : &fields_[size_t(*it)];
}

Field &Query::fieldByName(const QString &name)
{
    if (Field *f = findField(name))
        return *f;
    throw usage(QStringLiteral("%1: Field '%2' not found").arg(objectName(), name));
}

QVariant Query::valueAt(int row, int column) const
{
    // A negative index turns into one past any size.
    if (std::size_t(row) >= rows_.size() || std::size_t(column) >= fields_.size())
        return {};
    // buffer_ is filled only during an edit, so views see the unposted values of the row being
    // edited and the held ones elsewhere.
    if (row == current_ && !buffer_.empty())
        return buffer_[size_t(column)];
    return rowValue(rows_[size_t(row)], size_t(column));
}

QVariant Query::rowValue(const Row &row, std::size_t column) const
{
    if (row.kept != Row::notKept)
        return store_->value(row.kept, int(column));
    return row.values[column];
}

// The value before unposted or cached changes. A row still in the store has not been changed,
// because takeValues moves it out first, so its store value serves as both. A row with no stored
// values, such as a new one, gives null.
QVariant Query::storedRowValue(const Row &row, std::size_t column) const
{
    if (row.kept != Row::notKept)
        return store_->value(row.kept, int(column));
    const std::vector<QVariant> &stored = row.stored();
    return stored.empty() ? QVariant() : stored[column];
}

void Query::takeValues(Row &row) const
{
    if (row.kept == Row::notKept)
        return;
    row.values.resize(fields_.size());
    for (std::size_t i = 0; i < row.values.size(); ++i)
        row.values[i] = store_->value(row.kept, int(i));
    // Set only after the loop, which still needs the old number to read from the store. From here
    // on rowValue reads the row's own values, which may now be changed.
    row.kept = Row::notKept;
    row.keepValues();
}

Query::RowStatus Query::rowStatus(int row) const
{
    if (row < 0 || row >= int(rows_.size()))
        return RowStatus::Unmodified;
    return rows_[size_t(row)].status;
}


QVariant Query::storedValue(int column) const
{
    if (current_ < 0 || column < 0 || column >= int(fields_.size()))
        return {};
    return storedRowValue(rows_[size_t(current_)], size_t(column));
}

void Query::setCurrentValue(int column, const QVariant &value)
{
    if (state_ != State::Edit && state_ != State::Insert)
        throw usage(QStringLiteral("%1: Dataset not in edit or insert mode").arg(objectName()));
    const QVariant converted = coerce(value, fields_[size_t(column)].dataType());
    // Marked before the comparison: setting a field to the value it already has raises no
    // fieldChanged, yet the row counts as touched and leaveEditing posts it.
    bufferTouched_[size_t(column)] = true;
    if (sameValue(buffer_[size_t(column)], converted))
        return;
    buffer_[size_t(column)] = converted;
    emit fieldChanged(column);
}

bool Query::fieldModified(int column) const
{
    return (state_ == State::Edit || state_ == State::Insert) && column >= 0 &&
           column < int(bufferTouched_.size()) && bufferTouched_[size_t(column)];
}

Query::FieldStyle &Query::fieldStyle(const QString &name) { return fieldStyles_[name.toUpper()]; }

// ---- Editing --------------------------------------------------------------

void Query::setState(State state)
{
    if (state_ == state)
        return;
    state_ = state;
    emit stateChanged(state_);
}

void Query::edit()
{
    ensureActive("edit");
    if (state_ == State::Edit || state_ == State::Insert)
        return;
    // With no row to edit, editing starts a new one, and the insert events are raised in place of
    // beforeEdit.
    if (rows_.empty()) {
        insert();
        return;
    }
    // Raised before anything is changed, so a handler that throws leaves the query in Browse.
    beforeEdit(*this);
    takeValues(rows_[size_t(current_)]);
    buffer_ = rows_[size_t(current_)].values;
    bufferTouched_.assign(fields_.size(), false);
    setState(State::Edit);
}

void Query::insert()
{
    requireBrowse("insert into");
    beforeInsert(*this);
    // An empty list has current_ at -1, and its first row goes to position 0.
    insertRowAt(std::max(current_, 0));
}

void Query::append()
{
    requireBrowse("insert into");
    // Rows read later are added at the end of rows_, so all must be there first or the new row
    // would end up in the middle.
    fetchAll();
    beforeInsert(*this);
    insertRowAt(int(rows_.size()));
}

void Query::insertRowAt(int position)
{
    Row row;
    row.id = nextId_++;
    row.values.assign(fields_.size(), QVariant());
    row.status = RowStatus::Inserted;
    rows_.insert(rows_.begin() + position, std::move(row));
    buffer_.assign(fields_.size(), QVariant());
    bufferTouched_.assign(fields_.size(), false);
    // Set directly, not through setState, so that stateChanged goes out only once the new row is
    // the current one.
    state_ = State::Insert;
    emit rowsInserted(position, 1);
    bof_ = eof_ = false;
    setCurrent(position, false);
    emit stateChanged(state_);
    afterInsert(*this);
    // Sent without comparing indexes: inserting before row 4 leaves current_ at 4 although a
    // different row is now there.
    emit scrolled(current_);
    afterScroll(*this);
}

void Query::post()
{
    ensureActive("post to");
    if (state_ != State::Edit && state_ != State::Insert)
        throw usage(QStringLiteral("%1: Dataset not in edit or insert mode").arg(objectName()));
    updateRecord(*this);
    beforePost(*this);
    // Taken only after the events, whose handlers still run with the edit open; if one throws, the
    // state and the buffer stay as they were.
    Row &row = rows_[size_t(current_)];
    takeValues(row);
    if (cachedUpdates_) {
        row.changeValues(buffer_);
        // A row keeps the place of its first change: an inserted row edited
        // later is still written before what the user did after inserting it.
        if (row.status == RowStatus::Unmodified || state_ == State::Insert)
            row.changeOrder = nextChange_++;
        if (state_ == State::Insert)
            row.status = RowStatus::Inserted;
        else if (row.status == RowStatus::Unmodified)
            row.status = RowStatus::Modified;
    } else {
        // The database is written from a copy. If applyRow throws, the row keeps its old values
        // and the edit stays open, so the user can correct it and post again.
        Row written = row;
        written.changeValues(buffer_);
        applyRow(state_ == State::Insert ? (updateObject_ ? updateObject_->insertSql : QStringList())
                                         : (updateObject_ ? updateObject_->modifySql : QStringList()),
                 written);
        row.values = buffer_;
        row.keepValues();
        row.status = RowStatus::Unmodified;
    }
    buffer_.clear();
    bufferTouched_.clear();
    setState(State::Browse);
    emit rowChanged(current_);
    afterPost(*this);
}

void Query::cancel()
{
    if (state_ != State::Edit && state_ != State::Insert)
        return;
    const bool wasInsert = state_ == State::Insert;
    buffer_.clear();
    bufferTouched_.clear();
    state_ = State::Browse;
    if (wasInsert) {
        const int position = current_;
        rows_.erase(rows_.begin() + position);
        emit rowsRemoved(position, 1);
        // The row after the removed one now has the same index. Going through -1 makes setCurrent
        // see a change and announce it.
        current_ = -1;
        bof_ = rows_.empty();
        eof_ = rows_.empty();
        setCurrent(std::min(position, int(rows_.size()) - 1));
    } else {
        emit rowChanged(current_);
    }
    emit stateChanged(state_);
    afterCancel(*this);
}

void Query::deleteRow()
{
    ensureActive("delete from");
    // A row still being inserted was never posted, so cancelling the insert is all the deletion it
    // needs.
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    if (state_ == State::Edit)
        cancel();
    if (rows_.empty())
        throw usage(QStringLiteral("%1: Cannot perform this operation on an empty dataset").arg(objectName()));
    beforeDelete(*this);
    const int position = current_;
    Row &row = rows_[size_t(position)];
    if (!cachedUpdates_) {
        // Runs before the row leaves the list, so a failed delete keeps it on view.
        applyRow(updateObject_ ? updateObject_->deleteSql : QStringList(), row);
    } else if (row.status != RowStatus::Inserted) {
        row.status = RowStatus::Deleted;
        row.changeOrder = nextChange_++;
        deleted_.push_back({row, position});
    }
    rows_.erase(rows_.begin() + position);
    emit rowsRemoved(position, 1);
    // When the last fetched row was deleted, one more is read to take its place, if there is one.
    if (position >= int(rows_.size()))
        readMore(1);
    eof_ = rows_.empty();
    bof_ = rows_.empty();
    setCurrent(std::min(position, int(rows_.size()) - 1), false);
    afterDelete(*this);
    emit scrolled(current_);
    afterScroll(*this);
}

// ---- Cached updates -------------------------------------------------------

void Query::setCachedUpdates(bool on)
{
    if (on == cachedUpdates_)
        return;
    if (!on && updatesPending())
        throw usage(QStringLiteral("%1: Cannot leave cached updates while updates are pending").arg(objectName()));
    cachedUpdates_ = on;
}

bool Query::updatesPending() const
{
    if (!deleted_.empty())
        return true;
    // An open edit counts as pending too, even if no field has been set in it.
    return std::any_of(rows_.begin(), rows_.end(), [](const Row &r) { return r.status != RowStatus::Unmodified; })
           || state_ == State::Insert || state_ == State::Edit;
}

ParamList Query::rowParams(const QString &statement, const Row &row) const
{
    ParamList params;
    for (const QString &name : parameterNames(statement)) {
        const QString upper = name.toUpper();
        // OLD_NAME takes the stored value of field NAME, and plain NAME the present one. An update
        // can thus find the row by its former key while writing a new one.
        const bool old = upper.startsWith(QLatin1String("OLD_"));
        const auto it = fieldIndex_.constFind(old ? upper.mid(4) : upper);
        if (it == fieldIndex_.constEnd())
            throw usage(QStringLiteral("%1: Parameter '%2' of the update statement names no field").arg(objectName(), name));
        const size_t column = size_t(*it);
        const DataType type = fields_[column].dataType();
        const QVariant value = old ? storedRowValue(row, column) : rowValue(row, column);
        params.push_back(Param{name, type == DataType::Unknown ? DataType::Text : type, value});
    }
    return params;
}

void Query::applyRow(const QStringList &lines, const Row &row)
{
    if (!updateObject_)
        throw usage(QStringLiteral("%1: Cannot modify a read-only dataset").arg(objectName()));
    const QString statement = lines.join(QLatin1Char('\n'));
    // A statement of comments alone is skipped and counts as success: no SQL is run and no row
    // count is checked.
    if (sql::isOnlyComments(statement))
        return;
    if (isBlock(statement))
        throw usage(QStringLiteral("%1: An update statement cannot be a block: a block does not report the rows it "
                                   "changed").arg(objectName()));
    Database &db = databaseFor(*this);
    const ParamList params = rowParams(statement, row);
    const qint64 affected = db.connection().execute(statement, params)->rowsAffected();
    // Exactly one row has to be affected. None means that the statement's condition no longer
    // matched the row.
    if (affected == 0)
        throw DbError(DbError::Kind::Update,
                      QStringLiteral("Update failed: the row was changed or deleted by another user"));
    if (affected != 1)
        throw DbError(DbError::Kind::Update,
                      QStringLiteral("Update failed: %1 rows affected instead of one").arg(affected));
}

void Query::applyUpdates()
{
    ensureActive("apply updates of");
    if (!cachedUpdates_)
        throw usage(QStringLiteral("%1: Cached updates are not enabled").arg(objectName()));
    // Settles an open edit first, so that a touched row joins the changes about to be sent.
    leaveEditing();
    // These point into rows_ and deleted_, so neither list may grow or shrink until the loop below
    // is done.
    std::vector<const Row *> changed;
    for (const Row &row : rows_)
        if (row.status != RowStatus::Unmodified)
            changed.push_back(&row);
    for (const DeletedRow &gone : deleted_)
        changed.push_back(&gone.row);
    std::sort(changed.begin(), changed.end(), [](const Row *a, const Row *b) { return a->changeOrder < b->changeOrder; });
    // A failure ends the loop with the earlier statements already run, and nothing here takes them
    // back. Statuses are untouched either way, so a second call sends all the changes again unless
    // commitUpdates came between.
    for (const Row *row : changed) {
        if (!updateObject_)
            throw usage(QStringLiteral("%1: Cannot modify a read-only dataset").arg(objectName()));
        switch (row->status) {
        case RowStatus::Modified: applyRow(updateObject_->modifySql, *row); break;
        case RowStatus::Inserted: applyRow(updateObject_->insertSql, *row); break;
        case RowStatus::Deleted: applyRow(updateObject_->deleteSql, *row); break;
        case RowStatus::Unmodified: break;
        }
    }
}

// Sends nothing to the database. The present values become the stored ones, so call it only once
// applyUpdates has succeeded.
void Query::commitUpdates()
{
    for (Row &row : rows_) {
        row.keepValues();
        row.status = RowStatus::Unmodified;
    }
    deleted_.clear();
}

void Query::cancelUpdates()
{
    if (!isActive())
        return;
    cancel();
    // Positions are about to change, so the current row is remembered by id.
    const Bookmark mark = bookmark();
    // Runs backwards, so that erasing a row does not shift those still to be visited.
    for (size_t i = rows_.size(); i-- > 0;) {
        Row &row = rows_[i];
        if (row.status == RowStatus::Inserted) {
            rows_.erase(rows_.begin() + qsizetype(i));
        } else if (row.status == RowStatus::Modified) {
            row.revert();
            row.status = RowStatus::Unmodified;
        }
    }
    // Undone in reverse, so that each position fits the list again. From A, B, C, deleting B and
    // then C records position 1 twice; putting back C and then B at 1 gives A, B, C.
    for (auto it = deleted_.rbegin(); it != deleted_.rend(); ++it) {
        Row row = it->row;
        row.revert();
        row.status = RowStatus::Unmodified;
        // The position is capped at the end, because the list may be shorter now that the inserted
        // rows are gone.
        rows_.insert(rows_.begin() + std::min(it->position, int(rows_.size())), std::move(row));
    }
    deleted_.clear();
    emit rowsReset();
    const int back = findByBookmark(mark);
    current_ = -1;
    bof_ = eof_ = rows_.empty();
    // If the current row was a discarded insert, its id is not found and the first row becomes
    // current. The -1 above makes the move announced even at the same index.
    setCurrent(back >= 0 ? back : 0);
}

} // namespace visits::db
