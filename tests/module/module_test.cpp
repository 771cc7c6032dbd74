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
#include "platform/ui/messages.h"
#include "support/engines.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace visits;
using namespace visits::test;

namespace {

class RecordedMessages : public ui::MessageService {
public:
    void warning(const QString &text) override { warnings << text; }
    void error(const QString &text) override { errors << text; }
    bool question(const QString &) override { return true; }
    QStringList warnings, errors;
};

// The module started once for the whole run, as loading the library does.
class StartedModule : public ::testing::Environment {
public:
    void SetUp() override { module::startUp(); }
    void TearDown() override { module::libExit(); }
};

db::Database &database1() { return *data::DataModule_Library()->Database1; }

TEST(ClockCheck, ThreeHoursApartStillAgreeOneSecondMoreDoesNot)
{
    const QDateTime local(QDate(2026, 12, 15), QTime(10, 0));
    const struct {
        qint64 seconds;
        bool agree;
    } cases[] = {{0, true}, {3 * 3600, true}, {-3 * 3600, true}, {3 * 3600 + 1, false}, {-3 * 3600 - 1, false},
                 {86400, false}};
    for (const auto &c : cases)
        EXPECT_EQ(module::clocksAgree(local.addSecs(c.seconds), local), c.agree) << c.seconds;
}

template <typename E>
class ModuleInProcess : public ::testing::Test {
protected:
    void SetUp() override
    {
        hostdb::installSqlite();
        hostdb::installCatalogue();
        ui::setMessageService(&messages);
        settingsDir = std::make_unique<QTemporaryDir>();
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

        database1().close();
        QStringList params = engine.params();
        params << QStringLiteral("DEFAULT COMPANY=12");
        database1().setParams(params);
    }
    void TearDown() override
    {
        database1().close();
        database1().setParams(data::TDataModule_Library::designParams());
        ui::setMessageService(nullptr);
        module::setVisitWindowFactory(nullptr);
        module::setWorkstationClock(nullptr);
        qunsetenv("VISITS_SETTINGS");
    }
    QString settingsPath() const { return settingsDir->filePath(QStringLiteral("visits.conf")); }
    void writeSettings(const QString &rolePassword, QFile::Permissions permissions)
    {
        QFile file(settingsPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[role]\npassword=" + rolePassword.toUtf8() + "\n");
        file.close();
        file.setPermissions(permissions);
    }
    QVariant companyOfTheSession()
    {
        return common::EmpresaAtual();
    }

    E engine;
    RecordedMessages messages;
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
        database1().close();
        QStringList params = this->engine.params();
        if (*line)
            params << QString::fromLatin1(line);
        database1().setParams(params);
        EXPECT_EQ(this->companyOfTheSession().toInt(), 1);
    }
}

TYPED_TEST(ModuleInProcess, WrongRolePasswordReachesTheCallerAndTheSecretStaysHidden)
{
    this->writeSettings(QStringLiteral("Errada-123"), QFile::ReadOwner | QFile::WriteOwner);
    try {
        common::UsuarioAtual();
        FAIL() << "the wrong role password was accepted";
    } catch (const std::exception &e) {
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains(QStringLiteral("Errada-123"))) << e.what();
    }
    EXPECT_EQ(database1().state(), db::Database::State::Own) << "the connection stays open";
}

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
    module::EX_F_Visita(false);
    QWidget *first = module::F_Visita();
    module::EX_F_Visita(false);
    QWidget *second = module::F_Visita();
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(this->messages.warnings.size(), 1);
    EXPECT_EQ(made, 4);
    module::application()->destroy(first);
    module::application()->destroy(second);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new StartedModule);
    return RUN_ALL_TESTS();
}
