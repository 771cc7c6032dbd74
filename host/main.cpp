// The ERP stand-in: opens its database, loads the visits module, hands the
// connection over and opens the visitor register.
#include "host/host_database.h"
#include "host/host_texts.h"
#include "host/host_window.h"
#include "host/module_loader.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>
#include <cstdio>
#include <memory>

using namespace visits::host;

namespace {

int fail(const QString &message)
{
    std::fprintf(stderr, "visits-host: %s\n", message.toLocal8Bit().constData());
    if (qApp && qEnvironmentVariable("QT_QPA_PLATFORM") != u"offscreen")
        QMessageBox::critical(nullptr, QStringLiteral("Korve ERP"), message);
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("visits-host"));
    QApplication::setApplicationDisplayName(QStringLiteral("Korve ERP"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Host program of the visits module: opens the visitor register "
                                                    "over the host's own database connection."));
    parser.addHelpOption();
    QCommandLineOption database(QStringLiteral("database"),
                                QStringLiteral("sqlite:PATH or postgresql://... (default: %1, created with demo data)")
                                    .arg(defaultDatabaseUrl()),
                                QStringLiteral("url"), defaultDatabaseUrl());
    QCommandLineOption user(QStringLiteral("user"), QStringLiteral("the connected user (SQLite; default: your login)"),
                            QStringLiteral("name"));
    QCommandLineOption language(QStringLiteral("language"), QStringLiteral("1 Portuguese, 2 Spanish, 3 English"),
                                QStringLiteral("n"), QStringLiteral("1"));
    QCommandLineOption company(QStringLiteral("company"), QStringLiteral("the session's company"), QStringLiteral("code"),
                               QStringLiteral("1"));
    QCommandLineOption modeless(QStringLiteral("modeless"), QStringLiteral("open the register without blocking the host window"));
    QCommandLineOption module(QStringLiteral("module"), QStringLiteral("path of libvisits.so"), QStringLiteral("path"));
    parser.addOptions({database, user, language, company, modeless, module});
    parser.process(app);

    HostOptions options;
    options.url = parser.value(database);
    options.user = parser.isSet(user) ? parser.value(user) : qEnvironmentVariable("USER");
    options.language = parser.value(language).toInt();
    options.company = parser.value(company).toInt();
    if (options.language < 1 || options.language > 3)
        return fail(QStringLiteral("--language takes 1, 2 or 3"));

    std::unique_ptr<HostDatabase> host;
    try {
        host = std::make_unique<HostDatabase>(options);
    } catch (const std::exception &e) {
        return fail(QString::fromUtf8(e.what()));
    }
    std::unique_ptr<ModuleLoader> loader;
    try {
        loader = std::make_unique<ModuleLoader>(parser.isSet(module) ? parser.value(module) : defaultModulePath());
    } catch (const std::exception &e) {
        return fail(QString::fromUtf8(e.what()));
    }
    int result = 0;
    {
        HostWindow window(*host, *loader, options);
        try {
            host->writeSessionRows(options.language, options.company);
            loader->dbSync(host->handle());
        } catch (const std::exception &e) {
            return fail(hostText(HostText::HandOverFailed, options.language) + u' ' + QString::fromUtf8(e.what()));
        }
        window.show();
        window.openRegister(!parser.isSet(modeless));
        result = app.exec();
    }
    loader.reset(); // LibExit, then unload
    return result;
}
