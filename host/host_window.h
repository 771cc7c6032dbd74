#pragma once
// The host's own small main window: open the visitor register, change the
// language, see the connection. Its menus, hint and messages follow the
// language it hands over to the module.
#include "host/host_database.h"
#include "host/module_loader.h"

#include <QMainWindow>

class QAction;
class QLabel;
class QMenu;

namespace visits::host {

class HostWindow : public QMainWindow {
    Q_OBJECT
public:
    HostWindow(HostDatabase &database, ModuleLoader &module, const HostOptions &options);

    void openRegister(bool modal);
    void openEvacuation();
    void setLanguage(int language);
    int language() const { return options_.language; }

private:
    void handOver();
    void showAbout();
    void retranslate();

    HostDatabase &database_;
    ModuleLoader &module_;
    HostOptions options_;
    QLabel *hint_;
    QMenu *registerMenu_, *languageMenu_, *helpMenu_;
    QAction *visits_, *evacuation_, *quit_, *connection_;
};

} // namespace visits::host
