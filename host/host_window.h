#pragma once
// The host's own small main window: open the visitor register, change the
// language, see the connection.
#include "host/host_database.h"
#include "host/module_loader.h"

#include <QMainWindow>

namespace visits::host {

class HostWindow : public QMainWindow {
    Q_OBJECT
public:
    HostWindow(HostDatabase &database, ModuleLoader &module, const HostOptions &options);

    void openRegister(bool modal);
    void openEvacuation();
    void setLanguage(int language);

private:
    void handOver();
    void showAbout();

    HostDatabase &database_;
    ModuleLoader &module_;
    HostOptions options_;
};

} // namespace visits::host
