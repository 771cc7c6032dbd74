#pragma once
// Laid-out pages onto paper: a printer or a PDF writer takes the page
// set-up's paper and orientation, and the pages one after the other.
#include "platform/report/print_range.h"
#include "platform/report/recorded_pages.h"

#include <QString>
#include <functional>

class QPagedPaintDevice;
class QPrinter;

namespace visits::report {

// Paints the pages `produce` hands to the sink it is given, in order. An
// error on the way ends the job: a printer's job is aborted and the error
// says so (and says when the printer would not let it be aborted); on any
// other device the error propagates as it was.
void paintPages(QPagedPaintDevice &device, const PageSetup &setup, const std::function<void(PageSink &)> &produce);

// Pages `span` of `pages`.
void printPages(const RecordedPages &pages, QPagedPaintDevice &device, PageSpan span);
// The pages of `pages` that the printer's range names (`currentPage`, from
// 0, is the page shown, -1 for none); a range that names none of them is an
// error that says how many pages there are.
void printPages(const RecordedPages &pages, QPrinter &printer, int currentPage);

// A PDF file written by `paint`; the file is replaced only when the whole
// document was written, and an error names the file.
void writePdf(const QString &path, const QString &title, const std::function<void(QPagedPaintDevice &)> &paint);

// Every page of `pages` as a PDF file.
void exportPdf(const RecordedPages &pages, const QString &path, const QString &title);

} // namespace visits::report
