#include "platform/report/report.h"

#include "platform/report/band_painter.h"
#include "platform/report/report_run.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <stdexcept>

namespace visits::report {

namespace {

// Paints each page as the run hands it over. With a device, pages follow
// each other on it; without one, the run stops after its first page.
class PaintSink : public PageSink {
public:
    PaintSink(QPainter &painter, const PageSetup &page, QPagedPaintDevice *device)
        : painter_(painter), page_(page), device_(device)
    {
    }
    ~PaintSink() override
    {
        if (pageOpen_) // a run that failed half-way through a page
            painter_.restore();
    }
    void beginPage(int, int) override
    {
        if (device_ && pages_++ > 0 && !device_->newPage())
            throw std::runtime_error("A impressora não aceitou uma nova página.");
        painter_.save();
        pageOpen_ = true;
        painter_.translate(page_.leftPixels(), page_.topPixels());
    }
    void band(const Band &band, int top, int height, const PrintContext &context) override
    {
        paintBand(painter_, band, top, height, context);
    }
    bool endPage(int) override
    {
        painter_.restore();
        pageOpen_ = false;
        return device_ != nullptr;
    }

private:
    QPainter &painter_;
    const PageSetup &page_;
    QPagedPaintDevice *device_;
    int pages_ = 0;
    bool pageOpen_ = false;
};

class PaginationSink : public PageSink {
public:
    void beginPage(int, int firstRow) override { pages.firstRow.push_back(firstRow); }
    void band(const Band &, int, int, const PrintContext &) override {}
    bool endPage(int) override { return true; }

    Report::Pages pages;
};

std::string cannotWrite(const QString &path, const QSaveFile &file)
{
    return (QStringLiteral("Não foi possível gravar o arquivo ") + path + QStringLiteral(": ") + file.errorString())
        .toStdString();
}

void prepare(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

} // namespace

Report::Report(QObject *parent) : QObject(parent), font_(QStringLiteral("Arial"), 10) {}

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
    issuedAtPinned_ = time.isValid();
}

void Report::stamp()
{
    if (!issuedAtPinned_)
        issuedAt_ = QDateTime::currentDateTime();
}

void Report::print(QPagedPaintDevice &device)
{
    stamp();
    beforePrint(*this);
    if (auto *printer = dynamic_cast<QPrinter *>(&device))
        printer->setFullPage(true); // positions count from the paper's corner
    device.setPageLayout(page_.pageLayout());
    QPainter painter;
    if (!painter.begin(&device))
        throw std::runtime_error("Não foi possível imprimir: a impressora ou o arquivo não aceita gravação.");
    prepare(painter);
    painter.scale(device.logicalDpiX() / pixelsPerInch, device.logicalDpiY() / pixelsPerInch);
    try {
        PaintSink sink(painter, page_, &device);
        runReport(*this, sink);
    } catch (...) {
        painter.end();
        throw;
    }
    painter.end();
}

void Report::exportPdf(const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error(cannotWrite(path, file));
    {
        QPdfWriter writer(&file);
        writer.setTitle(documentName());
        writer.setCreator(QStringLiteral("visits"));
        print(writer);
    }
    if (!file.commit())
        throw std::runtime_error(cannotWrite(path, file));
}

Report::Pages Report::paginate()
{
    stamp();
    beforePrint(*this);
    PaginationSink sink;
    runReport(*this, sink);
    return std::move(sink.pages);
}

void Report::paintPage(QPainter &painter, const Pages &pages, int index)
{
    if (index < 0 || index >= pages.count())
        return;
    PaintSink sink(painter, page_, nullptr);
    runReport(*this, sink, pages.firstRow[size_t(index)], index + 1);
}

} // namespace visits::report
