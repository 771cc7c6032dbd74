// The grid listing built from a real plain grid over a real query, on both
// engines: its columns, page orientation and footer positions, its PDF read
// back, and the company's logo fetched once per report.
#include "common/host_database_fixture.h"
#include "common/window_driver.h"
#include "platform/ui/banded_table_view.h"
#include "platform/ui/db_grid.h"
#include "platform/report/query_source.h"
#include "printing/listagem5.h"
#include "support/page_recorder.h"
#include "support/pdf_text.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace visits;
using namespace visits::printing;
using visits::test::HostDatabaseTest;

namespace {

// Lays out TF_Listagem5 from a grid and checks the result at three depths: the positions of its
// labels and fields, the texts painted on recorded pages, and the text read back from an exported
// PDF. A test usually adds rows, opens the query, gives the grid its column widths and then calls
// CriaRelatorio, which turns the grid's columns into headings and data fields. Exporting or
// paginating comes after that and also brings in the company's logo. The fixture keeps one query,
// grid and listing; tests that compare cases build a fresh listing for each. This helper supplies
// the logo as the bytes of a small one-colour BMP.
QByteArray bitmapOf(const QColor &colour)
{
    QImage picture(6, 4, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "BMP");
    return bmp;
}

template <typename E>
class ListingTest : public HostDatabaseTest<E> {
protected:
    void SetUp() override
    {
        HostDatabaseTest<E>::SetUp();
        query.setDatabaseName(QStringLiteral("Data_Base"));
        query.setSql(QStringList{QStringLiteral("SELECT ID_VISITANTE, NOME_VISITANTE, DATA, PLACA, OBSERVACAO"),
                                 QStringLiteral("  FROM KORVE_PEC.VISITANTE"),
                                 QStringLiteral(" ORDER BY ID_VISITANTE")});
        // The query is attached but left closed, so a test can insert its rows before opening it.
        grid.setQuery(&query);
    }

    // Inserts visitors 1 to count with values that can be foretold from the number: visitor 1 is
    // "Visitante 001", plate ABC0001, dated 2 March 2024. The day is 1 + i % 28, which stays
    // between 1 and 28, so visitor 28 falls on 1 March. The three-digit padding is what the row
    // pattern in the PDF test relies on up to 999.
    void addVisits(int count)
    {
        for (int i = 1; i <= count; ++i)
            this->exec(QStringLiteral("INSERT INTO KORVE_PEC.VISITANTE (ID_VISITANTE, NOME_VISITANTE, DATA, PLACA) "
                                      "VALUES (:1, :2, :3, :4)"),
                       {i, QStringLiteral("Visitante %1").arg(i, 3, 10, QLatin1Char('0')),
                        QDateTime(QDate(2024, 3, 1 + i % 28), QTime(0, 0)), QStringLiteral("ABC%1").arg(i, 4, 10, QLatin1Char('0'))});
    }
    // Grid columns of these widths over the query's first fields, in order.
    void setWidths(const std::vector<int> &widths)
    {
        // Fields and titles pair up by index, and there are five of them, so a caller may pass at
        // most five widths.
        static const char *const fields[] = {"ID_VISITANTE", "NOME_VISITANTE", "DATA", "PLACA", "OBSERVACAO"};
        static const char *const titles[] = {"Código", "Nome", "Data", "Placa", "Observação"};
        std::vector<ui::GridColumn> columns;
        for (size_t i = 0; i < widths.size(); ++i)
            columns.push_back({QString::fromLatin1(fields[i]), QString::fromUtf8(titles[i]), widths[i]});
        grid.setColumns(columns);
    }

    // Member order matters for teardown: the listing goes before the grid, and the grid before the
    // query it points to.
    db::Query query;
    ui::DbGrid grid;
    TF_Listagem5 listing;
    QTemporaryDir dir;
};
TYPED_TEST_SUITE(ListingTest, test::Engines, test::EngineNames);

// One set of column widths with the layout expected from it; lefts has one entry for each width.
struct FooterCase {
    const char *name;
    std::vector<int> widths;
    bool landscape;
    int emissao, data, pagina, numero; // lefts of QRLabel5, QRSysData1, QRLabel6, QRSysData2
    std::vector<int> lefts;
};

TYPED_TEST(ListingTest, ColumnsPageAndFooterFollowTheGridsWidths)
{
    // Columns start at 10 and are 10 apart: 10, then 10 + 80 + 10 = 100, then 100 + 250 + 10 =
    // 360. Three of them end at 460, inside the 718 of a portrait band. A fourth starts at 470 and
    // ends at 770, so the page turns to landscape with a band of 1046. The footer keeps its
    // distance from the right edge and moves by the difference of 328, for example from 393 to
    // 721.
    const FooterCase cases[] = {
        {"fits", {80, 250, 100}, false, 393, 451, 624, 672, {10, 100, 360}},
        {"one more turns landscape", {80, 250, 100, 300}, true, 721, 779, 952, 1000, {10, 100, 360, 470}},
    };
    this->addVisits(2);
    this->query.open();
    for (const FooterCase &c : cases) {
        SCOPED_TRACE(c.name);
        this->setWidths(c.widths);
        // Hides the fixture's listing on purpose of scope: each case starts with a report that has
        // no columns from the one before.
        TF_Listagem5 listing;
        listing.CriaRelatorio(&this->grid);
        EXPECT_EQ(listing.page().landscape(), c.landscape);
        EXPECT_EQ(listing.bandWidth(), c.landscape ? 1046 : 718);
        EXPECT_EQ(listing.QRLabel5->left(), c.emissao);
        EXPECT_EQ(listing.QRSysData1->left(), c.data);
        EXPECT_EQ(listing.QRLabel6->left(), c.pagina);
        EXPECT_EQ(listing.QRSysData2->left(), c.numero);
        const report::PrintContext context{nullptr, 1, QDateTime::currentDateTime()};
        // The title's place is worked out from the band width it is given, so it is checked
        // through placement and not through a fixed left.
        EXPECT_EQ(listing.QRLabel1->placement(listing.bandWidth(), context).right(), listing.bandWidth())
            << "the title stays against the band's right edge";

        const std::vector<report::Printable *> titles = listing.ColumnHeaderBand1->printables();
        const std::vector<report::Printable *> texts = listing.DetailBand1->printables();
        // Sizes are asserted first because the loop indexes both lists by column.
        ASSERT_EQ(titles.size(), c.lefts.size());
        ASSERT_EQ(texts.size(), c.lefts.size());
        for (size_t i = 0; i < c.lefts.size(); ++i) {
            // The cast gives null for a printable of another kind, which the assert below catches
            // before it is used.
            auto *title = qobject_cast<report::Label *>(titles[i]);
            auto *text = qobject_cast<report::DataText *>(texts[i]);
            ASSERT_TRUE(title && text);
            EXPECT_EQ(title->left(), c.lefts[i]);
            EXPECT_EQ(title->width(), c.widths[i]);
            EXPECT_EQ(text->left(), c.lefts[i]);
            EXPECT_EQ(text->width(), c.widths[i]);
            EXPECT_TRUE(title->font().bold());
            EXPECT_TRUE(title->transparent());
            EXPECT_FALSE(title->autoSize());
            EXPECT_FALSE(text->autoSize());
            // A heading leans to the same side as the values under it.
            EXPECT_EQ(text->alignment(), title->alignment());
        }
        EXPECT_EQ(qobject_cast<report::Label *>(titles[1])->caption(), "Nome");
        EXPECT_EQ(qobject_cast<report::DataText *>(texts[1])->field(), "NOME_VISITANTE");
        // A plain grid: numbers right, text and dates left.
        EXPECT_EQ(titles[0]->alignment(), Qt::AlignRight) << "ID_VISITANTE";
        EXPECT_EQ(titles[1]->alignment(), Qt::AlignLeft) << "NOME_VISITANTE";
        EXPECT_EQ(titles[2]->alignment(), Qt::AlignLeft) << "DATA";
    }
}

TYPED_TEST(ListingTest, AHiddenColumnOfAPlainGridPrintsAtItsWidth)
{
    this->query.open();
    this->setWidths({80, 250, 100});
    this->grid.view()->setColumnHidden(1, true);
    this->listing.CriaRelatorio(&this->grid);
    ASSERT_NE(this->listing.campoDe(QStringLiteral("NOME_VISITANTE")), nullptr);
    EXPECT_EQ(this->listing.campoDe(QStringLiteral("NOME_VISITANTE"))->width(), 250);
    // 10 + 80 + 10 + 250 + 10 = 360: the hidden name still takes up its room. Left out, it would
    // have put DATA at 100.
    EXPECT_EQ(this->listing.campoDe(QStringLiteral("DATA"))->left(), 360);
}

// The same three columns, the name hidden, listed from each kind of grid:
// the plain grid and the table view print the hidden one, the banded view
// leaves it out; text and dates lean right only in the suite's views.
TYPED_TEST(ListingTest, EachKindOfGridGivesItsColumnsAndAlignments)
{
    this->query.open();
    const std::vector<ui::GridColumn> columns{{QStringLiteral("ID_VISITANTE"), QStringLiteral("Código"), 80},
                                              {QStringLiteral("NOME_VISITANTE"), QStringLiteral("Nome"), 250},
                                              {QStringLiteral("PLACA"), QStringLiteral("Placa"), 100}};
    ui::TableView tableView;
    ui::BandedTableView bandedView;
    // The columns given to the banded view below refer to this band by index 0.
    bandedView.setBands({QStringLiteral("Visitante")});
    // The cast gives both list entries the same pointer type, which the braced list needs for its
    // element type to be deduced.
    for (ui::TableView *view : {&tableView, static_cast<ui::TableView *>(&bandedView)}) {
        std::vector<ui::GridColumn> banded = columns;
        for (ui::GridColumn &column : banded)
            column.band = 0;
        view->setColumns(view == &bandedView ? banded : columns);
        view->setQuery(&this->query);
        view->setColumnVisible(1, false);
    }
    this->grid.setColumns(columns);
    this->grid.view()->setColumnHidden(1, true);

    // The build step is a function because each kind of grid is passed to CriaRelatorio under its
    // own type. placaLeft shows whether the hidden name took up room: 10 + 80 + 10 + 250 + 10 =
    // 360 with it, 10 + 80 + 10 = 100 without.
    const struct {
        const char *name;
        std::function<void(TF_Listagem5 &)> build;
        bool namePrinted;
        Qt::Alignment textAlignment;
        int placaLeft;
    } cases[] = {
        {"plain grid", [&](TF_Listagem5 &l) { l.CriaRelatorio(&this->grid); }, true, Qt::AlignLeft, 360},
        {"table view", [&](TF_Listagem5 &l) { l.CriaRelatorio(&tableView); }, true, Qt::AlignRight, 360},
        {"banded view", [&](TF_Listagem5 &l) { l.CriaRelatorio(&bandedView); }, false, Qt::AlignRight, 100},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TF_Listagem5 listing;
        c.build(listing);
        auto *rows = dynamic_cast<report::QuerySource *>(listing.source());
        ASSERT_NE(rows, nullptr);
        // Whatever the kind of grid, the listing's source has to refer to the very query the grid
        // shows, not to some other one.
        EXPECT_EQ(rows->query(), &this->query);
        EXPECT_EQ(listing.campoDe(QStringLiteral("NOME_VISITANTE")) != nullptr, c.namePrinted);
        ASSERT_NE(listing.tituloDe(QStringLiteral("PLACA")), nullptr);
        EXPECT_EQ(listing.tituloDe(QStringLiteral("PLACA"))->caption(), "Placa");
        EXPECT_EQ(listing.tituloDe(QStringLiteral("PLACA"))->left(), c.placaLeft);
        EXPECT_EQ(listing.campoDe(QStringLiteral("PLACA"))->alignment(), c.textAlignment);
        // Numbers lean right in all three kinds; the text alignment is what tells them apart.
        EXPECT_EQ(listing.campoDe(QStringLiteral("ID_VISITANTE"))->alignment(), Qt::AlignRight);
    }
}

TYPED_TEST(ListingTest, WithoutADataSetOnlyThePageBandsPrint)
{
    // Has a column but no query. The column alone must not produce a heading or a field.
    ui::DbGrid bare;
    bare.setColumns({{QStringLiteral("NOME_VISITANTE"), QStringLiteral("Nome"), 200}});
    this->listing.QRLabel1->setCaption(QStringLiteral("Listagem Vazia"));
    this->listing.CriaRelatorio(&bare);
    EXPECT_TRUE(this->listing.ColumnHeaderBand1->printables().empty());
    EXPECT_TRUE(this->listing.DetailBand1->printables().empty());
    EXPECT_FALSE(this->listing.page().landscape());
    const QString path = this->dir.filePath(QStringLiteral("vazia.pdf"));
    this->listing.exportPdf(path);
    const QStringList pages = test::pdfPages(path);
    // Even with no rows to print, the export yields one page carrying the title and the footer.
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Listagem Vazia")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Página:")));
}

TYPED_TEST(ListingTest, ThePdfHoldsTitleColumnTitlesRowsAndEveryPageNumber)
{
    // 54 rows of 17 fit between the 86 pixels on top and the 33 of the footer.
    this->addVisits(120);
    this->query.open();
    this->setWidths({60, 250, 90, 90});
    this->listing.QRLabel1->setCaption(QStringLiteral("Listagem Visitas"));
    this->listing.CriaRelatorio(&this->grid);
    const QString path = this->dir.filePath(QStringLiteral("visitas.pdf"));
    this->listing.exportPdf(path);

    const QStringList pages = test::pdfPages(path);
    // 120 rows at 54 to a page make 54 + 54 + 12, hence three pages.
    ASSERT_EQ(pages.size(), 3);
    // Runs on across the pages, so a row lost, repeated or out of order at a page break fails the
    // comparison.
    int expected = 1;
    for (int p = 0; p < pages.size(); ++p) {
        const QString &page = pages[p];
        SCOPED_TRACE(p + 1);
        for (const char *text : {"Listagem Visitas", "Código", "Nome", "Data", "Placa", "KORVE - Sistemas Corporativos",
                                 "Emissão:"})
            EXPECT_TRUE(page.contains(QString::fromUtf8(text))) << text;
        // The word boundary keeps page 1 from matching a number that merely begins with 1.
        EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral("Página:\\s+%1\\b").arg(p + 1)))) << page.toStdString();
        static const QRegularExpression row(QStringLiteral("Visitante (\\d{3})"));
        for (auto it = row.globalMatch(page); it.hasNext(); ++expected)
            EXPECT_EQ(it.next().captured(1).toInt(), expected);
    }
    // Raised once after each row found, so 120 rows starting from 1 leave it at 121.
    EXPECT_EQ(expected, 121);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("ABC0001")));
    // The date of visitor 1: 1 + 1 % 28 gives day 2.
    EXPECT_TRUE(pages[0].contains(QStringLiteral("02/03/2024"))) << "dates in the module's short date format";
    EXPECT_EQ(this->query.recNo(), 0) << "the grid's query did not move";
}

TYPED_TEST(ListingTest, ACellTooLongIsElidedAndANumberTooWideShowsHashes)
{
    // Inserted with the higher number first; the query's ORDER BY brings 12 to the top.
    this->exec(QStringLiteral("INSERT INTO KORVE_PEC.VISITANTE (ID_VISITANTE, NOME_VISITANTE, PLACA) VALUES (:1, :2, :3)"),
               {1234567, QStringLiteral("FRANCISCO ARAÚJO RAMOS"), QStringLiteral("ABC1234")});
    this->exec(QStringLiteral("INSERT INTO KORVE_PEC.VISITANTE (ID_VISITANTE, NOME_VISITANTE, PLACA) VALUES (:1, :2, :3)"),
               {12, QStringLiteral("ANA"), QStringLiteral("XYZ9876")});
    this->query.open();
    this->setWidths({30, 100});
    this->listing.CriaRelatorio(&this->grid);
    // This flag separates the two treatments below: a number that does not fit becomes hashes, a
    // text is cut short with an ellipsis.
    ASSERT_TRUE(this->listing.campoDe(QStringLiteral("ID_VISITANTE"))->number());
    ASSERT_FALSE(this->listing.campoDe(QStringLiteral("NOME_VISITANTE"))->number());

    const std::vector<report::LaidOutPage> pages = test::recordRun(this->listing);
    test::expectSoundGeometry(pages, this->listing);
    const auto cells = test::paintedCells(pages); // in the query's order: 12, then 1234567
    EXPECT_EQ(cells.at({0, 0}), "12");
    EXPECT_EQ(cells.at({0, 1}), "ANA");
    EXPECT_EQ(cells.at({1, 0}), "###") << "never a number without its leading digits";
    const QString nome = cells.at({1, 1});
    EXPECT_TRUE(nome.startsWith(QStringLiteral("FRANCISCO")) && nome.endsWith(QChar(0x2026))) << nome.toStdString();
    // The comparison leaves out the spaces: the name has 22 characters with them and 20 without,
    // so the elided text, ellipsis included, must stay below 20.
    EXPECT_LT(nome.size(), QStringLiteral("FRANCISCOARAÚJORAMOS").size());
    for (const report::PageItem &item : pages.front().items) {
        if (item.row >= 0 && item.kind == report::PageItem::Kind::Text) {
            // The first column spans 10 to 10 + 30 = 40 and the second 50 to 50 + 100 = 150; the
            // extra hundredth allows for rounding.
            EXPECT_LE(item.rect.right(), item.printable == 0 ? 40.01 : 150.01) << "inside its column";
        }
    }
}

TYPED_TEST(ListingTest, TheLogoIsFetchedOncePerReport)
{
    this->addCompany(7, QStringLiteral("Empresa Sete"), bitmapOf(QColor(200, 0, 0)));
    this->setCompany(7);
    this->addVisits(120); // three pages, three page headers
    this->query.open();
    this->setWidths({60, 250});
    this->listing.CriaRelatorio(&this->grid);
    this->listing.exportPdf(this->dir.filePath(QStringLiteral("1.pdf")));
    EXPECT_TRUE(this->listing.logoCarregado());
    // The pixel at 1, 1 lies inside the 6 by 4 picture, and its colour tells which logo was
    // loaded.
    EXPECT_EQ(this->listing.QRImage1->image().pixelColor(1, 1), QColor(200, 0, 0));

    // The stored logo turns from red to blue between two exports, so the colour shows whether the
    // table was read again.
    this->exec(QStringLiteral("UPDATE KORVE_FIS.EMPRESA SET LOGOTIPO = :1 WHERE CODIGO_EMPRESA = 7"),
               {bitmapOf(QColor(0, 0, 200))});
    this->listing.exportPdf(this->dir.filePath(QStringLiteral("2.pdf")));
    EXPECT_EQ(this->listing.QRImage1->image().pixelColor(1, 1), QColor(200, 0, 0))
        << "the same report does not read the logo again";

    TF_Listagem5 next;
    next.CriaRelatorio(&this->grid);
    // Laying out the pages is enough to load the logo; no file has to be written.
    next.paginate();
    EXPECT_EQ(next.QRImage1->image().pixelColor(1, 1), QColor(0, 0, 200)) << "a new report reads it anew";
}

TYPED_TEST(ListingTest, WithoutAReadableLogoThePictureIsEmptyAndNothingIsSaid)
{
    struct Case {
        const char *name;
        QVariant logo;
    };
    // One company has no logo at all, the other has bytes that are not an image; both must end the
    // same way.
    const Case cases[] = {{"no logo", QVariant()}, {"unreadable", QByteArray("não é um bitmap")}};
    int code = 20;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        test::RecordedMessages messages;
        // The code is raised first, so the cases use companies 21 and 22 and do not collide on one
        // row.
        this->addCompany(++code, QStringLiteral("Empresa"), c.logo);
        this->setCompany(code);
        // A new report for each case, because a report does not fetch its logo a second time.
        TF_Listagem5 listing;
        listing.CriaRelatorio(&this->grid);
        EXPECT_FALSE(listing.QRImage1->image().isNull()) << "the design-time picture until printing";
        listing.exportPdf(this->dir.filePath(QStringLiteral("sem-logo.pdf")));
        EXPECT_TRUE(listing.QRImage1->image().isNull());
        EXPECT_TRUE(messages.warnings.isEmpty() && messages.errors.isEmpty());
    }
}

} // namespace
