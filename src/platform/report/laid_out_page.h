#pragma once
// A page as a run laid it out: where each band landed and every item it
// prints, in report pixels from the printable area's top left corner. The
// preview, the printer and a PDF are painted from these same pages.
#include "platform/report/band.h"
#include "platform/report/page_item.h"

#include <QRectF>
#include <QString>
#include <vector>

namespace visits::report {

struct PlacedBand {
    Band::Kind kind = Band::Kind::Detail;
    QString name;
    QRectF rect;
    int row = -1;           // the row (from 0) a detail band prints; -1 for the page bands
    bool continued = false; // the rest of a row begun on an earlier page
};

struct LaidOutPage {
    int number = 0; // from 1
    std::vector<PlacedBand> bands;
    std::vector<PageItem> items;
};

} // namespace visits::report
