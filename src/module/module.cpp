#include "module/module.h"

#include "common/erro.h"
#include "common/session.h"
#include "data/datamodule_library.h"
#include "evacuation/evacuacao.h"
#include "evacuation/revisao.h"
#include "evacuation/synchronisation.h"
#include "hostdb/catalogue.h"
#include "hostdb/hostdb.h"
#include "platform/db/query.h"
#include "platform/db/textformat.h"
#include "platform/ui/application.h"
#include "platform/ui/event_guard.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "search/pesquisa_global.h"
#include "search/pesquisa_global2.h"
#include "search/pesquisa_global5.h"
#include "search/pesquisa_global5_report.h"
#include "visits/on_site.h"
#include "visits/visita.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimeZone>
#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace visits::module {

namespace {

struct State {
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

// The engine named in a host's handle. The host may put any number in the
// field; it is read as the integer it is, since loading a value outside the
// enumeration as the enumeration is undefined.
db::Engine engineOf(const visits_db_handle &handle)
{
    static_assert(sizeof(visits_db_engine) == sizeof(int), "the C interface passes the engine as an int");
    int value = 0;
    std::memcpy(&value, &handle.engine, sizeof value);
    if (value == VISITS_DB_SQLITE)
        return db::Engine::SQLite;
    if (value == VISITS_DB_POSTGRESQL)
        return db::Engine::PostgreSQL;
    throw db::DbError(db::DbError::Kind::Connection,
                      QStringLiteral("Unknown database engine %1 in the handle").arg(value));
}

// A host that destroys its application object before LibExit: the module's
// windows go first, while the application object can still take them (Qt
// calls this at the start of its destructor).
void hostApplicationEnds()
{
    ui::setExceptionHandler(nullptr);
    delete ui::moduleApplication();
    ui::setModuleApplication(nullptr);
}

// Destroys a shared window of the application object, its reference cleared first.
template <typename W>
void destroyShared(W *(*get)(), void (*set)(W *))
{
    if (W *window = get()) {
        set(nullptr);
        if (ui::ModuleApplication *application = ui::moduleApplication())
            application->destroy(window);
        else
            delete window;
    }
}

// True when a program can connect to the unix socket at `path` (a leading
// '@' names an abstract one).
bool socketAnswers(const QByteArray &path)
{
    sockaddr_un address{};
    if (path.isEmpty() || size_t(path.size()) >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    if (path.startsWith('@'))
        address.sun_path[0] = '\0';
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool answered =
        ::connect(fd, reinterpret_cast<const sockaddr *>(&address), socklen_t(offsetof(sockaddr_un, sun_path) + size_t(path.size()))) == 0;
    ::close(fd);
    return answered;
}

// Whether Qt's platform plug-in `platform` finds its window system here.
bool platformReachable(const QString &platform)
{
    if (platform == u"xcb") {
        // DISPLAY is [host]:number[.screen]; a local one is a socket to try.
        const QString display = qEnvironmentVariable("DISPLAY");
        if (display.isEmpty())
            return false;
        const QString host = display.section(u':', 0, 0);
        if (!host.isEmpty() && host != u"unix")
            return true; // a display over the network: Qt will tell
        const QByteArray number = display.section(u':', 1).section(u'.', 0, 0).toLatin1();
        return socketAnswers("/tmp/.X11-unix/X" + number) || socketAnswers("@/tmp/.X11-unix/X" + number);
    }
    if (platform.startsWith(u"wayland")) {
        QString name = qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0"));
        if (!QDir::isAbsolutePath(name)) {
            const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
            if (runtime.isEmpty())
                return false;
            name = QDir(runtime).filePath(name);
        }
        return socketAnswers(QFile::encodeName(name));
    }
    return true; // offscreen, minimal, vnc, eglfs, linuxfb ...: no display server to reach
}

// Qt ends the process when it cannot reach a window system while it makes
// the application object; the module checks first and refuses instead.
void requireWindowSystem()
{
    QStringList platforms;
    for (const QString &entry : qEnvironmentVariable("QT_QPA_PLATFORM").split(u';', Qt::SkipEmptyParts))
        platforms << entry.section(u':', 0, 0).trimmed();
    if (platforms.isEmpty())
        platforms << QStringLiteral("xcb") << QStringLiteral("wayland");
    for (const QString &platform : platforms)
        if (platformReachable(platform))
            return;
    throw std::runtime_error("The visits module needs a display: no window system was found (DISPLAY, "
                             "WAYLAND_DISPLAY), nor a platform without one in QT_QPA_PLATFORM");
}

int argcForOwnApplication = 1;
char applicationName[] = "visits";
char *argvForOwnApplication[] = {applicationName, nullptr};

} // namespace

QWidget *F_Visita() { return state().visitWindow; }
void setVisitWindowFactory(VisitWindowFactory factory) { state().visitWindowFactory = std::move(factory); }
void setWorkstationClock(Clock clock) { state().clock = std::move(clock); }

void connectRegisterToOnSite()
{
    visitas::setOnSiteHooks({
        .openRollCall = evacuation::AbreEvacuacao,
        .openReview = evacuation::AbreRevisao,
        .onSiteChanged = [] { evacuation::AtualizaCopiaLocal(); },
    });
}

void startUp()
{
    State &s = state();
    if (ui::moduleApplication())
        return;
    // Without a display the module starts at the first call that needs it,
    // which returns an error instead.
    if (!QCoreApplication::instance())
        requireWindowSystem();
    else if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        throw std::runtime_error("The host's application object has no windows (it is not a QApplication); "
                                 "the visits module needs one");
    // On SQLite the host database's routines are a loadable extension: every
    // connection the module opens or adopts without them gets it loaded.
    hostdb::installSqlite();
    // The translator learns the host database's routines and helpers from its catalogue.
    hostdb::installCatalogue();
    if (!QApplication::instance())
        s.ownApplication = new QApplication(argcForOwnApplication, argvForOwnApplication);
    else
        qAddPostRoutine(hostApplicationEnds);
    // A child of the host's application object: when the host destroys that
    // first, this one goes with it.
    auto *application = new ui::ModuleApplication(QApplication::instance());
    ui::setModuleApplication(application);
    // The shared windows, hidden, in this order; the error window last.
    search::setF_PesquisaGlobal(application->adopt(new search::TF_PesquisaGlobal));
    search::setF_PesquisaGlobal2(application->adopt(new search::TF_PesquisaGlobal2));
    search::setF_PesquisaGlobal5(application->adopt(new search::TF_PesquisaGlobal5));
    search::setF_PesquisaGlobal5Report(application->adopt(new search::TF_PesquisaGlobal5Report));
    common::setF_Erro(application->adopt(new common::TF_Erro));
    data::setDataModule_Library(new data::TDataModule_Library(application));
    connectRegisterToOnSite();
    db::formatSettings().shortDateFormat = QStringLiteral("dd/mm/yyyy");
    // A grid reads rows as it scrolls, from inside Qt's view code: an error
    // there goes to the module's handler, as one in an event handler does.
    db::Query::setFetchErrorHandler([](std::exception_ptr error) { ui::handleException(error); });
}

void libExit()
{
    State &s = state();
    if (!s.ownApplication && QCoreApplication::instance())
        qRemovePostRoutine(hostApplicationEnds);
    // The shared windows in creation order, each reference cleared before its window goes.
    destroyShared(search::F_PesquisaGlobal, search::setF_PesquisaGlobal);
    destroyShared(search::F_PesquisaGlobal2, search::setF_PesquisaGlobal2);
    destroyShared(search::F_PesquisaGlobal5, search::setF_PesquisaGlobal5);
    destroyShared(search::F_PesquisaGlobal5Report, search::setF_PesquisaGlobal5Report);
    destroyShared(common::F_Erro, common::setF_Erro);
    if (data::TDataModule_Library *module = data::DataModule_Library()) {
        data::setDataModule_Library(nullptr);
        delete module;
    }
    ui::setExceptionHandler(nullptr);
    db::Query::setFetchErrorHandler(nullptr);
    visitas::setOnSiteHooks({});
    // Windows still open go with it; when the host destroyed its own
    // application object first, they are gone already.
    delete ui::moduleApplication();
    ui::setModuleApplication(nullptr);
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
    const db::Engine engine = engineOf(*handle);

    database.closeDataSets();
    database.close();
    // Adopted once: the parameters are read over the handle and describe
    // that same session, so the connection (with what it has prepared) stays.
    database.adopt(engine, handle->connection);
    QString parameters;
    common::LeParametrosSessao(parameters);
    QStringList lines = parameters.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    database.setHostParams(lines);

    bool ok = false;
    const int language = database.paramValue(QStringLiteral("LANGUAGE")).toInt(&ok);
    module.siLangDispatcher_Main->setActiveLanguage(ok ? language : 1);
}

bool clocksAgree(const QDateTime &server, const QDateTime &local)
{
    // The server's SYSDATE is a wall-clock time without a zone: both are
    // compared as the times their clocks show.
    const auto wallClock = [](const QDateTime &moment) {
        return QDateTime(moment.date(), moment.time(), QTimeZone::utc());
    };
    constexpr qint64 threeHours = 3LL * 60 * 60 * 1000; // 0.125 day
    const qint64 difference = wallClock(local).msecsTo(wallClock(server));
    return difference <= threeHours && difference >= -threeHours;
}

void EX_F_Visita(bool modal)
{
    State &s = state();
    ui::ModuleApplication *application = ui::moduleApplication();
    if (!application)
        throw std::runtime_error("The visits module is not started");
    QWidget *made = s.visitWindowFactory ? s.visitWindowFactory(application)
                                         : common::createForm<visitas::TF_Visita>();
    QWidget *window = application->adopt(made);
    s.visitWindow = window;
    if (!modal) {
        window->show();
        return;
    }
    try {
        const QDateTime server = common::DataHoraServidor();
        if (!server.isValid())
            throw db::DbError(db::DbError::Kind::Statement,
                              QStringLiteral("The server's date and time could not be read"));
        const QDateTime local = s.clock ? s.clock() : QDateTime::currentDateTime();
        if (!clocksAgree(server, local))
            ui::messages().warning(QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
        else
            ui::showModal(window);
    } catch (...) {
        application->destroy(window);
        throw;
    }
    application->destroy(window);
}

} // namespace visits::module
