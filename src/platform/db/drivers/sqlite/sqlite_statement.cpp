/*
 * Prepares, caches and lends out the statements of a connection, and binds parameter values to
 * them. acquire finds or prepares the statement for a text and wraps it in a lease; dropping the
 * lease resets the statement and clears its bindings, which makes a cached one available again.
 * The cache owns the statements it can reuse, while live_ only watches every statement prepared,
 * so that finalizeAll also reaches those held by leases alone. After that their handles are null,
 * and users must check for this before they step.
 */
#include "sqlite_statement.h"

#include "sqlite_values.h"

#include <QDateTime>
#include <cmath>

namespace visits::db::sqlite::detail {

namespace {

// Not a hard limit: at 64 entries the idle statements are dropped, but those in use stay, so the
// cache can grow beyond it.
constexpr std::size_t cacheLimit = 64;

[[noreturn]] void throwBadValue(const Param &param, const char *what)
{
    throw DbError(DbError::Kind::Usage,
                  QStringLiteral("Parameter '%1' is not %2").arg(param.name.toUpper(), QLatin1String(what)));
}

int bindNumber(sqlite3_stmt *stmt, int position, double value)
{
    // A whole number goes in as an integer so it compares equal to stored integers.
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 9.2e18)
        return sqlite3_bind_int64(stmt, position, sqlite3_int64(value));
    return sqlite3_bind_double(stmt, position, value);
}

int bindInteger(sqlite3_stmt *stmt, int position, const Param &param)
{
    const QVariant &value = param.value;
    bool ok = false;
    if (value.typeId() != QMetaType::Double && value.typeId() != QMetaType::Float) {
        const qint64 whole = value.toLongLong(&ok);
        if (ok)
            return sqlite3_bind_int64(stmt, position, whole);
    }
    const double number = value.toDouble(&ok);
    if (!ok)
        throwBadValue(param, "a number");
    return bindNumber(stmt, position, number);
}

QDateTime toDateTime(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString) {
        const QDateTime parsed = parseDateTime(value.toString());
        if (parsed.isValid())
            return parsed;
    }
    return coerce(value, DataType::DateTime).toDateTime();
}

int bindText(sqlite3_stmt *stmt, int position, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once; utf8 is gone when this function
    // returns, long before the statement is stepped.
    return sqlite3_bind_text64(stmt, position, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT,
                               SQLITE_UTF8);
}

int bindValue(sqlite3_stmt *stmt, int position, const Param &param)
{
    const QVariant &value = param.value;
    // The type given with the parameter wins; the value's own type counts only when none was
    // given.
    const DataType type = param.type == DataType::Unknown ? typeOfValue(value) : param.type;
    switch (type) {
    case DataType::Integer: return bindInteger(stmt, position, param);
    case DataType::Float: {
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (!ok)
            throwBadValue(param, "a number");
        // Stays a double even when whole, unlike an Integer parameter: 3 is bound as 3.0.
        return sqlite3_bind_double(stmt, position, number);
    }
    case DataType::DateTime: {
        const QDateTime moment = toDateTime(value);
        if (!moment.isValid())
            throwBadValue(param, "a valid date and time");
        return bindText(stmt, position, formatDateTime(moment));
    }
    case DataType::Blob: {
        const QByteArray bytes = value.toByteArray();
        // A null data pointer would bind NULL; an empty blob stays a value.
        if (bytes.isEmpty())
            return sqlite3_bind_zeroblob(stmt, position, 0);
        return sqlite3_bind_blob64(stmt, position, bytes.constData(), sqlite3_uint64(bytes.size()),
                                   SQLITE_TRANSIENT);
    }
    case DataType::Boolean: return sqlite3_bind_int(stmt, position, value.toBool() ? 1 : 0);
    case DataType::Text:
    case DataType::Unknown: break;
    }
    if (!value.canConvert<QString>())
        throwBadValue(param, "text");
    return bindText(stmt, position, value.toString());
}

} // namespace

void throwEngineError(sqlite3 *db, DbError::Kind kind)
{
    throw DbError(kind, QString::fromUtf8(sqlite3_errmsg(db)));
}

const std::vector<ColumnInfo> &Statement::columns()
{
    // SQLite prepares a statement again after a change of the schema, which
    // may change its columns.
    const int prepared = sqlite3_stmt_status(handle_, SQLITE_STMTSTATUS_REPREPARE, 0);
    // describedAt_ starts at -1 and SQLite counts from 0, so the first call gets past this test
    // and describes the columns.
    if (prepared == describedAt_)
        return columns_;
    const int count = sqlite3_column_count(handle_);
    columns_.clear();
    columns_.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        ColumnInfo info;
        info.name = QString::fromUtf8(sqlite3_column_name(handle_, i));
        const char *declared = sqlite3_column_decltype(handle_, i);
        const QString declaration = declared ? QString::fromUtf8(declared) : QString();
        info.type = typeOfDeclaration(declaration);
        info.size = sizeOfDeclaration(declaration);
        columns_.push_back(info);
    }
    describedAt_ = prepared;
    return columns_;
}

// Also runs after finalize has nulled the handle; then only the in-use mark is cleared. The result
// of the reset is ignored because it merely repeats the error of the last step.
void Statement::release()
{
    if (handle_) {
        sqlite3_reset(handle_);
        sqlite3_clear_bindings(handle_);
    }
    inUse_ = false;
}

// Can run twice, from finalizeAll and later from the destructor: the null handle keeps the second
// call from finalizing again.
void Statement::finalize()
{
    if (handle_)
        sqlite3_finalize(handle_);
    handle_ = nullptr;
    inUse_ = false;
}

StatementLease::StatementLease(std::shared_ptr<Statement> statement) : statement_(std::move(statement))
{
    if (statement_)
        statement_->take();
}

StatementLease &StatementLease::operator=(StatementLease &&other) noexcept
{
    if (this != &other) {
        // The statement held so far must be released, not just dropped: a cached one would
        // otherwise stay marked as in use and never be lent out again.
        reset();
        statement_ = std::move(other.statement_);
    }
    return *this;
}

void StatementLease::reset()
{
    if (statement_)
        statement_->release();
    statement_.reset();
}

StatementLease StatementCache::acquire(sqlite3 *db, const std::string &text)
{
    const auto found = cached_.find(text);
    // All three must hold: the text is known, nobody is using the statement, and it has a handle.
    // Text that holds only comments has a null handle and is prepared afresh each time.
    if (found != cached_.end() && !found->second->inUse() && found->second->handle())
        return StatementLease(found->second);
    // A statement a cursor is still reading gets a twin that lives as long as its user.
    const bool keep = found == cached_.end();
    if (keep && cached_.size() >= cacheLimit)
        forgetUnused();
    std::shared_ptr<Statement> statement = prepare(db, text, keep);
    if (keep)
        cached_.emplace(text, statement);
    return StatementLease(std::move(statement));
}

namespace {

// Refuses double-quoted strings while it lives, then puts back what the
// connection had.
class QuotedStringsRefused {
public:
    // Passing -1 reads a setting without changing it, and 0 turns it off. When inactive, db_ is
    // null and both constructor and destructor do nothing. The destructor also restores the
    // settings when preparing throws.
    QuotedStringsRefused(sqlite3 *db, bool active) : db_(active ? db : nullptr)
    {
        if (!db_)
            return;
        sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DML, -1, &dml_);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DDL, -1, &ddl_);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    }
    ~QuotedStringsRefused()
    {
        if (!db_)
            return;
        sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DML, dml_, nullptr);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DDL, ddl_, nullptr);
    }
    QuotedStringsRefused(const QuotedStringsRefused &) = delete;
    QuotedStringsRefused &operator=(const QuotedStringsRefused &) = delete;

private:
    sqlite3 *db_;
    int dml_ = 0;
    int ddl_ = 0;
};

} // namespace

// Works in two passes over the text: the first finds the statement, the second makes sure that
// only semicolons, blanks and comments follow it. For "; SELECT 1;" the first prepare yields
// nothing and moves rest past the semicolon, and the next one yields the SELECT. If the second
// pass throws, the shared pointer finalizes the statement already made.
std::shared_ptr<Statement> StatementCache::prepare(sqlite3 *db, const std::string &text, bool persistent)
{
    const QuotedStringsRefused strictNames(db, guardQuotes_);
    const char *const end = text.data() + text.size();
    const char *rest = text.data();
    std::shared_ptr<Statement> statement;
    // Leading semicolons and comments prepare to nothing; take the first real statement.
    while (!statement && rest < end) {
        sqlite3_stmt *handle = nullptr;
        const char *tail = nullptr;
        const int rc = sqlite3_prepare_v3(db, rest, int(end - rest), persistent ? SQLITE_PREPARE_PERSISTENT : 0,
                                          &handle, &tail);
        if (rc != SQLITE_OK)
            throwEngineError(db);
        if (handle)
            statement = std::make_shared<Statement>(handle);
        // A tail that has not moved forward would make the loop run forever.
        if (!tail || tail <= rest)
            break;
        rest = tail;
    }
    // Text without any statement still gives a Statement, with a null handle, so the lease is not
    // empty although its handle() is null.
    if (!statement)
        statement = std::make_shared<Statement>(nullptr);
    while (rest < end) {
        sqlite3_stmt *extra = nullptr;
        const char *tail = nullptr;
        const int rc = sqlite3_prepare_v3(db, rest, int(end - rest), 0, &extra, &tail);
        if (extra)
            sqlite3_finalize(extra);
        // Text that does not even parse after the first statement is reported the same way as a
        // second statement.
        if (extra || rc != SQLITE_OK)
            throw DbError(DbError::Kind::Usage, QStringLiteral("Only one statement can run at a time"));
        if (!tail || tail <= rest)
            break;
        rest = tail;
    }
    // Entries of statements long gone are swept only now and then, so that not every prepare walks
    // the list: with 10 cached statements, once it holds more than 36.
    if (live_.size() > 2 * cached_.size() + 16)
        std::erase_if(live_, [](const std::weak_ptr<Statement> &s) { return s.expired(); });
    live_.push_back(statement);
    return statement;
}

void StatementCache::forgetUnused()
{
    std::erase_if(cached_, [](const auto &entry) { return !entry.second->inUse(); });
}

void StatementCache::finalizeAll()
{
    // Handles are finalized before the maps are cleared, so a cursor that still shares a Statement
    // finds a null handle instead of a dangling one. sqlite3_close refuses to close a connection
    // while statements are left on it.
    for (const std::weak_ptr<Statement> &weak : live_)
        if (const std::shared_ptr<Statement> statement = weak.lock())
            statement->finalize();
    live_.clear();
    cached_.clear();
}

namespace {

// As in the module's dialect, an empty text is NULL, for text as for a
// number, a date or a flag; only bytes keep an empty value.
bool bindsNull(const Param &param)
{
    if (param.isNull())
        return true;
    // Must pick the type as bindValue does. An empty string for an Integer parameter becomes NULL
    // here instead of a Usage error, while one for a Blob goes on to bindValue and becomes a blob
    // of length zero.
    const DataType type = param.type == DataType::Unknown ? typeOfValue(param.value) : param.type;
    return type != DataType::Blob && param.value.typeId() == QMetaType::QString && param.value.toString().isEmpty();
}

} // namespace

void bindParam(sqlite3_stmt *stmt, int position, const Param &param)
{
    const int rc = bindsNull(param) ? sqlite3_bind_null(stmt, position) : bindValue(stmt, position, param);
    if (rc != SQLITE_OK)
        throwEngineError(sqlite3_db_handle(stmt));
}

} // namespace visits::db::sqlite::detail
