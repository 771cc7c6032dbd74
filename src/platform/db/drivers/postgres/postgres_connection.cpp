// The PostgreSQL driver over libpq. Statements run with PQexecParams and $N
// parameters; those that return rows are read through server cursors (see
// pg_session.h for how they live beside the caller's statements and
// transactions).
#include "pg_cursor.h"
#include "pg_schema.h"
#include "pg_statement.h"

#include "platform/db/script.h"
#include "platform/db/drivers/local_times.h"
#include "platform/db/secret_statement.h"
#include "platform/sql/translator.h"

namespace visits::db::postgres {

namespace {

using namespace detail;

// Types go to the translator as declared, an Unknown one included; nothing is derived from the
// value here.
sql::ParamTypes paramTypes(const ParamList &params)
{
    sql::ParamTypes types;
    types.reserve(params.size());
    for (const Param &param : params)
        types.emplace_back(param.name.toUpper(), param.type);
    return types;
}

// Runs statements and transactions on one Session, which it shares with its schema reader and
// passes to server cursors. Transaction state is asked of the session each time, since a BEGIN or
// COMMIT may also arrive as plain text through execute().
class PgConnection final : public Connection {
public:
    explicit PgConnection(std::shared_ptr<Session> session)
        : session_(std::move(session)), translator_(Engine::PostgreSQL, std::make_shared<PgSchema>(session_))
    {
    }
    // An exception leaving a destructor would end the program, so a failing close is swallowed
    // here. A caller who needs to see the error calls close() first.
    ~PgConnection() override
    {
        try {
            session_->close();
        } catch (...) {
        }
    }

    Engine engine() const override { return Engine::PostgreSQL; }
    void *nativeHandle() const override { return session_->conn(); }
    bool ownsHandle() const override { return session_->owns(); }
    void close() override { session_->close(); }

    // Translates first, then takes one of four ways: nothing to run for bare comments, step by
    // step for a script, a server cursor for a query with rows, and runDirectly() for the rest.
    std::unique_ptr<Cursor> execute(const QString &statement, const ParamList &params) override
    {
        session_->openConn();
        drivers::checkLocalZone();
        const SecretStatement secret(statement);
        std::shared_ptr<const sql::Translation> translation;
        try {
            translation = translator_.translate(secret.text(), paramTypes(params));
        } catch (const sql::TranslationError &error) {
            throw DbError(DbError::Kind::Statement, error.message());
        }
        if (translation->onlyComments)
            return std::make_unique<ResultCursor>();
        const std::vector<QString> hidden = secret.hiddenValues(*translation);
        // Declared outside the conditional because `all` may refer to it until the call ends. With
        // no hidden values `all` is the caller's own list and nothing is copied.
        ParamList withHidden;
        const ParamList &all = hidden.empty() ? params : (withHidden = withHiddenValues(params, hidden));
        const std::shared_ptr<const WireFormat> format = session_->format();
        if (!translation->script.empty()) {
            // Parameters are bound anew for each step, since a step names only its own. Rows a
            // step returns are dropped, and the script as a whole yields an empty cursor.
            runScript(*this, *translation, all, hidden, [&](const std::string &text, const std::vector<QString> &names) {
                const BoundParams stepBound(names, all, *format);
                runDirectly(text, stepBound, false);
            });
            return std::make_unique<ResultCursor>();
        }
        // Every value is checked before anything runs.
        const BoundParams bound(translation->params, all, *format);
        // The shape is taken from the statement as the caller wrote it, not from its translation.
        // runsDirectly outweighs returnsRows: such a statement gets no server cursor even when it
        // has rows.
        const StatementShape shape = shapeOf(statement);
        if (translation->returnsRows && !shape.runsDirectly)
            return ServerCursor::open(session_, translation->text, bound);
        return runDirectly(translation->text, bound, shape.rollsBack);
    }

    // A closed connection answers false instead of throwing.
    bool inTransaction() override
    {
        if (!session_->conn())
            return false;
        session_->follow();
        return session_->inTransaction();
    }

    bool answersWithin(int milliseconds) override { return session_->answersWithin(milliseconds); }

    // PostgreSQL answers a second BEGIN with a mere warning, so without this check nested calls
    // would seem to work and the first commit() would end the transaction for both.
    void begin() override
    {
        session_->openConn();
        session_->follow();
        if (session_->inTransaction())
            throw DbError(DbError::Kind::Usage, QStringLiteral("A transaction is already active"));
        session_->exec("BEGIN");
    }

    void commit() override
    {
        requireTransaction();
        // The result is kept because success alone does not mean the changes were saved. After
        // BEGIN and a failed INSERT, COMMIT succeeds with the command tag "ROLLBACK": rolledBack
        // becomes true and the caller gets a Statement error.
        const Result result = session_->run("COMMIT");
        // COMMIT of a transaction in which a statement failed rolls it back.
        const bool rolledBack =
            !Session::succeeded(result.get()) || std::string_view(PQcmdStatus(result.get())) == "ROLLBACK";
        // The session learns of the end before anything is thrown, so its state is right for a
        // caller who catches the error.
        if (!session_->inTransaction())
            session_->transactionEnded(rolledBack);
        if (!Session::succeeded(result.get()))
            throw session_->errorOf(result.get());
        if (rolledBack)
            throw DbError(DbError::Kind::Statement,
                          QStringLiteral("The transaction was rolled back because a statement in it failed"));
    }

    void rollback() override
    {
        requireTransaction();
        // Must come before ROLLBACK is sent; runDirectly() keeps the same order for a rollback
        // given as text.
        session_->prepareRollback();
        const Result result = session_->run("ROLLBACK");
        if (!session_->inTransaction())
            session_->transactionEnded(true);
        if (!Session::succeeded(result.get()))
            throw session_->errorOf(result.get());
    }

private:
    void requireTransaction()
    {
        session_->openConn();
        session_->follow();
        if (!session_->inTransaction())
            throw DbError(DbError::Kind::Usage, QStringLiteral("No transaction is active"));
    }

    // Sends one statement and hands back its whole result. PQexecParams accepts a single command
    // per call, so scripts come here one step at a time.
    std::unique_ptr<Cursor> runDirectly(const std::string &text, const BoundParams &bound, bool rollsBack)
    {
        PGconn *conn = session_->openConn();
        session_->follow();
        const std::shared_ptr<const WireFormat> format = session_->format();
        const std::string statement = format->statement(text);
        // Read before the statement runs: comparing it with the state afterwards is how a COMMIT
        // or ROLLBACK given as text is noticed.
        const bool wasInTransaction = session_->inTransaction();
        if (rollsBack && wasInTransaction)
            session_->prepareRollback();
        // The final 0 asks for results as text, which the cursor decodes with the session's
        // format.
        Result result(PQexecParams(conn, statement.c_str(), bound.count(), bound.types(), bound.values(),
                                   bound.lengths(), bound.formats(), 0));
        if (wasInTransaction && !session_->inTransaction())
            session_->transactionEnded(rollsBack || !Session::succeeded(result.get())
                                       || std::string_view(PQcmdStatus(result.get())) == "ROLLBACK");
        if (!Session::succeeded(result.get()))
            throw session_->errorOf(result.get(), bound.texts());
        // The format is asked for again because the statement itself may have changed
        // client_encoding or DateStyle.
        return std::make_unique<ResultCursor>(std::move(result), session_->format());
    }

    // Must stay declared before translator_, whose initialiser uses it.
    std::shared_ptr<Session> session_;
    sql::Translator translator_; // reads the column types through the session
};

// Replaces libpq's default processor, which prints notices to stderr.
void ignoreNotice(void *, const char *) {}

// A missing or blank setting comes back empty, and open() then leaves it out.
QByteArray setting(const ConnectionParams &params, const char *name)
{
    return params.value(QLatin1String(name)).trimmed().toUtf8();
}

} // namespace

std::unique_ptr<Connection> open(const ConnectionParams &params)
{
    // SERVER NAME is a host, host:port, [v6-address]:port or a socket folder.
    QByteArray host = setting(params, "SERVER NAME");
    QByteArray port = setting(params, "PORT");
    QByteArray hostPort;
    if (host.startsWith('[')) {
        // "[::1]:5433" gives close = 4, port "5433" and host "::1"; "[::1]" alone gives no port.
        const qsizetype close = host.indexOf(']');
        if (close > 0) {
            if (host.mid(close + 1).startsWith(':'))
                hostPort = host.mid(close + 2);
            host = host.mid(1, close - 1);
        }
    } else if (!host.startsWith('/') && host.count(':') == 1) {
        // "db1:5433" splits into "db1" and "5433". A bare IPv6 address has more than one colon and
        // stays whole. The port is taken first, as the next line cuts it off.
        hostPort = host.mid(host.indexOf(':') + 1);
        host = host.left(host.indexOf(':'));
    }
    // An explicit PORT wins over one written in SERVER NAME.
    if (port.isEmpty())
        port = hostPort;
    // Not trimmed like the others, since spaces may belong to a password.
    QByteArray password = params.value(QStringLiteral("PASSWORD")).toUtf8();

    // Owns the bytes that `values` points into, so it must live until PQconnectdbParams returns.
    const std::pair<const char *, QByteArray> settings[] = {
        {"host", host},
        {"port", port},
        {"dbname", setting(params, "DATABASE NAME")},
        {"user", setting(params, "USER NAME")},
        {"password", password},
        {"client_encoding", "UTF8"},
        {"fallback_application_name", "visits"},
    };
    std::vector<const char *> keys, values;
    for (const auto &[key, value] : settings) {
        // For a keyword left out, libpq falls back to its environment variables and defaults.
        if (value.isEmpty())
            continue;
        keys.push_back(key);
        values.push_back(value.constData());
    }
    // libpq finds the end of the list by the null keyword.
    keys.push_back(nullptr);
    values.push_back(nullptr);
    // The 0 keeps libpq from expanding a database name that looks like a connection string.
    PGconn *conn = PQconnectdbParams(keys.data(), values.data(), 0);
    if (!conn)
        throw DbError(DbError::Kind::Connection, QStringLiteral("Out of memory while connecting to PostgreSQL"));
    if (PQstatus(conn) != CONNECTION_OK) {
        // libpq never puts the password into its messages.
        const QString message = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
        // A failed connection still has to be freed, and only after its message was copied,
        // because the text belongs to it.
        PQfinish(conn);
        throw DbError(DbError::Kind::Connection, message);
    }
    PQsetNoticeProcessor(conn, ignoreNotice, nullptr);
    return std::make_unique<PgConnection>(std::make_shared<Session>(conn, true));
}

// The handle stays the host's: it is not finished here even when adopting fails, and the session
// is told it does not own it.
std::unique_ptr<Connection> adopt(void *pgconnHandle)
{
    auto *conn = static_cast<PGconn *>(pgconnHandle);
    if (!conn)
        throw DbError(DbError::Kind::Connection, QStringLiteral("No PostgreSQL connection handle was given to adopt"));
    if (PQstatus(conn) != CONNECTION_OK)
        throw DbError(DbError::Kind::Connection, QString::fromUtf8(PQerrorMessage(conn)).trimmed());
    // Taken as the host set it up: its encoding, date style and notices stay its own.
    return std::make_unique<PgConnection>(std::make_shared<Session>(conn, false));
}

} // namespace visits::db::postgres
