// The list windows' print action end to end: the titled listing of a real
// grid in the preview, blocking the list window, saved as PDF from there;
// the report freed when the action ends, also when it fails.
#include "common/host_database_fixture.h"
#include "common/window_driver.h"
#include "platform/i18n/language_dispatcher.h"
#include "platform/report/preview_window.h"
#include "platform/ui/db_grid.h"
#include "printing/imprime_listagem.h"
#include "support/pdf_text.h"
#include "support/print_answers.h"

#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace visits;
using namespace visits::printing;
using visits::test::HostDatabaseTest;
using visits::test::WindowAnswer;

namespace {

// Runs ImprimeListagem over a grid of three visitors and looks at what the user would get: the
// preview, the printed file and the saved PDF. The call does not come back until the preview
// closes, so a WindowAnswer is set up beforehand; its callback inspects the preview, sends it keys
// and closes it. What the callback sees is copied into locals, because the preview and the report
// are gone once the call returns. The dialogs member supplies the file paths that printing and
// saving would otherwise ask for. The language test stands apart from the fixture and prints an
// empty source without a grid or database.
template <typename E>
class PrintActionTest : public HostDatabaseTest<E> {
protected:
    void SetUp() override
    {
        // The base fixture comes first because the inserts below already use its database.
        HostDatabaseTest<E>::SetUp();
        for (int i = 1; i <= 3; ++i)
            this->exec(QStringLiteral("INSERT INTO KORVE_PEC.VISITANTE (ID_VISITANTE, NOME_VISITANTE) VALUES (:1, :2)"),
                       {i, QStringLiteral("Visitante %1").arg(i)});
        window.setObjectName(QStringLiteral("F_Lista"));
        // The first test builds the listing's title from this one, giving "Listagem Visitas" and
        // the suggested name "Listagem Visitas.pdf".
        window.setWindowTitle(QStringLiteral("Visitas"));
        grid = new ui::DbGrid(&window);
        (new QVBoxLayout(&window))->addWidget(grid);
        query.setDatabaseName(QStringLiteral("Data_Base"));
        query.setSql(QStringLiteral("SELECT ID_VISITANTE, NOME_VISITANTE FROM KORVE_PEC.VISITANTE ORDER BY ID_VISITANTE"));
        grid->setColumns({{QStringLiteral("ID_VISITANTE"), QStringLiteral("Código"), 60},
                          {QStringLiteral("NOME_VISITANTE"), QStringLiteral("Nome"), 300}});
        grid->setQuery(&query);
        // Opened after the inserts, so the grid holds visitors 1 to 3 when a test starts.
        query.open();
        window.show();
    }

    // Declared ahead of the window so that it is destroyed after it: the grid, a child of the
    // window, holds a pointer to this query.
    db::Query query;
    QWidget window;
    ui::DbGrid *grid;
    test::AnsweredPrintDialogs dialogs;
    QTemporaryDir dir;
};
TYPED_TEST_SUITE(PrintActionTest, test::Engines, test::EngineNames);

TYPED_TEST(PrintActionTest, PreviewsTheTitledListingAndSavesItAsPdf)
{
    this->dialogs.saveAs = this->dir.filePath(QStringLiteral("visitas.pdf"));
    // Filled inside the callback and checked after the call. The QPointer turns null by itself
    // when the report is destroyed, so it can prove the release without touching freed memory.
    struct {
        QString title, caption, save;
        bool blocksTheList = false;
        QPointer<TF_Listagem5> report;
    } seen;
    // Must exist before ImprimeListagem is called, as nothing after that call runs until the
    // preview is closed.
    WindowAnswer answer(QStringLiteral("ReportPreview"), [&](QWidget *w) {
        auto *preview = static_cast<report::PreviewWindow *>(w);
        seen.report = Listagem5();
        // The null test turns a missing report into an empty title and a failed check instead of a
        // crash inside the callback.
        seen.title = Listagem5() ? Listagem5()->QRLabel1->caption() : QString();
        seen.caption = preview->windowTitle();
        seen.save = preview->findChild<QAction *>(QStringLiteral("Save"))->text();
        // Window modality blocks the parent window, so the list is blocked only if it is the
        // preview's parent as well.
        seen.blocksTheList = preview->parentWidget() == &this->window && preview->windowModality() == Qt::WindowModal;
        QTest::keyClick(preview, Qt::Key_S, Qt::ControlModifier);
        // Escape comes last: it closes the preview and lets the blocked call return.
        QTest::keyClick(preview, Qt::Key_Escape);
    });
    ImprimeListagem(this->grid, QStringLiteral("Listagem ") + this->window.windowTitle(), &this->window);

    EXPECT_EQ(answer.times(), 1);
    EXPECT_EQ(seen.title, "Listagem Visitas");
    EXPECT_EQ(seen.caption, "Visualização");
    EXPECT_EQ(seen.save, "&Salvar PDF");
    EXPECT_TRUE(seen.blocksTheList);
    EXPECT_EQ(this->dialogs.suggestedName, "Listagem Visitas.pdf") << "the file is named after the listing";
    EXPECT_EQ(seen.report, nullptr) << "the report was freed";
    EXPECT_EQ(Listagem5(), nullptr);
    EXPECT_EQ(test::topLevel(QStringLiteral("ReportPreview")), nullptr);
    const QStringList pages = test::pdfPages(this->dir.filePath(QStringLiteral("visitas.pdf")));
    // An assert rather than an expect, since the loop below reads pages[0].
    ASSERT_EQ(pages.size(), 1);
    for (const char *text : {"Listagem Visitas", "Código", "Nome", "Visitante 1", "Visitante 3", "Página:"})
        EXPECT_TRUE(pages[0].contains(QString::fromUtf8(text))) << text;
}

TYPED_TEST(PrintActionTest, PrintAndPdfHoldTheRowsThePreviewShowsWhateverArrivesMeanwhile)
{
    this->dialogs.printInto = this->dir.filePath(QStringLiteral("impresso.pdf"));
    this->dialogs.saveAs = this->dir.filePath(QStringLiteral("salvo.pdf"));
    QStringList shown;
    WindowAnswer answer(QStringLiteral("ReportPreview"), [&](QWidget *w) {
        auto *preview = static_cast<report::PreviewWindow *>(w);
        // Items of the data rows carry a row of 0 or more; the filter drops titles and footer
        // texts, leaving the cells row by row.
        for (const report::PageItem &item : preview->pages().page(0).items)
            if (item.row >= 0 && item.kind == report::PageItem::Kind::Text)
                shown << item.text;
        // Another workstation registers visitors while the preview shows.
        for (int i = 4; i <= 5; ++i)
            this->exec(QStringLiteral("INSERT INTO KORVE_PEC.VISITANTE (ID_VISITANTE, NOME_VISITANTE) VALUES (:1, :2)"),
                       {i, QStringLiteral("Visitante %1").arg(i)});
        // Both outputs are asked for after visitors 4 and 5 were inserted, so either one would
        // show them if it read the table again.
        QTest::keyClick(preview, Qt::Key_P, Qt::ControlModifier);
        QTest::keyClick(preview, Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(preview, Qt::Key_Escape);
    });
    ImprimeListagem(this->grid, QStringLiteral("Listagem Visitas"), &this->window);
    EXPECT_EQ(shown, (QStringList{"1", "Visitante 1", "2", "Visitante 2", "3", "Visitante 3"}));
    // Visitante 3 proves the rows are there, and the missing Visitante 4 proves they are the ones
    // from the preview.
    for (const QString &file : {this->dialogs.printInto, this->dialogs.saveAs}) {
        const QStringList pages = test::pdfPages(file);
        ASSERT_EQ(pages.size(), 1) << file.toStdString();
        EXPECT_TRUE(pages[0].contains(QStringLiteral("Visitante 3"))) << file.toStdString();
        EXPECT_FALSE(pages[0].contains(QStringLiteral("Visitante 4"))) << file.toStdString() << ": not in the preview";
    }
}

TYPED_TEST(PrintActionTest, AListingThatCannotRunIsReportedAndFreed)
{
    // The listing reads the rows again when it runs; by then the table is gone.
    this->query.recordCount();
    this->exec(QStringLiteral("DROP TABLE KORVE_PEC.VISITANTE"));
    // Not expected to run. Should a preview open after all, it is closed, so the test fails on the
    // count below instead of waiting for a user.
    WindowAnswer answer(QStringLiteral("ReportPreview"), [](QWidget *w) { w->close(); });
    // The database error has to pass through the action to its caller, and the report must be gone
    // even on that way out.
    EXPECT_THROW(ImprimeListagem(this->grid, QStringLiteral("Listagem Visitas"), &this->window), db::DbError);
    EXPECT_EQ(answer.times(), 0) << "no preview without pages";
    EXPECT_EQ(Listagem5(), nullptr) << "the report was freed";
}

TEST(PrintAction, ThePreviewSpeaksTheModulesLanguage)
{
    struct Case {
        i18n::Language language;
        const char *caption, *save, *next;
    };
    const Case cases[] = {{i18n::Portuguese, "Visualização", "&Salvar PDF", "Próxima"},
                          {i18n::Spanish, "Vista previa", "&Guardar PDF", "Siguiente"},
                          {i18n::English, "Preview", "&Save PDF", "Next"}};
    i18n::LanguageDispatcher languages;
    for (const Case &c : cases) {
        // Set before the listing is started, because the preview under test is created inside that
        // call.
        languages.setActiveLanguage(c.language);
        QStringList seen;
        WindowAnswer answer(QStringLiteral("ReportPreview"), [&](QWidget *w) {
            seen << w->windowTitle() << w->findChild<QAction *>(QStringLiteral("Save"))->text()
                 << w->findChild<QAction *>(QStringLiteral("NextPage"))->toolTip();
            w->close();
        });
        // An empty source and no parent window are enough here: a preview still opens, and its
        // texts do not depend on rows.
        ImprimeListagem(ListingSource{}, QStringLiteral("Listagem"), nullptr);
        EXPECT_EQ(seen, (QStringList{QString::fromUtf8(c.caption), QString::fromUtf8(c.save), QString::fromUtf8(c.next)}))
            << "language " << c.language;
    }
    // Puts back Portuguese, the language in which the fixture's tests expect their captions.
    languages.setActiveLanguage(i18n::Portuguese);
}

} // namespace
