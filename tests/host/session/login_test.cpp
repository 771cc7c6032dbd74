// The host program's own pieces, in this process, on PostgreSQL as the
// application's ordinary login (no superuser, no member of KORVE_USER): the
// upgrade check, the role enabled from the module's settings, the hand-over
// rows, DBSync and the register over the built library. And as the programs
// run from a shell: no secret in their command lines.
#include "host/host_database.h"
#include "host/module_loader.h"
#include "hostdb/catalogue.h"
#include "hostdb/hostdb.h"
#include "hostdb/native.h"
#include "platform/db/database.h"
#include "support/engines.h"
#include "support/pg_cluster.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <thread>

namespace visits::test {
namespace {

constexpr const char *rolePassword = "K0RVEH0STSESSAOPAPEL0000001";
constexpr const char *loginPassword = "senha-do-login-42";

// Gives each test its own login, a host created with demo data and a settings file holding the
// role's password. The order in SetUp matters: the login has to exist before hostdb::create()
// names it as the application user, and VISITS_SETTINGS is set once the file is complete.
class HostLogin : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The counter is static because gtest builds a new fixture object for each test, while
        // PostgreSQL roles belong to the whole cluster: a repeated name would make CREATE ROLE
        // fail. The first test gets visitas_host_1, the next visitas_host_2.
        static int serial = 0;
        user = QStringLiteral("visitas_host_%1").arg(++serial);
        hostdb::installCatalogue();
        db::Database admin;
        admin.setParams(engine.params());
        admin.open();
        hostdb::runNative(admin.connection(), QStringLiteral("CREATE ROLE \"%1\" LOGIN PASSWORD '%2'")
                                                  .arg(user, QLatin1String(loginPassword))
                                                  .toUtf8());
        hostdb::CreateOptions options;
        options.demoData = true;
        options.rolePassword = QString::fromLatin1(rolePassword);
        options.applicationUser = user;
        hostdb::create(admin, options);
        admin.close();

        ASSERT_TRUE(settingsFolder.isValid());
        settingsPath = settingsFolder.filePath(QStringLiteral("visits.conf"));
        QFile settings(settingsPath);
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        // Access is narrowed to the owner before the password is written, so the file does not
        // hold it while others could read it.
        settings.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        settings.write(QByteArray("[role]\npassword=") + rolePassword + '\n');
        settings.close();
        qputenv("VISITS_SETTINGS", settingsPath.toUtf8());
    }
    void TearDown() override { qunsetenv("VISITS_SETTINGS"); }

    // A libpq URI for the application's login, without its password.
    QString url() const
    {
        // The server name is percent-encoded, so a socket directory such as /tmp/pg becomes
        // %2Ftmp%2Fpg. All four values go into one arg() call, which replaces the markers in a
        // single pass; with chained calls the "%2" inside the encoded path would be taken for a
        // marker.
        const db::ConnectionParams p = PgCluster::instance().params(engine.database);
        return QStringLiteral("postgresql:///%1?host=%2&port=%3&user=%4")
            .arg(p.value(QStringLiteral("DATABASE NAME")),
                 QString::fromLatin1(QUrl::toPercentEncoding(p.value(QStringLiteral("SERVER NAME")))),
                 p.value(QStringLiteral("PORT")), user);
    }

    PostgresEngine engine;
    QString user;
    QTemporaryDir settingsFolder;
    QString settingsPath;
};

// Searches this process's top-level widgets, which include the module's because the library is
// loaded here. Hidden windows are skipped, so one that is closed but not yet deleted is not found
// again. Returns null when none matches.
QWidget *visibleWindow(const char *name)
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String(name) && window->isVisible())
            return window;
    return nullptr;
}

TEST_F(HostLogin, TheRegisterOpensForTheApplicationsOrdinaryLogin)
{
    host::HostOptions options;
    options.url = url();
    std::unique_ptr<host::HostDatabase> hostDatabase;
    ASSERT_NO_THROW(hostDatabase = std::make_unique<host::HostDatabase>(options));
    // The session runs as the role now: the module's tables, the hand-over rows among them.
    auto *conn = static_cast<PGconn *>(hostDatabase->handle().connection);
    EXPECT_EQ(PostgresEngine::rawScalar(conn, "SELECT current_user"), QStringLiteral("KORVE_USER"));
    // SET ROLE in PostgreSQL changes current_user and leaves session_user as the login, so the
    // pair shows that the role was enabled on the login's own connection.
    EXPECT_EQ(PostgresEngine::rawScalar(conn, "SELECT session_user"), user);
    ASSERT_NO_THROW(hostDatabase->writeSessionRows(1, 2));

    host::ModuleLoader loader(QStringLiteral(VISITS_LIBRARY_PATH));
    ASSERT_NO_THROW(loader.dbSync(hostDatabase->handle()));
    EXPECT_EQ(PostgresEngine::rawScalar(conn, "SELECT count(*) FROM \"KORVE\".\"KORVE_SESSION\""), QStringLiteral("0"))
        << "the module read and deleted the rows";

    // -1 remains if the register window was never seen, and -2 means it had no child named View;
    // both fail the final check for more than 0 rows.
    int rows = -1;
    int polls = 0;
    QString title;
    QTimer poll;
    poll.setInterval(10);
    // The window is inspected and closed from a timer because openRegister() has not returned yet
    // at that point. The checks after the call rely on the values stored here.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget *window = visibleWindow("F_Visita")) {
            auto *view = window->findChild<QAbstractItemView *>(QStringLiteral("View"));
            rows = view ? view->model()->rowCount() : -2;
            // An empty or missing list is given 400 ticks of 10 ms, about 4 seconds, to fill.
            // After that the window is closed regardless, so the test fails on the row count
            // rather than waiting on.
            if (rows <= 0 && ++polls < 400)
                return; // the list is still being read
            title = window->windowTitle();
            window->close();
        } else if (QWidget *error = visibleWindow("F_Erro")) {
            error->close();
            ADD_FAILURE() << "the module showed an error";
        }
    });
    poll.start();
    ASSERT_NO_THROW(loader.openRegister(true));
    poll.stop();
    EXPECT_EQ(title, QStringLiteral("Visitas"));
    EXPECT_GT(rows, 0) << "today's pending visits of the demo plant";
}

TEST_F(HostLogin, WithoutTheRolePasswordOrWithALoginPasswordInTheUrlItStopsWithAMessage)
{
    host::HostOptions options;
    // The password offered is the login's real one, so the refusal is about its place in the URL.
    // The message has to point to PGPASSWORD without repeating the value.
    options.url = url() + QStringLiteral("&password=") + QLatin1String(loginPassword);
    try {
        host::HostDatabase refused(options);
        ADD_FAILURE() << "a URL with a password was taken";
    } catch (const std::exception &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QLatin1String("PGPASSWORD"))) << e.what();
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains(QLatin1String(loginPassword)));
    }
    options.url = url();
    // VISITS_SETTINGS still names the file, which is now gone. The URL is the same one that works
    // in the register test, so what has changed is the missing role password.
    QFile::remove(settingsPath);
    try {
        host::HostDatabase refused(options);
        ADD_FAILURE() << "the role was enabled without its password";
    } catch (const std::exception &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QLatin1String("role/password"))) << e.what();
    }
}

// The command line of a running program, as any user of the computer reads it.
// The kernel lets the parent see a program started before its arguments are in
// place (they are empty for a moment after exec), so it is read until it shows.
QString commandLineOf(qint64 pid)
{
    // Up to 200 tries, 10 ms apart, give the program about 2 seconds. A file that cannot be opened
    // ends the search at once with an empty string.
    for (int attempt = 0; attempt < 200; ++attempt) {
        QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray line = file.readAll();
        if (!line.isEmpty())
            return QString::fromUtf8(QByteArray(line).replace('\0', ' '));
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
}

TEST_F(HostLogin, NoSecretShowsInTheProgramsCommandLines)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("PGPASSWORD"), QLatin1String(loginPassword));
    environment.insert(QStringLiteral("KORVE_ROLE_PASSWORD"), QLatin1String(rolePassword));
    environment.insert(QStringLiteral("VISITS_SETTINGS"), settingsPath);
    const auto secretIn = [](const QString &text) {
        return text.contains(QLatin1String(loginPassword)) || text.contains(QLatin1String(rolePassword));
    };

    // The host program, its register open (it waits for the guard).
    QProcess host;
    host.setProcessEnvironment(environment);
    host.start(QStringLiteral(VISITS_HOST_PATH), {QStringLiteral("--database"), url()});
    ASSERT_TRUE(host.waitForStarted());
    db::Database admin;
    admin.setParams(engine.params());
    admin.open();
    // A session that has connected and has no statement or transaction running shows as idle.
    // Filtering on this test's own login keeps other sessions out of the count. The loop below
    // polls for it up to 600 times, 50 ms apart, so for about 30 seconds.
    const QByteArray working = QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE usename = '%1' AND state = 'idle'")
                                   .arg(user)
                                   .toUtf8();
    for (int i = 0; i < 600 && hostdb::nativeScalar(admin.connection(), working) != u"1"
                    && host.state() == QProcess::Running;
         ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_EQ(host.state(), QProcess::Running) << host.readAllStandardError().toStdString();
    const QString hostLine = commandLineOf(host.processId());
    // Without this check an empty result from commandLineOf() would satisfy the search for secrets
    // below.
    EXPECT_TRUE(hostLine.contains(QLatin1String("--database"))) << hostLine.toStdString();
    EXPECT_FALSE(secretIn(hostLine)) << hostLine.toStdString();
    host.terminate();
    host.waitForFinished();

    // korve-sql, its statements read from standard input while it runs: the
    // role's password in a statement there, never on the command line.
    QProcess korveSql;
    korveSql.setProcessEnvironment(environment);
    // Reading from /dev/stdin keeps the program waiting for input, so its command line can be
    // inspected before any statement is sent.
    korveSql.start(QStringLiteral(KORVE_SQL_PATH), {QStringLiteral("--database"), url(), QStringLiteral("-f"),
                                                   QStringLiteral("/dev/stdin")});
    ASSERT_TRUE(korveSql.waitForStarted());
    const QString korveLine = commandLineOf(korveSql.processId());
    EXPECT_TRUE(korveLine.contains(QLatin1String("/dev/stdin"))) << korveLine.toStdString();
    EXPECT_FALSE(secretIn(korveLine)) << korveLine.toStdString();
    // The line with the slash ends the first statement, so the role is enabled before the query
    // runs. SET ROLE prints nothing: the expected output is just the heading N and the count 1.
    korveSql.write(QByteArray("SET ROLE KORVE_USER IDENTIFIED BY ") + rolePassword +
                   "\n/\nSELECT count(*) N FROM KORVE_PEC.VISITANTE WHERE ID_VISITANTE = 1\n");
    // Signals the end of the input once the pending data is written; until then the program has
    // reason to wait for more.
    korveSql.closeWriteChannel();
    ASSERT_TRUE(korveSql.waitForFinished());
    EXPECT_EQ(korveSql.exitCode(), 0) << korveSql.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(korveSql.readAllStandardOutput()), QStringLiteral("N\n1\n"));

    // Secrets offered on the command line are refused, and not repeated.
    const struct {
        QStringList arguments;
        const char *says;
    } refused[] = {
        {{QStringLiteral("--database"), url() + QStringLiteral("&password=") + QLatin1String(loginPassword),
          QStringLiteral("-c"), QStringLiteral("SELECT 1 FROM DUAL")},
         "PGPASSWORD"},
        {{QStringLiteral("--database"), url(), QStringLiteral("-c"),
          QStringLiteral("SET ROLE KORVE_USER IDENTIFIED BY ") + QLatin1String(rolePassword)},
         "KORVE_ROLE_PASSWORD"},
    };
    for (const auto &r : refused) {
        QProcess run;
        run.setProcessEnvironment(environment);
        run.start(QStringLiteral(KORVE_SQL_PATH), r.arguments);
        ASSERT_TRUE(run.waitForFinished());
        const QString err = QString::fromUtf8(run.readAllStandardError());
        EXPECT_EQ(run.exitCode(), 2) << err.toStdString();
        EXPECT_TRUE(err.contains(QLatin1String(r.says))) << err.toStdString();
        EXPECT_FALSE(secretIn(err)) << err.toStdString();
    }
    // --role takes the role's password from the environment.
    QProcess withRole;
    withRole.setProcessEnvironment(environment);
    // USER stands for the login even with the role enabled, and comes back in capitals: for
    // visitas_host_3 the output is the heading U and then VISITAS_HOST_3.
    withRole.start(QStringLiteral(KORVE_SQL_PATH), {QStringLiteral("--database"), url(), QStringLiteral("--role"),
                                                   QStringLiteral("-c"), QStringLiteral("SELECT USER U FROM DUAL")});
    ASSERT_TRUE(withRole.waitForFinished());
    EXPECT_EQ(withRole.exitCode(), 0) << withRole.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(withRole.readAllStandardOutput()), QStringLiteral("U\n") + user.toUpper() + u'\n');
}

} // namespace
} // namespace visits::test
