#pragma once
// Which pages a print dialog's answer names, in plain numbers.
#include <QPrinter>

namespace visits::report {

// Pages first..last, from 0, both included.
struct PageSpan {
    int first = 0;
    int last = -1;
    bool empty() const { return last < first; }
    int count() const { return empty() ? 0 : last - first + 1; }
    bool operator==(const PageSpan &) const = default;
};

// The pages of a report of `pageCount` pages that the dialog's answer names:
// every page; pages `fromPage` to `toPage` (from 1, as the dialog counts; a
// range past the last page is cut there, 0 leaves an end open); or the page
// shown, `currentPage` (from 0; -1 when none is shown, which prints every
// page). Empty when the range starts past the last page.
PageSpan pagesToPrint(QPrinter::PrintRange range, int fromPage, int toPage, int currentPage, int pageCount);

} // namespace visits::report
