// The register's way to who is on site: Ctrl+E (B_Evacuacao, Evacuacao1)
// opens the roll call over every visit without an exit, whatever the
// register's period, and prints it; B_Revisao opens the shift-change review,
// for those who may change visits, and the list follows the exits typed
// there; visits left open from an earlier day are painted in their own
// colour with a legend; on PostgreSQL every search and every committed save
// brings this workstation's copy of who is on site up to date.
#include "visit_fixture.h"

#include "evacuation/connection.h"
#include "evacuation/database_identity.h"
#include "evacuation/evacuacao.h"
#include "evacuation/local_copy.h"
#include "evacuation/revisao.h"
#include "support/pdf_text.h"
#include "visits/earlier_day.h"

#include <QBoxLayout>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMenu>

using namespace visits;
using namespace visits::test;

namespace {

// Adds to the visit fixture a small cast of visitors and a reader for the workstation's copy, so
// that tests can compare the copy with the visit numbers they stored.
template <typename E>
class OnSiteTest : public VisitTest<E> {
protected:
    // Yesterday's visitor never left; one of today's is still inside, the other left.
    void seedDay()
    {
        // The three visits cover the cases that matter: open since an earlier day, open since
        // today, and closed. Only the first two count as on site.
        yesterday = this->addVisit({.day = -1, .entry = QTime(16, 0), .name = QStringLiteral("ELISA MOURA")});
        inside = this->addVisit({.entry = QTime(7, 30), .name = QStringLiteral("FÁBIO NUNES")});
        left = this->addVisit({.entry = QTime(8, 0), .exit = QTime(9, 0), .name = QStringLiteral("GUSTAVO REIS")});
    }
    // Who this workstation's copy holds, by visit number.
    QList<qint64> copied()
    {
        // An empty list can mean no connection, no copy under this database's identity, or a copy
        // that could not be read. A test that expects names therefore fails in all three cases.
        db::Database *database = evacuation::conectada();
        if (!database)
            return {};
        const QString identity = evacuation::identidadeDaBase(*database);
        if (!evacuation::CopiaLocal::existe(identity))
            return {};
        evacuation::CopiaLocal copy(identity);
        QList<qint64> ids;
        if (const auto kept = copy.le())
            for (const evacuation::Presenca &p : kept->pessoas)
                ids << p.idVisitante;
        // Sorting frees the comparisons from the order the copy keeps; expected lists are written
        // in ascending visit number.
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // Visit numbers, zero until seedDay() fills them.
    int yesterday = 0, inside = 0, left = 0;
};
TYPED_TEST_SUITE(OnSiteTest, Engines, EngineNames);

using OnSite = OnSiteTest<SqliteEngine>;
using OnSitePostgres = OnSiteTest<PostgresEngine>;

int toolbarIndex(QWidget *widget)
{
    // The cast is unchecked, so the widget's parent must be laid out by a QBoxLayout. Two
    // positions can be compared only when both widgets share that layout, and a widget outside it
    // gives -1.
    return static_cast<QBoxLayout *>(widget->parentWidget()->layout())->indexOf(widget);
}

} // namespace

TYPED_TEST(OnSiteTest, CtrlEInTheRegisterListsAndPrintsEveryoneOnSiteWhateverThePeriod)
{
    this->seedDay();
    visitas::TF_Visita *w = this->open();
    // The register opens on today's period, so ELISA, who entered yesterday, is missing from this
    // list. That makes her presence in the roll call proof that the period is ignored there.
    ASSERT_EQ(this->listed(), QList<int>{this->inside}) << "today's pending visits only";

    // Ctrl+P in the roll call brings up the preview; this answer has to be waiting beforehand, and
    // it closes the preview so that the roll call can go on.
    WindowAnswer preview(QStringLiteral("ReportPreview"), [](QWidget *p) { p->close(); });
    QString pdf;
    auto roll = onModal("F_Evacuacao", [&](QWidget *window) {
        auto *f = qobject_cast<evacuation::TF_Evacuacao *>(window);
        // Inside the lambda this assertion returns only from the lambda; the window would then
        // still be open, which onModal reports before hiding it.
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->GridPresentes->model()->rowCount(), 2) << "yesterday's visitor and today's, not the one who left";
        QTest::keyClick(f->E_Busca, Qt::Key_P, Qt::ControlModifier);
        // The path is read while the form is still there, and is used once the window has closed.
        pdf = f->ultimoPdf();
        window->close();
    });
    // The answer must be queued before the key is pressed, because a question that meets an empty
    // queue is a failure and is answered with cancel. Nobody is marked as accounted for, so the
    // question counts both people: "Faltando: 2".
    this->boxes.answers = {ui::mrYes}; // closing with people missing asks first
    this->pressOnList(Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(roll->times(), 1);
    EXPECT_EQ(this->boxes.questions, QStringList{QStringLiteral("Encerrar a chamada e gravar o evento? Faltando: 2.")});
    EXPECT_EQ(w->Evacuacao1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));

    // Stops the test here when nothing was written, before the pages are read.
    ASSERT_TRUE(QFileInfo::exists(pdf)) << pdf.toStdString();
    const QString printed = pdfPages(pdf).join(u'\n');
    EXPECT_TRUE(printed.contains(QStringLiteral("ELISA MOURA"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("FÁBIO NUNES")));
    EXPECT_FALSE(printed.contains(QStringLiteral("GUSTAVO REIS")));
    // One event with one row for each person listed: ELISA and FÁBIO make two.
    EXPECT_EQ(this->storedCount("KORVE_PEC.EVACUACAO"), 1) << "the roll call is stored when it closes";
    EXPECT_EQ(this->storedCount("KORVE_PEC.EVACUACAO_PESSOA"), 2);
    EXPECT_FALSE(this->inTransaction());
    EXPECT_TRUE(this->boxes.errors.isEmpty()) << this->boxes.errors.join(' ').toStdString();
}

TEST_F(OnSite, TheRollCallAndTheReviewSitBeforeCloseOnTheToolbarAndInTheMenu)
{
    visitas::TF_Visita *w = this->open();
    const struct {
        QToolButton *button;
        QAction *item;
        const char *caption, *hint;
    } cases[] = {
        {w->B_Evacuacao, w->Evacuacao1, "E&vacuação", "Lista de quem está na planta"},
        {w->B_Revisao, w->Revisao1, "&Revisão", "Revisa as visitas pendentes de dias anteriores"},
    };
    // Both ends are checked for the button and for the menu item, so that neither can drift above
    // printing or below closing.
    for (const auto &c : cases) {
        EXPECT_EQ(c.button->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(c.button->toolTip(), QString::fromUtf8(c.hint));
        EXPECT_EQ(c.item->text(), QString::fromUtf8(c.caption));
        EXPECT_TRUE(c.button->isVisible());
        EXPECT_GT(toolbarIndex(c.button), toolbarIndex(w->B_Print));
        EXPECT_LT(toolbarIndex(c.button), toolbarIndex(w->B_Sair)) << "close stays last";
        const QList<QAction *> items = w->PopupMenu1->actions();
        EXPECT_LT(items.indexOf(c.item), items.indexOf(w->N2)) << "before the separator of close";
        EXPECT_GT(items.indexOf(c.item), items.indexOf(w->Imprime1));
    }
    EXPECT_TRUE(w->B_Revisao->isEnabled());
    EXPECT_TRUE(w->Evacuacao1->isEnabled());
}

TEST_F(OnSite, WithoutTheUpdateRightTheReviewIsOffAndTheRollCallOn)
{
    // The second argument is the update right and 1 forbids it. The row is written before the
    // register opens, so the window starts out without the right.
    this->setRights(0, 1, 0);
    visitas::TF_Visita *w = this->open();
    EXPECT_FALSE(w->B_Revisao->isEnabled());
    EXPECT_FALSE(w->Revisao1->isEnabled());
    EXPECT_TRUE(w->B_Evacuacao->isEnabled()) << "the roll call writes no visit";
}

TEST_F(OnSite, VisitsLeftOpenFromAnEarlierDayArePaintedInTheirColourWithALegend)
{
    this->seedDay();
    visitas::TF_Visita *w = this->open();
    // Widens the period to run from yesterday to today; otherwise the earlier visit would not be
    // in the grid to be painted. The list then has ELISA in row 0 and FÁBIO in row 1.
    this->typeCriteria(-1);
    this->typeDate("TavrinDateTimeEdit2", this->today);
    ASSERT_EQ(this->listed(), (QList<int>{this->yesterday, this->inside}));
    w->MainTable->setRecNo(1); // today's visitor is the current row
    QApplication::processEvents();

    QTableView *view = w->DBGrid1->view();
    const QImage shot = view->viewport()->grab().toImage();
    // Takes the colour two pixels inside the cell's top left corner, away from the grid lines and
    // the text. Cell coordinates are used directly as image pixels, which holds at a device pixel
    // ratio of 1.
    auto background = [&](int row) {
        const QRect cell = view->visualRect(view->model()->index(row, 0));
        return QColor(shot.pixel(cell.left() + 2, cell.top() + 2));
    };
    EXPECT_EQ(background(0), visitas::earlierDayColour()) << "yesterday's visitor, still on site";
    EXPECT_NE(background(1), visitas::earlierDayColour());

    auto *legend = child<QLabel>(w, "L_Legenda");
    EXPECT_TRUE(legend->isVisible());
    EXPECT_TRUE(legend->text().startsWith(QStringLiteral("Pendente desde um dia anterior"))) << legend->text().toStdString();
}

TYPED_TEST(OnSiteTest, AnExitTypedInTheReviewLeavesThePendingList)
{
    this->seedDay();
    // Here 0 switches the trail on; without it there would be no audit row to find below.
    this->exec(QStringLiteral("UPDATE KORVE.CONFIG_KORVE SET ATIVA_LOG_AUDITORIA = 0")); // the audit trail in force
    visitas::TF_Visita *w = this->open();
    this->typeCriteria(-1);
    this->typeDate("TavrinDateTimeEdit2", this->today);
    ASSERT_EQ(this->listed(), (QList<int>{this->yesterday, this->inside}));

    // Later than the 16:00 entry of the same day, so the exit follows the entry.
    const QDateTime exit(this->today.addDays(-1), QTime(18, 30));
    auto review = onModal("F_Revisao", [&](QWidget *window) {
        auto *f = qobject_cast<evacuation::TF_Revisao *>(window);
        ASSERT_NE(f, nullptr);
        // Only digits are typed: 18:30 on 9 March 2024 would be 090320241830. Return records the
        // exit and Escape closes the review, which onModal requires.
        QTest::keyClicks(f->E_Saida, exit.toString(QStringLiteral("ddMMyyyyHHmm")));
        QTest::keyClick(f->E_Saida, Qt::Key_Return);
        QTest::keyClick(f->E_Saida, Qt::Key_Escape);
    });
    QTest::mouseClick(w->B_Revisao, Qt::LeftButton);
    EXPECT_EQ(review->times(), 1);
    EXPECT_TRUE(this->stored(this->yesterday, "HORA_SAIDA").contains(QStringLiteral("18:30")))
        << this->stored(this->yesterday, "HORA_SAIDA").toStdString();
    // The test itself starts no search after the review closes, so the shorter list shows that the
    // register did.
    EXPECT_EQ(this->listed(), QList<int>{this->inside}) << "the list is searched again";
    // Exactly one row, filed under the review's name and not the register's.
    EXPECT_EQ(this->auditRows().filter(QStringLiteral("F_Revisao update")).size(), 1);
    EXPECT_FALSE(this->inTransaction());
    EXPECT_TRUE(this->boxes.warnings.isEmpty()) << this->boxes.warnings.join(' ').toStdString();
}

TEST_F(OnSitePostgres, EverySearchAndEverySaveBringsThisWorkstationsCopyUpToDate)
{
    this->seedDay();
    visitas::TF_Visita *w = this->open();
    // The list shows today's visits only, yet the copy also holds yesterday's open one; GUSTAVO,
    // who left, is in neither.
    EXPECT_EQ(this->copied(), (QList<qint64>{this->yesterday, this->inside})) << "the first search";

    // Stored behind the register's back, so the copy can learn of HELENA only from the search that
    // follows.
    const int arrived = this->addVisit({.entry = QTime(10, 0), .name = QStringLiteral("HELENA PAZ")});
    QTest::mouseClick(w->B_Localiza, Qt::LeftButton);
    EXPECT_EQ(this->copied(), (QList<qint64>{this->yesterday, this->inside, arrived})) << "a search";

    // FÁBIO leaves: the save alone brings the copy up to date.
    const QString day = dateText(this->today).remove(u'/');
    auto edit = onModal("F_VisitaDetalhe", [&](QWidget *window) {
        this->type(window, "cxDBDateEdit1", day + QStringLiteral("1140"));
        this->key(Qt::Key_S, Qt::ControlModifier);
    });
    this->pressOn(this->inside, Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(edit->times(), 1);
    EXPECT_TRUE(this->stored(this->inside, "HORA_SAIDA").contains(QStringLiteral("11:40")));
    // No search is started between the save and this check. FÁBIO is gone and HELENA stays.
    EXPECT_EQ(this->copied(), (QList<qint64>{this->yesterday, arrived})) << "a save";
    EXPECT_TRUE(this->boxes.errors.isEmpty()) << this->boxes.errors.join(' ').toStdString();
}
