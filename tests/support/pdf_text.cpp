/*
 * Runs pdftotext and cuts its output at the form feeds that end each page.
 */
#include "support/pdf_text.h"

#include <QProcess>

namespace visits::test {

QStringList pdfPages(const QString &path, bool layout)
{
    QProcess pdftotext;
    QStringList arguments;
    if (layout)
        arguments << QStringLiteral("-layout");
    // The final "-" sends the text to standard output instead of a file beside the PDF.
    arguments << QStringLiteral("-enc") << QStringLiteral("UTF-8") << path << QStringLiteral("-");
    pdftotext.start(QStringLiteral("pdftotext"), arguments);
    if (!pdftotext.waitForFinished(-1) || pdftotext.exitStatus() != QProcess::NormalExit || pdftotext.exitCode() != 0)
        return {};
    // Blank pages in the middle stay as entries, so an index matches its page number minus one.
    QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast(); // after the last page's form feed
    return pages;
}

} // namespace visits::test
