#pragma once
// Prepared statements of one SQLite connection: a small cache keyed by the
// statement text, and leases that hand one statement to one user at a time.
#include "platform/db/driver.h"

#include <memory>
#include <sqlite3.h>
#include <string>
#include <unordered_map>
#include <vector>

namespace visits::db::sqlite::detail {

// Throws DbError(kind) carrying the connection's last error text unchanged.
[[noreturn]] void throwEngineError(sqlite3 *db, DbError::Kind kind = DbError::Kind::Statement);

// One prepared statement. handle() turns null once its connection is closed.
class Statement {
public:
    explicit Statement(sqlite3_stmt *handle) : handle_(handle) {}
    ~Statement() { finalize(); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    sqlite3_stmt *handle() const { return handle_; }
    bool inUse() const { return inUse_; }
    // The result's columns: labels and the types their declarations map to
    // (Unknown for an expression). Worked out once per preparation.
    const std::vector<ColumnInfo> &columns();
    void take() { inUse_ = true; }
    // Resets the statement and forgets its bindings so it can run again.
    void release();
    void finalize();

private:
    sqlite3_stmt *handle_;
    bool inUse_ = false;
    std::vector<ColumnInfo> columns_;
    int describedAt_ = -1; // the count of re-preparations when columns_ was made
};

// Holds a statement while one execution or one cursor uses it; releases it
// when dropped, so an error never leaves a statement half run.
class StatementLease {
public:
    StatementLease() = default;
    explicit StatementLease(std::shared_ptr<Statement> statement);
    ~StatementLease() { reset(); }
    StatementLease(StatementLease &&other) noexcept = default;
    StatementLease &operator=(StatementLease &&other) noexcept;
    StatementLease(const StatementLease &) = delete;
    StatementLease &operator=(const StatementLease &) = delete;

    // Null when the lease is empty or the connection has been closed.
    sqlite3_stmt *handle() const { return statement_ ? statement_->handle() : nullptr; }
    const std::vector<ColumnInfo> &columns() const { return statement_->columns(); }
    bool empty() const { return !statement_; }
    void reset();

private:
    std::shared_ptr<Statement> statement_;
};

// The statements one connection has prepared. A cached statement is handed
// out again only when no cursor is reading it.
class StatementCache {
public:
    // Statements are prepared with double-quoted strings refused (a quoted
    // name that names nothing is an error, not a string), the connection's
    // own setting put back afterwards: for a connection of the host's.
    explicit StatementCache(bool refuseQuotedStringsWhilePreparing = false)
        : guardQuotes_(refuseQuotedStringsWhilePreparing)
    {
    }

    // Prepares `text` (or reuses it); throws DbError with the engine's text,
    // or a Usage error when the text holds more than one statement.
    StatementLease acquire(sqlite3 *db, const std::string &text);
    // Finalizes every statement, also those still held by cursors.
    void finalizeAll();

private:
    std::shared_ptr<Statement> prepare(sqlite3 *db, const std::string &text, bool persistent);
    void forgetUnused();

    std::unordered_map<std::string, std::shared_ptr<Statement>> cached_;
    std::vector<std::weak_ptr<Statement>> live_;
    bool guardQuotes_;
};

// Binds `param` to the statement's parameter `position` (1-based) according
// to its type; a value that does not fit the type is a Usage error naming the
// parameter only.
void bindParam(sqlite3_stmt *stmt, int position, const Param &param);

} // namespace visits::db::sqlite::detail
