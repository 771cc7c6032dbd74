// The module's life in-process: the clock check of a modal register, the
// visit windows it creates, and the session set-up of a connection the
// module opens itself.
#include "common/routines.h"
#include "common/session.h"
#include "data/datamodule_library.h"
#include "hostdb/catalogue.h"
#include "hostdb/hostdb.h"
#include "module/module.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/event_guard.h"
#include "platform/ui/messages.h"
#include "platform/ui/query_model.h"
#include "search/pesquisa_global.h"
#include "search/pesquisa_global2.h"
#include "search/pesquisa_global5.h"
#include "search/pesquisa_global5_report.h"
#include "visits/on_site.h"
#include "common/erro.h"
#include "common/window_driver.h"
#include "support/engines.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QTimeZone>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <gtest/gtest.h>

using namespace visits;
using namespace visits::test;

namespace {

// Stands in for the module's message boxes and keeps their texts. A real box would wait for a user
// and hang the run, so warnings and errors are only recorded, and every question is answered yes.
class Messages : public ui::MessageService {
public:
    void warning(const QString &text) override { warnings << text; }
    void error(const QString &text) override { errors << text; }
    bool question(const QString &) override { return true; }
    QStringList warnings, errors;
};

// The module started once for the whole run, as loading the library does.
class StartedModule : public ::testing::Environment {
public:
    // Runs after main has built the QApplication and before the first test. All tests then share
    // this one started module, so a test that ends it has to start it again.
    void SetUp() override { module::startUp(); }
    // Runs inside RUN_ALL_TESTS, so the QApplication in main still exists while the module
    // destroys its windows.
    void TearDown() override { module::libExit(); }
};

// Looked up on each call rather than kept, because the tests that call libExit and startUp replace
// the data module behind it.
db::Database &database1() { return *data::DataModule_Library()->Database1; }

// The limit is inclusive and the same in both directions: 10800 seconds agree, 10801 do not,
// whichever clock is ahead.
TEST(ClockCheck, ThreeHoursApartStillAgreeOneSecondMoreDoesNot)
{
    const QDateTime local(QDate(2026, 12, 15), QTime(10, 0));
    const struct {
        qint64 seconds;
        bool agree;
    } cases[] = {{0, true}, {3 * 3600, true}, {-3 * 3600, true}, {3 * 3600 + 1, false}, {-3 * 3600 - 1, false},
                 {86400, false}};
    // The 86400 case compares 16 December 10:00 with 15 December 10:00. The time of day is equal,
    // yet they must disagree, so the date has to count as well.
    for (const auto &c : cases)
        EXPECT_EQ(module::clocksAgree(local.addSecs(c.seconds), local), c.agree) << c.seconds;
}

TEST(ClockCheck, BothClocksAreComparedAsTheTimesTheyShow)
{
    // The server's SYSDATE carries no zone: around a change of daylight
    // saving time, what counts is how far apart the two clocks' faces are.
    const QTimeZone york("America/New_York");
    // Stops here because an invalid zone would leave the cases below without the clock changes
    // they are built on.
    ASSERT_TRUE(york.isValid()) << "the zone data is missing (scripts/install-deps.sh installs tzdata)";
    // Each row is chosen so that comparing instants would give the opposite answer. In the last
    // one, 10:00 UTC and 12:00 in New York are 2 hours apart on their faces but 6 hours apart in
    // time, as New York is at UTC-4 in May; they must agree.
    const struct {
        QDateTime server, local;
        bool agree;
    } cases[] = {
        // 2026-03-08 02:00 the clocks jumped to 03:00: 3h30 apart on their faces, 2h30 in time.
        {QDateTime(QDate(2026, 3, 8), QTime(0, 0), york), QDateTime(QDate(2026, 3, 8), QTime(3, 30), york), false},
        // 2026-11-01 02:00 they went back to 01:00: 2h45 apart on their faces, 3h45 in time.
        {QDateTime(QDate(2026, 11, 1), QTime(0, 30), york), QDateTime(QDate(2026, 11, 1), QTime(3, 15), york), true},
        // The server's time read in another zone than the workstation's: its face counts.
        {QDateTime(QDate(2026, 5, 1), QTime(10, 0), QTimeZone::utc()), QDateTime(QDate(2026, 5, 1), QTime(12, 0), york),
         true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(module::clocksAgree(c.server, c.local), c.agree) << c.server.toString(Qt::ISODate).toStdString();
}

// Gives each test a freshly prepared database, a settings file and a closed Database1 that points
// at both. The module itself stays started between tests, so whatever SetUp or a test changes in
// it has to be put back in TearDown.
template <typename E>
class ModuleInProcess : public ::testing::Test {
protected:
    void SetUp() override
    {
        hostdb::installSqlite();
        hostdb::installCatalogue();
        ui::setMessageService(&messages);
        // Has to exist before the next two steps, since settingsPath dereferences it.
        settingsDir = std::make_unique<QTemporaryDir>();
        // The password must equal the one given to hostdb::create below, and the file must be
        // readable by its owner alone. Changing either makes the module's first use of the
        // connection fail, as two tests below provoke on purpose.
        writeSettings(QStringLiteral("Segredo-Da-Portaria-2026"), QFile::ReadOwner | QFile::WriteOwner);
        qputenv("VISITS_SETTINGS", settingsPath().toUtf8());

        // Create the host's objects through a connection of the test's own.
        db::Database maker;
        maker.setDatabaseName(QStringLiteral("maker"));
        maker.setParams(engine.params());
        hostdb::CreateOptions options;
        options.rolePassword = QStringLiteral("Segredo-Da-Portaria-2026");
        hostdb::create(maker, options);
        maker.close();

        // Leaves Database1 closed with new parameters, so the first call in a test that needs the
        // database opens the connection. A test can therefore still change the settings file or
        // the parameters before that call.
        database1().close();
        QStringList params = engine.params();
        // Deliberately differs from 1, the company used without this parameter, so a test can tell
        // that the line was read.
        params << QStringLiteral("DEFAULT COMPANY=12");
        database1().setParams(params);
    }
    // Undoes the changes to the started module while the fixture's members are still alive; they
    // are destroyed only after this returns.
    void TearDown() override
    {
        database1().close();
        database1().setParams(data::TDataModule_Library::designParams());
        // The module holds a pointer to the messages member, which is about to be destroyed.
        ui::setMessageService(nullptr);
        // The factory and the clock may be lambdas that refer to locals of the finished test, so
        // neither may stay installed.
        module::setVisitWindowFactory(nullptr);
        module::setWorkstationClock(nullptr);
        qunsetenv("VISITS_SETTINGS");
    }
    QString settingsPath() const { return settingsDir->filePath(QStringLiteral("visits.conf")); }
    // Replaces the whole file, so a test can call it again after SetUp to change the password or
    // the permissions. It returns void because ASSERT_TRUE needs that; a failed open ends only
    // this helper, not the calling test.
    void writeSettings(const QString &rolePassword, QFile::Permissions permissions)
    {
        QFile file(settingsPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[role]\npassword=" + rolePassword.toUtf8() + "\n");
        file.close();
        // Set explicitly on every call, so the result depends neither on the umask nor on the
        // permissions of an earlier write.
        file.setPermissions(permissions);
    }
    // Asking for the company also opens the connection if it is closed, which is what the tests
    // rely on after database1().close().
    QVariant companyOfTheSession()
    {
        return common::EmpresaAtual();
    }

    // Declared first and so destroyed last. Its params and openRaw lead to the same database,
    // which lets a test reach it beside the module's connection.
    E engine;
    Messages messages;
    std::unique_ptr<QTemporaryDir> settingsDir;
};

TYPED_TEST_SUITE(ModuleInProcess, Engines, EngineNames);

TYPED_TEST(ModuleInProcess, OwnConnectionEnablesTheRoleAndTakesTheDefaultCompany)
{
    EXPECT_EQ(this->companyOfTheSession().toInt(), 12);
    EXPECT_EQ(database1().state(), db::Database::State::Own);

    // Without the parameter the company is 1; "12.5" is no number with the module's separator.
    for (const char *line : {"", "DEFAULT COMPANY=12.5", "DEFAULT COMPANY=abc"}) {
        SCOPED_TRACE(line);
        // Closed before each change, so the next question for the company opens a session with the
        // new parameters.
        database1().close();
        QStringList params = this->engine.params();
        // The empty line stands for the case without the parameter; nothing is appended.
        if (*line)
            params << QString::fromLatin1(line);
        database1().setParams(params);
        EXPECT_EQ(this->companyOfTheSession().toInt(), 1);
    }
}

TYPED_TEST(ModuleInProcess, WrongRolePasswordReachesTheCallerAndTheSecretStaysHidden)
{
    // Written while the connection is still closed, so the call below opens it with the wrong
    // password.
    this->writeSettings(QStringLiteral("Errada-123"), QFile::ReadOwner | QFile::WriteOwner);
    try {
        common::UsuarioAtual();
        // FAIL records the failure and returns from the test; it does not throw, so the handler
        // below sees only the module's own exceptions.
        FAIL() << "the wrong role password was accepted";
    } catch (const std::exception &e) {
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains(QStringLiteral("Errada-123"))) << e.what();
    }
    EXPECT_EQ(database1().state(), db::Database::State::Own) << "the connection stays open";
}

// The password in the file is the right one, so the refusal can come only from the permissions.
// The message has to name the file, so that it can be found, but quote nothing from it.
TYPED_TEST(ModuleInProcess, SettingsOthersCanReadAreRefused)
{
    this->writeSettings(QStringLiteral("Segredo-Da-Portaria-2026"),
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    try {
        common::UsuarioAtual();
        FAIL() << "a settings file readable by others was used";
    } catch (const std::exception &e) {
        const QString message = QString::fromUtf8(e.what());
        EXPECT_TRUE(message.contains(this->settingsPath())) << e.what();
        EXPECT_FALSE(message.contains(QStringLiteral("Segredo"))) << e.what();
    }
}

TYPED_TEST(ModuleInProcess, ModalRegisterOpensOnlyWhenTheClocksAgree)
{
    int made = 0;
    // The factory replaces the real register with a plain widget. It must carry the name F_Visita,
    // because the timers below find the window by that name, and the counter shows how often the
    // module asked for one.
    module::setVisitWindowFactory([&made](QObject *) {
        auto *window = new QWidget;
        window->setObjectName(QStringLiteral("F_Visita"));
        ++made;
        return window;
    });
    const QDateTime server = common::DataHoraServidor();
    ASSERT_TRUE(server.isValid());

    // Three hours behind the server: shown modally; the test closes it.
    module::setWorkstationClock([server] { return server.addSecs(-3 * 3600); });
    bool shown = false;
    // Has to be queued before the modal call, which returns only once the window is closed. The
    // timer fires in the event loop of that call, notes that the window is visible and closes it.
    QTimer::singleShot(0, [&shown] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == u"F_Visita" && w->isVisible()) {
                shown = true;
                w->close();
            }
    });
    module::EX_F_Visita(true);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(this->messages.warnings.isEmpty());
    EXPECT_EQ(module::F_Visita(), nullptr) << "a modal register is destroyed when it closes";

    // Three hours and a minute ahead: the warning, and the window is never shown.
    // (A minute rather than a second: the server's clock moves while the test runs.)
    module::setWorkstationClock([server] { return server.addSecs(3 * 3600 + 60); });
    shown = false;
    QTimer::singleShot(0, [&shown] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == u"F_Visita" && w->isVisible())
                shown = true;
    });
    module::EX_F_Visita(true);
    EXPECT_FALSE(shown);
    EXPECT_EQ(this->messages.warnings,
              QStringList{QStringLiteral("Data/hora do servidor é muito diferente do computador local.")});

    // Two modeless calls leave two windows; F_Visita is the second. No clock check.
    module::setWorkstationClock([server] { return server.addDays(30); });
    // The clock is 30 days off here, far beyond the limit, so an unchanged warning count shows
    // that modeless calls skip the check.
    module::EX_F_Visita(false);
    QWidget *first = module::F_Visita();
    module::EX_F_Visita(false);
    QWidget *second = module::F_Visita();
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(this->messages.warnings.size(), 1);
    // Two modal and two modeless calls. The refused modal call counts too: its window is made
    // before the clocks are compared and is then dropped unseen.
    EXPECT_EQ(made, 4);
    // Modeless windows stay until someone destroys them. Left alive, they would be found by name
    // in the tests that follow.
    ui::moduleApplication()->destroy(first);
    ui::moduleApplication()->destroy(second);
}

TYPED_TEST(ModuleInProcess, AServerTimeThatCannotBeReadFailsTheClockCheck)
{
    module::setVisitWindowFactory([](QObject *) {
        auto *window = new QWidget;
        window->setObjectName(QStringLiteral("F_Visita"));
        return window;
    });
    // The connection has to be open first, because the steps below break a live session through
    // its raw handle.
    ASSERT_TRUE(common::DataHoraServidor().isValid()); // opens the connection
    if constexpr (TypeParam::engine == db::Engine::SQLite) {
        // The session's SYSDATE gives no value.
        auto *handle = static_cast<sqlite3 *>(database1().handle());
        const auto noDate = [](sqlite3_context *context, int, sqlite3_value **) { sqlite3_result_null(context); };
        // Registering a function with the same name, argument count and encoding replaces the
        // earlier one, for this connection only. The replacement is gone once TearDown closes the
        // connection.
        ASSERT_EQ(sqlite3_create_function_v2(handle, "ORA_SYSDATE", 0, SQLITE_UTF8, nullptr, noDate, nullptr, nullptr,
                                             nullptr),
                  SQLITE_OK);
    } else {
        // The server's session is gone.
        void *admin = this->engine.openRaw();
        // Sent over a second connection with the process id of the module's own. The second
        // argument makes the server wait up to 60000 ms for that process to end, so the register
        // is not opened while the old session still answers.
        TypeParam::rawScalar(admin, QStringLiteral("SELECT pg_terminate_backend(%1, 60000)")
                                        .arg(PQbackendPID(static_cast<PGconn *>(database1().handle())))
                                        .toUtf8()
                                        .constData());
        TypeParam::closeRaw(admin);
    }
    bool shown = false;
    // Only a safeguard: if the register did open, closing it lets the test fail instead of hanging
    // in the modal call.
    QTimer::singleShot(0, [&shown] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == u"F_Visita" && w->isVisible()) {
                shown = true;
                w->close();
            }
    });
    try {
        module::EX_F_Visita(true);
        // ADD_FAILURE rather than FAIL, so the checks after the handler still run.
        ADD_FAILURE() << "the register opened without the server's time";
    } catch (const db::DbError &error) {
        // Only the missing value has a fixed text to compare. With the session gone, any DbError
        // is accepted.
        if constexpr (TypeParam::engine == db::Engine::SQLite) {
            EXPECT_EQ(error.message(), QStringLiteral("The server's date and time could not be read"));
        }
    }
    // Lets the queued timer fire now, while the local it refers to still exists, and gives a
    // window shown by mistake the chance to be noticed.
    QApplication::processEvents();
    EXPECT_FALSE(shown);
    EXPECT_EQ(module::F_Visita(), nullptr) << "the window is destroyed unseen";
    EXPECT_TRUE(this->messages.warnings.isEmpty());
}

TYPED_TEST(ModuleInProcess, AnErrorWhileAGridReadsMoreRowsGoesToTheModulesHandler)
{
    // Row 150 fails when it is computed, after the rows a grid shows first.
    const auto run = [](const QString &sql, const QVariantList &values = {}) {
        db::Query q;
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.setSql(sql);
        for (int i = 0; i < values.size(); ++i)
            q.setParam(QStringLiteral("P%1").arg(i), values[i]);
        q.execSql();
    };
    if constexpr (TypeParam::engine == db::Engine::SQLite) {
        run(QStringLiteral("CREATE TABLE readings (id INTEGER, leitura VARCHAR(10))"));
        for (int id = 1; id <= 200; ++id)
            run(QStringLiteral("INSERT INTO readings VALUES (:P0, :P1)"),
                {id, id == 150 ? QStringLiteral("x") : QStringLiteral("7")});
    } else {
        // Made by the database's owner; the module's role may read it.
        void *admin = this->engine.openRaw();
        TypeParam::rawScalar(admin, "CREATE TABLE \"READINGS\" (\"ID\" INTEGER, \"LEITURA\" VARCHAR(10));"
                                    "INSERT INTO \"READINGS\" SELECT g, CASE WHEN g = 150 THEN 'x' ELSE '7' END "
                                    "FROM generate_series(1, 200) g;"
                                    "GRANT SELECT ON \"READINGS\" TO \"KORVE_USER\"");
        TypeParam::closeRaw(admin);
    }
    db::Query list;
    list.setDatabaseName(QStringLiteral("Data_Base"));
    // Both forms fail only when row 150 is computed. In SQLite, abs of the smallest 64-bit integer
    // overflows, since its positive counterpart does not fit; id * 0 adds nothing but ties the
    // expression to the row. In PostgreSQL the cast of 'x' to an integer fails.
    list.setSql(TypeParam::engine == db::Engine::SQLite
                    ? QStringLiteral("SELECT id, CASE WHEN leitura = 'x' THEN abs(-9223372036854775807 - 1 + id * 0) "
                                     "ELSE 0 END AS v FROM readings")
                    : QStringLiteral("SELECT id, CAST(leitura AS INTEGER) AS v FROM readings"));
    // Declared after the query it points to, so it is destroyed first.
    ui::QueryTableModel model;
    // Far fewer than 150, so good rows arrive before the failure. With batches of 1 to 20, 21 to
    // 40 and so on, the eighth, 141 to 160, is the one that fails.
    model.setBatchSize(20);
    model.setQuery(&list);
    list.open();
    // As a view scrolling down asks for rows, from inside Qt's own code.
    EXPECT_NO_THROW({
        while (model.canFetchMore())
            model.fetchMore();
    });
    // Exactly one error also shows that canFetchMore turns false after the failure; otherwise the
    // loop would ask again and report again.
    EXPECT_EQ(this->messages.errors.size(), 1) << "before DBSync the plain error box shows it";
    EXPECT_GT(model.rowCount(), 0);
    // The failing row is never shown. The bound leaves open whether the good rows of the failing
    // batch are kept.
    EXPECT_LT(model.rowCount(), 150);
    EXPECT_EQ(model.rowCount(), list.fetchedCount());
    list.close();
}

TYPED_TEST(ModuleInProcess, DBSyncAdoptsTheHostsHandleOnceAndReadsTheParametersOverIt)
{
    const bool sqlite = TypeParam::engine == db::Engine::SQLite;
    void *host = this->engine.openRaw();
    if (sqlite) // the host's session table comes with the routines, as the host program loads them
        hostdb::loadSqliteExtension(static_cast<sqlite3 *>(host));
    const char *table = sqlite ? "\"KORVE.KORVE_SESSION\"" : "\"KORVE\".\"KORVE_SESSION\"";
    TypeParam::rawScalar(host, QStringLiteral("INSERT INTO %1 VALUES ('*BDE*LANGUAGE', '1', 1)")
                                   .arg(QLatin1String(table)).toUtf8().constData());
    int adoptions = 0;
    // Counts adoptions, to show that one hand-over adopts the handle once. It refers to a local,
    // so it is disconnected right after the call.
    const int hook = database1().afterAdopt.connect([&](db::Database &) { ++adoptions; });
    const visits_db_handle handle{sqlite ? VISITS_DB_SQLITE : VISITS_DB_POSTGRESQL, host};
    module::DBSync(&handle);
    database1().afterAdopt.disconnect(hook);

    EXPECT_EQ(adoptions, 1);
    EXPECT_EQ(database1().state(), db::Database::State::Adopted);
    EXPECT_EQ(database1().handle(), host);
    // The list is replaced, not extended: the connection parameters and DEFAULT COMPANY=12 from
    // SetUp are gone, and the row *BDE*LANGUAGE with value 1 has become LANGUAGE=1.
    EXPECT_EQ(database1().params(), QStringList{QStringLiteral("LANGUAGE=1")});
    EXPECT_EQ(TypeParam::rawScalar(host, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))
                                             .toUtf8().constData()),
              "0");
    EXPECT_FALSE(database1().inTransaction()) << "the module left no transaction open";
    // Database1 lets go of the handle before the host closes it below. The handle stays the host's
    // to close, and in the reverse order Database1 would still refer to a closed connection.
    database1().close();
    ui::setExceptionHandler(nullptr); // as before the hand-over, for the tests that follow
    TypeParam::closeRaw(host);
}

TYPED_TEST(ModuleInProcess, TheSharedSearchDialogLooksUpOverTheModulesConnection)
{
    // Written as the host would; the module's role only reads employees.
    db::Database maker;
    maker.setDatabaseName(QStringLiteral("maker"));
    maker.setParams(this->engine.params());
    db::Query insert;
    insert.setDatabaseName(QStringLiteral("maker"));
    insert.setSql(QStringLiteral("INSERT INTO KORVE_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME) VALUES (1017, 'CARLOS DIAS')"));
    insert.execSql();
    // Has to be in place before Open, which gives its result only after the dialog is answered;
    // the click on B_OK is that answer.
    WindowAnswer answer(QStringLiteral("F_PesquisaGlobal5"), [](QWidget *window) {
        window->findChild<QToolButton *>(QStringLiteral("B_OK"))->click();
    });
    const QVariant code = search::F_PesquisaGlobal5()->Open(
        QStringLiteral("SELECT /*PRG #3439*/ Codigo_Funcionario \"Código\", Nome \"Nome\"\n   FROM KORVE_RH.Funcionario"), 1,
        2, 1, search::pgWordSearch, QString());
    EXPECT_EQ(answer.times(), 1);
    // The dialog returns the employee's code, not the name, for the row inserted above.
    EXPECT_EQ(code.toInt(), 1017);
}

// Ends the module and starts it again.
TEST(OnSiteHooks, TheRegistersWayToTheRollCallAndTheReviewIsConnectedWhileTheModuleRuns)
{
    // Fetches the hooks anew on each call, so the three checks see the state before libExit, after
    // it and after the restart. Converting a hook to bool tells whether anything is connected.
    const auto connected = [] {
        const visitas::OnSiteHooks &hooks = visitas::onSiteHooks();
        return std::vector<bool>{bool(hooks.openRollCall), bool(hooks.openReview), bool(hooks.onSiteChanged)};
    };
    EXPECT_EQ(connected(), std::vector<bool>(3, true)) << "by the start-up";
    module::libExit();
    EXPECT_EQ(connected(), std::vector<bool>(3, false)) << "LibExit leaves nothing that points into the module";
    // Needed beyond this test: later tests and the final TearDown expect a started module.
    module::startUp();
    EXPECT_EQ(connected(), std::vector<bool>(3, true));
}

// Runs last: it ends the module and starts it again.
TEST(SharedWindows, MadeHiddenAtStartAndDestroyedInCreationOrderByLibExit)
{
    // Listed in the expected creation order, each window paired with a check that its accessor has
    // gone back to null. QPointer keeps the entries from dangling once libExit has deleted the
    // windows.
    const std::vector<std::pair<QPointer<QWidget>, std::function<bool()>>> shared{
        {search::F_PesquisaGlobal(), [] { return search::F_PesquisaGlobal() == nullptr; }},
        {search::F_PesquisaGlobal2(), [] { return search::F_PesquisaGlobal2() == nullptr; }},
        {search::F_PesquisaGlobal5(), [] { return search::F_PesquisaGlobal5() == nullptr; }},
        {search::F_PesquisaGlobal5Report(), [] { return search::F_PesquisaGlobal5Report() == nullptr; }},
        {common::F_Erro(), [] { return common::F_Erro() == nullptr; }},
    };
    QStringList names, destroyed;
    std::vector<bool> clearedFirst;
    for (const auto &[window, cleared] : shared) {
        ASSERT_FALSE(window.isNull());
        EXPECT_FALSE(window->isVisible()) << window->objectName().toStdString();
        names << window->objectName();
        // The name is copied into the handler, so it need not be asked of an object already being
        // destroyed. The handler also asks the accessor at that very moment.
        QObject::connect(window.data(), &QObject::destroyed, [&destroyed, &clearedFirst, cleared, name = window->objectName()] {
            destroyed << name;
            clearedFirst.push_back(cleared());
        });
    }
    EXPECT_EQ(names, (QStringList{"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5", "F_PesquisaGlobal5Report",
                                  "F_Erro"}));
    module::libExit();
    EXPECT_EQ(destroyed, names);
    // Each accessor must already give null when its window reports its destruction, so no code
    // running then can obtain a pointer to a dying window.
    EXPECT_EQ(clearedFirst, std::vector<bool>(5, true));
    module::startUp();
    EXPECT_NE(search::F_PesquisaGlobal5(), nullptr);
}

} // namespace

int main(int argc, char **argv)
{
    // Has to come before the QApplication, which picks its platform when constructed. A platform
    // set by the caller is kept, so the tests can also be watched on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Lives on the stack of main and so outlasts the whole run, including the libExit in the
    // environment's TearDown.
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new StartedModule);
    return RUN_ALL_TESTS();
}
