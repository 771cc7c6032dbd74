/*
 * Breaks text into lines, or shortens it to one, by measuring candidate pieces. wrapText() splits
 * at hard breaks and wrapParagraph() fills each line up to the last allowed break that fits;
 * fitLine() looks for the longest beginning that fits with an ellipsis. Both take their candidates
 * from boundaries() and search them with largestFitting(), which relies on a measure that does not
 * shrink as the text grows.
 */
#include "platform/report/text_fit.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <vector>

namespace visits::report {

namespace {

constexpr double tolerance = 1e-6; // a width equal to the room fits

const QChar ellipsis(0x2026);

bool isHardBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

QString trimmedEnd(QStringView text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace())
        --end;
    return text.first(end).toString();
}

// The positions in `text` of boundaries of the given kind, in order, its end included.
std::vector<qsizetype> boundaries(QTextBoundaryFinder::BoundaryType type, const QString &text)
{
    std::vector<qsizetype> found;
    QTextBoundaryFinder finder(type, text);
    // The finder starts at 0, which is not reported, and gives -1 past the end, so every position
    // found leaves something before the cut.
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary())
        found.push_back(at);
    return found;
}

using Ends = std::vector<qsizetype>::const_iterator;

// The last of the ascending positions [first, last) for which `fits` holds;
// -1 when none does. Widths grow with the length, so it is searched for.
qsizetype largestFitting(Ends first, Ends last, const std::function<bool(qsizetype)> &fits)
{
    // [first, low) fit, [high, last) do not.
    Ends low = first, high = last;
    // With positions 4, 9 and 15 of which 4 and 9 fit, the middle one, 9, fits and low moves to
    // 15; 15 fails, the range is empty and 9 is returned.
    while (low < high) {
        const Ends middle = low + (high - low) / 2;
        if (fits(*middle))
            low = middle + 1;
        else
            high = middle;
    }
    return low > first ? *(low - 1) : -1;
}

void wrapParagraph(const QString &paragraph, double width, const Measure &measure, QStringList &lines)
{
    // Blanks at the end do not count, so they may hang over the edge. An empty paragraph that
    // passes here gives one empty line, which keeps blank lines in the text.
    if (measure(trimmedEnd(paragraph)) <= width + tolerance) {
        lines << trimmedEnd(paragraph);
        return;
    }
    const std::vector<qsizetype> breaks = boundaries(QTextBoundaryFinder::Line, paragraph);
    qsizetype start = 0;
    while (start < paragraph.size()) {
        // The first break strictly after start: start may itself be a break, or lie inside a word
        // that was cut.
        const Ends next = std::upper_bound(breaks.begin(), breaks.end(), start);
        const qsizetype end = largestFitting(next, breaks.end(), [&](qsizetype at) {
            return measure(trimmedEnd(QStringView(paragraph).mid(start, at - start))) <= width + tolerance;
        });
        if (end > start) {
            lines << trimmedEnd(QStringView(paragraph).mid(start, end - start));
            start = end;
            continue;
        }
        // The next word alone is wider than the line: as much of it as fits,
        // at least one character.
        const qsizetype wordEnd = next == breaks.end() ? paragraph.size() : *next;
        const QString word = trimmedEnd(QStringView(paragraph).mid(start, wordEnd - start));
        const std::vector<qsizetype> graphemes = boundaries(QTextBoundaryFinder::Grapheme, word);
        qsizetype cut = largestFitting(graphemes.begin(), graphemes.end(),
                                       [&](qsizetype at) { return measure(word.first(at)) <= width + tolerance; });
        // Something must be taken even when nothing fits, or start would not move and the loop
        // would not end. At 10 units a character and a width of 30, "abcdefgh" becomes "abc",
        // "def" and "gh".
        if (cut <= 0)
            cut = graphemes.empty() ? wordEnd - start : graphemes.front();
        lines << trimmedEnd(QStringView(paragraph).mid(start, cut));
        start += cut;
    }
}

} // namespace

QStringList wrapText(const QString &text, double width, const Measure &measure)
{
    QStringList lines;
    if (text.isEmpty())
        return lines;
    qsizetype start = 0;
    // Runs one step past the last character, so that the end of the text closes the last paragraph
    // as a break would.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !isHardBreak(text[i]))
            continue;
        wrapParagraph(text.mid(start, i - start), width, measure, lines);
        if (i + 1 < text.size() && text[i] == u'\r' && text[i + 1] == u'\n')
            ++i; // one break
        start = i + 1;
    }
    return lines;
}

QString fitLine(const QString &text, double width, const Measure &measure, bool number)
{
    QString line = text;
    for (QChar &c : line)
        if (isHardBreak(c))
            c = u' ';
    if (line.isEmpty() || measure(line) <= width + tolerance)
        return line;
    if (number) {
        QString hashes(3, u'#');
        // At 10 units a character, a width of 25 leaves "##"; where not even one fits, the result
        // is empty.
        while (!hashes.isEmpty() && measure(hashes) > width + tolerance)
            hashes.chop(1);
        return hashes;
    }
    const std::vector<qsizetype> graphemes = boundaries(QTextBoundaryFinder::Grapheme, line);
    // Blanks before the ellipsis are dropped in the measuring as in the result. At 10 units a
    // character and a width of 70, "north wind" becomes "north…", since "north w…" would take 80.
    const qsizetype cut = largestFitting(graphemes.begin(), graphemes.end(), [&](qsizetype at) {
        return measure(trimmedEnd(QStringView(line).first(at)) + ellipsis) <= width + tolerance;
    });
    if (cut > 0)
        return trimmedEnd(QStringView(line).first(cut)) + ellipsis;
    return measure(QString(ellipsis)) <= width + tolerance ? QString(ellipsis) : QString();
}

} // namespace visits::report
