#pragma once
// One run of a report: the rows read once from the source, in order; each
// band laid out by its printables and placed by a BandFlow; each page handed
// to a sink as soon as it is complete.
#include "platform/report/laid_out_page.h"

namespace visits::report {

class Report;

class PageSink {
public:
    virtual ~PageSink() = default;
    virtual void addPage(LaidOutPage &&page) = 0;
};

// Band handlers run as the bands are laid out (the page bands once per page,
// the detail once per row); what they throw ends the run. Throws when the
// page bands leave no room for the detail's rows (a report without a
// detail band may fill its page with them).
void runReport(Report &report, PageSink &sink);

} // namespace visits::report
