#pragma once
// What a PDF's page looks like to other programs (poppler-utils, zbar-tools):
// the size of its first page, and the bar codes a scanner reads off it once
// it is rendered as a picture.
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace visits::test {

// The first page's size in millimetres (pdfinfo); invalid when unreadable.
QSizeF pdfPageSizeMm(const QString &path);
// The texts of the bar codes on the first page, rendered at `dpi` (pdftoppm)
// and decoded by zbarimg; empty when none is found.
QStringList barCodesOnPdf(const QString &path, int dpi = 300);

} // namespace visits::test
