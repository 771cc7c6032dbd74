/*
 * Reads PDFs the way outside tools see them, by running those tools and parsing what they print.
 * Both public functions go through one helper that turns a failing program into an empty string,
 * so a missing tool, a broken PDF and a page without codes all come back as an empty or invalid
 * result.
 */
#include "support/pdf_codes.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace visits::test {

namespace {

// The program's standard output; empty when it failed (zbarimg exits with 4
// when it found no code).
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // The wait has no time limit, and it also returns false when the program cannot be started.
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

QSizeF pdfPageSizeMm(const QString &path)
{
    const QString info = run(QStringLiteral("pdfinfo"), {path});
    static const QRegularExpression size(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"));
    const QRegularExpressionMatch match = size.match(info);
    if (!match.hasMatch())
        return {};
    // A point is 1/72 inch: 595 pts gives 595 * 25.4 / 72, about 209.9 mm.
    const double mmPerPoint = 25.4 / 72;
    return QSizeF(match.captured(1).toDouble() * mmPerPoint, match.captured(2).toDouble() * mmPerPoint);
}

QStringList barCodesOnPdf(const QString &path, int dpi)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return {};
    const QString stem = dir.filePath(QStringLiteral("page"));
    // With -singlefile the picture is named exactly stem + ".png", without a page number. A
    // failure here goes unchecked because zbarimg then finds no picture and the result is empty.
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                     QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                     QStringLiteral("-singlefile"), path, stem});
    const QString codes = run(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), QStringLiteral("--raw"),
                                                          stem + QStringLiteral(".png")});
    return codes.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace visits::test
