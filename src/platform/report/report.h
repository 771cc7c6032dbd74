#pragma once
// A banded report: a page set-up, a default font, at most one band of each
// kind with its printables, and one source of rows printed one detail band
// per row. A run reads the rows once, lays each page out and hands it on: to
// a PDF file page after page, or to recorded pages that a preview shows and
// prints and saves from, so that what is shown is what is printed. No run
// keeps more than the row and the page it is on in memory. Positions and
// sizes are report pixels (96 per inch at 100 %).
#include "platform/db/event.h"
#include "platform/report/band.h"
#include "platform/report/page_setup.h"
#include "platform/report/recorded_pages.h"
#include "platform/report/row_source.h"

#include <QDateTime>
#include <QFont>
#include <QObject>
#include <memory>
#include <vector>

class QPagedPaintDevice;

namespace visits::report {

class Report : public QObject {
    Q_OBJECT
public:
    explicit Report(QObject *parent = nullptr);
    ~Report() override;

    PageSetup &page() { return page_; }
    const PageSetup &page() const { return page_; }
    // The font of every printable without one of its own (Arial 10 point,
    // sans-serif where there is no Arial).
    QFont font() const { return font_; }
    void setFont(const QFont &font) { font_ = font; }
    // The caption of the preview window.
    QString title() const { return title_; }
    void setTitle(const QString &title) { title_ = title; }
    // The name a saved file and a print job get: the title unless set.
    QString documentName() const { return documentName_.isEmpty() ? title_ : documentName_; }
    void setDocumentName(const QString &name) { documentName_ = name; }
    // Bands are as wide as the page's printable area.
    int bandWidth() const { return page_.printableWidth(); }

    Band *addBand(Band::Kind kind, const QString &name);
    // The first band of the kind; null when there is none.
    Band *band(Band::Kind kind) const;

    RowSource *source() const { return source_.get(); }
    void setSource(std::unique_ptr<RowSource> source);

    // When the report was run, as the system data show it. Each run to a
    // printer, a file or a preview stamps the time it starts, unless a time
    // was pinned.
    QDateTime issuedAt() const { return issuedAt_; }
    void pinIssuedAt(const QDateTime &time);

    // Runs at the start of every run to a printer, a file or a preview,
    // before anything prints; a handler may throw to stop the run.
    db::Event<Report &> beforePrint;

    // Runs the report once, handing each page to `sink` as it is complete.
    void run(PageSink &sink);
    // Runs the report and keeps its pages, for a preview.
    RecordedPages paginate();

    // Prints on a printer or PDF writer. A printer gets the pages its range
    // names (every page unless chosen otherwise), once the whole report is
    // laid out: an error in the data prints nothing. Throws when the device
    // cannot be painted on; a printer's job that fails half-way is aborted
    // and the error says so.
    void print(QPagedPaintDevice &device);
    // Writes the report as a PDF file, page after page as it runs. The file
    // is replaced only when the whole report was written; throws with the
    // file's name otherwise.
    void exportPdf(const QString &path);

private:
    void stamp();

    PageSetup page_;
    QFont font_;
    QString title_;
    QString documentName_;
    std::unique_ptr<RowSource> source_;
    QDateTime issuedAt_;
    bool issuedAtPinned_ = false;
};

} // namespace visits::report
