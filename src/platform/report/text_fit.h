#pragma once
// How a text fits a width, in plain numbers: no painter, no font. The width
// of a piece of text comes from a measure the caller gives (a font's
// metrics when printing, a fixed width per character in a test).
//
// Wrapping breaks lines where a line may break (after blanks, after hyphens)
// and, for a word wider than the whole width, between any two characters of
// it; hard line breaks are kept. Every character of the text is on exactly
// one line, in order, except the blanks at a break and the line breaks
// themselves. A single line that does not fit is elided with "…" as the
// grids show it, or, for a number, shown as "###": never a number without
// some of its digits.
#include <QString>
#include <QStringList>
#include <functional>

namespace visits::report {

// The width of a text, in the caller's units.
using Measure = std::function<double(const QString &)>;

// The lines `text` takes in `width` (none for an empty text).
QStringList wrapText(const QString &text, double width, const Measure &measure);

// `text` on one line of `width`: whole when it fits, else elided (text) or
// as many of "###" as fit (number). Line breaks in it show as blanks.
QString fitLine(const QString &text, double width, const Measure &measure, bool number);

} // namespace visits::report
