// A report run to PDF and read back: every page carries its page bands, the
// rows come in order, each on exactly one page; a text that wraps grows its
// row; a file is replaced only by a whole report.
#include "platform/report/item_model_source.h"
#include "platform/report/printables.h"
#include "platform/report/report.h"
#include "support/pdf_text.h"

#include <QFile>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

using namespace visits;
using namespace visits::report;

namespace {

// A small report over a model: title in the page header, a column title
// above each page's rows, one row per model row and the page number in the
// footer. Header 30 + titles 20 + footer 30 leave 966 of 1046 for rows of
// 17: 56 rows a page.
class SmallReport {
public:
    // The text needs a %1 for the row's number, padded to three digits: row 7 reads "Linha 007".
    // The page test looks for exactly three digits after "Linha", so padding and pattern must
    // change together.
    explicit SmallReport(int rows, const QString &text = QStringLiteral("Linha %1"))
    {
        model.setColumnCount(2);
        model.setHorizontalHeaderLabels({QStringLiteral("NOME"), QStringLiteral("NOTA")});
        // Rows are numbered from 1 while the model counts from 0, so the row that prints number r
        // is model row r - 1.
        for (int i = 1; i <= rows; ++i)
            model.appendRow({new QStandardItem(text.arg(i, 3, 10, QLatin1Char('0'))),
                             new QStandardItem(QStringLiteral("nota %1").arg(i))});
        report.setTitle(QStringLiteral("Teste"));
        Band *header = report.addBand(Band::Kind::PageHeader, QStringLiteral("Cabecalho"));
        header->setHeight(30);
        auto *title = header->add<Label>(QStringLiteral("Titulo"), QStringLiteral("Relatório de teste"));
        title->setAlignment(Qt::AlignRight);
        title->setAlignToBand(true);
        title->setAutoSize(true);
        Band *columns = report.addBand(Band::Kind::ColumnHeader, QStringLiteral("Colunas"));
        columns->setHeight(20);
        columns->add<Label>(QStringLiteral("ColunaNome"), QStringLiteral("Nome do visitante"))->setGeometry(10, 2, 300, 17);
        detail = report.addBand(Band::Kind::Detail, QStringLiteral("Detalhe"));
        detail->setHeight(17);
        // The field is asked for as "nome" while the model's header says "NOME", so the rows reach
        // the PDF only if the lookup ignores case.
        nome = detail->add<DataText>(QStringLiteral("Nome"), QStringLiteral("nome"));
        nome->setGeometry(10, 0, 300, 17);
        detail->add<DataText>(QStringLiteral("Nota"), QStringLiteral("NOTA"))->setGeometry(320, 0, 200, 17);
        Band *footer = report.addBand(Band::Kind::PageFooter, QStringLiteral("Rodape"));
        footer->setHeight(30);
        footer->add<Label>(QStringLiteral("Folha"), QStringLiteral("Folha:"))->setGeometry(600, 4, 50, 17);
        auto *number = footer->add<SystemData>(QStringLiteral("Numero"), SystemData::Kind::PageNumber);
        number->setTop(4);
        number->setAlignment(Qt::AlignRight);
        number->setAlignToBand(true);
        report.setSource(std::make_unique<ItemModelSource>(&model));
    }

    // Declared before the report because the report's source is built on a pointer to it: members
    // are destroyed in reverse order, so the model outlives the source.
    QStandardItemModel model;
    Report report;
    // These two point at what addBand and add returned and are not deleted here. The tests use
    // them to change the detail band after the report is set up.
    Band *detail;
    DataText *nome;
};

// The file lives in the caller's QTemporaryDir and is removed with it, so the directory object
// must stay in scope until the PDF has been read.
QString pdfPath(const QTemporaryDir &dir) { return dir.filePath(QStringLiteral("relatorio.pdf")); }

struct PagesCase {
    const char *name;
    int rows;
    int pages;
};

class ReportPages : public ::testing::TestWithParam<PagesCase> {};

TEST_P(ReportPages, EveryPageHasItsBandsAndEveryRowPrintsOnceInOrder)
{
    const PagesCase &c = GetParam();
    SmallReport small(c.rows);
    // The page count is checked on the layout alone first, then on the exported file, which tells
    // a paging error from an export error.
    EXPECT_EQ(small.report.paginate().count(), c.pages);

    QTemporaryDir dir;
    small.report.exportPdf(pdfPath(dir));
    const QStringList pages = test::pdfPages(pdfPath(dir));
    // A wrong count ends the test here, before the loop reports every page and row as a further
    // failure.
    ASSERT_EQ(pages.size(), c.pages);

    // The counter runs on across pages and is not reset, so a row that is lost, repeated or out of
    // order breaks the match at the place where it happens.
    int expected = 1;
    for (int p = 0; p < pages.size(); ++p) {
        const QString &page = pages[p];
        EXPECT_TRUE(page.contains(QStringLiteral("Relatório de teste"))) << "page " << p + 1;
        EXPECT_TRUE(page.contains(QStringLiteral("Nome do visitante"))) << "page " << p + 1;
        // Label and number are separate items on the band, so the blanks between them in the
        // extracted text may vary. The closing \b keeps page 1 from being satisfied by "Folha:
        // 12".
        EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral("Folha:\\s+%1\\b").arg(p + 1))))
            << "page " << p + 1 << ":\n" << page.toStdString();
        static const QRegularExpression row(QStringLiteral("Linha (\\d{3})"));
        for (auto it = row.globalMatch(page); it.hasNext();) {
            EXPECT_EQ(it.next().captured(1).toInt(), expected) << "page " << p + 1;
            ++expected;
        }
    }
    // The loop alone would not notice rows missing at the end. With no rows the counter stays at
    // 1, which equals 0 + 1.
    EXPECT_EQ(expected, c.rows + 1) << "every row once";
}

// The cases sit on both sides of the page limit: 56 rows take 952 of the 966 available, the 57th
// needs a second page, and 130 rows split as 56 + 56 + 18.
INSTANTIATE_TEST_SUITE_P(Rows, ReportPages,
                         ::testing::Values(PagesCase{"NoRowsStillOnePage", 0, 1}, PagesCase{"OneRow", 1, 1},
                                           PagesCase{"AFullPage", 56, 1}, PagesCase{"OneMore", 57, 2},
                                           PagesCase{"SeveralPages", 130, 3}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ReportOutput, AWrappingTextGrowsItsRowAndEveryWordReachesThePdf)
{
    // Twelve rows of forty words, each word named after its row: rows that
    // do not fit continue on the next page, and pdftotext finds every word once.
    SmallReport small(12, QStringLiteral("Linha %1"));
    // The first column is overwritten with the long text, so row 1 reads "Linha 001 r1w0 r1w1" and
    // so on up to r1w39. Each word occurs once in the whole report.
    for (int r = 1; r <= 12; ++r) {
        QString text = QStringLiteral("Linha %1").arg(r, 3, 10, QLatin1Char('0'));
        for (int w = 0; w < 40; ++w)
            text += QStringLiteral(" r%1w%2").arg(r).arg(w);
        small.model.item(r - 1, 0)->setText(text);
    }
    small.nome->setWordWrap(true);

    // The band is measured outside a run, so the test does what a run would do: rewind a source,
    // step to the first row and hand it to the context for the data text to read.
    PrintContext context;
    ItemModelSource rows(&small.model);
    rows.restart();
    ASSERT_TRUE(rows.next());
    context.row = &rows;
    EXPECT_GT(small.detail->heightFor(context), 3 * 17) << "forty words do not fit in three lines of 300 pixels";
    // With wrapping off, the same text must give the plain height of 17 again, which shows that
    // wrapping causes the growth and not the length of the text. It is switched on again before
    // the export.
    small.nome->setWordWrap(false);
    EXPECT_EQ(small.detail->heightFor(context), 17);
    small.nome->setWordWrap(true);

    QTemporaryDir dir;
    small.report.exportPdf(pdfPath(dir));
    const QStringList pages = test::pdfPages(pdfPath(dir));
    // At 17 each, the twelve rows would take 204 of 966 and stay on one page, so a second page
    // proves that the run itself used the grown heights.
    EXPECT_GT(pages.size(), 1) << "twelve grown rows take more than a page";
    const QString text = pages.join(QLatin1Char('\n'));
    // The pages are joined first, so a word printed on two pages counts twice and fails. The \b at
    // the end keeps r1w1 from matching inside r1w10.
    for (int r = 1; r <= 12; ++r)
        for (int w = 0; w < 40; ++w)
            EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("\\br%1w%2\\b").arg(r).arg(w))), 1)
                << "row " << r << " word " << w;
}

TEST(ReportOutput, AFailedRunLeavesTheFileAsItWas)
{
    QTemporaryDir dir;
    const QString path = pdfPath(dir);
    {
        // The inner block closes the file, which writes its content to disk before the export
        // starts.
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("o relatório de ontem");
    }
    SmallReport small(10);
    // The handler throws when the detail band is about to print, so the run stops partway, with
    // rows still to come.
    small.detail->beforePrint.connect([](Band &) { throw std::runtime_error("falha ao ler a linha"); });
    // The handler's exception must come out of exportPdf and not be swallowed, or the caller would
    // take the old file for a new report.
    EXPECT_THROW(small.report.exportPdf(path), std::runtime_error);
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("o relatório de ontem"));
}

TEST(ReportOutput, AFileThatCannotBeWrittenIsAnErrorNamingIt)
{
    QTemporaryDir dir;
    // The directory is not created, so the file cannot be opened for writing. The accent in its
    // name also checks that the path reaches the error text as UTF-8.
    const QString path = dir.filePath(QStringLiteral("não existe/relatorio.pdf"));
    SmallReport small(3);
    try {
        small.report.exportPdf(path);
        // FAIL records the failure and returns; it throws nothing, so the catch below does not see
        // it.
        FAIL() << "no error";
    } catch (const std::runtime_error &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(path)) << e.what();
    }
    EXPECT_FALSE(QFile::exists(path));
}

TEST(ReportOutput, PageBandsAloneMayFillThePageAndPrintOnePage)
{
    Report label;
    label.page().setPaperMm(QSizeF(62, 100));
    Band *whole = label.addBand(Band::Kind::PageHeader, QStringLiteral("Etiqueta"));
    // The height is read after the paper size is set, since it depends on it. The header then
    // takes the whole printable height and leaves nothing for other bands.
    whole->setHeight(label.page().printableHeight());
    whole->add<Label>(QStringLiteral("Nome"), QStringLiteral("MARIANA COSTA"))->setGeometry(0, 300, 200, 17);
    QTemporaryDir dir;
    label.exportPdf(pdfPath(dir));
    const QStringList pages = test::pdfPages(pdfPath(dir));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("MARIANA COSTA")));

    // With a detail band the same page has no room for its rows: an error.
    SmallReport small(3);
    // The header takes all the height, so not even one row of 17 fits on a fresh page. Going on to
    // the next page would not help, which is why paginate has to throw.
    small.report.band(Band::Kind::PageHeader)->setHeight(small.report.page().printableHeight());
    EXPECT_THROW(small.report.paginate(), std::runtime_error);
}

TEST(ReportOutput, SystemDataShowTheRunsTimeOnEveryPage)
{
    // Sixty rows split as 56 + 4, so the time is looked for on a first and on a second page.
    SmallReport small(60);
    // No kind is given, so this relies on the default kind of SystemData being the date and time
    // of the run.
    auto *issued = small.report.band(Band::Kind::PageFooter)->add<SystemData>(QStringLiteral("Emissao"));
    issued->setGeometry(0, 4, 0, 17);
    issued->setFormat(QStringLiteral("dd/MM/yyyy hh:mm"));
    // Pinning the time makes the expected text fixed; with the real clock the test could not know
    // which minute was printed.
    small.report.pinIssuedAt(QDateTime(QDate(2024, 2, 29), QTime(23, 58)));
    QTemporaryDir dir;
    small.report.exportPdf(pdfPath(dir));
    const QStringList pages = test::pdfPages(pdfPath(dir));
    ASSERT_EQ(pages.size(), 2);
    for (const QString &page : pages)
        EXPECT_TRUE(page.contains(QStringLiteral("29/02/2024 23:58"))) << page.toStdString();
}

} // namespace
