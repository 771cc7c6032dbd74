#pragma once
// Reads a PDF back as text with pdftotext (poppler-utils): what a reader of
// the file would find in it, page by page.
#include <QString>
#include <QStringList>

namespace visits::test {

// The text of each page, in reading order; `layout` keeps the lines as they
// stand on the page (columns side by side). Empty when the file cannot be read.
QStringList pdfPages(const QString &path, bool layout = false);

} // namespace visits::test
