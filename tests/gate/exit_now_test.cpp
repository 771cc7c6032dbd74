// "Saída agora" in the register: F9 (B_SaidaAgora, SaidaAgora1) on a pending
// visit asks once, naming the visitor, and records the exit at the server's
// time with the audit row an edit writes; the row leaves the pending list and
// the cursor stays near it. Giving up, a visit closed meanwhile on another
// workstation and a transaction of the host's write nothing.
#include "gate_fixture.h"

#include "platform/db/database.h"

using namespace visits;
using namespace visits::test;

namespace {

template <typename E>
class ExitNowTest : public GateTest<E> {
protected:
    void seedDay()
    {
        first = this->addVisit({.entry = QTime(7, 5), .name = QStringLiteral("ANA SOUZA")});
        second = this->addVisit({.entry = QTime(7, 30), .name = QStringLiteral("FÁBIO NUNES")});
        third = this->addVisit({.entry = QTime(8, 0), .name = QStringLiteral("GUSTAVO REIS")});
    }
    int first = 0, second = 0, third = 0;
};
TYPED_TEST_SUITE(ExitNowTest, Engines, EngineNames);

} // namespace

TYPED_TEST(ExitNowTest, F9AndEnterRecordTheExitAtTheServersTimeAndTheListMovesOn)
{
    this->seedDay();
    visitas::TF_Visita *w = this->open();
    ASSERT_EQ(this->listed(), (QList<int>{this->first, this->second, this->third}));
    this->boxes.answers = {ui::mrYes};
    this->pressOn(this->second, Qt::Key_F9);

    ASSERT_EQ(this->boxes.questions.size(), 1);
    EXPECT_TRUE(this->boxes.questions[0].contains(QStringLiteral("FÁBIO NUNES")) &&
                this->boxes.questions[0].contains(QString::number(this->second)))
        << this->boxes.questions[0].toStdString();
    EXPECT_TRUE(this->boxes.warnings.isEmpty()) << this->boxes.warnings.join(u'\n').toStdString();
    EXPECT_EQ(this->exitOf(this->second).toDateTime(), this->now) << "the server's time";
    EXPECT_EQ(this->openVisits(), 2) << "committed: another workstation sees it";
    EXPECT_EQ(this->listed(), (QList<int>{this->first, this->third})) << "the row left the pending list";
    EXPECT_EQ(w->MainTable->fieldByName(QStringLiteral("ID_VISITANTE")).asInteger(), this->third)
        << "the cursor stays where the row was";
    EXPECT_EQ(QApplication::focusWidget(), w->DBGrid1->view()) << "the guard goes on in the list";

    const QStringList audits = this->changeAudits();
    ASSERT_EQ(audits.size(), 1);
    EXPECT_TRUE(audits[0].startsWith(QStringLiteral("F_Visita update (Alteração) - Código: %1 - Data: ").arg(this->second)))
        << audits[0].toStdString();
    EXPECT_TRUE(audits[0].contains(QStringLiteral(" - Visitante: FÁBIO NUNES - ")));
    EXPECT_TRUE(audits[0].contains(QStringLiteral(" - Hora Final:  - "))) << "the visit as it stood before";

    // The last row: the cursor goes to the row before.
    this->boxes.answers = {ui::mrYes};
    this->pressOn(this->third, Qt::Key_F9);
    EXPECT_EQ(this->listed(), QList<int>{this->first});
    EXPECT_EQ(w->MainTable->recNo(), 0);
}

TYPED_TEST(ExitNowTest, GivingUpAVisitClosedElsewhereAndTheHostsTransactionWriteNothing)
{
    this->seedDay();
    this->open();

    this->boxes.answers = {ui::mrNo}; // Esc
    this->pressOn(this->first, Qt::Key_F9);
    EXPECT_TRUE(this->exitOf(this->first).isNull());
    EXPECT_EQ(this->listed().size(), 3);

    // Another workstation recorded the exit after this list was read.
    this->exec(QStringLiteral("UPDATE KORVE_PEC.VISITANTE SET HORA_SAIDA = HORA_ENTRADA WHERE ID_VISITANTE = :1"),
               {this->second});
    this->pressOn(this->second, Qt::Key_F9);
    ASSERT_EQ(this->boxes.warnings.size(), 1);
    EXPECT_TRUE(this->boxes.warnings[0].contains(QStringLiteral("já tem saída"))) << this->boxes.warnings[0].toStdString();
    EXPECT_EQ(this->boxes.questions.size(), 1) << "no question for a visit that cannot take the exit";

    // Inside a transaction the host began, the exit is refused and the host's work stays open.
    TypeParam::rawScalar(this->handle, "BEGIN");
    this->boxes.answers = {ui::mrYes};
    this->pressOn(this->third, Qt::Key_F9);
    EXPECT_TRUE(this->inTransaction()) << "the host's transaction stays the host's";
    TypeParam::rawScalar(this->handle, "ROLLBACK");
    EXPECT_TRUE(this->exitOf(this->third).isNull());
    EXPECT_EQ(this->boxes.errors.size() + this->boxes.warnings.size(), 2) << "the refusal is reported";
    EXPECT_TRUE(this->changeAudits().isEmpty());
}

TYPED_TEST(ExitNowTest, TheButtonItsMenuTwinAndNoKeyTwiceInTheRegister)
{
    this->seedDay();
    visitas::TF_Visita *w = this->open();
    EXPECT_EQ(w->SaidaAgora1->shortcut(), QKeySequence(Qt::Key_F9));
    EXPECT_TRUE(w->PopupMenu1->actions().contains(w->SaidaAgora1));
    EXPECT_FALSE(w->B_SaidaAgora->text().isEmpty());

    this->boxes.answers = {ui::mrYes};
    w->MainTable->setRecNo(0);
    w->B_SaidaAgora->click();
    EXPECT_FALSE(this->exitOf(this->first).isNull()) << "the button does what the key does";

    const QMultiMap<QString, QString> keys = this->shortcuts(w);
    for (const QString &key : keys.uniqueKeys())
        EXPECT_EQ(keys.count(key), 1) << key.toStdString() << " is on " << QStringList(keys.values(key)).join(u',').toStdString();

    // Without the right to change visits there is no exit now.
    this->list.reset();
    this->setRights(0, 1, 0);
    w = this->open();
    EXPECT_FALSE(w->B_SaidaAgora->isEnabled());
    this->pressOn(this->second, Qt::Key_F9);
    EXPECT_TRUE(this->exitOf(this->second).isNull());
}
