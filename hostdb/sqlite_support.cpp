/*
 * Moves values between SQLite's C interface and Qt types, and runs further SQL from inside a SQL
 * function. Arguments come in with NULL as nullopt, and results and errors go out as UTF-8 that
 * SQLite copies. Nested holds one statement on the caller's connection; a failure clears stmt_ and
 * leaves its message in error_, so a caller can bind and step without checks and ask ok() once
 * stepping has stopped. resultOfQuery and runStatement follow that order.
 */
#include "hostdb/sqlite_support.h"

#include <cmath>

namespace visits::hostdb::sqlite_detail {

std::optional<QString> textArg(sqlite3_value *value)
{
    if (sqlite3_value_type(value) == SQLITE_NULL)
        return std::nullopt;
    // The text is fetched before its length: the call may convert the value, and the byte count
    // must be that of the converted text.
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(value));
    return QString::fromUtf8(text, sqlite3_value_bytes(value));
}

std::optional<double> numberArg(sqlite3_value *value)
{
    // SQLite first tries to read text as a number, so '12' arrives here as an integer.
    switch (sqlite3_value_numeric_type(value)) {
    case SQLITE_NULL: return std::nullopt;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: return sqlite3_value_double(value);
    default: break;
    }
    // Oracle reads a blank text as NULL; anything else that is not a number is an error.
    const std::optional<QString> text = textArg(value);
    if (text && text->trimmed().isEmpty())
        return std::nullopt;
    bool ok = false;
    // A decimal comma is accepted: '1,5' becomes 1.5, while '1.234,5' becomes '1.234.5' and is an
    // error.
    const double number = text ? text->trimmed().replace(u',', u'.').toDouble(&ok) : 0;
    if (!ok)
        throw ArgumentError{QStringLiteral("ORA-01722: invalid number")};
    return number;
}

void setText(sqlite3_context *context, const std::optional<QString> &text)
{
    if (!text) {
        sqlite3_result_null(context);
        return;
    }
    const QByteArray utf8 = text->toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, since utf8 is gone on return.
    sqlite3_result_text(context, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void setError(sqlite3_context *context, const QString &message)
{
    const QByteArray utf8 = message.toUtf8();
    sqlite3_result_error(context, utf8.constData(), int(utf8.size()));
}

Nested::Nested(sqlite3_context *context, const char *sql) : db_(sqlite3_context_db_handle(context))
{
    if (sqlite3_prepare_v2(db_, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
        error_ = QString::fromUtf8(sqlite3_errmsg(db_));
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
}

Nested::~Nested()
{
    sqlite3_finalize(stmt_);
}

QString Nested::error() const
{
    return error_;
}

void Nested::bind(int position, const QString &text)
{
    if (!stmt_)
        return;
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(stmt_, position, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void Nested::bind(int position, sqlite3_value *value)
{
    if (stmt_)
        sqlite3_bind_value(stmt_, position, value);
}

void Nested::bindNumber(int position, std::optional<double> number)
{
    if (!stmt_)
        return;
    // 12.0 is bound as the integer 12 and 2.5 as a real. The limit stays below 2^53, up to which a
    // double holds whole numbers exactly.
    if (!number)
        sqlite3_bind_null(stmt_, position);
    else if (*number == std::trunc(*number) && std::fabs(*number) < 9e15)
        sqlite3_bind_int64(stmt_, position, sqlite3_int64(*number));
    else
        sqlite3_bind_double(stmt_, position, *number);
}

bool Nested::step()
{
    if (!stmt_)
        return false;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE) {
        // The message is copied before the statement is finalized; after that, further steps
        // return false.
        error_ = QString::fromUtf8(sqlite3_errmsg(db_));
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
    return false;
}

QVariant Nested::value(int column) const
{
    // Needs a current row, so call it only after step() returned true.
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_INTEGER: return QVariant(qint64(sqlite3_column_int64(stmt_, column)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(stmt_, column));
    case SQLITE_NULL: return {};
    default:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt_, column)),
                                          sqlite3_column_bytes(stmt_, column)));
    }
}

void Nested::setResult(sqlite3_context *context, int column) const
{
    sqlite3_result_value(context, sqlite3_column_value(stmt_, column));
}

void resultOfQuery(sqlite3_context *context, const char *sql)
{
    Nested query(context, sql);
    // False from step() means either no row or a failure; ok() tells which.
    if (query.step())
        query.setResult(context, 0);
    else if (query.ok())
        sqlite3_result_null(context);
    else
        setError(context, query.error());
}

void runStatement(sqlite3_context *context, const char *sql, sqlite3_value *value)
{
    Nested statement(context, sql);
    if (value)
        statement.bind(1, value);
    // Any rows are passed over; the loop ends when the statement is done or fails.
    while (statement.step()) {
    }
    if (statement.ok())
        sqlite3_result_null(context);
    else
        setError(context, statement.error());
}

} // namespace visits::hostdb::sqlite_detail
