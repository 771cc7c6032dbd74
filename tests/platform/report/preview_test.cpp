// The preview as a user drives it on the offscreen platform: it opens
// maximised with the whole page in view, pages with the keyboard, prints
// through the print dialog and saves as PDF through the save dialog, and
// the caller's wait ends when it closes.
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

// 130 rows of 17 under a 30-high header, above a 30-high footer: three pages.
class PreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        model.setHorizontalHeaderLabels({QStringLiteral("NOME")});
        for (int i = 1; i <= 130; ++i)
            model.appendRow(new QStandardItem(QStringLiteral("Linha %1").arg(i)));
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

    QStandardItemModel model;
    Report report;
    AnsweredPrintDialogs dialogs;
    QTemporaryDir dir;
};

TEST_F(PreviewTest, OpensMaximisedWithTheWholeFirstPageInView)
{
    struct {
        bool maximised = false, fits = false, wholePage = false;
        QString caption, number;
        int pages = 0;
    } seen;
    WindowAnswer answer(QStringLiteral("ReportPreview"), [&](QWidget *w) {
        auto *preview = static_cast<PreviewWindow *>(w);
        QTest::qWait(20); // the maximised size reaches the layout
        seen.maximised = preview->isMaximized();
        seen.fits = preview->fitsPage();
        const QSize viewport = preview->findChild<QScrollArea *>(QStringLiteral("PageArea"))->viewport()->size();
        const QSize page = preview->pageImage().size();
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
    const Step steps[] = {{Qt::Key_PageDown, 1}, {Qt::Key_PageDown, 2}, {Qt::Key_PageDown, 2},
                          {Qt::Key_PageUp, 1},   {Qt::Key_Home, 0},     {Qt::Key_PageUp, 0},
                          {Qt::Key_End, 2}};
    std::vector<int> pages;
    QStringList numbers;
    QImage first, last;
    WindowAnswer answer(QStringLiteral("ReportPreview"), [&](QWidget *w) {
        auto *preview = static_cast<PreviewWindow *>(w);
        first = preview->pageImage();
        for (const Step &step : steps) {
            QTest::keyClick(preview, Qt::Key(step.key));
            pages.push_back(preview->currentPage());
            numbers << preview->findChild<QLabel *>(QStringLiteral("PageNumber"))->text();
        }
        last = preview->pageImage();
        preview->close();
    });
    PreviewWindow::showAndWait(report);
    ASSERT_EQ(pages.size(), std::size(steps));
    for (size_t i = 0; i < pages.size(); ++i)
        EXPECT_EQ(pages[i], steps[i].page) << "after step " << i;
    EXPECT_EQ(numbers.last(), "3 / 3");
    EXPECT_NE(first, last) << "the last page shows other rows than the first";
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
            EXPECT_TRUE(pages[1].contains(QStringLiteral("Linha 60")));
        }
    }
    EXPECT_EQ(dialogs.printAsked, 2);
}

TEST_F(PreviewTest, BlocksTheCallersWindowOnly)
{
    QWidget owner;
    owner.setObjectName(QStringLiteral("Dono"));
    owner.show();
    bool blocked = false;
    WindowAnswer answer(QStringLiteral("ReportPreview"), [&](QWidget *w) {
        blocked = w->windowModality() == Qt::WindowModal && w->parentWidget() == &owner;
        w->close();
    });
    PreviewWindow::showAndWait(report, &owner);
    EXPECT_TRUE(blocked);
    EXPECT_TRUE(owner.findChildren<PreviewWindow *>().isEmpty()) << "the preview was destroyed";
}

} // namespace
