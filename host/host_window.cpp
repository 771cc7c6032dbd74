#include "host/host_window.h"

#include <QActionGroup>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>

namespace visits::host {

HostWindow::HostWindow(HostDatabase &database, ModuleLoader &module, const HostOptions &options)
    : database_(database), module_(module), options_(options)
{
    setObjectName(QStringLiteral("HostWindow"));
    setWindowTitle(QStringLiteral("Korve ERP"));
    resize(720, 420);
    auto *label = new QLabel(QStringLiteral("Portaria: Registro ▸ Visitas (Ctrl+R)"), this);
    label->setAlignment(Qt::AlignCenter);
    setCentralWidget(label);

    QMenu *registerMenu = menuBar()->addMenu(QStringLiteral("&Registro"));
    QAction *visits = registerMenu->addAction(QStringLiteral("&Visitas..."), this, [this] { openRegister(false); });
    visits->setShortcut(QKeySequence(QStringLiteral("Ctrl+R")));
    QAction *evacuation = registerMenu->addAction(QStringLiteral("&Evacuação..."), this, [this] { openEvacuation(); });
    evacuation->setObjectName(QStringLiteral("Evacuacao"));
    evacuation->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
    evacuation->setEnabled(module_.hasEvacuation());
    registerMenu->addSeparator();
    registerMenu->addAction(QStringLiteral("&Sair"), this, &QWidget::close)->setShortcut(QKeySequence::Quit);

    QMenu *languageMenu = menuBar()->addMenu(QStringLiteral("&Idioma"));
    auto *group = new QActionGroup(this);
    const char *names[] = {"Português", "Español", "English"};
    for (int language = 1; language <= 3; ++language) {
        QAction *action = languageMenu->addAction(QString::fromUtf8(names[language - 1]), this,
                                                  [this, language] { setLanguage(language); });
        action->setCheckable(true);
        action->setChecked(language == options_.language);
        group->addAction(action);
    }
    menuBar()->addMenu(QStringLiteral("&Ajuda"))->addAction(QStringLiteral("&Conexão..."), this, &HostWindow::showAbout);
    statusBar()->showMessage(database_.description());
}

void HostWindow::handOver()
{
    database_.writeSessionRows(options_.language, options_.company);
    module_.dbSync(database_.handle());
}

void HostWindow::openRegister(bool modal)
{
    try {
        module_.openRegister(modal);
    } catch (const std::exception &e) {
        QMessageBox::warning(this, windowTitle(), QString::fromUtf8(e.what()));
    }
}

void HostWindow::openEvacuation()
{
    try {
        module_.openEvacuation();
    } catch (const std::exception &e) {
        QMessageBox::warning(this, windowTitle(), QString::fromUtf8(e.what()));
    }
}

void HostWindow::setLanguage(int language)
{
    options_.language = language;
    try {
        handOver();
    } catch (const std::exception &e) {
        QMessageBox::critical(this, windowTitle(), QString::fromUtf8(e.what()));
    }
}

void HostWindow::showAbout()
{
    QMessageBox::information(this, windowTitle(), database_.description());
}

} // namespace visits::host
