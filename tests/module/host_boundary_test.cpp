// The module as a host meets it: the built library loaded with dlopen, a
// connection handed over through the C interface, and the module's objects
// found by objectName under the host's QApplication.
#include "hostdb/catalogue.h"
#include "hostdb/hostdb.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "support/engines.h"
#include "support/host_library.h"

#include "visits/visits.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <cstring>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sqlite3.h>

using namespace visits;
using namespace visits::test;

namespace {

HostLibrary &library() { return hostLibrary(); }

QObject *moduleObject(const char *name)
{
    if (!qApp)
        return nullptr;
    QObject *application = qApp->findChild<QObject *>(QStringLiteral("Application"), Qt::FindDirectChildrenOnly);
    if (!application)
        return nullptr;
    return QString::fromLatin1(name) == u"Application" ? application
                                                         : application->findChild<QObject *>(QString::fromLatin1(name));
}

QStringList databaseParams() { return moduleObject("Database1")->property("params").toStringList(); }
int activeLanguage() { return moduleObject("siLangDispatcher_Main")->property("ActiveLanguage").toInt(); }

// A caption of the module's error window, a window of its own under the host's application.
QString errorWindowCaption(const char *name)
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->objectName() == u"F_Erro")
            if (auto *object = window->findChild<QObject *>(QString::fromLatin1(name)))
                return object->property("text").toString();
    return QStringLiteral("<no F_Erro.%1>").arg(QString::fromLatin1(name));
}

// The module's top-level windows of that name, hidden or not.
int windowsNamed(const QString &name)
{
    int count = 0;
    for (QWidget *window : QApplication::topLevelWidgets())
        count += window->objectName() == name ? 1 : 0;
    return count;
}

const QStringList sharedSearchWindows{"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5",
                                      "F_PesquisaGlobal5Report"};

// The host's session table, created as the host database names it.
void createSessionTable(db::Engine engine, void *handle)
{
    if (engine == db::Engine::SQLite) {
        // The host loads the routines' extension as the host program does: the table is the session's.
        hostdb::loadSqliteExtension(static_cast<sqlite3 *>(handle));
    } else {
        PostgresEngine::rawScalar(handle, "CREATE SCHEMA IF NOT EXISTS \"KORVE\"");
        PostgresEngine::rawScalar(handle, "CREATE TABLE \"KORVE\".\"KORVE_SESSION\" (\"NAME\" VARCHAR(100), "
                                          "\"C_VALUE\" VARCHAR(2000), \"N_VALUE\" NUMERIC(10))");
    }
}

template <typename E>
class HostBoundary : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = engine.openRaw();
        createSessionTable(E::engine, host);
    }
    void TearDown() override
    {
        // Hand the module a fresh, empty session so no test leaves it on a handle about to close.
        E::closeRaw(host);
    }
    void exec(const char *statement) { E::rawScalar(host, statement); }
    QString scalar(const char *statement) { return E::rawScalar(host, statement); }
    int sync()
    {
        visits_db_handle handle{E::engine == db::Engine::SQLite ? VISITS_DB_SQLITE : VISITS_DB_POSTGRESQL, host};
        return library().dbSync(nullptr, &handle, nullptr);
    }

    E engine;
    void *host = nullptr;
};

TYPED_TEST_SUITE(HostBoundary, Engines, EngineNames);

TEST(ModuleLoad, StartUpMadeTheSharedObjectsHiddenUnderTheHostsApplication)
{
    ASSERT_NE(moduleObject("Application"), nullptr);
    QObject *dataModule = moduleObject("DataModule_Library");
    ASSERT_NE(dataModule, nullptr);
    EXPECT_EQ(dataModule->parent(), moduleObject("Application"));
    EXPECT_EQ(activeLanguage(), 1);
    EXPECT_EQ(moduleObject("Database1")->property("state").toInt(), 0) << "no connection is opened at load";
    EXPECT_TRUE(databaseParams().contains(QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT")));
    EXPECT_EQ(moduleObject("Database1")->property("databaseName").toString(), "Data_Base");
}

TYPED_TEST(HostBoundary, ParameterRowsAreReadInOrderAndDeletedInsideTheHostsSession)
{
    this->exec("BEGIN"); // the host's own open transaction
    const bool pg = TypeParam::engine == db::Engine::PostgreSQL;
    const char *table = pg ? "\"KORVE\".\"KORVE_SESSION\"" : "\"KORVE.KORVE_SESSION\"";
    const struct {
        const char *name;
        const char *value; // nullptr is NULL
        int order;
    } rows[] = {
        {"*BDE*USER NAME", "PORTARIA", 3},
        {"*BDE*LANGUAGE", "3", 1},
        {"*BDE*SERVER *BDE*NAME", "korve", 2},   // every "*BDE*" goes
        {"*BDE*PASSWORD", nullptr, 4},          // NULL reads as empty text
        {"*bde*LOWER", "x", 0},                 // not the module's: the match is case-sensitive
        {"X*BDE*INSIDE", "y", 5},               // does not begin with the marker
        {"ABDE*STAR", "z", 6},                  // the asterisks are ordinary characters
    };
    for (const auto &row : rows) {
        const QString insert = QStringLiteral("INSERT INTO %1 VALUES ('%2', %3, %4)")
                                   .arg(QString::fromLatin1(table), QString::fromLatin1(row.name),
                                        row.value ? QStringLiteral("'%1'").arg(QString::fromLatin1(row.value)) : QStringLiteral("NULL"))
                                   .arg(row.order);
        this->exec(insert.toUtf8().constData());
    }

    ASSERT_EQ(this->sync(), 0) << library().lastError();
    EXPECT_EQ(databaseParams(), (QStringList{"LANGUAGE=3", "SERVER NAME=korve", "USER NAME=PORTARIA", "PASSWORD="}));
    EXPECT_EQ(activeLanguage(), 3);
    EXPECT_EQ(moduleObject("Database1")->property("state").toInt(), 2);
    const QString left = QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table));
    EXPECT_EQ(this->scalar(left.toUtf8().constData()), "3") << "only the module's rows are deleted";
    // Deleted inside the host's session: its own transaction is still open and decides.
    this->exec("ROLLBACK");
    EXPECT_EQ(this->scalar(left.toUtf8().constData()), "0");

    // A second hand-over without rows empties the list and resets the language.
    ASSERT_EQ(this->sync(), 0) << library().lastError();
    EXPECT_TRUE(databaseParams().isEmpty());
    EXPECT_EQ(activeLanguage(), 1);
}

TYPED_TEST(HostBoundary, TheHandedOverLanguageReCaptionsTheModulesWindowsAndNoIntegerIsPortuguese)
{
    const bool pg = TypeParam::engine == db::Engine::PostgreSQL;
    const struct {
        const char *value;
        int language;
        const char *close; // the error window's menu item, re-captioned at once
    } cases[] = {{"'2'", 2, "Cerrar"}, {"'ingles'", 1, "Fechar"}, {"'3'", 3, "Close"}, {"NULL", 1, "Fechar"}, {"'5'", 5, "Fechar"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        const QString insert = QStringLiteral("INSERT INTO %1 VALUES ('*BDE*LANGUAGE', %2, 1)")
                                   .arg(QString::fromLatin1(pg ? "\"KORVE\".\"KORVE_SESSION\"" : "\"KORVE.KORVE_SESSION\""),
                                        QString::fromLatin1(c.value));
        this->exec(insert.toUtf8().constData());
        ASSERT_EQ(this->sync(), 0) << library().lastError();
        EXPECT_EQ(activeLanguage(), c.language);
        EXPECT_EQ(errorWindowCaption("Fechar1"), c.close);
        EXPECT_EQ(QCoreApplication::translate("TF_Erro", "Fechar", "Fechar1"), "Fechar")
            << "the module installed no translator on the host's application";
    }
}

TYPED_TEST(HostBoundary, AFailedReadReturnsTheRawMessageAndDeletesNothing)
{
    const bool pg = TypeParam::engine == db::Engine::PostgreSQL;
    // A session table without the order column: the read fails.
    if (pg) {
        this->exec("DROP TABLE \"KORVE\".\"KORVE_SESSION\"");
        this->exec("CREATE TABLE \"KORVE\".\"KORVE_SESSION\" (\"NAME\" VARCHAR(100), \"C_VALUE\" VARCHAR(2000))");
        this->exec("INSERT INTO \"KORVE\".\"KORVE_SESSION\" VALUES ('*BDE*LANGUAGE', '2')");
    } else {
        this->exec("DROP TABLE temp.\"KORVE.KORVE_SESSION\"");
        this->exec("CREATE TEMP TABLE \"KORVE.KORVE_SESSION\" (\"NAME\" VARCHAR(100), \"C_VALUE\" VARCHAR(2000))");
        this->exec("INSERT INTO \"KORVE.KORVE_SESSION\" VALUES ('*BDE*LANGUAGE', '2')");
    }
    EXPECT_NE(this->sync(), 0);
    const QString message = QString::fromUtf8(library().lastError());
    EXPECT_TRUE(message.contains(QStringLiteral("N_VALUE"), Qt::CaseInsensitive)) << message.toStdString();
    EXPECT_EQ(this->scalar(pg ? "SELECT COUNT(*) FROM \"KORVE\".\"KORVE_SESSION\"" : "SELECT COUNT(*) FROM \"KORVE.KORVE_SESSION\""),
              "1");
}

TYPED_TEST(HostBoundary, AdoptingOpensNoSecondConnectionAndRunsNoSessionSetUp)
{
    if (TypeParam::engine == db::Engine::PostgreSQL) {
        const char *count = "SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database()";
        const QString before = this->scalar(count);
        const QString role = this->scalar("SELECT current_role");
        ASSERT_EQ(this->sync(), 0) << library().lastError();
        EXPECT_EQ(this->scalar(count), before);
        EXPECT_EQ(this->scalar("SELECT current_role"), role);
    } else {
        ASSERT_EQ(this->sync(), 0) << library().lastError();
    }
    EXPECT_EQ(moduleObject("Database1")->property("state").toInt(), 2);
}

TEST(ModuleCalls, LoadingMakesTheSharedSearchWindowsHidden)
{
    for (const QString &name : sharedSearchWindows) {
        EXPECT_EQ(windowsNamed(name), 1) << name.toStdString();
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->objectName() == name) {
                EXPECT_FALSE(window->isVisible()) << name.toStdString();
            }
        }
    }
}

// The register end to end through the C interface: a host database with the
// demo plant, its handle handed over, EX_F_Visita modal; the register lists
// today's pending visits and closes with its close button.
template <typename E>
class HostRegister : public ::testing::Test {
protected:
    void SetUp() override
    {
        hostdb::installSqlite();
        hostdb::installCatalogue();
        host = engine.openRaw();
        db::Database maker;
        maker.setDatabaseName(QStringLiteral("demo_maker"));
        maker.adopt(E::engine, host);
        hostdb::CreateOptions options;
        options.demoData = true;
        options.rolePassword = QStringLiteral("senha-da-demo");
        hostdb::create(maker, options);
        db::Query pending;
        pending.setDatabaseName(QStringLiteral("demo_maker"));
        pending.setSql(QStringLiteral("SELECT COUNT(*) FROM KORVE_PEC.VISITANTE WHERE HORA_SAIDA IS NULL AND DATA >= TRUNC(SYSDATE)"));
        pending.open();
        pendingToday = int(pending.field(0).asInteger());
        pending.close();
        maker.releaseHandle();
    }
    void TearDown() override { E::closeRaw(host); }

    E engine;
    void *host = nullptr;
    int pendingToday = 0;
};
TYPED_TEST_SUITE(HostRegister, Engines, EngineNames);

TYPED_TEST(HostRegister, EX_F_VisitaOpensTheRegisterOnTheHostsConnection)
{
    ASSERT_GT(this->pendingToday, 0) << "the demo plant has visitors inside today";
    visits_db_handle handle{TypeParam::engine == db::Engine::SQLite ? VISITS_DB_SQLITE : VISITS_DB_POSTGRESQL, this->host};
    ASSERT_EQ(library().dbSync(nullptr, &handle, nullptr), 0) << library().lastError();
    int rows = -1;
    QString title;
    QTimer poll;
    poll.setInterval(5);
    int polls = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() != u"F_Visita" || !w->isVisible())
                continue;
            auto *view = w->findChild<QAbstractItemView *>(QStringLiteral("View"));
            rows = view ? view->model()->rowCount() : -2;
            if (rows <= 0 && ++polls < 400)
                return; // the list is still being read
            poll.stop();
            title = w->windowTitle();
            if (auto *close = w->findChild<QAbstractButton *>(QStringLiteral("B_Sair")))
                QTest::mouseClick(close, Qt::LeftButton);
        }
    });
    poll.start();
    ASSERT_EQ(library().exFVisita(nullptr, 1), 0) << library().lastError();
    EXPECT_EQ(title, "Visitas");
    EXPECT_EQ(rows, this->pendingToday);
    QApplication::processEvents();
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_NE(w->objectName(), "F_Visita") << "a modal register is destroyed when it closes";
}

TEST(ModuleCalls, BadHandlesAndMissingPartsAreErrorsNotCrashes)
{
    EXPECT_NE(library().dbSync(nullptr, nullptr, nullptr), 0);
    EXPECT_STRNE(library().lastError(), "");
    visits_db_handle none{VISITS_DB_SQLITE, nullptr};
    EXPECT_NE(library().dbSync(nullptr, &none, nullptr), 0);
    // A host written in another language may put any number in the field.
    for (const int engine : {0, 3, 7, -1}) {
        visits_db_handle strange{VISITS_DB_SQLITE, &none};
        std::memcpy(&strange.engine, &engine, sizeof engine);
        EXPECT_NE(library().dbSync(nullptr, &strange, nullptr), 0) << engine;
        EXPECT_NE(QString::fromUtf8(library().lastError()).indexOf(QStringLiteral("Unknown database engine %1").arg(engine)), -1)
            << library().lastError();
    }
}

// ---- The library's whole life, as hosts live it ------------------------------

// Loads the library as a host does; the start-up runs then.
void loadLibrary() { loadHostLibrary(VISITS_LIBRARY_PATH); }

// LibExit, then unloads the library, as a host ends with it.
void unloadLibrary()
{
    if (!library().handle)
        return;
    library().libExit();
    if (qApp) {
        EXPECT_EQ(moduleObject("Application"), nullptr) << "LibExit destroys the application object and its children";
    }
    closeHostLibrary();
}

struct SessionSettings {
    std::vector<QString> values;
    bool operator==(const SessionSettings &) const = default;
};

// What a host sees of its own session through its own statements.
template <typename E>
SessionSettings settingsOf(void *host)
{
    SessionSettings settings;
    if constexpr (E::engine == db::Engine::SQLite) {
        auto *db = static_cast<sqlite3 *>(host);
        for (const char *query :
             {"PRAGMA journal_mode", "PRAGMA foreign_keys", "PRAGMA busy_timeout", "SELECT 'abc' LIKE 'A%'"})
            settings.values.push_back(E::rawScalar(host, query));
        for (int option : {SQLITE_DBCONFIG_DQS_DML, SQLITE_DBCONFIG_DQS_DDL, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION}) {
            int value = -1;
            sqlite3_db_config(db, option, -1, &value);
            settings.values.push_back(QString::number(value));
        }
        settings.values.push_back(QString::number(sqlite3_get_autocommit(db)));
    } else {
        for (const char *query : {"SHOW DateStyle", "SHOW client_encoding", "SHOW search_path", "SELECT current_role",
                                  "SHOW TimeZone", "SELECT count(*) FROM pg_cursors"})
            settings.values.push_back(E::rawScalar(host, query));
        settings.values.push_back(QString::number(PQtransactionStatus(static_cast<PGconn *>(host))));
    }
    return settings;
}

TYPED_TEST(HostBoundary, TheHostsSessionIsAsItWasBeforeDBSyncAfterLibExit)
{
    const bool pg = TypeParam::engine == db::Engine::PostgreSQL;
    const QString name = QStringLiteral("São João");
    if (pg) {
        // A host that works in Latin-1, with its own date style and search path.
        this->exec("SET client_encoding = 'LATIN1'");
        this->exec("SET DateStyle = 'SQL, DMY'");
        this->exec("SET search_path = \"KORVE\", public");
        const QByteArray insert = QStringLiteral("INSERT INTO \"KORVE\".\"KORVE_SESSION\" VALUES ('*BDE*USER NAME', '%1', 1)")
                                      .arg(name)
                                      .toLatin1();
        this->exec(insert.constData());
    } else {
        sqlite3_busy_timeout(static_cast<sqlite3 *>(this->host), 1234);
        const QByteArray insert =
            QStringLiteral("INSERT INTO \"KORVE.KORVE_SESSION\" VALUES ('*BDE*USER NAME', '%1', 1)").arg(name).toUtf8();
        this->exec(insert.constData());
    }
    const SessionSettings before = settingsOf<TypeParam>(this->host);

    ASSERT_EQ(this->sync(), 0) << library().lastError();
    EXPECT_EQ(databaseParams(), QStringList{QStringLiteral("USER NAME=") + name}) << "read in the host's encoding";
    EXPECT_EQ(settingsOf<TypeParam>(this->host), before) << "while the module holds the handle";
    unloadLibrary();
    EXPECT_EQ(settingsOf<TypeParam>(this->host), before) << "after LibExit";
    loadLibrary();
}

TEST(HostRoutines, TheModuleLoadsThemIntoAHandleWithoutThemAndTheyOutliveTheModule)
{
    SqliteEngine engine;
    auto *host = static_cast<sqlite3 *>(engine.openRaw());
    ASSERT_TRUE(SqliteEngine::rawScalar(host, "SELECT 1").startsWith(QLatin1String("1")));
    EXPECT_THROW(SqliteEngine::rawScalar(host, "SELECT \"KORVE.SO_NUMERO\"('12.3-4')"), std::runtime_error);

    for (const int allowed : {0, 1}) {
        // Whether the host's connection may load extensions stays the host's choice.
        sqlite3_db_config(host, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, allowed, nullptr);
        sqlite3 *fresh = static_cast<sqlite3 *>(engine.openRaw());
        sqlite3_db_config(fresh, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, allowed, nullptr);
        visits_db_handle handle{VISITS_DB_SQLITE, fresh};
        ASSERT_EQ(library().dbSync(nullptr, &handle, nullptr), 0) << library().lastError();
        EXPECT_EQ(SqliteEngine::rawScalar(fresh, "SELECT \"KORVE.SO_NUMERO\"('12.3-4')"), "1234");
        int loading = -1;
        sqlite3_db_config(fresh, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, -1, &loading);
        EXPECT_EQ(loading, allowed);
        unloadLibrary();
        SqliteEngine::closeRaw(fresh);
        loadLibrary();
    }
    visits_db_handle handle{VISITS_DB_SQLITE, host};
    ASSERT_EQ(library().dbSync(nullptr, &handle, nullptr), 0) << library().lastError();
    EXPECT_EQ(SqliteEngine::rawScalar(host, "SELECT \"KORVE.SO_NUMERO\"('12.3-4')"), "1234");

    unloadLibrary();
    // SQLite keeps the extension for the connection: the host's own statements still run.
    EXPECT_EQ(SqliteEngine::rawScalar(host, "SELECT \"KORVE.SO_NUMERO\"('CPF 123.456.789-00')"), "12345678900");
    SqliteEngine::rawScalar(host, "INSERT INTO \"KORVE.KORVE_SESSION\" VALUES ('*BDE*LANGUAGE', '2', 1)");
    EXPECT_EQ(SqliteEngine::rawScalar(host, "SELECT count(*) FROM \"KORVE.KORVE_SESSION\""), "1");
    EXPECT_EQ(SqliteEngine::rawScalar(host, "SELECT \"KORVE.PKG_KORVE.GET_EMPRESA\"() IS NULL"), "1");
    loadLibrary();
    ASSERT_EQ(library().dbSync(nullptr, &handle, nullptr), 0) << library().lastError();
    EXPECT_EQ(activeLanguage(), 2);
    unloadLibrary();
    SqliteEngine::closeRaw(host);
    loadLibrary();
}

TEST(ModuleCycle, ASecondLoadSyncOpenAndExitInOneProcessWork)
{
    for (int cycle = 0; cycle < 2; ++cycle) {
        SCOPED_TRACE(cycle);
        unloadLibrary();
        loadLibrary();
        ASSERT_NE(moduleObject("DataModule_Library"), nullptr) << "the start-up ran again";
        SqliteEngine engine;
        void *host = engine.openRaw();
        hostdb::loadSqliteExtension(static_cast<sqlite3 *>(host));
        {
            db::Database maker;
            maker.setDatabaseName(QStringLiteral("cycle_maker"));
            maker.adopt(db::Engine::SQLite, host);
            hostdb::CreateOptions options;
            options.rolePassword = QStringLiteral("senha-do-ciclo");
            hostdb::create(maker, options);
            maker.releaseHandle();
        }
        SqliteEngine::rawScalar(host, "INSERT INTO \"KORVE.KORVE_SESSION\" VALUES ('*BDE*LANGUAGE', '3', 1)");
        visits_db_handle handle{VISITS_DB_SQLITE, host};
        ASSERT_EQ(library().dbSync(nullptr, &handle, nullptr), 0) << library().lastError();
        EXPECT_EQ(activeLanguage(), 3);
        // A modeless register stays open after the call; LibExit destroys it.
        ASSERT_EQ(library().exFVisita(nullptr, 0), 0) << library().lastError();
        int open = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            open += w->objectName() == u"F_Visita" && w->isVisible() ? 1 : 0;
        EXPECT_EQ(open, 1);
        unloadLibrary();
        for (QWidget *w : QApplication::topLevelWidgets())
            EXPECT_NE(w->objectName(), "F_Visita");
        SqliteEngine::closeRaw(host);
        loadLibrary();
    }
}

// A host written in C, without a display (nor a QApplication of its own):
// loading the library does not end it, and every call that needs a window
// returns an error code that says why.
TEST(ModuleLoad, AHostWithoutADisplayGetsErrorCodesNotAnAbort)
{
    QProcess host;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"})
        environment.remove(QString::fromLatin1(variable));
    // Under the leak checker: this host's dlclose unloads Qt with the module (a
    // Qt host keeps it), and what Qt's own statics held looks leaked once their
    // image is gone. The module's own leaks are checked in this process, which
    // loads and unloads it twice.
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
    host.setProcessEnvironment(environment);
    host.start(QStringLiteral(NO_DISPLAY_HOST_PATH), {QStringLiteral(VISITS_LIBRARY_PATH)});
    ASSERT_TRUE(host.waitForFinished(60000));
    const QString out = QString::fromUtf8(host.readAllStandardOutput());
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit) << "the host was ended: " << out.toStdString();
    EXPECT_EQ(host.exitCode(), 0) << out.toStdString() << host.readAllStandardError().toStdString();
    EXPECT_TRUE(out.contains(QLatin1String("DBSync 1 The visits module needs a display"))) << out.toStdString();
}

// A host may open the roll call first after LibExit: the module starts again,
// as EX_F_Visita and DBSync start it.
TEST(ModuleCycle, TheRollCallAfterLibExitStartsTheModuleAgain)
{
    HostLibrary &lib = library();
    auto *exFEvacuacao = lib.exFEvacuacao;
    ASSERT_NE(exFEvacuacao, nullptr);
    lib.libExit();
    ASSERT_EQ(moduleObject("Application"), nullptr);
    bool opened = false;
    QTimer guard;
    guard.setInterval(10);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (!w->isVisible())
                continue;
            if (w->objectName() == u"F_Evacuacao")
                opened = true;
            // Whatever the module shows (the roll call, its question, an error) is closed.
            if (auto *box = qobject_cast<QMessageBox *>(w))
                QTimer::singleShot(0, box, [box] { box->done(QMessageBox::Yes); });
            else
                QTimer::singleShot(0, w, [w] { w->close(); });
        }
    });
    guard.start();
    const int result = exFEvacuacao(nullptr);
    guard.stop();
    EXPECT_STRNE(lib.lastError(), "The visits module is not started");
    EXPECT_NE(moduleObject("Application"), nullptr) << "started again";
    EXPECT_TRUE(opened || result != 0) << lib.lastError();
}

// The shipped library names no folder of the build to load korve.so from.
TEST(ModuleLoad, TheLibraryCarriesNoBuildPathOfTheExtension)
{
    QFile file(QStringLiteral(VISITS_LIBRARY_PATH));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QByteArray built = QFile::encodeName(QFileInfo(file).absoluteDir().filePath(QStringLiteral("korve.so")));
    EXPECT_EQ(bytes.indexOf(built), -1) << built.toStdString();
}

QApplication *hostApplication = nullptr;

// Runs last: a host that destroys its application object before LibExit.
TEST(ZHostEnd, LibExitAfterTheHostsApplicationObjectIsGone)
{
    ASSERT_NE(moduleObject("Application"), nullptr);
    delete hostApplication;
    hostApplication = nullptr;
    library().libExit(); // frees nothing twice (the sanitizer run checks)
    closeHostLibrary();
}

// Loads the library once for the whole run and ends it the way a host does.
class LoadedLibrary : public ::testing::Environment {
public:
    void SetUp() override
    {
        loadLibrary();
        EXPECT_EQ(dlsym(library().handle, "_ZN6visits6module6DBSyncEPK16visits_db_handle"), nullptr)
            << "only the C interface is exported";
    }
    void TearDown() override
    {
        unloadLibrary();
        for (const QString &name : sharedSearchWindows)
            EXPECT_EQ(windowsNamed(name), 0) << name.toStdString();
    }
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    hostApplication = new QApplication(argc, argv); // the host's, made before the library is loaded
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new LoadedLibrary);
    const int result = RUN_ALL_TESTS();
    delete hostApplication;
    return result;
}
