// F9 in the detail window's entry or exit puts the server's current time in
// it; a new visit's entry still starts at 00:00, and the other fields keep F9
// to themselves.
#include "gate_fixture.h"

using namespace visits;
using namespace visits::test;

namespace {

template <typename E>
class CurrentTimeTest : public GateTest<E> {};
TYPED_TEST_SUITE(CurrentTimeTest, Engines, EngineNames);

} // namespace

TYPED_TEST(CurrentTimeTest, F9InTheEntryAndTheExitPutsTheServersTimeThere)
{
    this->open();
    QString entryShown;
    auto drive = onModal("F_VisitaDetalhe", [&](QWidget *w) {
        EXPECT_EQ(this->value("HORA_ENTRADA").toDateTime(), QDateTime(this->today, QTime(0, 0))) << "the default stays";
        this->key(Qt::Key_Return);
        typeText(QApplication::focusWidget(), QStringLiteral("ivo braga"));
        this->key(Qt::Key_F9); // not a time field: nothing
        for (int i = 0; i < 6; ++i)
            this->key(Qt::Key_Return);
        ASSERT_EQ(this->focused(), QStringLiteral("TavrinDBDateTimeEdit2"));
        typeText(QApplication::focusWidget(), QStringLiteral("07"));
        this->key(Qt::Key_F9); // what was typed gives way
        EXPECT_EQ(this->value("HORA_ENTRADA").toDateTime(), this->now);
        entryShown = child<QLineEdit>(w, "TavrinDBDateTimeEdit2")->text();
        this->key(Qt::Key_Return);
        ASSERT_EQ(this->focused(), QStringLiteral("cxDBDateEdit1"));
        this->now = this->now.addSecs(25 * 60); // the visit lasted 25 minutes
        this->key(Qt::Key_F9);
        this->key(Qt::Key_S, Qt::ControlModifier);
    });
    this->pressOnList(Qt::Key_Insert);
    EXPECT_EQ(drive->times(), 1);
    EXPECT_EQ(entryShown, QStringLiteral("10:00"));
    ASSERT_EQ(this->storedCount("KORVE_PEC.VISITANTE"), 1) << "saved";
    db::Query saved;
    saved.setDatabaseName(QStringLiteral("Data_Base"));
    saved.setSql(QStringLiteral("SELECT HORA_ENTRADA, HORA_SAIDA FROM KORVE_PEC.VISITANTE"));
    saved.open();
    EXPECT_EQ(saved.field(0).asDateTime(), QDateTime(this->today, QTime(10, 0)));
    EXPECT_EQ(saved.field(1).asDateTime(), QDateTime(this->today, QTime(10, 25)));
    EXPECT_TRUE(this->boxes.warnings.isEmpty()) << this->boxes.warnings.join(u'\n').toStdString();
}
