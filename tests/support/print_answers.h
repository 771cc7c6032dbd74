#pragma once
// The print and save dialogs as a test answers them: never on screen. The
// print dialog is accepted with the printer writing into a PDF file and the
// range the test chose (or cancelled), the save dialog returns a chosen path
// (or is cancelled). Installed while it lives.
#include "platform/report/print_dialogs.h"

#include <QPrinter>

namespace visits::test {

class AnsweredPrintDialogs : public report::PrintDialogs {
public:
    AnsweredPrintDialogs() { report::setPrintDialogs(this); }
    ~AnsweredPrintDialogs() override { report::setPrintDialogs(nullptr); }

    bool choosePrinter(QPrinter &printer, QWidget *, const report::PrintOffer &offer) override
    {
        ++printAsked;
        offered = offer;
        if (printInto.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printInto);
        printer.setPrintRange(range);
        printer.setFromTo(fromPage, toPage);
        return true;
    }
    QString choosePdfFile(QWidget *, const QString &, const QString &suggested) override
    {
        ++saveAsked;
        suggestedName = suggested;
        return saveAs;
    }

    QString printInto; // empty: the user cancels the print dialog
    QPrinter::PrintRange range = QPrinter::AllPages;
    int fromPage = 0, toPage = 0; // with PageRange, from 1
    report::PrintOffer offered;
    QString saveAs;    // empty: the user cancels the save dialog
    int printAsked = 0;
    int saveAsked = 0;
    QString suggestedName;
};

} // namespace visits::test
