#pragma once
// Draws what a run decided: a band at its place on the page with its
// printables, nothing outside the band's rectangle.
#include "platform/report/printable.h"

class QPainter;

namespace visits::report {

class Band;

// `painter` is in report pixels with the printable area's top left corner at
// the origin; the band prints `height` high from `top`.
void paintBand(QPainter &painter, const Band &band, int top, int height, const PrintContext &context);

} // namespace visits::report
