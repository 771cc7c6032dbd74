/*
 * Builds the main window's menus once and routes their commands to the module and the database.
 * Actions start without text, and retranslate() fills them in from options_.language, at the end
 * of the constructor and after each change of language. A change of language also hands the
 * connection over again, so that the module sees the new session rows. The constructor itself
 * hands nothing over: its caller does that before the register is opened. The database and the
 * module are held by reference and must outlive the window.
 */
#include "host/host_window.h"

#include "host/host_texts.h"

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
    hint_ = new QLabel(this);
    hint_->setObjectName(QStringLiteral("Hint"));
    hint_->setAlignment(Qt::AlignCenter);
    setCentralWidget(hint_);

    registerMenu_ = menuBar()->addMenu(QString());
    registerMenu_->setObjectName(QStringLiteral("RegisterMenu"));
    visits_ = registerMenu_->addAction(QString(), this, [this] { openRegister(false); });
    visits_->setObjectName(QStringLiteral("Visits"));
    visits_->setShortcut(QKeySequence(QStringLiteral("Ctrl+R")));
    // The roll call, for the day the plant must be emptied; off when the
    // loaded module has none.
    evacuation_ = registerMenu_->addAction(QString(), this, [this] { openEvacuation(); });
    evacuation_->setObjectName(QStringLiteral("Evacuacao"));
    evacuation_->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
    // Asked once, here; the action keeps this state for the life of the window.
    evacuation_->setEnabled(module_.hasEvacuation());
    registerMenu_->addSeparator();
    quit_ = registerMenu_->addAction(QString(), this, &QWidget::close);
    quit_->setObjectName(QStringLiteral("Quit"));
    quit_->setShortcut(QKeySequence::Quit);

    languageMenu_ = menuBar()->addMenu(QString());
    languageMenu_->setObjectName(QStringLiteral("LanguageMenu"));
    // An action group is exclusive by default, so choosing one language unchecks the others.
    auto *group = new QActionGroup(this);
    const char *names[] = {"Português", "Español", "English"}; // each in its own language
    for (int language = 1; language <= 3; ++language) {
        // The number is captured by value, so each action keeps its own: 2 for "Español", which is
        // names[1].
        QAction *action = languageMenu_->addAction(QString::fromUtf8(names[language - 1]), this,
                                                   [this, language] { setLanguage(language); });
        action->setObjectName(QStringLiteral("Language%1").arg(language));
        action->setCheckable(true);
        // setChecked does not emit triggered, so marking the current language does not start a
        // hand-over.
        action->setChecked(language == options_.language);
        group->addAction(action);
    }
    helpMenu_ = menuBar()->addMenu(QString());
    helpMenu_->setObjectName(QStringLiteral("HelpMenu"));
    connection_ = helpMenu_->addAction(QString(), this, &HostWindow::showAbout);
    connection_->setObjectName(QStringLiteral("Connection"));
    statusBar()->showMessage(database_.description());
    // Must come after the last menu and action is created, because it uses all their pointers.
    retranslate();
}

void HostWindow::retranslate()
{
    const int language = options_.language;
    hint_->setText(hostText(HostText::Hint, language));
    registerMenu_->setTitle(hostText(HostText::RegisterMenu, language));
    visits_->setText(hostText(HostText::Visits, language));
    evacuation_->setText(hostText(HostText::Evacuation, language));
    quit_->setText(hostText(HostText::Quit, language));
    languageMenu_->setTitle(hostText(HostText::LanguageMenu, language));
    helpMenu_->setTitle(hostText(HostText::HelpMenu, language));
    connection_->setText(hostText(HostText::Connection, language));
}

void HostWindow::handOver()
{
    // The rows go in first, so they are in place when the module gets the handle; if writing them
    // throws, dbSync is not called.
    database_.writeSessionRows(options_.language, options_.company);
    module_.dbSync(database_.handle());
}

void HostWindow::openRegister(bool modal)
{
    // Exceptions end here, in a message box, because Qt does not support letting them pass through
    // its event loop.
    try {
        module_.openRegister(modal);
    } catch (const std::exception &e) {
        QMessageBox::warning(this, windowTitle(),
                             hostText(HostText::RegisterFailed, options_.language) + u'\n' + QString::fromUtf8(e.what()));
    }
}

void HostWindow::openEvacuation()
{
    try {
        module_.openEvacuation();
    } catch (const std::exception &e) {
        QMessageBox::warning(this, windowTitle(),
                             hostText(HostText::EvacuationFailed, options_.language) + u'\n' + QString::fromUtf8(e.what()));
    }
}

void HostWindow::setLanguage(int language)
{
    // Set before the hand-over, which reads it from options_; a failure message therefore already
    // appears in the new language.
    options_.language = language;
    retranslate();
    try {
        handOver();
    } catch (const std::exception &e) {
        QMessageBox::critical(this, windowTitle(),
                              hostText(HostText::HandOverFailed, options_.language) + u'\n' + QString::fromUtf8(e.what()));
    }
}

void HostWindow::showAbout()
{
    QMessageBox::information(this, windowTitle(), database_.description());
}

} // namespace visits::host
