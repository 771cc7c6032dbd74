/*
 * Prints with a dialog in front, and routes that dialog and the choice of a PDF file through one
 * replaceable service. Both printWithDialog() overloads create a printer, let choose() prepare it
 * and ask the user, and print only after acceptance.
 */
#include "platform/report/print_dialogs.h"

#include "platform/report/page_output.h"
#include "platform/report/report.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace visits::report {

namespace {

// Upper bound of the page range while the number of pages is unknown.
constexpr int unknownLastPage = 9999;

class PlatformDialogs : public PrintDialogs {
public:
    bool choosePrinter(QPrinter &printer, QWidget *parent, const PrintOffer &offer) override
    {
        QPrintDialog dialog(&printer, parent);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange);
        dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, offer.currentPage >= 0);
        dialog.setMinMax(1, offer.pageCount > 0 ? offer.pageCount : unknownLastPage);
        return dialog.exec() == QDialog::Accepted;
    }
    QString choosePdfFile(QWidget *parent, const QString &caption, const QString &suggested) override
    {
        return QFileDialog::getSaveFileName(parent, caption, suggested, QStringLiteral("PDF (*.pdf)"));
    }
};

PrintDialogs *installed = nullptr;

bool choose(QPrinter &printer, const PageSetup &page, const QString &documentName, QWidget *parent,
            const PrintOffer &offer)
{
    // Layout and name are set before the dialog opens, so it starts from them and the user's
    // changes come last.
    printer.setPageLayout(page.pageLayout());
    printer.setDocName(documentName);
    return printDialogs().choosePrinter(printer, parent, offer);
}

} // namespace

PrintDialogs &printDialogs()
{
    static PlatformDialogs platform;
    // Looked up on each call, so a replaced service takes effect at the next dialog.
    return installed ? *installed : platform;
}

void setPrintDialogs(PrintDialogs *dialogs) { installed = dialogs; }

bool printWithDialog(Report &report, QWidget *parent)
{
    QPrinter printer(QPrinter::HighResolution);
    // The empty offer means no known page count and no current page: the range runs to 9999 and
    // the current-page choice is off.
    if (!choose(printer, report.page(), report.documentName(), parent, {}))
        return false;
    report.print(printer);
    return true;
}

bool printWithDialog(const RecordedPages &pages, int currentPage, const QString &documentName, QWidget *parent)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!choose(printer, pages.pageSetup(), documentName, parent, {pages.count(), currentPage}))
        return false;
    printPages(pages, printer, currentPage);
    return true;
}

} // namespace visits::report
