/*
 * Sends pages to a paged device, as they are produced or from a recording. paintPages is the core:
 * it prepares the device and painter, then lends the producer a sink that paints each page as it
 * arrives. printPages feeds it recorded pages, and writePdf sets a PDF writer on a file that is
 * committed last. Failures detected here are thrown with a text from reportText.
 */
#include "platform/report/page_output.h"

#include "platform/report/page_painter.h"
#include "platform/report/report_texts.h"
#include "platform/ui/event_guard.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <stdexcept>

namespace visits::report {

namespace {

class DeviceSink : public PageSink {
public:
    DeviceSink(QPainter &painter, QPagedPaintDevice &device, const PageSetup &setup)
        : painter_(painter), device_(device), setup_(setup)
    {
    }
    void addPage(LaidOutPage &&page) override
    {
        // The device already stands on its first page when painting begins, so only the second and
        // later pages ask for a new one.
        if (pages_++ > 0 && !device_.newPage())
            throw std::runtime_error(reportText("NEW_PAGE").toStdString());
        paintPage(painter_, setup_, page);
    }

private:
    QPainter &painter_;
    QPagedPaintDevice &device_;
    const PageSetup &setup_;
    int pages_ = 0;
};

std::runtime_error cannotWrite(const QString &path, const QSaveFile &file)
{
    return std::runtime_error(reportText("CANNOT_WRITE").arg(path, file.errorString()).toStdString());
}

} // namespace

void paintPages(QPagedPaintDevice &device, const PageSetup &setup, const std::function<void(PageSink &)> &produce)
{
    auto *printer = dynamic_cast<QPrinter *>(&device);
    if (printer)
        printer->setFullPage(true); // positions count from the paper's corner
    // The layout has to be set before begin(), which opens the first page with it.
    device.setPageLayout(setup.pageLayout());
    QPainter painter;
    if (!painter.begin(&device))
        throw std::runtime_error(reportText("CANNOT_START").toStdString());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // From here on one unit is a report pixel: at 1200 dots per inch the scale is 1200 / 96 =
    // 12.5.
    painter.scale(device.logicalDpiX() / pixelsPerInch, device.logicalDpiY() / pixelsPerInch);
    try {
        DeviceSink sink(painter, device, setup);
        produce(sink);
    } catch (...) {
        if (!printer) {
            painter.end();
            throw;
        }
        const QString reason = ui::errorMessage(std::current_exception());
        // The abort comes while the painter is still active, because end() would complete the job.
        const bool aborted = printer->abort();
        painter.end();
        throw std::runtime_error(reportText(aborted ? "ABORTED" : "NOT_ABORTED").arg(reason).toStdString());
    }
    if (!painter.end() || (printer && printer->printerState() == QPrinter::Error))
        throw std::runtime_error(reportText("NOT_FINISHED").toStdString());
}

void printPages(const RecordedPages &pages, QPagedPaintDevice &device, PageSpan span)
{
    paintPages(device, pages.pageSetup(), [&](PageSink &sink) {
        for (int index = span.first; index <= span.last; ++index)
            sink.addPage(pages.page(index));
    });
}

void printPages(const RecordedPages &pages, QPrinter &printer, int currentPage)
{
    const PageSpan span =
        pagesToPrint(printer.printRange(), printer.fromPage(), printer.toPage(), currentPage, pages.count());
    if (span.empty()) {
        const QString text =
            reportText("NO_SUCH_PAGES").arg(pages.count()).arg(printer.fromPage()).arg(printer.toPage());
        throw std::runtime_error(text.toStdString());
    }
    printPages(pages, printer, span);
}

void writePdf(const QString &path, const QString &title, const std::function<void(QPagedPaintDevice &)> &paint)
{
    // If `paint` throws, commit() is not reached and a file already at `path` stays as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw cannotWrite(path, file);
    {
        // The writer has a block of its own so that it is gone before the file is committed.
        QPdfWriter writer(&file);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("visits"));
        paint(writer);
    }
    if (!file.commit())
        throw cannotWrite(path, file);
}

void exportPdf(const RecordedPages &pages, const QString &path, const QString &title)
{
    // Spans count from 0 and include both ends: 5 pages are {0, 4}, and no pages give {0, -1}, for
    // which the loop does not run.
    writePdf(path, title, [&](QPagedPaintDevice &device) { printPages(pages, device, {0, pages.count() - 1}); });
}

} // namespace visits::report
