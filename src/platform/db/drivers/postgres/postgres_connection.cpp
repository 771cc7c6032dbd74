// The PostgreSQL driver over libpq. Statements run with PQexecParams and $N
// parameters; those that return rows are read through server cursors (see
// pg_session.h for how they live beside autocommitted statements).
#include "pg_cursor.h"
#include "pg_schema.h"
#include "pg_statement.h"

#include "platform/db/script.h"
#include "platform/sql/translator.h"

namespace visits::db::postgres {

namespace {

using namespace detail;

sql::ParamTypes paramTypes(const ParamList &params)
{
    sql::ParamTypes types;
    types.reserve(params.size());
    for (const Param &param : params)
        types.emplace_back(param.name.toUpper(), param.type);
    return types;
}

class PgConnection final : public Connection {
public:
    explicit PgConnection(std::shared_ptr<Session> session)
        : session_(std::move(session)), translator_(Engine::PostgreSQL, std::make_shared<PgSchema>(session_))
    {
    }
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

    std::unique_ptr<Cursor> execute(const QString &statement, const ParamList &params) override
    {
        session_->openConn();
        std::shared_ptr<const sql::Translation> translation;
        try {
            translation = translator_.translate(statement, paramTypes(params));
        } catch (const sql::TranslationError &error) {
            throw DbError(DbError::Kind::Statement, error.message());
        }
        if (translation->onlyComments)
            return std::make_unique<ResultCursor>();
        if (!translation->script.empty()) {
            const ParamList all = withHiddenValues(params, *translation);
            runScript(*this, *translation, all, [&](const std::string &text, const std::vector<QString> &names) {
                const BoundParams stepBound(names, all);
                runDirectly(text, stepBound, false);
            });
            return std::make_unique<ResultCursor>();
        }
        // Every value is checked before anything runs.
        const BoundParams bound(translation->params, withHiddenValues(params, *translation));
        const StatementShape shape = shapeOf(statement);
        if (translation->returnsRows && !shape.runsDirectly)
            return ServerCursor::open(session_, translation->text, bound);
        return runDirectly(translation->text, bound, shape.rollsBack);
    }

    bool inTransaction() override
    {
        if (!session_->conn())
            return false;
        session_->sync();
        return session_->explicitTransaction();
    }

    void begin() override
    {
        session_->openConn();
        session_->flushPendingCloses();
        session_->sync();
        if (session_->explicitTransaction())
            throw DbError(DbError::Kind::Usage, QStringLiteral("A transaction is already active"));
        session_->commitImplicit();
        session_->exec("BEGIN");
        session_->sync();
    }

    void commit() override
    {
        requireTransaction();
        const Result result = session_->run("COMMIT");
        // COMMIT of a transaction in which a statement failed rolls it back.
        const bool rolledBack =
            Session::succeeded(result.get()) && std::string_view(PQcmdStatus(result.get())) == "ROLLBACK";
        session_->sync(rolledBack);
        if (!Session::succeeded(result.get()))
            throw session_->errorOf(result.get());
        if (rolledBack)
            throw DbError(DbError::Kind::Statement,
                          QStringLiteral("The transaction was rolled back because a statement in it failed"));
    }

    void rollback() override
    {
        requireTransaction();
        session_->prepareRollback();
        const Result result = session_->run("ROLLBACK");
        session_->sync(true);
        if (!Session::succeeded(result.get()))
            throw session_->errorOf(result.get());
    }

private:
    void requireTransaction()
    {
        session_->openConn();
        session_->sync();
        if (!session_->explicitTransaction())
            throw DbError(DbError::Kind::Usage, QStringLiteral("No transaction is active"));
    }

    std::unique_ptr<Cursor> runDirectly(const std::string &text, const BoundParams &bound, bool rollsBack)
    {
        PGconn *conn = session_->openConn();
        session_->flushPendingCloses();
        session_->sync();
        // Outside an explicit transaction the statement commits on its own.
        session_->commitImplicit();
        const bool endsTransaction = rollsBack && session_->explicitTransaction();
        if (endsTransaction)
            session_->prepareRollback();
        Result result(PQexecParams(conn, text.c_str(), bound.count(), bound.types(), bound.values(), bound.lengths(),
                                   bound.formats(), 0));
        session_->sync(endsTransaction);
        if (!Session::succeeded(result.get()))
            throw session_->errorOf(result.get(), bound.texts());
        return std::make_unique<ResultCursor>(std::move(result));
    }

    std::shared_ptr<Session> session_;
    sql::Translator translator_; // reads the column types through the session
};

void ignoreNotice(void *, const char *) {}

// The driver reads dates in the ISO style and text as UTF-8; a session set
// otherwise (an adopted handle, say) is switched to those.
std::unique_ptr<Connection> wrap(PGconn *conn, bool owns)
{
    if (owns)
        PQsetNoticeProcessor(conn, ignoreNotice, nullptr);
    const char *encoding = PQparameterStatus(conn, "client_encoding");
    if (!encoding || std::string_view(encoding) != "UTF8")
        PQsetClientEncoding(conn, "UTF8");
    const char *dateStyle = PQparameterStatus(conn, "DateStyle");
    if (!dateStyle || !std::string_view(dateStyle).starts_with("ISO"))
        PQclear(PQexec(conn, "SET DateStyle = ISO"));
    return std::make_unique<PgConnection>(std::make_shared<Session>(conn, owns));
}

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
        const qsizetype close = host.indexOf(']');
        if (close > 0) {
            if (host.mid(close + 1).startsWith(':'))
                hostPort = host.mid(close + 2);
            host = host.mid(1, close - 1);
        }
    } else if (!host.startsWith('/') && host.count(':') == 1) {
        hostPort = host.mid(host.indexOf(':') + 1);
        host = host.left(host.indexOf(':'));
    }
    if (port.isEmpty())
        port = hostPort;
    QByteArray password = params.value(QStringLiteral("PASSWORD")).toUtf8();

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
        if (value.isEmpty())
            continue;
        keys.push_back(key);
        values.push_back(value.constData());
    }
    keys.push_back(nullptr);
    values.push_back(nullptr);
    PGconn *conn = PQconnectdbParams(keys.data(), values.data(), 0);
    if (!conn)
        throw DbError(DbError::Kind::Connection, QStringLiteral("Out of memory while connecting to PostgreSQL"));
    if (PQstatus(conn) != CONNECTION_OK) {
        // libpq never puts the password into its messages.
        const QString message = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
        PQfinish(conn);
        throw DbError(DbError::Kind::Connection, message);
    }
    return wrap(conn, true);
}

std::unique_ptr<Connection> adopt(void *pgconnHandle)
{
    auto *conn = static_cast<PGconn *>(pgconnHandle);
    if (!conn)
        throw DbError(DbError::Kind::Connection, QStringLiteral("No PostgreSQL connection handle was given to adopt"));
    if (PQstatus(conn) != CONNECTION_OK)
        throw DbError(DbError::Kind::Connection, QString::fromUtf8(PQerrorMessage(conn)).trimmed());
    return wrap(conn, false);
}

} // namespace visits::db::postgres
