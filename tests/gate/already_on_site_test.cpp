// "Already on site": a new visit's document (by its digits) or plate that
// matches a visit still without an exit is said when the field is left,
// with name, number and since when; Yes records that visit's exit now (with
// its audit row), No goes on and both stay on site. Each earlier visit is
// asked about once per new visit.
#include "gate_fixture.h"

using namespace visits;
using namespace visits::test;

namespace {

template <typename E>
class AlreadyOnSiteTest : public GateTest<E> {
protected:
    void seedDay()
    {
        ana = this->addVisit({.entry = QTime(7, 5), .name = QStringLiteral("ANA SOUZA"),
                              .document = QStringLiteral("529.982.247-25"), .plate = QStringLiteral("ABC1D23")});
        truck = this->addVisit({.entry = QTime(6, 40), .name = QStringLiteral("TRANSPORTES BOI GORDO"),
                                .plate = QStringLiteral("XYZ9A87")});
    }
    // Ins, then `typing` in the detail window, then Ctrl+S.
    void newVisit(std::function<void(QWidget *)> typing)
    {
        auto drive = onModal("F_VisitaDetalhe", [&](QWidget *w) {
            typing(w);
            this->key(Qt::Key_S, Qt::ControlModifier);
        });
        this->pressOnList(Qt::Key_Insert);
        EXPECT_EQ(drive->times(), 1);
    }
    int ana = 0, truck = 0;
};
TYPED_TEST_SUITE(AlreadyOnSiteTest, Engines, EngineNames);

} // namespace

TYPED_TEST(AlreadyOnSiteTest, TheDocumentOfAVisitorStillInsideIsSaidAndHerExitRecorded)
{
    this->seedDay();
    this->open();
    this->boxes.answers = {ui::mrYes};
    this->newVisit([&](QWidget *) {
        this->key(Qt::Key_Return); // the date
        this->key(Qt::Key_Return); // the name: filled in from the document
        typeText(QApplication::focusWidget(), QStringLiteral("52998224725"));
        this->key(Qt::Key_Return);
        EXPECT_EQ(this->text("NOME_VISITANTE"), QStringLiteral("ANA SOUZA")) << "filled in as before";
        ASSERT_EQ(this->boxes.questions.size(), 1) << "asked at once, and once: the plate filled in is the same visit";
        const QString question = this->boxes.questions[0];
        EXPECT_TRUE(question.startsWith(QStringLiteral("ANA SOUZA já está na planta desde %1 07:05 (visita %2)")
                                            .arg(dateText(this->today))
                                            .arg(this->ana)))
            << question.toStdString();
        EXPECT_EQ(this->exitOf(this->ana).toDateTime(), this->now) << "recorded at once";
        // Going through the plate again asks nothing more.
        for (int i = 0; i < 5; ++i)
            this->key(Qt::Key_Return);
    });
    EXPECT_EQ(this->boxes.questions.size(), 1);
    EXPECT_EQ(this->openVisits(), 2) << "the truck, and the new visit";
    EXPECT_EQ(this->auditRows().filter(QStringLiteral("F_VisitaDetalhe update (Alteração) - Código: %1 ").arg(this->ana)).size(), 1);
}

TYPED_TEST(AlreadyOnSiteTest, APlateOnSiteIsSaidAndTheGuardMayGoOn)
{
    this->seedDay();
    this->open();
    this->boxes.answers = {ui::mrNo};
    this->newVisit([&](QWidget *) {
        this->key(Qt::Key_Return);
        typeText(QApplication::focusWidget(), QStringLiteral("josé motorista"));
        for (int i = 0; i < 4; ++i) // document (none), firm, vehicle
            this->key(Qt::Key_Return);
        EXPECT_EQ(this->focused(), QStringLiteral("DBEdit6"));
        EXPECT_TRUE(this->boxes.questions.isEmpty()) << "no document, no question";
        typeText(QApplication::focusWidget(), QStringLiteral("xyz9a87"));
        this->key(Qt::Key_Return);
        ASSERT_EQ(this->boxes.questions.size(), 1);
        EXPECT_TRUE(this->boxes.questions[0].startsWith(QStringLiteral("TRANSPORTES BOI GORDO já está na planta desde %1 06:40 (visita %2)")
                                                            .arg(dateText(this->today))
                                                            .arg(this->truck)))
            << this->boxes.questions[0].toStdString();
    });
    EXPECT_TRUE(this->exitOf(this->truck).isNull()) << "the driver and his truck: both entries stand";
    EXPECT_EQ(this->openVisits(), 3);
    EXPECT_TRUE(this->boxes.warnings.isEmpty()) << this->boxes.warnings.join(u'\n').toStdString();
}

TYPED_TEST(AlreadyOnSiteTest, ChangingAVisitAsksNothing)
{
    this->seedDay();
    this->open();
    auto drive = onModal("F_VisitaDetalhe", [&](QWidget *w) {
        this->type(w, "DBEdit6", QStringLiteral("xyz9a87"));
        this->key(Qt::Key_Return);
        this->key(Qt::Key_S, Qt::ControlModifier);
    });
    this->pressOn(this->ana, Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(drive->times(), 1);
    EXPECT_TRUE(this->boxes.questions.isEmpty());
}
