// How a text fits a width, in plain numbers: every character 10 wide, so a
// column of 55 holds five. Lines break after blanks and hyphens, a word wider
// than the column breaks anywhere in it, and nothing is lost but the blanks
// at a break; one line that does not fit is elided, a number shows "###".
#include "platform/report/text_fit.h"
#include "support/qt_printers.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace visits::report;

namespace {

// QString::size counts UTF-16 units, so an accented letter in its composed form counts as one
// character, 10 wide, although it takes two bytes in UTF-8.
double tenEach(const QString &text) { return 10.0 * text.size(); }

// Blanks are dropped at breaks and hard breaks become separate lines, so input and output can be
// compared only after all white space is taken out of both.
QString withoutBlanks(QString text)
{
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

struct WrapCase {
    const char *name;
    const char *text;
    double width;
    QStringList lines;
};

// Failures name the case.
void PrintTo(const WrapCase &c, std::ostream *out) { *out << c.name; }

class WrapCases : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapCases, BreaksAndLosesNothing)
{
    const WrapCase &c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    const QStringList lines = wrapText(text, c.width, tenEach);
    EXPECT_EQ(lines, c.lines);
    // A line holds at least one character even in a narrower column, or wrapping would never
    // advance. With a width of 5 the limit is therefore 10, and "abc" gives three lines.
    for (const QString &line : lines)
        EXPECT_LE(tenEach(line), std::max(c.width, 10.0)) << line.toStdString();
    EXPECT_EQ(withoutBlanks(lines.join(QString())), withoutBlanks(text)) << "every character once, in order";
}

// In "ab cdefghij k" at 55 the long word starts a line of its own and is cut after five
// characters; its rest "hij" then shares a line with "k", as "hij k" is exactly 50. In the hard
// break case \r\n counts as one break, and the \n after it leaves an empty line.
INSTANTIATE_TEST_SUITE_P(
    Texts, WrapCases,
    ::testing::Values(
        WrapCase{"Empty", "", 55, {}},
        WrapCase{"Fits", "abc de", 60, {"abc de"}},
        WrapCase{"ExactlyTheWidth", "abcde", 50, {"abcde"}},
        WrapCase{"AtTheBlanks", "ab cd ef gh", 55, {"ab cd", "ef gh"}},
        WrapCase{"BlanksAtTheBreakAreDropped", "ab    cd", 30, {"ab", "cd"}},
        WrapCase{"AWordWiderThanTheColumnBreaksInside", "abcdefghijkl", 55, {"abcde", "fghij", "kl"}},
        WrapCase{"ALongWordAfterAShortOne", "ab cdefghij k", 55, {"ab", "cdefg", "hij k"}},
        WrapCase{"AfterAHyphen", "ab-cdefg", 55, {"ab-", "cdefg"}},
        WrapCase{"HardBreaksAreKept", "ab\ncd\r\n\nef", 55, {"ab", "cd", "", "ef"}},
        WrapCase{"AccentsAreOneCharacterEach", "AÇÃOÉ", 50, {"AÇÃOÉ"}},
        WrapCase{"NarrowerThanOneCharacterStillMovesOn", "abc", 5, {"a", "b", "c"}}),
    [](const auto &info) { return std::string(info.param.name); });

struct LineCase {
    const char *name;
    const char *text;
    double width;
    bool number;
    const char *shown;
};

// Failures name the case.
void PrintTo(const LineCase &c, std::ostream *out) { *out << c.name; }

class LineCases : public ::testing::TestWithParam<LineCase> {};

// Unlike wrapping, fitting to one line has no minimum of one character: the result must stay
// within the width even if that leaves it empty.
TEST_P(LineCases, FitsOneLine)
{
    const LineCase &c = GetParam();
    const QString shown = fitLine(QString::fromUtf8(c.text), c.width, tenEach, c.number);
    EXPECT_EQ(shown, QString::fromUtf8(c.shown));
    EXPECT_LE(tenEach(shown), c.width);
}

// The ellipsis takes a character's width too: at 60, "FRANC…" is five letters and the mark. At 40,
// "AB " and the mark would fit, but the blank before it is dropped. A number is not cut, since
// "12345" out of "1234567" would read as another value.
INSTANTIATE_TEST_SUITE_P(
    Texts, LineCases,
    ::testing::Values(LineCase{"TextThatFits", "ARAÚJO", 60, false, "ARAÚJO"},
                      LineCase{"TextElided", "FRANCISCO ARAÚJO", 60, false, "FRANC…"},
                      LineCase{"NoBlankBeforeTheEllipsis", "AB CDEF", 40, false, "AB…"},
                      LineCase{"LineBreaksShowAsBlanks", "ab\ncd", 50, false, "ab cd"},
                      LineCase{"NumberThatFits", "12345", 50, true, "12345"},
                      LineCase{"NumberTooWideShowsHashes", "1234567", 50, true, "###"},
                      LineCase{"HashesAsFarAsTheyFit", "1234567", 20, true, "##"},
                      LineCase{"NotEvenTheEllipsisFits", "abc", 5, false, ""},
                      LineCase{"Empty", "", 10, false, ""}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
