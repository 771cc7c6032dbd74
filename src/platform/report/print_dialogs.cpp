#include "platform/report/print_dialogs.h"

#include "platform/report/report.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace visits::report {

namespace {

class PlatformDialogs : public PrintDialogs {
public:
    bool choosePrinter(QPrinter &printer, QWidget *parent) override
    {
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    }
    QString choosePdfFile(QWidget *parent, const QString &caption, const QString &suggested) override
    {
        return QFileDialog::getSaveFileName(parent, caption, suggested, QStringLiteral("PDF (*.pdf)"));
    }
};

PrintDialogs *installed = nullptr;

} // namespace

PrintDialogs &printDialogs()
{
    static PlatformDialogs platform;
    return installed ? *installed : platform;
}

void setPrintDialogs(PrintDialogs *dialogs) { installed = dialogs; }

bool printWithDialog(Report &report, QWidget *parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(report.page().pageLayout());
    printer.setDocName(report.documentName());
    if (!printDialogs().choosePrinter(printer, parent))
        return false;
    report.print(printer);
    return true;
}

} // namespace visits::report
