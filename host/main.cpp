// The ERP stand-in: opens its database, loads the visits module, hands the
// connection over and opens the visitor register.
#include "host/host_database.h"
#include "host/host_texts.h"
#include "host/host_window.h"
#include "host/module_loader.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCommandLineParser>
#include <QMessageBox>
#include <cstdio>
#include <memory>

using namespace visits::host;

namespace {

// Returns the exit code, so that main can leave with "return fail(...)". The message box is left
// out on the offscreen platform, where nobody could close it and the program would hang.
int fail(const QString &message)
{
    std::fprintf(stderr, "visits-host: %s\n", message.toLocal8Bit().constData());
    if (qApp && qEnvironmentVariable("QT_QPA_PLATFORM") != u"offscreen")
        QMessageBox::critical(nullptr, QStringLiteral("Korve ERP"), message);
    return 1;
}

// The options of the host program. Built before any application object so
// that --help and --version can be answered without a window system.
struct CommandLine {
    // Must stay the first member: members are initialised in the order of declaration, and help
    // and version below call the parser while they are being built.
    QCommandLineParser parser;
    QCommandLineOption database{QStringLiteral("database"),
                                QStringLiteral("sqlite:PATH or postgresql://... without a password (PGPASSWORD or ~/.pgpass hold it; default: %1, created with demo data)")
                                    .arg(defaultDatabaseUrl()),
                                QStringLiteral("url"), defaultDatabaseUrl()};
    // Has no default value, so main tests isSet and falls back to the USER variable.
    QCommandLineOption user{QStringLiteral("user"), QStringLiteral("the connected user (SQLite; default: your login)"),
                            QStringLiteral("name")};
    QCommandLineOption language{QStringLiteral("language"), QStringLiteral("1 Portuguese, 2 Spanish, 3 English"),
                                QStringLiteral("n"), QStringLiteral("1")};
    QCommandLineOption company{QStringLiteral("company"), QStringLiteral("the session's company"), QStringLiteral("code"),
                               QStringLiteral("1")};
    QCommandLineOption modeless{QStringLiteral("modeless"),
                                QStringLiteral("open the register without blocking the host window")};
    QCommandLineOption module{QStringLiteral("module"), QStringLiteral("path of libvisits.so"), QStringLiteral("path")};
    QCommandLineOption help = parser.addHelpOption();
    QCommandLineOption version = parser.addVersionOption();

    CommandLine()
    {
        parser.setApplicationDescription(QStringLiteral("Host program of the visits module: opens the visitor register "
                                                        "over the host's own database connection."));
        parser.addOptions({database, user, language, company, modeless, module});
    }
};

void setIdentity()
{
    QCoreApplication::setApplicationName(QStringLiteral("visits-host"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VISITS_VERSION));
}

// --help, --version and mistakes in the options are answered by a plain core
// application: no display is needed for them. Returns the exit code, or -1
// when the program goes on.
int answerWithoutWindows(int argc, char **argv)
{
    // Destroyed on return, before main builds the QApplication; Qt allows one application object
    // at a time.
    QCoreApplication core(argc, argv);
    setIdentity();
    CommandLine line;
    // parse() reports a mistake to the caller, where process() would print and exit by itself.
    // This test comes first, so an unknown option next to --help still ends with code 2.
    if (!line.parser.parse(QCoreApplication::arguments())) {
        std::fprintf(stderr, "visits-host: %s\n\n%s", line.parser.errorText().toLocal8Bit().constData(),
                     line.parser.helpText().toLocal8Bit().constData());
        return 2;
    }
    if (line.parser.isSet(line.help)) {
        std::fputs(line.parser.helpText().toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (line.parser.isSet(line.version)) {
        std::printf("visits-host %s\n", VISITS_VERSION);
        return 0;
    }
    // Zero already means success, so a negative number has to stand for going on.
    return -1;
}

} // namespace

int main(int argc, char **argv)
{
    if (const int answered = answerWithoutWindows(argc, argv); answered >= 0)
        return answered;

    QApplication app(argc, argv);
    setIdentity();
    QApplication::setApplicationDisplayName(QStringLiteral("Korve ERP"));
    CommandLine line;
    QCommandLineParser &parser = line.parser;
    // The options are parsed afresh, because the first CommandLine went away with
    // answerWithoutWindows().
    parser.process(app);

    HostOptions options;
    options.url = parser.value(line.database);
    options.user = parser.isSet(line.user) ? parser.value(line.user) : qEnvironmentVariable("USER");
    // toInt gives 0 for text that is no number, so "--language abc" is caught by the range check
    // below. That check runs before the database is opened, so a wrong language leaves no new file
    // behind.
    options.language = parser.value(line.language).toInt();
    options.company = parser.value(line.company).toInt();
    if (options.language < 1 || options.language > 3)
        return fail(QStringLiteral("--language takes 1, 2 or 3"));

    // Declared before the loader, so that an early return destroys them in reverse order: first
    // the module goes, then the connection it works in.
    std::unique_ptr<HostDatabase> host;
    try {
        host = std::make_unique<HostDatabase>(options);
    } catch (const std::exception &e) {
        return fail(QString::fromUtf8(e.what()));
    }
    std::unique_ptr<ModuleLoader> loader;
    try {
        loader = std::make_unique<ModuleLoader>(parser.isSet(line.module) ? parser.value(line.module) : defaultModulePath());
    } catch (const std::exception &e) {
        return fail(QString::fromUtf8(e.what()));
    }
    // The inner block ends the window's life before the loader is reset, since the window holds
    // references to both the loader and the database.
    int result = 0;
    {
        HostWindow window(*host, *loader, options);
        try {
            // The same two steps as HostWindow::handOver(), done here so that a failure ends the
            // program instead of leaving a window without a working module.
            host->writeSessionRows(options.language, options.company);
            loader->dbSync(host->handle());
        } catch (const std::exception &e) {
            return fail(hostText(HostText::HandOverFailed, options.language) + u' ' + QString::fromUtf8(e.what()));
        }
        window.show();
        window.openRegister(!parser.isSet(line.modeless));
        result = app.exec();
    }
    // Done by hand while the host still exists: the connection must stay open until the module has
    // finished with it, and is closed when main returns.
    loader.reset(); // LibExit, then unload
    return result;
}
