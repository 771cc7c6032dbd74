// Printing: which pages a print dialog's answer names, a printer job that
// fails half-way (aborted, and the error says so), a report whose data fails
// (nothing printed at all), and the engine's messages and the preview's
// captions in the module's language.
#include "common/window_driver.h"
#include "platform/i18n/language_dispatcher.h"
#include "platform/report/item_model_source.h"
#include "platform/report/preview_window.h"
#include "platform/report/print_range.h"
#include "platform/report/printables.h"
#include "support/pdf_text.h"

#include <QAction>
#include <QFile>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

using namespace visits;
using namespace visits::report;
using visits::test::WindowAnswer;

namespace {

struct RangeCase {
    const char *name;
    QPrinter::PrintRange range;
    // from and to count from 1, and a 0 leaves that end open. current and the PageSpan count from
    // 0, with -1 for no page shown. Pages 4 to 99 of 5 thus become {3, 4}.
    int from, to, current;
    PageSpan pages; // of a report of 5 pages
};

TEST(PrintRange, PagesTheDialogNames)
{
    const RangeCase cases[] = {
        {"all", QPrinter::AllPages, 0, 0, 2, {0, 4}},
        {"a selection is all there is", QPrinter::Selection, 0, 0, -1, {0, 4}},
        {"two to four", QPrinter::PageRange, 2, 4, -1, {1, 3}},
        {"one page", QPrinter::PageRange, 3, 3, -1, {2, 2}},
        {"past the end is cut there", QPrinter::PageRange, 4, 99, -1, {3, 4}},
        {"open start", QPrinter::PageRange, 0, 2, -1, {0, 1}},
        {"open end", QPrinter::PageRange, 2, 0, -1, {1, 4}},
        {"starting past the end", QPrinter::PageRange, 6, 9, -1, {}},
        {"the page shown", QPrinter::CurrentPage, 0, 0, 3, {3, 3}},
        {"no page shown prints all", QPrinter::CurrentPage, 0, 0, -1, {0, 4}},
    };
    for (const RangeCase &c : cases) {
        const PageSpan span = pagesToPrint(c.range, c.from, c.to, c.current, 5);
        // Empty spans are compared by empty() alone, so the bounds that an empty result carries do
        // not matter.
        EXPECT_EQ(span.empty(), c.pages.empty()) << c.name;
        if (!c.pages.empty()) {
            EXPECT_EQ(span, c.pages) << c.name;
        }
    }
}

// A printer whose paper runs out after `pages` pages.
class FailingPrinter : public QPrinter {
public:
    explicit FailingPrinter(int pages) : pagesLeft_(pages) {}
    // The first page needs no call, so the count falls before it is tested. With 2, the first call
    // leaves 1 and goes on to the second page; the next leaves 0 and fails without reaching
    // QPrinter.
    bool newPage() override { return --pagesLeft_ > 0 && QPrinter::newPage(); }

private:
    int pagesLeft_;
};

class PrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        model.setHorizontalHeaderLabels({QStringLiteral("NOME")});
        for (int i = 1; i <= 130; ++i)
            model.appendRow(new QStandardItem(QStringLiteral("Linha %1").arg(i)));
        // There is no header or footer here: 1046 / 17 gives 61 whole rows a page, so 130 rows
        // take three pages of 61, 61 and 8.
        Band *detail = report.addBand(Band::Kind::Detail, QStringLiteral("Detalhe"));
        detail->setHeight(17);
        detail->add<DataText>(QStringLiteral("Nome"), QStringLiteral("NOME"))->setGeometry(10, 0, 300, 17);
        report.setSource(std::make_unique<ItemModelSource>(&model));
    }
    // PDF output needs no installed printer and leaves a file whose pages the tests can read back.
    void toPdf(QPrinter &printer, const QString &name)
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(name));
    }

    QStandardItemModel model;
    Report report;
    QTemporaryDir dir;
};

TEST_F(PrintTest, AJobThatFailsHalfWayIsEndedAndSaysWhy)
{
    // Two of the report's three pages go through; the request for the third is refused.
    FailingPrinter printer(2);
    toPdf(printer, QStringLiteral("falha.pdf"));
    try {
        report.print(printer);
        FAIL() << "no error";
    } catch (const std::runtime_error &e) {
        const QString message = QString::fromUtf8(e.what());
        // The PDF engine cannot withdraw what it wrote; a spooled printer job is aborted.
        EXPECT_TRUE(message.startsWith(QStringLiteral("A impressão falhou e foi cancelada: ")) ||
                    message.startsWith(QStringLiteral("A impressão falhou e a impressora não permitiu cancelá-la")))
            << message.toStdString();
        EXPECT_TRUE(message.endsWith(QStringLiteral("A impressora não aceitou uma nova página."))) << message.toStdString();
    }
}

TEST_F(PrintTest, AReportWhoseDataFailsPrintsNothing)
{
    int rows = 0;
    // Row 100 lies among rows 62 to 122, so a whole page is already laid out when the error comes.
    // If pages went to the printer as they were laid out, a file would exist by then.
    report.band(Band::Kind::Detail)->beforePrint.connect([&](Band &) {
        if (++rows == 100) // on the second page
            throw std::runtime_error("a linha não pôde ser lida");
    });
    QPrinter printer;
    toPdf(printer, QStringLiteral("nada.pdf"));
    EXPECT_THROW(report.print(printer), std::runtime_error);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("nada.pdf")))) << "the job never started";
}

TEST_F(PrintTest, ThePrintersRangeIsHonouredWithoutAPreview)
{
    QPrinter printer;
    toPdf(printer, QStringLiteral("segunda.pdf"));
    // The range is set on the printer itself and print() has to take it from there, as no dialog
    // or preview takes part. setFromTo counts from 1.
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 2);
    report.print(printer);
    const QStringList pages = test::pdfPages(dir.filePath(QStringLiteral("segunda.pdf")));
    ASSERT_EQ(pages.size(), 1);
    // With no header band, the page's text begins with its first row.
    EXPECT_TRUE(pages[0].startsWith(QStringLiteral("Linha 62\n"))) << "rows 62 to 122: 61 of 17 in 1046";
}

TEST_F(PrintTest, MessagesAndCaptionsFollowTheModulesLanguage)
{
    struct Case {
        i18n::Language language;
        const char *cannotWrite, *save, *next;
    };
    const Case cases[] = {
        {i18n::Portuguese, "Não foi possível gravar o arquivo ", "&Salvar PDF", "Próxima"},
        {i18n::Spanish, "No fue posible grabar el archivo ", "&Guardar PDF", "Siguiente"},
        {i18n::English, "Could not write the file ", "&Save PDF", "Next"},
    };
    i18n::LanguageDispatcher languages;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language);
        // Set before the export and before the preview is created, so both take their texts in
        // this language.
        languages.setActiveLanguage(c.language);
        try {
            // The folder in this path does not exist, so the file cannot be opened for writing and
            // the message under test is produced.
            report.exportPdf(dir.filePath(QStringLiteral("não existe/lista.pdf")));
            // Records the failure and carries on, so the other languages are still checked and the
            // reset after the loop is reached.
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error &e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QString::fromUtf8(c.cannotWrite))) << e.what();
        }
        QStringList seen;
        WindowAnswer answer(QStringLiteral("ReportPreview"), [&](QWidget *w) {
            seen << w->findChild<QAction *>(QStringLiteral("Save"))->text()
                 << w->findChild<QAction *>(QStringLiteral("NextPage"))->toolTip();
            w->close();
        });
        PreviewWindow::showAndWait(report);
        EXPECT_EQ(seen, (QStringList{QString::fromUtf8(c.save), QString::fromUtf8(c.next)}));
    }
    // The report and the preview follow the language without being handed the dispatcher, so the
    // setting reaches beyond this test. Others in the same program, such as
    // AJobThatFailsHalfWayIsEndedAndSaysWhy, expect Portuguese messages.
    languages.setActiveLanguage(i18n::Portuguese);
}

} // namespace
