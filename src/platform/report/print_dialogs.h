#pragma once
// The print dialog and the save dialog of a preview go through one small
// service, so that a test can answer them without a real modal loop.
#include <QString>

class QPrinter;
class QWidget;

namespace visits::report {

class Report;

class PrintDialogs {
public:
    virtual ~PrintDialogs() = default;
    // The platform's print dialog on `printer`; false when the user cancels.
    virtual bool choosePrinter(QPrinter &printer, QWidget *parent) = 0;
    // The file to save a PDF to, starting from `suggested`; empty when the
    // user cancels.
    virtual QString choosePdfFile(QWidget *parent, const QString &caption, const QString &suggested) = 0;
};

// The service in force: the one set last, or the platform's dialogs.
PrintDialogs &printDialogs();
// Replaces the service (nullptr restores the platform's dialogs). Not owned.
void setPrintDialogs(PrintDialogs *dialogs);

// The print dialog (through the service), then the report to the chosen
// printer; false when the user cancels. Errors of the report propagate.
bool printWithDialog(Report &report, QWidget *parent);

} // namespace visits::report
