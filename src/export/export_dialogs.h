#pragma once
// The file dialog an export asks, through one small service so that a test
// answers it without a real modal loop (as the print dialogs do).
#include <QString>

class QWidget;

namespace visits::exporting {

class ExportDialogs {
public:
    virtual ~ExportDialogs() = default;
    // The file to write, starting from `suggested` (a folder and a name);
    // `filter` as Qt's file dialog takes it. Empty when the user cancels.
    virtual QString chooseFile(QWidget *parent, const QString &caption, const QString &suggested,
                               const QString &filter) = 0;
};

// The service in force: the one set last, or Qt's file dialog.
ExportDialogs &exportDialogs();
// Replaces the service (nullptr restores Qt's dialog). Not owned.
void setExportDialogs(ExportDialogs *dialogs);

} // namespace visits::exporting
