/*
 * Turns a report's bands and rows into finished pages. The detail band is laid out once per row,
 * the BandFlow says on which page and at what height each piece of it goes, and a piece for
 * another page closes the current page and opens that one. The page being built and the print
 * context are shared by the local functions; closing moves the page to the sink, so openPage()
 * must run before anything more is put on it.
 */
#include "platform/report/report_run.h"

#include "platform/report/band_flow.h"
#include "platform/report/report.h"
#include "platform/report/report_texts.h"

#include <cmath>
#include <stdexcept>

namespace visits::report {

namespace {

// A disabled band counts as a missing one and so takes no height either. Only the first band of
// the kind is looked at: if it is disabled, a later enabled one is not used.
Band *enabledBand(const Report &report, Band::Kind kind)
{
    Band *band = report.band(kind);
    return band && band->isEnabled() ? band : nullptr;
}

int heightOf(const Band *band) { return band ? band->height() : 0; }

// The extents of a row that a page break must not cut: all but the fills.
std::vector<Extent> wholeExtents(const BandContent &content)
{
    std::vector<Extent> whole;
    whole.reserve(content.items.size());
    // Edges are rounded outwards to whole pixels, with a little slack for floating-point noise: an
    // item from 10.2 to 24.0000000001 gives 10 to 24, not 25.
    for (const PageItem &item : content.items)
        if (item.kind != PageItem::Kind::Fill)
            whole.push_back({int(std::floor(item.rect.top() + 1e-6)), int(std::ceil(item.rect.bottom() - 1e-6))});
    return whole;
}

// The part [from, to) of a row's content, placed on the page at `top`.
void putPiece(LaidOutPage &page, const Band &band, const BandContent &content, const BandFlow::Piece &piece, int row)
{
    const int width = band.width();
    page.bands.push_back({band.kind(), band.objectName(), QRectF(0, piece.top, width, piece.to - piece.from), row,
                          piece.from > 0});
    const QRectF part(0, piece.from, width, piece.to - piece.from);
    for (const PageItem &item : content.items) {
        QRectF rect = item.rect;
        if (item.kind == PageItem::Kind::Fill) {
            // A fill is cut to the piece, so a background appears on each page its row reaches: a
            // fill from 0 to 50 in a row cut at 30 becomes 0 to 30 and then 30 to 50.
            rect = rect.intersected(QRectF(rect.left(), part.top(), rect.width(), part.height()));
            if (rect.isEmpty())
                continue;
        } else {
            // Other items go to the piece their top lies in, rounded as in wholeExtents(). The
            // lower bound is exclusive, so an item that starts exactly at a cut belongs to the
            // next piece and is not printed twice.
            const double top = std::floor(rect.top() + 1e-6);
            if (top < part.top() || top >= part.bottom())
                continue;
            if (rect.bottom() > part.bottom()) // taller than a page: cut at its end
                rect.setBottom(part.bottom());
        }
        PageItem placed = item;
        // From the row's coordinates to the page's: with a piece that starts at 30 and is placed
        // at 100, an item at 35 lands at 105.
        placed.rect = rect.translated(0, piece.top - piece.from);
        placed.row = row;
        page.items.push_back(std::move(placed));
    }
}

} // namespace

void runReport(Report &report, PageSink &sink)
{
    Band *header = enabledBand(report, Band::Kind::PageHeader);
    Band *columns = enabledBand(report, Band::Kind::ColumnHeader);
    Band *detail = enabledBand(report, Band::Kind::Detail);
    Band *footer = enabledBand(report, Band::Kind::PageFooter);

    BandFlow flow(report.page().printableHeight(), heightOf(header) + heightOf(columns), heightOf(footer));
    // A report of page bands alone (a label, a form) needs no room for rows.
    if (detail && flow.rowRoom() <= 0)
        throw std::runtime_error(reportText("NO_ROOM").toStdString());
    PrintContext context{nullptr, 1, report.issuedAt()};
    LaidOutPage page;

    // A page band at its fixed place, as high as it is set.
    auto putFixed = [&](Band *band, int top) {
        if (!band)
            return;
        band->beforePrint(*band);
        BandContent content = band->layOut(context);
        page.bands.push_back({band->kind(), band->objectName(), QRectF(0, top, band->width(), band->height())});
        for (PageItem &item : content.items) {
            item.rect.translate(0, top);
            page.items.push_back(std::move(item));
        }
    };
    auto openPage = [&](int number) {
        page = LaidOutPage{};
        page.number = number;
        context.page = number;
        context.row = nullptr;
        putFixed(header, 0);
        putFixed(columns, heightOf(header));
    };
    auto closePage = [&] {
        // The source already stands on the row that caused the break, so the footer is laid out
        // without a current row.
        context.row = nullptr;
        putFixed(footer, flow.footerTop());
        sink.addPage(std::move(page));
    };

    // The first page opens before any row is read and the last one closes after the loop, so a
    // report with no source or no rows still gives one page with its page bands.
    openPage(1);
    RowSource *source = detail ? report.source() : nullptr;
    if (source)
        source->restart();
    for (int row = 0; source && source->next(); ++row) {
        // Set again for each row, because closing and opening pages clears it.
        context.row = source;
        detail->beforePrint(*detail);
        const BandContent content = detail->layOut(context);
        for (const BandFlow::Piece &piece : flow.place(content.height, wholeExtents(content))) {
            if (piece.page != page.number) {
                closePage();
                openPage(piece.page);
            }
            putPiece(page, *detail, content, piece, row);
        }
    }
    closePage();
}

} // namespace visits::report
