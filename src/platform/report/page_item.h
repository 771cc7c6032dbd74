#pragma once
// One thing a page shows, as a run decided it: a filled rectangle, a rule
// along a rectangle's top edge, a line of text or a picture, in report
// pixels. Painting draws items and nothing else.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>
#include <vector>

namespace visits::report {

struct PageItem {
    enum class Kind : quint8 { Fill, Rule, Text, Image };

    Kind kind = Kind::Text;
    QRectF rect;       // a text's rectangle is its line: measured width, line pitch high
    QColor color;      // of the fill, the rule or the text
    QString text;      // one line, drawn from the rectangle's top left
    QFont font;
    QImage image;
    bool stretch = true; // the picture fills the rectangle; else at its own size from the top left, cut to it
    int row = -1;        // the row (from 0) of the detail band it prints for; -1 on the page bands
    int printable = -1;  // its printable's place among its band's printables; -1 for the band's own
};

// What a band prints for one row or one page, in band coordinates: its
// items, in painting order, and its height. A page break may cut through a
// fill but through no other item.
struct BandContent {
    int height = 0;
    std::vector<PageItem> items;
};

} // namespace visits::report
