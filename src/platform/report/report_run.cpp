#include "platform/report/report_run.h"

#include "platform/report/band_flow.h"
#include "platform/report/report.h"

namespace visits::report {

namespace {

Band *enabledBand(const Report &report, Band::Kind kind)
{
    Band *band = report.band(kind);
    return band && band->isEnabled() ? band : nullptr;
}

int heightOf(const Band *band) { return band ? band->height() : 0; }

} // namespace

void runReport(Report &report, PageSink &sink, int firstRow, int firstPage)
{
    Band *header = enabledBand(report, Band::Kind::PageHeader);
    Band *columns = enabledBand(report, Band::Kind::ColumnHeader);
    Band *detail = enabledBand(report, Band::Kind::Detail);
    Band *footer = enabledBand(report, Band::Kind::PageFooter);

    BandFlow flow(report.page().printableHeight(), heightOf(header) + heightOf(columns), heightOf(footer));
    PrintContext context{nullptr, firstPage, report.issuedAt()};
    int row = firstRow;

    auto printFixed = [&](Band *band, int top) {
        if (!band)
            return;
        band->beforePrint(*band);
        sink.band(*band, top, band->height(), context);
    };
    auto openPage = [&](int page) {
        context.page = page;
        context.row = nullptr;
        sink.beginPage(page, row);
        printFixed(header, 0);
        printFixed(columns, heightOf(header));
    };
    auto closePage = [&] {
        context.row = nullptr;
        printFixed(footer, flow.footerTop());
        return sink.endPage(context.page);
    };

    openPage(firstPage);
    RowSource *source = detail ? report.source() : nullptr;
    if (source) {
        source->restart();
        if (firstRow > 0 && !source->skip(firstRow))
            source = nullptr;
    }
    while (source && source->next()) {
        context.row = source;
        detail->beforePrint(*detail);
        const int height = detail->heightFor(context);
        const BandFlow::Spot spot = flow.place(height);
        if (spot.startsPage) {
            if (!closePage())
                return;
            openPage(firstPage - 1 + spot.page);
            context.row = source;
        }
        sink.band(*detail, spot.top, height, context);
        ++row;
    }
    closePage();
}

} // namespace visits::report
