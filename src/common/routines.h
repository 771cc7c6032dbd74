#pragma once
// Small database tasks every window of the module shares: the audit row, the
// current user and company, configuration values, single values by key,
// sequence numbers, company name and logo, rewriting a query's SQL text,
// telling whether a query's current row was changed, and choosing between
// two values. Each routine owns its query and frees it on every path; none
// starts or ends a transaction, except the audit block, which commits.
#include <QImage>
#include <QString>
#include <QVariant>
#include <cstddef>
#include <optional>
#include <string_view>

namespace visits::db {
class Query;
}

namespace visits::common {

// True for a plain SQL name: letters, digits, '_', '$' and '#', not starting
// with a digit, in one or more parts joined by single dots.
constexpr bool isPlainSqlName(std::string_view name)
{
    bool partStart = true;
    for (const char c : name) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        const bool digit = c >= '0' && c <= '9';
        if (c == '.') {
            if (partStart)
                return false;
            partStart = true;
        } else if (letter || (!partStart && (digit || c == '$' || c == '#'))) {
            partStart = false;
        } else {
            return false;
        }
    }
    return !partStart;
}

namespace detail {
// Never defined as constexpr: reaching it while a name is checked at compile
// time makes the program ill-formed, which is the point.
void notAPlainSqlName();
} // namespace detail

// A table or column name spliced into SQL text. It can only be made from a
// string literal of the caller's own code, and the literal must be a plain
// (optionally dotted) name: user input can never reach these positions.
class SqlName {
public:
    template <std::size_t N>
    consteval SqlName(const char (&name)[N]) : text_(name, N - 1)
    {
        if (!isPlainSqlName(text_))
            detail::notAPlainSqlName();
    }
    QString toString() const { return QString::fromLatin1(text_.data(), qsizetype(text_.size())); }

private:
    std::string_view text_;
};

// An extra SQL condition written in the caller's own code (a string literal),
// possibly empty.
class SqlCondition {
public:
    constexpr SqlCondition() = default;
    template <std::size_t N>
    consteval SqlCondition(const char (&text)[N]) : text_(text, N - 1)
    {
    }
    bool isEmpty() const { return text_.empty(); }
    QString toString() const { return QString::fromUtf8(text_.data(), qsizetype(text_.size())); }

private:
    std::string_view text_;
};

// Module-wide: false when the module is loaded; set by the creation of any
// list window and never cleared. Audit rows are written only while it is true.
bool LogHabilitado();
void setLogHabilitado(bool enabled);

// Writes one row of KORVE.LOG_KORVE (user and date set by the server) when the
// configuration value ativa_log_auditoria is 0, the user is not KORVE and
// LogHabilitado is true. The block commits the session's pending transaction;
// a failing insert is swallowed by the block. Errors of the two reads before
// it propagate.
// A text longer than the audit column (auditTextWidth) is cut to it, so that
// the row is written all the same.
void GravaLogAuditoria(const QString &log, const QString &action, const QString &form);

// The characters KORVE.LOG_KORVE.OBSERVACAO holds.
inline constexpr qsizetype auditTextWidth = 2000;
// `text` in at most `room` characters: cut, with "..." at the end, when it
// is longer (never inside a surrogate pair); empty when there is no room.
QString shortened(const QString &text, qsizetype room);

// The company's name in upper case (only a to z are raised); "<Todas>" for a
// code of 0 or less; empty when there is no such company.
QString NomeEmpresa(double codigo);

// The current company's logo, or none (no row, no logo, unreadable contents,
// any error).
std::optional<QImage> CarregaLogotipoEmpresa();

// The connected database user.
QString UsuarioAtual();

// The first column of the row of `table` whose `keyColumn` equals `key` (given
// to the database as text), further limited by `condition` when it is not
// empty; null when there is none.
QVariant BuscaValor(SqlName table, SqlName column, SqlName keyColumn, SqlCondition condition, const QVariant &key);

// A column of the one configuration row; null when there is no row.
QVariant LeConfiguracao(SqlName column);

// The current company of the database session, as an integer.
QVariant EmpresaAtual();

// Replaces `find` by `replace` in every SQL line of the query, line by line;
// this closes the query and keeps its parameter values.
void SubstituiSQL(db::Query &query, const QString &find, const QString &replace);

// Every occurrence of `find` (case-sensitive) replaced, left to right; the
// replacement is not scanned again. An empty `find` changes nothing.
QString SubstituiTexto(const QString &text, const QString &find, const QString &replace);

// The next number of a sequence (name trimmed). Any failure is reported as
// "Sequence <name> não existe!".
double ProximoSequencial(const QString &sequence);

// True when the current row of the query counts as changed: a BLOB modified
// in the current edit, a field whose text differs from its old text while
// editing, a non-null field while inserting.
bool RegistroAlterado(db::Query *query);

// A copy of `whenTrue` when the condition converts to true, of `whenFalse`
// otherwise. A condition that is no Boolean (null, other text) is an error.
QVariant IIf(const QVariant &condition, const QVariant &whenTrue, const QVariant &whenFalse);

} // namespace visits::common
