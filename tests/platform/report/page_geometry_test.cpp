// A report checked by geometry: each page a run lays out is recorded with
// its bands' rectangles and its lines of text, and every character of every
// row must be on exactly one line inside the printable area, with nothing
// over the footer. The cases are the ones that lose text when a row is kept
// whole or a cell is cut: rows taller than the space left or than a page, a
// long unbroken word, a wide number, a row ending exactly at the footer.
#include "platform/report/item_model_source.h"
#include "platform/report/printables.h"
#include "platform/report/report.h"
#include "platform/report/text_metrics.h"
#include "support/page_recorder.h"

#include <QStandardItemModel>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace visits;
using namespace visits::report;
using visits::test::paintedCells;
using visits::test::piecesOf;
using visits::test::withoutBlanks;

namespace {

using Pages = std::vector<LaidOutPage>;

// This is the printable's place in the detail band, in the order the constructor below adds them.
// Cell keys and PageItem::printable are compared with it, so a printable added to the detail
// before these two would shift both.
constexpr int nome = 0;  // the detail's wrapping text
constexpr int valor = 1; // its number, 60 wide

struct Line {
    QString nome;
    QString valor;
};

// Header 30 and column titles 20 on top, footer 30 at the foot of 1046:
// rows between 50 and 1016.
class GeometryReport {
public:
    // The DataTexts name their field by the model's header labels, "NOME" and "VALOR", so the
    // labels set here and the names given to the DataTexts must stay the same.
    GeometryReport(int detailHeight, const std::vector<Line> &lines)
    {
        model.setHorizontalHeaderLabels({QStringLiteral("NOME"), QStringLiteral("VALOR")});
        for (const Line &line : lines)
            model.appendRow({new QStandardItem(line.nome), new QStandardItem(line.valor)});
        Band *header = report.addBand(Band::Kind::PageHeader, QStringLiteral("Cabecalho"));
        header->setHeight(30);
        // Must stay the first printable of the header, because AutoSizedTextsStayInsideTheBand
        // fetches it with front(). Auto size with right alignment to the band is the behaviour
        // that test stretches.
        auto *title = header->add<Label>(QStringLiteral("Titulo"), QStringLiteral("Relatório de teste"));
        title->setAutoSize(true);
        title->setAlignment(Qt::AlignRight);
        title->setAlignToBand(true);
        Band *columns = report.addBand(Band::Kind::ColumnHeader, QStringLiteral("Colunas"));
        columns->setHeight(20);
        columns->add<Label>(QStringLiteral("ColunaNome"), QStringLiteral("Nome"))->setGeometry(10, 2, 300, 17);
        Band *detail = report.addBand(Band::Kind::Detail, QStringLiteral("Detalhe"));
        detail->setHeight(detailHeight);
        auto *text = detail->add<DataText>(QStringLiteral("Nome"), QStringLiteral("NOME"));
        // The column runs from 10 to 310, the right edge that brokenInsideTheWord checks. Word
        // wrap lets a text need more than the 17 given here, and so makes its row taller than
        // detailHeight.
        text->setGeometry(10, 0, 300, 17);
        text->setWordWrap(true);
        auto *number = detail->add<DataText>(QStringLiteral("Valor"), QStringLiteral("VALOR"));
        number->setGeometry(320, 0, 60, 17);
        number->setAlignment(Qt::AlignRight);
        number->setNumber(true);
        Band *footer = report.addBand(Band::Kind::PageFooter, QStringLiteral("Rodape"));
        footer->setHeight(30);
        footer->add<SystemData>(QStringLiteral("Pagina"), SystemData::Kind::PageNumber)->setTop(4);
        report.setSource(std::make_unique<ItemModelSource>(&model));
    }

    // Declared before the report and so destroyed after it: the report's source holds a pointer to
    // this model.
    QStandardItemModel model;
    Report report;
};

// Row index i - 1 carries the number i. The texts are short enough for one line, which keeps rows
// at detailHeight and makes the page counts plain division.
std::vector<Line> shortLines(int count)
{
    std::vector<Line> lines;
    for (int i = 1; i <= count; ++i)
        lines.push_back({QStringLiteral("Visitante %1").arg(i), QString::number(i)});
    return lines;
}

// `words` words of eight letters: some 30 to a line of 300.
QString longText(int words, const QString &start = QStringLiteral("Início"))
{
    QString text = start;
    // Padding to three digits keeps the words equally long and distinct, from termo001 to termo900
    // in the longest case, so a lost or doubled word changes the joined text.
    for (int w = 1; w <= words; ++w)
        text += QStringLiteral(" termo%1").arg(w, 3, 10, QLatin1Char('0'));
    return text;
}

// The long row gets index `before` and exactly one row follows it. continuesAfterTheColumnTitles
// counts on this: with before = 50 there are 52 lines, and 52 - 2 = 50 finds the long one.
std::vector<Line> withLongRow(int before, const QString &text)
{
    std::vector<Line> lines = shortLines(before);
    lines.push_back({text, QStringLiteral("7")});
    lines.push_back({QStringLiteral("Depois"), QStringLiteral("8")});
    return lines;
}

struct GeometryCase {
    // Becomes part of the test's name through the generator at the end of the suite, so it must be
    // unique and hold just letters, digits or underscores.
    const char *name;
    int detailHeight;
    std::vector<Line> lines;
    int pages; // 0: as many as the fonts make it
    std::function<void(const Pages &, const GeometryCase &)> more;
};

// Failures name the case.
void PrintTo(const GeometryCase &c, std::ostream *out) { *out << c.name; }

class GeometryCases : public ::testing::TestWithParam<GeometryCase> {};

// Lays the report out once and holds the result against the input lines, not against stored
// coordinates. paintedCells gives the text of a cell joined across lines and pages, so text lost
// at a page break, or painted on both sides of it, makes the joined string differ.
TEST_P(GeometryCases, EveryCharacterOnceInsideThePrintableArea)
{
    const GeometryCase &c = GetParam();
    GeometryReport small(c.detailHeight, c.lines);
    const Pages pages = test::recordRun(small.report);
    if (c.pages > 0) {
        EXPECT_EQ(int(pages.size()), c.pages);
    }
    test::expectSoundGeometry(pages, small.report);

    const std::map<test::Cell, QString> cells = paintedCells(pages);
    for (int row = 0; row < int(c.lines.size()); ++row) {
        SCOPED_TRACE(row);
        EXPECT_FALSE(piecesOf(pages, row).empty()) << "every row printed";
        const auto nomeCell = cells.find({row, nome});
        // A cell missing from the map counts as empty text, so it fails here unless the input was
        // empty too. Blanks are left out of the expected text because a line break may take the
        // place of one.
        EXPECT_EQ(nomeCell == cells.end() ? QString() : nomeCell->second, withoutBlanks(c.lines[size_t(row)].nome));
        const auto valorCell = cells.find({row, valor});
        const QString shown = valorCell == cells.end() ? QString() : valorCell->second;
        // For 12345678901234 both the full number and ### pass, while 12345 alone would not. Which
        // of the two it must be is left to hashesForTheWideNumber.
        EXPECT_TRUE(shown == c.lines[size_t(row)].valor || shown == QLatin1String("###"))
            << "a number whole or ###, never part of it: " << shown.toStdString();
    }
    if (c.more)
        c.more(pages, c);
}

// The detail's rows on each page, from 0.
std::vector<int> rowsOnPage(const LaidOutPage &page)
{
    // A row split over pages is listed on each page that holds a piece of it.
    std::vector<int> rows;
    for (const PlacedBand &band : page.bands)
        if (band.kind == Band::Kind::Detail)
            rows.push_back(band.row);
    return rows;
}

// The long row (the last but one) split in at least `count` pieces.
void continuesAfterTheColumnTitles(const Pages &pages, const GeometryCase &c, size_t count)
{
    const int row = int(c.lines.size()) - 2;
    const auto pieces = piecesOf(pages, row);
    // Stops this helper on failure, since the lines below take front() and back(). A piece pairs a
    // page index with the placed band.
    ASSERT_GE(pieces.size(), count) << "the row is split";
    EXPECT_FALSE(pieces.front().second.continued);
    for (size_t i = 1; i < pieces.size(); ++i) {
        EXPECT_EQ(pieces[i].first, pieces[i - 1].first + 1) << "on the next page";
        EXPECT_TRUE(pieces[i].second.continued);
        EXPECT_EQ(pieces[i].second.rect.top(), 50) << "right under the repeated column titles";
    }
    EXPECT_EQ(pieces.back().second.rect.bottom(), piecesOf(pages, row + 1).front().second.rect.top())
        << "the next row follows the rest";
}

void hashesForTheWideNumber(const Pages &pages, const GeometryCase &)
{
    EXPECT_EQ(paintedCells(pages).at({0, valor}), "###");
    EXPECT_EQ(paintedCells(pages).at({1, valor}), "12345");
}

void brokenInsideTheWord(const Pages &pages, const GeometryCase &)
{
    int lines = 0;
    for (const PageItem &item : pages.front().items)
        if (item.row == 0 && item.printable == nome) {
            ++lines;
            EXPECT_LE(item.rect.right(), 310.01) << "inside its column";
        }
    EXPECT_GE(lines, 2) << "the word is wider than its column";
}

void lastRowEndsAtTheFooter(const Pages &pages, const GeometryCase &c)
{
    // One piece means the row was kept whole. 46 rows of 21 starting at 50 give 50 + 966 = 1016,
    // so a layout that wanted space left over would push this row to a second page.
    const auto last = piecesOf(pages, int(c.lines.size()) - 1);
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last.front().second.rect.bottom(), 1016) << "exactly at the footer";
}

// Compares just the first and last row index of a page, so a page with a single row is written
// twice, as {56, 56}: 57 rows of 17 leave row 56 alone on the second page.
void pagesOf(const Pages &pages, std::vector<std::vector<int>> firstAndLast)
{
    ASSERT_EQ(pages.size(), firstAndLast.size());
    for (size_t p = 0; p < pages.size(); ++p) {
        const std::vector<int> rows = rowsOnPage(pages[p]);
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ((std::vector<int>{rows.front(), rows.back()}), firstAndLast[p]) << "page " << p + 1;
    }
}

const QString longWord = QStringLiteral("PACOTE_CONTABIL_INTEGRACAO_LANCAMENTOS_AUTOMATICOS_2024X"); // 56, no blank

// Rows of 17: 56 fill a page (952 of the 966).
INSTANTIATE_TEST_SUITE_P(
    Rows, GeometryCases,
    ::testing::Values(
        GeometryCase{"NoRowsStillOnePage", 17, {}, 1, nullptr},
        GeometryCase{"OneRow", 17, shortLines(1), 1, nullptr},
        GeometryCase{"AFullPage", 17, shortLines(56), 1, nullptr},
        GeometryCase{"OneMore", 17, shortLines(57), 2,
                     [](const Pages &pages, const GeometryCase &) { pagesOf(pages, {{0, 55}, {56, 56}}); }},
        GeometryCase{"SeveralPages", 17, shortLines(130), 3,
                     [](const Pages &pages, const GeometryCase &) {
                         // 56 + 56 + 18 = 130: the third page holds the 18 rows left.
                         pagesOf(pages, {{0, 55}, {56, 111}, {112, 129}});
                     }},
        GeometryCase{"ARowTallerThanTheSpaceLeft", 17, withLongRow(50, longText(150)), 2,
                     [](const Pages &pages, const GeometryCase &c) { continuesAfterTheColumnTitles(pages, c, 2); }},
        GeometryCase{"ARowTallerThanAPage", 17, withLongRow(3, longText(900)), 0,
                     [](const Pages &pages, const GeometryCase &c) { continuesAfterTheColumnTitles(pages, c, 3); }},
        GeometryCase{"ALongUnbrokenWord", 17, {{longWord, QStringLiteral("1")}}, 1, brokenInsideTheWord},
        GeometryCase{"AWideNumber", 17, {{QStringLiteral("Largo"), QStringLiteral("12345678901234")},
                                         {QStringLiteral("Estreito"), QStringLiteral("12345")}},
                     1, hashesForTheWideNumber},
        // 46 rows of 21 fill the 966 exactly.
        GeometryCase{"TheLastRowExactlyAtThePagesEnd", 21, shortLines(46), 1, lastRowEndsAtTheFooter},
        GeometryCase{"OneRowPastTheExactEnd", 21, shortLines(47), 2,
                     [](const Pages &pages, const GeometryCase &) { pagesOf(pages, {{0, 45}, {46, 46}}); }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PageGeometry, TheRecordedPagesAreThePagesOfTheRun)
{
    // The text mixes wrapped words, an explicit line break and a word wider than the column, in a
    // row that also crosses a page, so the recorded pages have pieces of each sort to reproduce.
    GeometryReport small(17, withLongRow(50, longText(150) + QStringLiteral("\n") + longWord));
    // Set before both layouts, so the clock moving on between them cannot make them differ.
    small.report.pinIssuedAt(QDateTime(QDate(2024, 5, 2), QTime(8, 0)));
    const Pages direct = test::recordRun(small.report);
    const RecordedPages recorded = small.report.paginate();
    ASSERT_EQ(recorded.count(), int(direct.size()));
    for (int p = 0; p < recorded.count(); ++p) {
        const LaidOutPage page = recorded.page(p);
        EXPECT_EQ(page.number, direct[size_t(p)].number);
        ASSERT_EQ(page.bands.size(), direct[size_t(p)].bands.size());
        ASSERT_EQ(page.items.size(), direct[size_t(p)].items.size());
        for (size_t i = 0; i < page.items.size(); ++i) {
            const PageItem &got = page.items[i], &want = direct[size_t(p)].items[i];
            EXPECT_EQ(got.kind, want.kind);
            EXPECT_EQ(got.rect, want.rect);
            EXPECT_EQ(got.text, want.text);
            EXPECT_EQ(got.font, want.font);
            EXPECT_EQ(got.color, want.color);
            EXPECT_EQ(got.row, want.row);
            EXPECT_EQ(got.printable, want.printable);
        }
    }
}

TEST(PageGeometry, AutoSizedTextsStayInsideTheBand)
{
    GeometryReport small(17, {});
    auto *title = qobject_cast<Label *>(small.report.band(Band::Kind::PageHeader)->printables().front());
    title->setCaption(QString(200, QLatin1Char('W')));
    const Pages pages = test::recordRun(small.report);
    test::expectSoundGeometry(pages, small.report);
    const auto shown = std::find_if(pages.front().items.begin(), pages.front().items.end(),
                                    [](const PageItem &item) { return item.kind == PageItem::Kind::Text; });
    ASSERT_NE(shown, pages.front().items.end());
    EXPECT_TRUE(shown->text.endsWith(QChar(0x2026))) << "too wide for the page: elided";
}

TEST(PageGeometry, PageBandsThatLeaveNoRoomAreAnError)
{
    GeometryReport small(17, shortLines(3));
    // 1000 plus 20 of column titles plus 30 of footer is 1050, more than the 1046 of the page, so
    // no height is left for a row.
    small.report.band(Band::Kind::PageHeader)->setHeight(1000);
    EXPECT_THROW(test::recordRun(small.report), std::runtime_error);
}

TEST(ReportFont, ArialWithASansSerifHintAndTheMetricsOfArial)
{
    const QFont font = reportFont(10, true);
    EXPECT_EQ(font.family(), "Arial");
    EXPECT_EQ(font.styleHint(), QFont::SansSerif);
    EXPECT_TRUE(font.bold());
    EXPECT_EQ(Report().font().styleHint(), QFont::SansSerif);
    // Wrapping and the ### rule depend on text widths. A substitute font with other metrics could
    // move the breaks the cases above count on, so when several of them fail together, look at
    // this result first.
    const FontCheck &check = reportFontCheck();
    EXPECT_TRUE(check.matches()) << "Arial resolves to " << check.family.toStdString() << ", width ratio "
                                 << check.widthRatio << ": install fonts-liberation2";
}

} // namespace
