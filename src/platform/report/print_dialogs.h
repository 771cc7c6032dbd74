#pragma once
// The print dialog and the save dialog of a preview go through one small
// service, so that a test can answer them without a real modal loop.
#include <QString>

class QPrinter;
class QWidget;

namespace visits::report {

class RecordedPages;
class Report;

// What the print dialog can offer besides the printer: the range of pages
// (all of them when their number is not known before the report runs) and
// the page shown.
struct PrintOffer {
    int pageCount = 0;    // 0: not known yet
    int currentPage = -1; // from 0; -1: no page is shown
};

class PrintDialogs {
public:
    virtual ~PrintDialogs() = default;
    // The platform's print dialog on `printer`; false when the user cancels.
    // The chosen range is left in the printer (printRange, fromPage, toPage).
    virtual bool choosePrinter(QPrinter &printer, QWidget *parent, const PrintOffer &offer) = 0;
    // The file to save a PDF to, starting from `suggested`; empty when the
    // user cancels.
    virtual QString choosePdfFile(QWidget *parent, const QString &caption, const QString &suggested) = 0;
};

// The service in force: the one set last, or the platform's dialogs.
PrintDialogs &printDialogs();
// Replaces the service (nullptr restores the platform's dialogs). Not owned.
void setPrintDialogs(PrintDialogs *dialogs);

// The print dialog (through the service), then the chosen pages of the
// report on the chosen printer; false when the user cancels. The report runs
// only once the dialog is accepted. Errors of the report propagate.
bool printWithDialog(Report &report, QWidget *parent);
// The same for pages already laid out, `currentPage` (from 0) being the one
// shown.
bool printWithDialog(const RecordedPages &pages, int currentPage, const QString &documentName, QWidget *parent);

} // namespace visits::report
