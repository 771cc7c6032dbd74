/*
 * Callers reach the save dialog through exportDialogs, which prefers an installed replacement over
 * the one QtDialogs made at the first call.
 */
#include "export/export_dialogs.h"

#include <QFileDialog>

namespace visits::exporting {

namespace {

class QtDialogs : public ExportDialogs {
public:
    QString chooseFile(QWidget *parent, const QString &caption, const QString &suggested, const QString &filter) override
    {
        return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
    }
};

// Borrowed: the object must outlive its time as the installed service.
ExportDialogs *installed = nullptr;

} // namespace

ExportDialogs &exportDialogs()
{
    static QtDialogs platform;
    return installed ? *installed : platform;
}

void setExportDialogs(ExportDialogs *dialogs) { installed = dialogs; }

} // namespace visits::exporting
