#pragma once
// Draws a laid-out page: its items in order, as they were decided, nothing
// else. A text is drawn on its line from the left of its rectangle.
#include "platform/report/laid_out_page.h"
#include "platform/report/page_setup.h"

class QPainter;

namespace visits::report {

// `painter` is in report pixels with the paper's top left corner at the
// origin; the page's items are placed from the printable area's corner.
void paintPage(QPainter &painter, const PageSetup &setup, const LaidOutPage &page);

} // namespace visits::report
