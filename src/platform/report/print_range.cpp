/*
 * Turns a print dialog's answer into a span of pages counted from 0.
 */
#include "platform/report/print_range.h"

#include <algorithm>

namespace visits::report {

PageSpan pagesToPrint(QPrinter::PrintRange range, int fromPage, int toPage, int currentPage, int pageCount)
{
    const PageSpan all{0, pageCount - 1};
    switch (range) {
    case QPrinter::PageRange: {
        // Of 10 pages, 3 to 20 gives 2..9, while a range from 11 starts at index 10 and is empty.
        const int first = fromPage > 0 ? fromPage - 1 : 0;
        const int last = toPage > 0 ? std::min(toPage, pageCount) - 1 : pageCount - 1;
        return first >= pageCount ? PageSpan{} : PageSpan{first, last};
    }
    case QPrinter::CurrentPage:
        return currentPage >= 0 && currentPage < pageCount ? PageSpan{currentPage, currentPage} : all;
    case QPrinter::AllPages:
    case QPrinter::Selection:
        break;
    }
    return all;
}

} // namespace visits::report
