// Visits pending from an earlier day: the rule for a row at hand (which
// paints the register's grid) and the conditions a statement runs (the
// shift-change review's list) give the same answer for every kind of visit,
// on both engines; the grid's rule measures against the day the window gives.
#include "visit_fixture.h"

#include "visits/earlier_day.h"

#include <QLabel>

using namespace visits;
using namespace visits::test;

namespace {

// The alias adds nothing to VisitTest; it gives the typed suite a name of its own, under which its
// tests run once per engine.
template <typename E>
using EarlierDayTest = VisitTest<E>;
TYPED_TEST_SUITE(EarlierDayTest, Engines, EngineNames);

TEST(EarlierDay, ARowAtHand)
{
    // A fixed day passed as an argument keeps this test free of the clock and of any database.
    const QDate today(2024, 3, 10);
    const QVariant none;
    const QVariant yesterday = QDateTime(today.addDays(-1), QTime(18, 0));
    const QVariant todaysStart = QDateTime(today, QTime(0, 0));
    const QVariant exit = QDateTime(today, QTime(1, 0));
    // The entry decides when there is one, the date stands in when the entry is null, and an exit
    // rules the visit out. The comparison is strict: with today at 10 March, an entry on 9 March
    // at 18:00 is pending, while one on 10 March at 00:00 is not. With neither entry nor date the
    // answer is false.
    const struct {
        const char *what;
        QVariant entry, date, exit;
        bool pending;
    } cases[] = {
        {"entered yesterday, no exit", yesterday, yesterday, none, true},
        {"entered yesterday, left today", yesterday, yesterday, exit, false},
        {"entered today at midnight", todaysStart, todaysStart, none, false},
        {"entry emptied, dated yesterday", none, yesterday, none, true},
        {"entry emptied, dated today", none, todaysStart, none, false},
        {"neither entry nor date", none, none, none, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(visitas::pendingFromEarlierDay(c.entry, c.date, c.exit, today), c.pending) << c.what;
}

TYPED_TEST(EarlierDayTest, TheRowRuleAndTheStatementAgree)
{
    // The day counts from the fixture's today, so -1 is yesterday. emptyEntry marks the visits
    // whose entry is set to null after they are stored.
    const struct {
        const char *what;
        Visit visit;
        bool emptyEntry;
        bool pending;
    } cases[] = {
        {"entered yesterday, no exit", {.day = -1, .entry = QTime(18, 0)}, false, true},
        {"entered three days ago, no exit", {.day = -3, .entry = QTime(22, 0)}, false, true},
        {"entered yesterday and left", {.day = -1, .entry = QTime(8, 0), .exit = QTime(9, 0)}, false, false},
        {"entered today at its start", {.day = 0, .entry = QTime(0, 0)}, false, false},
        {"entered today", {.day = 0, .entry = QTime(7, 30)}, false, false},
        {"entry emptied, dated yesterday", {.day = -1}, true, true},
        {"entry emptied, dated today", {.day = 0}, true, false},
    };
    // Ids are collected in the order of insertion and later compared with lists sorted by id, so
    // the comparisons need ids that rise with each visit added.
    QList<int> expected;
    QHash<int, const char *> what;
    for (const auto &c : cases) {
        const int id = this->addVisit(c.visit);
        what.insert(id, c.what);
        // With HORA_ENTRADA gone, the visit's DATA is all that is left to tell which day it
        // belongs to.
        if (c.emptyEntry)
            this->exec(QStringLiteral("UPDATE KORVE_PEC.VISITANTE SET HORA_ENTRADA = NULL WHERE ID_VISITANTE = :1"), {id});
        if (c.pending)
            expected << id;
    }

    db::Query query;
    query.setDatabaseName(QStringLiteral("Data_Base"));
    // The fragment under test lands between a complete condition and the ORDER BY, so it has to
    // read on from a WHERE clause.
    query.setSql(QStringList{QStringLiteral("SELECT V.ID_VISITANTE, V.DATA, V.HORA_ENTRADA, V.HORA_SAIDA"),
                             QStringLiteral("  FROM KORVE_PEC.VISITANTE V"), QStringLiteral(" WHERE 1 = 1")}
                 + visitas::pendingFromEarlierDaySql() + QStringList{QStringLiteral(" ORDER BY V.ID_VISITANTE")});
    // The day must be bound before open(), and it is the same day that the row rule is given
    // further down.
    visitas::bindToday(query, this->today);
    query.open();
    QList<int> bySql;
    for (; !query.eof(); query.next())
        bySql << int(query.field(0).asInteger());
    EXPECT_EQ(bySql, expected) << "the statement";

    // This query has no condition, so the row rule is also asked about visits it must refuse.
    db::Query all;
    all.setDatabaseName(QStringLiteral("Data_Base"));
    all.setSql(QStringLiteral("SELECT ID_VISITANTE, DATA, HORA_ENTRADA, HORA_SAIDA FROM KORVE_PEC.VISITANTE ORDER BY 1"));
    all.open();
    // Declared after the query it points to, the grid is destroyed first and does not outlive its
    // data.
    ui::DbGrid grid;
    grid.setQuery(&all);
    visitas::EarlierDayRule *rule = visitas::EarlierDayRule::install(&grid);
    EXPECT_EQ(rule->today(), QDate::currentDate()) << "the workstation's day until the window gives one";
    rule->setToday(this->today);
    QList<int> byRow;
    for (int row = 0; row < all.recordCount(); ++row) {
        const int id = all.valueAt(row, 0).toInt();
        const bool pending = rule->paints(row);
        EXPECT_EQ(pending, expected.contains(id)) << what.value(id);
        if (pending)
            byRow << id;
    }
    EXPECT_EQ(byRow, bySql) << "the row rule and the statement";

    // Moving the day two back leaves only the visit of three days ago before it: -3 is earlier
    // than -2, while -1 and 0 are not. The case's label serves as the expectation here, so
    // rewording "three days ago" in the table would break this loop.
    rule->setToday(this->today.addDays(-2));
    for (int row = 0; row < all.recordCount(); ++row)
        EXPECT_EQ(rule->paints(row), QByteArray(what.value(all.valueAt(row, 0).toInt())).contains("three days ago"))
            << "measured against the day the window gives: " << what.value(all.valueAt(row, 0).toInt());
}

TEST(EarlierDay, TheLegendExplainsTheColour)
{
    QWidget panel;
    QLabel *legend = visitas::makeEarlierDayLegend(&panel);
    // Windows that show the legend are searched for it by this object name.
    EXPECT_EQ(legend->objectName(), QStringLiteral("L_Legenda"));
    EXPECT_TRUE(legend->text().startsWith(QStringLiteral("Pendente desde um dia anterior")));
}

} // namespace
