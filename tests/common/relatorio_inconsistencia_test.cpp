// The printed inconsistency list: "&Imprime" in the window's toolbar, the
// print dialog first, then the list with the company and the period of the
// posting, one line per inconsistency, the description in full and wrapped.
#include "common/host_database_fixture.h"
#include "common/processar_contabilizacao_inconsistencia.h"
#include "common/session.h"
#include "common/window_driver.h"
#include "support/page_recorder.h"
#include "support/pdf_text.h"
#include "support/print_answers.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>

using namespace visits;
using namespace visits::common;
using visits::test::HostDatabaseTest;

namespace {

// Adds to the host database the rows that the list prints, a window to print it from and a
// temporary directory for the output, which is deleted with the fixture. Calls to the base need
// "this->", because the base class depends on E and its members are not found by a bare name.
template <typename E>
class InconsistencyPrintTest : public HostDatabaseTest<E> {
protected:
    // The key is written twice, as CHAVE and inside DOCUMENTO, so key 1 prints as "NF 1". The date
    // is fixed at 2 May 2024, which lets a test look for 02/05/2024 in the row.
    void addInconsistency(int company, int key, const QString &kind, const QString &description)
    {
        this->exec(QStringLiteral("INSERT INTO KORVE_FIS.INCONSISTENCIA_CONTABILIZACAO "
                                  "(CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) "
                                  "VALUES (:1, :2, :3, :4, :5, :6)"),
                   {company, QDateTime(QDate(2024, 5, 2), QTime(0, 0)), key, kind, QStringLiteral("NF %1").arg(key),
                    description});
    }
    // The caller's unique_ptr destroys the window at the end of the test body, before TearDown
    // closes the database.
    std::unique_ptr<TF_ProcessarContabilizacaoInconsistencia> makeWindow()
    {
        return std::unique_ptr<TF_ProcessarContabilizacaoInconsistencia>(
            createForm<TF_ProcessarContabilizacaoInconsistencia>(nullptr));
    }

    // Answers the print dialog without a person. printAsked counts how often it was shown and
    // printInto names the file to print to; a test that leaves printInto unset gets a cancelled
    // dialog.
    test::AnsweredPrintDialogs dialogs;
    QTemporaryDir dir;
};
TYPED_TEST_SUITE(InconsistencyPrintTest, test::Engines, test::EngineNames);

TYPED_TEST(InconsistencyPrintTest, ImprimeSitsAfterADividerInTheToolbar)
{
    auto window = this->makeWindow();
    QToolButton *button = window->B_Imprime;
    EXPECT_EQ(button->objectName(), "B_Imprime");
    EXPECT_EQ(button->text(), "&Imprime");
    EXPECT_EQ(button->toolTip(), "Imprimir o relatório");
    EXPECT_TRUE(button->font().bold());
    EXPECT_EQ(button->palette().color(QPalette::ButtonText), QColor(0, 0, 128));
    EXPECT_EQ(button->parentWidget(), window->ToolBar1);
    // The positions compared below exist only once the toolbar has been laid out, so the window is
    // shown first.
    window->show();
    EXPECT_GT(button->x(), window->B_Sair->x() + window->B_Sair->width()) << "after the close button";
    // Both captions hold "-" until the list runs. The cancellation test relies on this to tell
    // that no run took place.
    EXPECT_EQ(window->Relatorio->pplbEmpresa->caption(), "-");
    EXPECT_EQ(window->Relatorio->pplbPeriodo->caption(), "-");
}

TYPED_TEST(InconsistencyPrintTest, PrintsEveryInconsistencyWithCompanyAndPeriod)
{
    this->addCompany(12, QStringLiteral("Frigorífico Doze"));
    this->setCompany(12);
    // The words are numbered conta01 to conta60 so that a single lost word can be named. At 8
    // characters each with the blank, plus "Início" and " Fim", the text is 490 characters long.
    QString longDescription = QStringLiteral("Início");
    for (int w = 1; w <= 60; ++w)
        longDescription += QStringLiteral(" conta%1").arg(w, 2, 10, QLatin1Char('0'));
    longDescription += QStringLiteral(" Fim");
    ASSERT_GT(longDescription.size(), 250) << "longer than the grid shows";
    // Inserted in the key order 2, 1, 3, so the printed order 1, 2, 3 can't come from the order of
    // insertion.
    this->addInconsistency(12, 2, QStringLiteral("Saída"), longDescription);
    this->addInconsistency(12, 1, QStringLiteral("Entrada"), QStringLiteral("Conta sem contrapartida"));
    this->addInconsistency(12, 3, QStringLiteral("Transferência"), QStringLiteral("Centro de custo inativo"));
    // The period expected is today on the server's clock, from today to today. The rows are dated
    // 2024 and are still printed, so the period in the heading does not select them by their date.
    const QString today = common::DataHoraServidor().date().toString(QStringLiteral("dd/MM/yyyy"));

    auto window = this->makeWindow();
    window->show();
    const QString printed = this->dir.filePath(QStringLiteral("inconsistencias.pdf"));
    // Must be set before the click, which runs the dialog and the printing in one go.
    this->dialogs.printInto = printed;
    QTest::mouseClick(window->B_Imprime, Qt::LeftButton);
    EXPECT_EQ(this->dialogs.printAsked, 1);

    const QStringList pages = test::pdfPages(printed, true);
    ASSERT_EQ(pages.size(), 1);
    const QString &page = pages[0];
    for (const QString &text : {QStringLiteral("Relação Inconsistências Contabilização"),
                                QStringLiteral("Empresa:"), QStringLiteral("FRIGORíFICO DOZE"),
                                QStringLiteral("Período:"), today + QStringLiteral(" a ") + today,
                                QStringLiteral("Empresa"), QStringLiteral("Data"), QStringLiteral("Chave"),
                                QStringLiteral("Espécie"), QStringLiteral("Documento"), QStringLiteral("Descrição"),
                                QStringLiteral("Korve - Sistemas Corporativos - RB"), QStringLiteral("Emissão:")})
        EXPECT_TRUE(page.contains(text)) << text.toStdString() << "\n" << page.toStdString();
    // Any run of white space may separate the label from the number, and the word boundary refuses
    // 10 or 11.
    EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral("Pag\\.:\\s+1\\b"))));

    // In the query's order, the long description wrapped over several lines
    // and in full, the next row below its last line.
    const QStringList lines = page.split(QLatin1Char('\n'));
    // Gives the index of the first line that holds the text, or -1. Only "Entrada" is checked
    // against -1 below: each later index must exceed the one before it, so a missing text fails
    // there too.
    auto lineOf = [&](const QString &text) {
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].contains(text))
                return i;
        return -1;
    };
    const int entrada = lineOf(QStringLiteral("Entrada")), saida = lineOf(QStringLiteral("Saída")),
              fim = lineOf(QStringLiteral("Fim")), transferencia = lineOf(QStringLiteral("Transferência"));
    ASSERT_GE(entrada, 0);
    EXPECT_LT(entrada, saida);
    EXPECT_GE(fim - saida, 3) << "the description wraps over several lines";
    EXPECT_LT(fim, transferencia) << "the next row starts below the grown line";
    // Joins the lines of the grown row with a blank, so that the last word of one line does not
    // run into the first of the next.
    QString description;
    for (int i = saida; i <= fim; ++i)
        description += lines[i] + QLatin1Char(' ');
    for (int w = 1; w <= 60; ++w)
        EXPECT_TRUE(description.contains(QStringLiteral("conta%1").arg(w, 2, 10, QLatin1Char('0')))) << w;
    EXPECT_TRUE(lines[entrada].contains(QStringLiteral("02/05/2024")));
    EXPECT_TRUE(lines[entrada].contains(QStringLiteral("NF 1")));
    EXPECT_EQ(window->Relatorio->pplbEmpresa->caption(), "FRIGORíFICO DOZE") << "set before printing";
}

TYPED_TEST(InconsistencyPrintTest, ALongDescriptionContinuesOnTheNextPageAndLosesNothing)
{
    // 4,000 characters wrap to more lines than a page holds, with a
    // 56-character package name without a blank among them.
    const QString pacote = QStringLiteral("KORVE_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_LANCAMENTO_X");
    // Pins the length, since the name must stay one long unbroken word for the wrapping to be put
    // to the test.
    ASSERT_EQ(pacote.size(), 56);
    // The opening takes 9 + 56 + 1 = 66 characters and each numbered word adds 10, so the loop
    // ends after 393 words with 3,996 characters.
    QString description = QStringLiteral("Falha em ") + pacote + QStringLiteral(":");
    for (int n = 1; description.size() < 3990; ++n)
        description += QStringLiteral(" conta%1").arg(n, 4, 10, QLatin1Char('0'));
    description.truncate(4000);
    // Key 30 gets the long text and lands in row 29, because the recorded rows count from zero.
    for (int key = 1; key <= 40; ++key)
        this->addInconsistency(1, key, QStringLiteral("Entrada"),
                               key == 30 ? description : QStringLiteral("Conta sem contrapartida %1").arg(key));

    auto window = this->makeWindow();
    TRelatorioInconsistencia &list = *window->Relatorio;
    // Runs the list directly, without the button or the dialog, and keeps the laid-out pages for
    // inspection.
    const std::vector<report::LaidOutPage> pages = test::recordRun(list);
    test::expectSoundGeometry(pages, list);
    const std::vector<report::Printable *> detail = list.Detalhe->printables();
    // Painted cells are keyed by the row and by the position of the printable in its band, so the
    // position of the description is looked up rather than written as a number.
    const int descricao = int(std::find(detail.begin(), detail.end(), list.ppDescricao) - detail.begin());
    const auto cells = test::paintedCells(pages);
    // Blanks are left out of the comparison because a line break may take the place of one. A
    // character lost or painted twice at the page break would still show.
    EXPECT_EQ(cells.at({29, descricao}), test::withoutBlanks(description)) << "every character once";
    const auto pieces = test::piecesOf(pages, 29);
    // Has to be an ASSERT, as back() on an empty list of pieces is undefined.
    ASSERT_GE(pieces.size(), 2u) << "taller than the room left";
    EXPECT_TRUE(pieces.back().second.continued);
    // The rows after the split one must be there as well, and not be swallowed by the page break.
    for (int row = 0; row < 40; ++row)
        EXPECT_EQ(cells.count({row, descricao}), 1u) << row;
}

TYPED_TEST(InconsistencyPrintTest, CancellingThePrintDialogPrintsNothing)
{
    // Gives the list something to print, so an empty directory can't be explained by an empty
    // list.
    this->addInconsistency(1, 1, QStringLiteral("Entrada"), QStringLiteral("Conta sem contrapartida"));
    auto window = this->makeWindow();
    window->show();
    QTest::mouseClick(window->B_Imprime, Qt::LeftButton);
    // Shows that the click did reach the dialog; without this a dead button would pass the test.
    EXPECT_EQ(this->dialogs.printAsked, 1);
    EXPECT_TRUE(QDir(this->dir.path()).isEmpty());
    EXPECT_EQ(window->Relatorio->pplbEmpresa->caption(), "-") << "the list did not run";
}

} // namespace
