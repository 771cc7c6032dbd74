// korve-sql: runs statements written in the module's dialect against a host
// database (SQLite file or PostgreSQL), shows how they are translated, or
// creates the host's database objects.
#include "hostdb/catalogue.h"
#include "hostdb/hostdb.h"
#include "hostdb/upgrade.h"
#include "options.h"
#include "output.h"
#include "platform/db/database.h"
#include "platform/db/secret_statement.h"
#include "platform/sql/translator.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>
#include <libpq-fe.h>
#include <memory>
#include <sqlite3.h>

using namespace visits;
using tools::Options;
using tools::UsageError;

namespace {

// The static stream lives until the program exits and buffers what it is given, so text reaches
// standard output only on a flush or at exit. Code that writes to err() after results must
// therefore flush out() first.
QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

// Looks only at the form of the URL and touches no database. The sqlite: test has to come first,
// because a path such as sqlite:a=b.db also contains the '=' by which a libpq keyword string
// (host=... dbname=...) is recognised. A bare file path matches none of the tests and is refused.
db::Engine engineOf(const QString &url)
{
    if (url.startsWith(QLatin1String("sqlite:")))
        return db::Engine::SQLite;
    if (url.startsWith(QLatin1String("postgresql://")) || url.startsWith(QLatin1String("postgres://"))
        || url.contains(u'='))
        return db::Engine::PostgreSQL;
    throw UsageError(QStringLiteral("--database is sqlite:PATH or a PostgreSQL URI (postgresql://...)"));
}

// The database of the command line, opened for the whole run. A PostgreSQL
// connection is opened here from the URI and handed to the data layer.
class Session {
public:
    explicit Session(const Options &options)
    {
        db_.setDatabaseName(QStringLiteral("Data_Base"));
        if (engineOf(options.database) == db::Engine::SQLite) {
            hostdb::installSqlite();
            // mid(7) drops the seven characters of "sqlite:", so sqlite:/tmp/a.db gives
            // PATH=/tmp/a.db.
            db_.setParams({QStringLiteral("ENGINE=SQLITE"), QStringLiteral("PATH=") + options.database.mid(7)});
            db_.open();
            // The user is set on the open SQLite handle, so this has to follow open(). Without
            // --user the call is skipped.
            if (!options.user.isEmpty())
                hostdb::setSqliteUser(static_cast<sqlite3 *>(db_.handle()), options.user);
            return;
        }
        // Checked before any connection attempt. The UsageError makes the run end with exit code 2
        // instead of the 1 of a failed connection.
        if (const QString why = hostdb::passwordOnCommandLine(options.database); !why.isEmpty())
            throw UsageError(why);
        const QByteArray url = options.database.toUtf8();
        const QByteArray user = options.user.toUtf8();
        // The final argument 1 lets libpq expand the whole URL given as dbname. Later entries win,
        // so "user" stands after "dbname" to let --user override a login named in the URL. With no
        // --user the null keyword ends the list after dbname. The byte arrays above must outlive
        // the call, since the lists only point into them.
        const char *keywords[] = {"dbname", user.isEmpty() ? nullptr : "user", nullptr};
        const char *values[] = {url.constData(), user.isEmpty() ? nullptr : user.constData(), nullptr};
        conn_ = PQconnectdbParams(keywords, values, 1);
        if (PQstatus(conn_) != CONNECTION_OK)
            throw db::DbError(db::DbError::Kind::Connection, QString::fromUtf8(PQerrorMessage(conn_)).trimmed());
        db_.adopt(db::Engine::PostgreSQL, conn_);
    }

    // conn_ decides who closes. A PostgreSQL connection belongs to this class, so db_ gives up its
    // handle before PQfinish frees it; db_ is destroyed after this body and must not be left
    // holding a finished connection. Otherwise db_ opened the database itself and closes it.
    ~Session()
    {
        if (conn_) {
            db_.releaseHandle();
            PQfinish(conn_);
        } else {
            db_.close();
        }
    }

    db::Database &db() { return db_; }

private:
    db::Database db_;
    // Set only on the PostgreSQL path; null means that db_ owns its own handle.
    PGconn *conn_ = nullptr;
};

// Translation::script and its steps, when the translator writes them.
template <typename T>
void printSteps(const T &translation)
{
    // This depends on T, so a translation type without a script member still compiles and goes
    // straight to its text. Outside a template the discarded branch would have to compile too.
    if constexpr (requires { translation.script; }) {
        using Kind = typename decltype(translation.script)::value_type::Kind;
        for (const auto &step : translation.script) {
            switch (step.kind) {
            case Kind::Exec: out() << QString::fromStdString(step.text) << '\n'; break;
            case Kind::Commit: out() << "COMMIT\n"; break;
            case Kind::ProtectBegin: out() << "-- errors ignored from here (region " << step.region << ")\n"; break;
            case Kind::ProtectEnd: out() << "-- to here (region " << step.region << ")\n"; break;
            }
        }
        // A script with steps replaces the plain text. An empty one falls through, so the
        // statement still prints its translation.
        if (!translation.script.empty())
            return;
    }
    out() << QString::fromStdString(translation.text) << '\n';
}

// Opens no session: the engine comes from the form of the URL alone, so the database need not
// exist or be reachable. Only the names and types of the parameters are passed on, not their
// values.
int translate(const Options &options)
{
    sql::ParamTypes types;
    for (const db::Param &param : options.params)
        types.emplace_back(param.name, param.type);
    const db::Engine engine = engineOf(options.database);
    bool first = true;
    for (const QString &statement : options.statements) {
        if (!first)
            out() << '\n';
        first = false;
        // A role's password never reaches the translator (nor its cache).
        printSteps(*sql::translate(db::SecretStatement(statement).text(), engine, types));
    }
    return 0;
}

// Reads the cursor to its end. The label line comes first, so a query without rows still prints
// one line. Labels and values are both escaped, which keeps each row on one line with one tab
// between columns.
void printResult(db::Cursor &cursor)
{
    QStringList labels;
    for (int i = 0; i < cursor.columnCount(); ++i)
        labels << tools::escapeText(cursor.column(i).name);
    out() << labels.join(u'\t') << '\n';
    while (cursor.next()) {
        QStringList values;
        for (int i = 0; i < cursor.columnCount(); ++i)
            values << tools::formatValue(cursor.value(i));
        out() << values.join(u'\t') << '\n';
    }
}

// Translation is handled before the Session is built because it needs no connection. The create
// and upgrade branches return early, and parseOptions has already refused to combine them with
// statements.
int run(const Options &options)
{
    if (options.translate)
        return translate(options);
    Session session(options);
    if (options.create) {
        hostdb::CreateOptions create;
        create.demoData = options.demoData;
        create.rolePassword = qEnvironmentVariable("KORVE_ROLE_PASSWORD");
        create.applicationUser = options.applicationUser;
        const hostdb::CreateResult result = hostdb::create(session.db(), create);
        if (!result.generatedRolePassword.isEmpty()) {
            // Shown this once; the database keeps only its hash.
            out() << "KORVE_USER role password: " << result.generatedRolePassword << '\n';
        }
        return 0;
    }
    if (options.upgrade) {
        for (const QString &step : hostdb::upgrade(session.db()))
            out() << "upgraded: " << step << '\n';
        return 0;
    }
    if (options.enableRole) {
        const QString password = qEnvironmentVariable("KORVE_ROLE_PASSWORD");
        // An unset variable and an empty one are treated alike.
        if (password.isEmpty())
            throw UsageError(QStringLiteral("--role takes the role's password from KORVE_ROLE_PASSWORD, which is not set"));
        // Runs on the same connection as the statements below and before them; if it throws, none
        // of them is run.
        session.db().connection().execute(QStringLiteral("SET ROLE KORVE_USER IDENTIFIED BY ") + password, {});
    }
    bool first = true;
    for (const QString &statement : options.statements) {
        // Every statement receives the full list of parameters, in the order of the command line.
        std::unique_ptr<db::Cursor> cursor = session.db().connection().execute(statement, options.params);
        // A statement without result columns prints nothing and leaves first unchanged, so an
        // UPDATE between two SELECTs still gives a single empty line between their results.
        if (cursor->columnCount() == 0)
            continue;
        if (!first)
            out() << '\n';
        first = false;
        printResult(*cursor);
        // Makes each result set visible before the next statement starts, which may run long or
        // fail.
        out().flush();
    }
    return 0;
}

} // namespace

// Exit codes are 0 for success, 2 for a usage error and 1 for other caught errors. UsageError is a
// std::runtime_error, so its handler must stay ahead of the std::exception one, or usage errors
// would return 1 and print no usage.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    hostdb::installCatalogue();
    try {
        const Options options = tools::parseOptions(app.arguments().mid(1));
        if (options.help) {
            out() << tools::usageText;
            return 0;
        }
        return run(options);
    } catch (const UsageError &error) {
        err() << error.what() << "\n\n" << tools::usageText;
        return 2;
    } catch (const db::DbError &error) {
        // Results already printed go out before the message, which keeps the two in order on a
        // shared terminal. The UsageError branch can do without this, as those errors arise before
        // any result is written.
        out().flush();
        err() << error.message() << '\n';
        return 1;
    } catch (const sql::TranslationError &error) {
        out().flush();
        err() << error.message() << '\n';
        return 1;
    } catch (const std::exception &error) {
        out().flush();
        err() << error.what() << '\n';
        return 1;
    }
}
