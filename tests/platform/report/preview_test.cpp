// The preview as a user drives it on the offscreen platform: it opens
// maximised with the whole page in view, pages with the keyboard, prints
// through the print dialog (its page range and the page shown) and saves as
// PDF through the save dialog, and the caller's wait ends when it closes. It
// reads the rows once: what it shows, prints and saves is that one read.
#include "common/window_driver.h"
#include "platform/report/item_model_source.h"
#include "platform/report/preview_window.h"
#include "platform/report/printables.h"
#include "support/pdf_text.h"
#include "support/print_answers.h"

#include <QFile>
#include <QLabel>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace visits;
using namespace visits::report;
using visits::test::AnsweredPrintDialogs;
using visits::test::WindowAnswer;

namespace {

// A source that counts what it is asked to read.
class CountingSource : public ItemModelSource {
public:
    using ItemModelSource::ItemModelSource;
    void restart() override
    {
        ++restarts;
        ItemModelSource::restart();
    }
    bool next() override
    {
        // The call that finds the end returns false and is not counted, so one pass over 130 rows
        // gives 130 and not 131.
        const bool more = ItemModelSource::next();
        rows += more ? 1 : 0;
        return more;
    }
    bool skip(int count) override
    {
        // Adds the count asked for, whatever the base returns, so rows passed over show up in the
        // total as well.
        rows += count;
        return ItemModelSource::skip(count);
    }
    int restarts = 0;
    int rows = 0;
};

// The first and last row a laid-out page prints, as "Linha a to Linha b".
QString rowsOf(const LaidOutPage &page)
{
    // The row >= 0 test leaves out header and footer texts. With one printable per row, the first
    // and last text stand for the first and last row; a page without rows gives an empty string.
    QStringList texts;
    for (const PageItem &item : page.items)
        if (item.kind == PageItem::Kind::Text && item.row >= 0)
            texts << item.text;
    return texts.isEmpty() ? QString() : texts.first() + QStringLiteral(" to ") + texts.last();
}

// 130 rows of 17 under a 30-high header, above a 30-high footer: 58 rows
// fill the 986 between them exactly, so three pages (1-58, 59-116, 117-130).
class PreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        model.setHorizontalHeaderLabels({QStringLiteral("NOME")});
        for (int i = 1; i <= 130; ++i)
            model.appendRow(new QStandardItem(QStringLiteral("Linha %1").arg(i)));
        // The window caption and the file name suggested for saving are both checked against this
        // title.
        report.setTitle(QStringLiteral("Visualização"));
        Band *header = report.addBand(Band::Kind::PageHeader, QStringLiteral("Cabecalho"));
        header->setHeight(30);
        header->add<Label>(QStringLiteral("Titulo"), QStringLiteral("Lista de teste"))->setGeometry(0, 0, 300, 20);
        Band *detail = report.addBand(Band::Kind::Detail, QStringLiteral("Detalhe"));
        detail->setHeight(17);
        detail->add<DataText>(QStringLiteral("Nome"), QStringLiteral("NOME"))->setGeometry(10, 0, 300, 17);
        Band *footer = report.addBand(Band::Kind::PageFooter, QStringLiteral("Rodape"));
        footer->setHeight(30);
        footer->add<SystemData>(QStringLiteral("Pagina"), SystemData::Kind::PageNumber)->setTop(4);
        report.setSource(std::make_unique<ItemModelSource>(&model));
    }

    // The source keeps a pointer to the model, so the model is declared before the report and
    // outlives it.
    QStandardItemModel model;
    Report report;
    // Answers the print and save dialogs from its fields and records what was asked. A path left
    // empty counts as the user cancelling, which two of the tests below rely on.
    AnsweredPrintDialogs dialogs;
    QTemporaryDir dir;
};

TEST_F(PreviewTest, OpensMaximisedWithTheWholeFirstPageInView)
{
    // Values are copied out while the window exists and checked after showAndWait returns, since
    // the preview is destroyed by then. The other tests here work the same way.
    struct {
        bool maximised = false, fits = false, wholePage = false;
        QString caption, number;
        int pages = 0;
    } seen;
    // Has to exist before showAndWait, which does not return until the preview closes. The
    // callback must therefore end by closing the window.
    WindowAnswer answer(QStringLiteral("ReportPreview"), [&](QWidget *w) {
        auto *preview = static_cast<PreviewWindow *>(w);
        QTest::qWait(20); // the maximised size reaches the layout
        seen.maximised = preview->isMaximized();
        seen.fits = preview->fitsPage();
        const QSize viewport = preview->findChild<QScrollArea *>(QStringLiteral("PageArea"))->viewport()->size();
        const QSize page = preview->pageImage().size();
        // The page must fit both ways and come within 30 pixels of the view in at least one. In a
        // view of 1000 by 700, a page of 480 by 690 passes, as 690 >= 670; one of 300 by 424 fits
        // but is too small.
        seen.wholePage = page.width() <= viewport.width() && page.height() <= viewport.height() &&
                         (page.width() >= viewport.width() - 30 || page.height() >= viewport.height() - 30);
        seen.caption = preview->windowTitle();
        seen.number = preview->findChild<QLabel *>(QStringLiteral("PageNumber"))->text();
        seen.pages = preview->pageCount();
        QTest::keyClick(preview, Qt::Key_Escape);
    });
    PreviewWindow::showAndWait(report);
    EXPECT_EQ(answer.times(), 1);
    EXPECT_TRUE(seen.maximised);
    EXPECT_TRUE(seen.fits);
    EXPECT_TRUE(seen.wholePage) << "the page fills the view one way and fits the other";
    EXPECT_EQ(seen.caption, "Visualização");
    EXPECT_EQ(seen.pages, 3);
    EXPECT_EQ(seen.number, "1 / 3");
    EXPECT_EQ(test::topLevel(QStringLiteral("ReportPreview")), nullptr) << "the preview is gone once closed";
}

TEST_F(PreviewTest, PageKeysMoveThroughThePages)
{
    struct Step {
        int key;
        int page; // from 0, after the key
    };
    // The third PageDown and the second PageUp press against an end: on page 2 and on page 0 the
    // preview stays where it is.
    const Step steps[] = {{Qt::Key_PageDown, 1}, {Qt::Key_PageDown, 2}, {Qt::Key_PageDown, 2},
                          {Qt::Key_PageUp, 1},   {Qt::Key_Home, 0},     {Qt::Key_PageUp, 0},
                          {Qt::Key_End, 2}};
    std::vector<int> pages;
    QStringList numbers, shown;
    WindowAnswer answer(QStringLiteral("ReportPreview"), [&](QWidget *w) {
        auto *preview = static_cast<PreviewWindow *>(w);
        for (const Step &step : steps) {
            QTest::keyClick(preview, Qt::Key(step.key));
            pages.push_back(preview->currentPage());
            numbers << preview->findChild<QLabel *>(QStringLiteral("PageNumber"))->text();
            shown << rowsOf(preview->pages().page(preview->currentPage()));
        }
        preview->close();
    });
    PreviewWindow::showAndWait(report);
    // Comes first because the checks below take first() and last(), which need lists that are not
    // empty.
    ASSERT_EQ(pages.size(), std::size(steps));
    for (size_t i = 0; i < pages.size(); ++i)
        EXPECT_EQ(pages[i], steps[i].page) << "after step " << i;
    EXPECT_EQ(numbers.last(), "3 / 3");
    // The first entry is taken after the first PageDown, so it describes page index 1 and not the
    // opening page.
    EXPECT_EQ(shown.first(), "Linha 59 to Linha 116");
    EXPECT_EQ(shown.last(), "Linha 117 to Linha 130");
}

TEST_F(PreviewTest, ReadsTheRowsOnceAndPrintsAndSavesWhatItShows)
{
    auto counted = std::make_unique<CountingSource>(&model);
    // The report takes ownership of the source. This pointer stays usable because nothing replaces
    // the source before the test ends.
    CountingSource *reads = counted.get();
    report.setSource(std::move(counted));
    dialogs.printInto = dir.filePath(QStringLiteral("impresso.pdf"));
    dialogs.saveAs = dir.filePath(QStringLiteral("salvo.pdf"));
    QString shownLast;
    WindowAnswer answer(QStringLiteral("ReportPreview"), [&](QWidget *w) {
        auto *preview = static_cast<PreviewWindow *>(w);
        // Rows arrive while the preview shows: the pages stay those it read.
        for (int i = 131; i <= 140; ++i)
            model.appendRow(new QStandardItem(QStringLiteral("Linha %1").arg(i)));
        QTest::keyClick(preview, Qt::Key_End);
        shownLast = rowsOf(preview->pages().page(preview->currentPage()));
        QTest::keyClick(preview, Qt::Key_Home);
        QTest::keyClick(preview, Qt::Key_P, Qt::ControlModifier);
        QTest::keyClick(preview, Qt::Key_S, Qt::ControlModifier);
        preview->close();
    });
    PreviewWindow::showAndWait(report);
    // The preview was shown, paged, printed and saved, yet the source was gone through once.
    // Reading again for the print would give a second restart and, with the ten added rows, a
    // total well above 130.
    EXPECT_EQ(reads->restarts, 1) << "one run";
    EXPECT_EQ(reads->rows, 130) << "each row read once";
    EXPECT_EQ(shownLast, "Linha 117 to Linha 130");
    for (const char *file : {"impresso.pdf", "salvo.pdf"}) {
        const QStringList pages = test::pdfPages(dir.filePath(QString::fromLatin1(file)));
        ASSERT_EQ(pages.size(), 3) << file;
        // The third page holds 14 rows where 58 fit, so after a second read the added Linha 131
        // would stand on this same page.
        EXPECT_TRUE(pages[2].contains(QStringLiteral("Linha 130"))) << file;
        EXPECT_FALSE(pages[2].contains(QStringLiteral("Linha 131"))) << file << ": a row the preview did not show";
    }
}

TEST_F(PreviewTest, PrintsThePagesTheDialogNames)
{
    struct Case {
        const char *name;
        QPrinter::PrintRange range;
        // Counted from 1 as in the dialog, while shownPage counts from 0. Both are 0 in the cases
        // whose range does not use them.
        int from, to;
        int shownPage; // from 0
        // The line break at the end of these texts keeps "Linha 1" from matching "Linha 10" or
        // "Linha 117".
        QStringList firstRows; // of each printed page
    };
    const Case cases[] = {
        {"every page", QPrinter::AllPages, 0, 0, 1, {"Linha 1\n", "Linha 59\n", "Linha 117\n"}},
        {"pages 2 to 3", QPrinter::PageRange, 2, 3, 0, {"Linha 59\n", "Linha 117\n"}},
        {"from 3 on, past the end", QPrinter::PageRange, 3, 9, 0, {"Linha 117\n"}},
        {"the page shown", QPrinter::CurrentPage, 0, 0, 1, {"Linha 59\n"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString printed = dir.filePath(QStringLiteral("%1.pdf").arg(QLatin1String(c.name)));
        dialogs.printInto = printed;
        dialogs.range = c.range;
        dialogs.fromPage = c.from;
        dialogs.toPage = c.to;
        WindowAnswer answer(QStringLiteral("ReportPreview"), [&](QWidget *w) {
            auto *preview = static_cast<PreviewWindow *>(w);
            // Chosen before printing, so that the page shown can be told apart from the first
            // page: index 1 must print the page that starts with Linha 59.
            preview->showPage(c.shownPage);
            QTest::keyClick(preview, Qt::Key_P, Qt::ControlModifier);
            preview->close();
        });
        PreviewWindow::showAndWait(report);
        EXPECT_EQ(dialogs.offered.pageCount, 3);
        EXPECT_EQ(dialogs.offered.currentPage, c.shownPage);
        const QStringList pages = test::pdfPages(printed);
        ASSERT_EQ(pages.size(), c.firstRows.size());
        for (int p = 0; p < pages.size(); ++p)
            EXPECT_TRUE(pages[p].contains(c.firstRows[p])) << pages[p].left(200).toStdString();
    }
}

TEST_F(PreviewTest, ARangePastTheLastPagePrintsNothingAndSaysSo)
{
    dialogs.printInto = dir.filePath(QStringLiteral("nada.pdf"));
    dialogs.range = QPrinter::PageRange;
    dialogs.fromPage = 5;
    dialogs.toPage = 6;
    QString error;
    WindowAnswer answer(QStringLiteral("ReportPreview"), [&](QWidget *w) {
        // Called directly and not with Ctrl+P, so the exception arrives here without passing
        // through Qt's event handling, which does not support that. Catching it also lets close()
        // run; otherwise showAndWait would keep waiting.
        try {
            static_cast<PreviewWindow *>(w)->printReport();
        } catch (const std::exception &e) {
            error = QString::fromUtf8(e.what());
        }
        w->close();
    });
    PreviewWindow::showAndWait(report);
    EXPECT_EQ(error, "O relatório tem 3 página(s); as páginas escolhidas (5 a 6) não existem.");
    // No file means the range was turned down before a print job started.
    EXPECT_FALSE(QFile::exists(dialogs.printInto));
}

TEST_F(PreviewTest, SavesAsPdfThroughTheSaveDialog)
{
    dialogs.saveAs = dir.filePath(QStringLiteral("lista")); // the user typed no extension
    WindowAnswer answer(QStringLiteral("ReportPreview"), [](QWidget *w) {
        QTest::keyClick(w, Qt::Key_S, Qt::ControlModifier);
        w->close();
    });
    PreviewWindow::showAndWait(report);
    EXPECT_EQ(dialogs.saveAsked, 1);
    EXPECT_EQ(dialogs.suggestedName, "Visualização.pdf");
    // The path answered was "lista"; the extension was added on the way to the file.
    const QStringList pages = test::pdfPages(dir.filePath(QStringLiteral("lista.pdf")));
    ASSERT_EQ(pages.size(), 3);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Lista de teste")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("Linha 130")));
}

TEST_F(PreviewTest, CancellingTheSaveDialogWritesNothing)
{
    WindowAnswer answer(QStringLiteral("ReportPreview"), [](QWidget *w) {
        QTest::keyClick(w, Qt::Key_S, Qt::ControlModifier);
        w->close();
    });
    PreviewWindow::showAndWait(report);
    // Shows that the shortcut did open the dialog. The folder would also be empty if the key had
    // done nothing.
    EXPECT_EQ(dialogs.saveAsked, 1);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(PreviewTest, PrintsThroughThePrintDialog)
{
    struct Case {
        const char *name;
        bool accept;
    };
    for (const Case c : {Case{"accepted", true}, Case{"cancelled", false}}) {
        const QString printed = dir.filePath(QStringLiteral("impresso-%1.pdf").arg(QLatin1String(c.name)));
        dialogs.printInto = c.accept ? printed : QString();
        WindowAnswer answer(QStringLiteral("ReportPreview"), [](QWidget *w) {
            QTest::keyClick(w, Qt::Key_P, Qt::ControlModifier);
            w->close();
        });
        PreviewWindow::showAndWait(report);
        EXPECT_EQ(QFile::exists(printed), c.accept) << c.name;
        if (c.accept) {
            const QStringList pages = test::pdfPages(printed);
            ASSERT_EQ(pages.size(), 3);
            // Linha 60 is the second row of the second page, which starts at 59.
            EXPECT_TRUE(pages[1].contains(QStringLiteral("Linha 60")));
        }
    }
    // The dialogs object lives through both rounds, so its count adds up to two.
    EXPECT_EQ(dialogs.printAsked, 2);
}

TEST_F(PreviewTest, BlocksTheCallersWindowOnly)
{
    QWidget owner;
    owner.setObjectName(QStringLiteral("Dono"));
    owner.show();
    bool blocked = false;
    WindowAnswer answer(QStringLiteral("ReportPreview"), [&](QWidget *w) {
        // Window modality blocks the parent window and its ancestors, not the application's other
        // windows. It has to be read here, while the preview still exists.
        blocked = w->windowModality() == Qt::WindowModal && w->parentWidget() == &owner;
        w->close();
    });
    PreviewWindow::showAndWait(report, &owner);
    EXPECT_TRUE(blocked);
    // The preview is a child of owner, so if closing did not destroy it, it would live on until
    // owner goes.
    EXPECT_TRUE(owner.findChildren<PreviewWindow *>().isEmpty()) << "the preview was destroyed";
}

} // namespace
