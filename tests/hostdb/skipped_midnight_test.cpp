// A day whose midnight does not exist, on both engines: in
// America/Sao_Paulo the clocks went from 00:00 to 01:00 on 04/11/2018. The
// start of that day (TRUNC, ROUND, a date without a time) is its own start,
// 01:00, never NULL; a wall-clock time the clocks skipped reads as the time
// as far after the gap as it was into it.
#include "hostdb_fixture.h"
#include "support/zone.h"

namespace visits::test {
namespace {

const QDate skippedDay(2018, 11, 4);

template <typename E>
class SkippedMidnight : public HostDbTest<E> {
protected:
    void SetUp() override
    {
        HostDbTest<E>::SetUp();
        // The workstation's zone, and the server session's on PostgreSQL (the host's setting).
        if (!this->sqlite)
            this->nativeExec(QStringLiteral("SET TimeZone = '%1'").arg(QLatin1String(skippedMidnightZone)));
    }
    void TearDown() override
    {
        HostDbTest<E>::TearDown();
        zone.reset();
    }
    QDateTime moment(const char *statement)
    {
        const QVariant value = this->value(QString::fromLatin1(statement));
        EXPECT_TRUE(value.toDateTime().isValid()) << statement;
        return value.toDateTime();
    }

    std::unique_ptr<ScopedZone> zone = std::make_unique<ScopedZone>(skippedMidnightZone);
};

TYPED_TEST_SUITE(SkippedMidnight, Engines, EngineNames);

TYPED_TEST(SkippedMidnight, TheDayStartsAtItsOwnStart)
{
    const QDateTime start = skippedDay.startOfDay();
    ASSERT_EQ(start.time(), QTime(1, 0)) << "the zone skips that midnight";
    this->createHost();
    struct Case {
        const char *statement;
        QDateTime expected;
    };
    const Case cases[] = {
        {"SELECT TRUNC(TO_DATE('04/11/2018 10:00', 'DD/MM/YYYY HH24:MI')) D FROM DUAL", start},
        {"SELECT TRUNC(TO_DATE('04/11/2018 10:00', 'DD/MM/YYYY HH24:MI'), 'DD') D FROM DUAL", start},
        {"SELECT ROUND(TO_DATE('03/11/2018 13:00', 'DD/MM/YYYY HH24:MI')) D FROM DUAL", start},
        {"SELECT TRUNC(TO_DATE('04/11/2018 10:00', 'DD/MM/YYYY HH24:MI'), 'D') D FROM DUAL", start}, // a Sunday
        {"SELECT TO_DATE('04/11/2018', 'DD/MM/YYYY') D FROM DUAL", start},
        {"SELECT TRUNC(TO_DATE('05/11/2018 10:00', 'DD/MM/YYYY HH24:MI')) - 1 D FROM DUAL", start},
        {"SELECT TO_DATE('04/11/2018 00:30', 'DD/MM/YYYY HH24:MI') D FROM DUAL", QDateTime(skippedDay, QTime(1, 30))},
        {"SELECT TRUNC(TO_DATE('05/11/2018 10:00', 'DD/MM/YYYY HH24:MI')) D FROM DUAL",
         QDateTime(QDate(2018, 11, 5), QTime(0, 0))},
    };
    for (const Case &c : cases)
        EXPECT_EQ(this->moment(c.statement), c.expected) << c.statement;
}

TYPED_TEST(SkippedMidnight, AVisitOfThatDayIsFoundByItsDay)
{
    this->createHost();
    this->exec(QStringLiteral("INSERT INTO KORVE_PEC.VISITANTE (ID_VISITANTE, DATA, HORA_ENTRADA) VALUES (1, :D, :E)"),
               {{QStringLiteral("D"), db::DataType::DateTime, skippedDay.startOfDay()},
                {QStringLiteral("E"), db::DataType::DateTime, QDateTime(skippedDay, QTime(1, 20))}});
    EXPECT_EQ(this->value(QStringLiteral("SELECT count(*) FROM KORVE_PEC.VISITANTE "
                                         "WHERE DATA = TRUNC(TO_DATE('04/11/2018 10:00', 'DD/MM/YYYY HH24:MI'))"))
                  .toInt(),
              1);
    EXPECT_EQ(this->value(QStringLiteral("SELECT TRUNC(HORA_ENTRADA) FROM KORVE_PEC.VISITANTE")).toDateTime(),
              skippedDay.startOfDay());
}

} // namespace
} // namespace visits::test
