// The visit list as the guard uses it, on both engines: the first show on
// the server's today with the pending box ticked, the period typed into the
// criteria, the pending view switched with the keyboard, a title sort that
// survives the searches, and the day's list printed to PDF from the preview.
#include "visit_fixture.h"

#include "support/pdf_text.h"
#include "support/print_answers.h"

#include <QTemporaryDir>

using namespace visits;
using namespace visits::test;

namespace {

template <typename E>
class VisitListTest : public VisitTest<E> {
protected:
    int linesWith(const QString &text)
    {
        int n = 0;
        for (const QString &line : this->list->MainTable->sql())
            n += line.contains(text) ? 1 : 0;
        return n;
    }
};
TYPED_TEST_SUITE(VisitListTest, Engines, EngineNames);

using VisitList = VisitListTest<SqliteEngine>;

} // namespace

TYPED_TEST(VisitListTest, FirstShowListsTodaysPendingVisitsByTheServersDate)
{
    const int inside = this->addVisit({.entry = QTime(8, 30), .employee = 1001, .company = 1});
    this->addVisit({.entry = QTime(9, 0), .exit = QTime(9, 40)});       // left already
    this->addVisit({.day = -1, .name = QStringLiteral("ONTEM")});        // pending since yesterday
    this->addVisit({.day = 1, .name = QStringLiteral("AMANHÃ")});

    visitas::TF_Visita *w = this->open();
    EXPECT_EQ(w->windowTitle(), "Visitas");
    EXPECT_EQ(w->TavrinDateTimeEdit1->date(), this->today);
    EXPECT_EQ(w->TavrinDateTimeEdit2->date(), this->today);
    EXPECT_TRUE(w->ckbxVisitaPendente->isChecked());
    EXPECT_EQ(this->listed(), QList<int>{inside});

    // The grid's columns, and the entry shown as hours and minutes.
    QStringList titles;
    for (const ui::GridColumn &c : w->DBGrid1->columns())
        titles << c.title;
    EXPECT_EQ(titles, (QStringList{"Código", "Data", "Visitante", "Entrada", "Saída", "Funcionário", "RG / CPF",
                                   "Empresa", "Veículo", "Placa"}));
    const QAbstractItemModel *model = w->DBGrid1->tableModel();
    EXPECT_EQ(model->data(model->index(0, 1)).toString(), dateText(this->today));
    EXPECT_EQ(model->data(model->index(0, 3)).toString(), "08:30");
    EXPECT_EQ(model->data(model->index(0, 5)).toString(), "CARLOS DIAS");
    EXPECT_TRUE(this->boxes.errors.isEmpty()) << this->boxes.errors.join(' ').toStdString();
}

TYPED_TEST(VisitListTest, ThePeriodRunsFromTheStartAtMidnightThroughTheLastSecondOfTheEnd)
{
    const int atMidnight = this->addVisit({.day = -10});
    const int lastSecond = this->addVisit({.day = -10, .dateTime = QTime(23, 59, 59)});
    this->addVisit({.day = -9});                                    // the next day
    this->addVisit({.day = -11, .name = QStringLiteral("ANTES")}); // pending, before the period
    const int closed = this->addVisit({.day = -10, .exit = QTime(9, 0)});
    this->open();
    ASSERT_TRUE(this->listed().isEmpty());

    // Enter in the start date moves on without searching; leaving the end date searches.
    this->typeDate("TavrinDateTimeEdit1", this->today.addDays(-10));
    EXPECT_EQ(this->focused(), "TavrinDateTimeEdit2");
    EXPECT_TRUE(this->listed().isEmpty()) << "the start date alone does not search";
    this->typeDate("TavrinDateTimeEdit2", this->today.addDays(-10));
    EXPECT_EQ(this->focused(), "ckbxVisitaPendente");
    EXPECT_EQ(this->listed(), (QList<int>{atMidnight, lastSecond}));

    // Space on the box lists the closed visit of the period too.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_EQ(this->listed(), (QList<int>{atMidnight, lastSecond, closed}));

    // A start after the end is not refused: the list is empty.
    this->typeDate("TavrinDateTimeEdit1", this->today.addDays(-9));
    this->typeDate("TavrinDateTimeEdit2", this->today.addDays(-10));
    EXPECT_TRUE(this->listed().isEmpty());
    EXPECT_TRUE(this->boxes.errors.isEmpty()) << this->boxes.errors.join(' ').toStdString();
}

TYPED_TEST(VisitListTest, EachChangeOfThePendingBoxSearchesAndKeepsOneRuleInTheStatement)
{
    const int inside = this->addVisit({});
    const int left = this->addVisit({.entry = QTime(7, 0), .exit = QTime(7, 30)});
    visitas::TF_Visita *w = this->open();
    w->ckbxVisitaPendente->setFocus();
    const struct {
        bool ticked;
        QList<int> rows;
    } steps[] = {{false, {inside, left}}, {true, {inside}}, {false, {inside, left}}, {true, {inside}}};
    for (const auto &step : steps) {
        QTest::keyClick(w->ckbxVisitaPendente, Qt::Key_Space);
        QApplication::processEvents();
        ASSERT_EQ(w->ckbxVisitaPendente->isChecked(), step.ticked);
        EXPECT_EQ(this->listed(), step.rows) << "ticked " << step.ticked;
        EXPECT_EQ(this->linesWith(QStringLiteral("/* FILTRO */")) + this->linesWith(QStringLiteral("AND hora_saida IS NULL ")), 1);
        EXPECT_EQ(this->linesWith(QStringLiteral("AND hora_saida IS NULL ")), step.ticked ? 1 : 0);
        if (!step.ticked) {
            // The exit shows day, month, year, hours and minutes; a pending visit's nothing.
            const QAbstractItemModel *model = w->DBGrid1->tableModel();
            EXPECT_EQ(model->data(model->index(1, 4)).toString(), dateText(this->today) + QStringLiteral(" 07:30"));
            EXPECT_EQ(model->data(model->index(0, 4)).toString(), "");
        }
    }
    // The rule's line keeps its leading blanks.
    EXPECT_EQ(w->MainTable->sqlLine(10), "           AND hora_saida IS NULL ");
    EXPECT_EQ(w->MainTable->sqlCount(), 15);
}

TEST_F(VisitList, ATitleSortStaysAcrossSearches)
{
    const int carla = this->addVisit({.name = QStringLiteral("CARLA")});
    const int ana = this->addVisit({.name = QStringLiteral("ANA")});
    const int bia = this->addVisit({.exit = QTime(9, 0), .name = QStringLiteral("BIA")});
    visitas::TF_Visita *w = this->open();
    ASSERT_EQ(this->listed(), (QList<int>{carla, ana}));

    QHeaderView *header = w->DBGrid1->view()->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(2) + 5, header->height() / 2));
    QApplication::processEvents();
    EXPECT_EQ(this->listed(), (QList<int>{ana, carla}));

    w->ckbxVisitaPendente->setFocus();
    QTest::keyClick(w->ckbxVisitaPendente, Qt::Key_Space); // a search: all visits of the day
    QApplication::processEvents();
    EXPECT_EQ(this->listed(), (QList<int>{ana, bia, carla}));
    EXPECT_EQ(w->MainTable->sql().last(), "ORDER BY \"NOME_VISITANTE\"");
}

TEST_F(VisitList, TheDaysListPrintsToPdfWithTheGridsTitles)
{
    this->addVisit({.name = QStringLiteral("ANA SOUZA"), .document = QStringLiteral("529.982.247-25")});
    this->addVisit({.entry = QTime(10, 15), .name = QStringLiteral("BRUNO LIMA"), .plate = QStringLiteral("ABC1D23")});
    this->addVisit({.day = -1, .name = QStringLiteral("ONTEM")});
    AnsweredPrintDialogs dialogs;
    QTemporaryDir dir;
    dialogs.saveAs = dir.filePath(QStringLiteral("visitas.pdf"));
    WindowAnswer preview(QStringLiteral("ReportPreview"), [](QWidget *w) {
        QTest::keyClick(w, Qt::Key_S, Qt::ControlModifier); // save as PDF
        QTest::keyClick(w, Qt::Key_Escape);
    });
    visitas::TF_Visita *w = this->open();
    this->pressOnList(Qt::Key_P, Qt::ControlModifier);

    EXPECT_EQ(preview.times(), 1);
    EXPECT_EQ(w->Grid, w->DBGrid1);
    const QStringList pages = pdfPages(dialogs.saveAs);
    ASSERT_EQ(pages.size(), 1);
    for (const char *expected : {"Listagem Visitas", "Visitante", "Entrada", "RG / CPF", "ANA SOUZA", "529.982.247-25",
                                 "BRUNO LIMA", "10:15"})
        EXPECT_TRUE(pages[0].contains(QString::fromUtf8(expected))) << expected << "\n" << pages[0].toStdString();
    EXPECT_FALSE(pages[0].contains(QStringLiteral("ONTEM"))) << "only the rows in the grid";
}
