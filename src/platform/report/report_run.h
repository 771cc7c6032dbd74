#pragma once
// One run of a report: the rows read from the source in order, the bands
// placed by a BandFlow, and what lands where handed to a sink page by page.
#include "platform/report/printable.h"

namespace visits::report {

class Band;
class Report;

class PageSink {
public:
    virtual ~PageSink() = default;
    // `firstRow`: the number (from 0) of the first row the page prints.
    virtual void beginPage(int page, int firstRow) = 0;
    virtual void band(const Band &band, int top, int height, const PrintContext &context) = 0;
    // False ends the run after this page.
    virtual bool endPage(int page) = 0;
};

// Runs from row `firstRow`, numbering its first page `firstPage`. Band
// handlers run as the bands print; what they throw ends the run.
void runReport(Report &report, PageSink &sink, int firstRow = 0, int firstPage = 1);

} // namespace visits::report
