/*
 * Holds a report's set-up and starts its runs. All output goes through run(), which stamps the
 * time, calls the beforePrint handlers and lets runReport() feed the sink; paginate(), print() and
 * exportPdf() differ in where the pages go. exportPdf() comes back through print() with the device
 * that writePdf() gives it.
 */
#include "platform/report/report.h"

#include "platform/report/page_output.h"
#include "platform/report/report_run.h"
#include "platform/report/text_metrics.h"

#include <QPrinter>

namespace visits::report {

Report::Report(QObject *parent) : QObject(parent), font_(reportFont(10)) { reportFontCheck(); }

Report::~Report() = default;

Band *Report::addBand(Band::Kind kind, const QString &name) { return new Band(kind, this, name); }

Band *Report::band(Band::Kind kind) const
{
    for (QObject *child : children())
        if (auto *band = qobject_cast<Band *>(child); band && band->kind() == kind)
            return band;
    return nullptr;
}

void Report::setSource(std::unique_ptr<RowSource> source) { source_ = std::move(source); }

void Report::pinIssuedAt(const QDateTime &time)
{
    issuedAt_ = time;
    // An invalid time removes the pin, and the next run stamps the current time again.
    issuedAtPinned_ = time.isValid();
}

void Report::stamp()
{
    if (!issuedAtPinned_)
        issuedAt_ = QDateTime::currentDateTime();
}

void Report::run(PageSink &sink)
{
    // Stamped before the handlers run, so they already see this run's time.
    stamp();
    beforePrint(*this);
    runReport(*this, sink);
}

RecordedPages Report::paginate()
{
    RecordedPages pages(page_);
    run(pages);
    return pages;
}

void Report::print(QPagedPaintDevice &device)
{
    if (auto *printer = dynamic_cast<QPrinter *>(&device)) {
        const RecordedPages pages = paginate();
        printPages(pages, *printer, -1);
        return;
    }
    paintPages(device, page_, [this](PageSink &sink) { run(sink); });
}

void Report::exportPdf(const QString &path)
{
    writePdf(path, documentName(), [this](QPagedPaintDevice &device) { print(device); });
}

} // namespace visits::report
