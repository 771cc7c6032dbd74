#include "module/module.h"

#include "common/erro.h"
#include "common/session.h"
#include "data/datamodule_library.h"
#include "hostdb/catalogue.h"
#include "hostdb/hostdb.h"
#include "platform/db/textformat.h"
#include "platform/ui/application.h"
#include "platform/ui/event_guard.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "visits/visita.h"

#include <QApplication>
#include <cstring>
#include <stdexcept>
#include <type_traits>

namespace visits::module {

namespace {

struct State {
    ui::ModuleApplication *application = nullptr;
    QPointer<QWidget> visitWindow;
    VisitWindowFactory visitWindowFactory;
    Clock clock;
    QApplication *ownApplication = nullptr; // made here only when the host had none
};

State &state()
{
    static State s;
    return s;
}

data::TDataModule_Library &dataModule()
{
    data::TDataModule_Library *module = data::DataModule_Library();
    if (!module)
        throw std::runtime_error("The visits module is not started");
    return *module;
}

int argcForOwnApplication = 1;
char applicationName[] = "visits";
char *argvForOwnApplication[] = {applicationName, nullptr};

} // namespace

ui::ModuleApplication *application() { return state().application; }
QWidget *F_Visita() { return state().visitWindow; }
void setVisitWindowFactory(VisitWindowFactory factory) { state().visitWindowFactory = std::move(factory); }
void setWorkstationClock(Clock clock) { state().clock = std::move(clock); }

void startUp()
{
    State &s = state();
    if (s.application)
        return;
    // The embedded engine runs the host database's routines in-process: every
    // SQLite connection the module opens or adopts gets them.
    hostdb::installSqlite();
    // The translator learns the host database's routines and helpers from its catalogue.
    hostdb::installCatalogue();
    if (!QApplication::instance())
        s.ownApplication = new QApplication(argcForOwnApplication, argvForOwnApplication);
    s.application = new ui::ModuleApplication(QApplication::instance());
    common::setF_Erro(s.application->adopt(new common::TF_Erro));
    data::setDataModule_Library(new data::TDataModule_Library(s.application));
    db::formatSettings().shortDateFormat = QStringLiteral("dd/mm/yyyy");
}

void libExit()
{
    State &s = state();
    if (common::TF_Erro *window = common::F_Erro()) {
        common::setF_Erro(nullptr);
        s.application->destroy(window);
    }
    if (data::TDataModule_Library *module = data::DataModule_Library()) {
        data::setDataModule_Library(nullptr);
        delete module;
    }
    ui::setExceptionHandler(nullptr);
    delete s.application; // windows still open go with it
    s.application = nullptr;
    s.visitWindow = nullptr;
    if (s.ownApplication) {
        delete s.ownApplication;
        s.ownApplication = nullptr;
    }
}

void DBSync(const visits_db_handle *handle)
{
    data::TDataModule_Library &module = dataModule();
    db::Database &database = *module.Database1;
    ui::setExceptionHandler([](std::exception_ptr e) {
        if (!common::F_Erro())
            std::rethrow_exception(e); // the guard falls back to the plain error box
        common::F_Erro()->Translate(e);
    });
    if (!handle || !handle->connection)
        throw db::DbError(db::DbError::Kind::Connection, QStringLiteral("The host handed over no database handle"));
    // Read as the number a C host stored: a value outside the enumeration is
    // not a valid visits_db_engine in C++.
    std::underlying_type_t<visits_db_engine> number;
    std::memcpy(&number, &handle->engine, sizeof number);
    if (number != VISITS_DB_SQLITE && number != VISITS_DB_POSTGRESQL)
        throw db::DbError(db::DbError::Kind::Connection,
                          QStringLiteral("Unknown database engine %1 in the handle").arg(qint64(number)));
    const db::Engine engine = number == VISITS_DB_SQLITE ? db::Engine::SQLite : db::Engine::PostgreSQL;

    database.closeDataSets();
    database.close();
    database.adopt(engine, handle->connection);
    QString parameters;
    common::LeParametrosSessao(parameters);
    database.releaseHandle();
    QStringList lines = parameters.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    database.setParams(lines);
    database.adopt(engine, handle->connection);

    bool ok = false;
    const int language = database.paramValue(QStringLiteral("LANGUAGE")).toInt(&ok);
    module.siLangDispatcher_Main->setActiveLanguage(ok ? language : 1);
}

bool clocksAgree(const QDateTime &server, const QDateTime &local)
{
    constexpr qint64 threeHours = 3LL * 60 * 60 * 1000; // 0.125 day
    const qint64 difference = local.msecsTo(server);
    return difference <= threeHours && difference >= -threeHours;
}

void EX_F_Visita(bool modal)
{
    State &s = state();
    if (!s.application)
        throw std::runtime_error("The visits module is not started");
    QWidget *made = s.visitWindowFactory ? s.visitWindowFactory(s.application)
                                         : common::createForm<visitas::TF_Visita>();
    QWidget *window = s.application->adopt(made);
    s.visitWindow = window;
    if (!modal) {
        window->show();
        return;
    }
    try {
        const QDateTime server = common::DataHoraServidor();
        const QDateTime local = s.clock ? s.clock() : QDateTime::currentDateTime();
        if (!clocksAgree(server, local))
            ui::messages().warning(QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
        else
            ui::showModal(window);
    } catch (...) {
        s.application->destroy(window);
        throw;
    }
    s.application->destroy(window);
}

} // namespace visits::module
