// Timestamps read through the data layer on both engines are local
// date-times showing the stored wall-clock time, one fixed instant each, also
// around São Paulo's 2018 changes of daylight saving time and when the same
// rows are read again.
#include "data_layer_fixture.h"

#include <QTimeZone>
#include <optional>
#include <time.h>

using namespace visits;
using namespace visits::test;
using db::Query;

namespace {

struct Stored {
    const char *text;
    QDate date;
    QTime time;
    int offsetHours;
};

// 2018-02-18 00:00 summer time (-02) ended (back to 2018-02-17 23:00, so
// 23:xx came twice: the first is meant); 2018-11-04 00:00 it began (on to 01:00).
const Stored storedTimes[] = {
    {"2018-02-17 22:59:59", QDate(2018, 2, 17), QTime(22, 59, 59), -2},
    {"2018-02-17 23:30:00", QDate(2018, 2, 17), QTime(23, 30), -2},
    {"2018-02-18 00:00:00", QDate(2018, 2, 18), QTime(0, 0), -3},
    {"2018-11-03 23:59:59", QDate(2018, 11, 3), QTime(23, 59, 59), -3},
    {"2018-11-04 01:00:00", QDate(2018, 11, 4), QTime(1, 0), -2},
    {"2018-11-04 01:30:00.250", QDate(2018, 11, 4), QTime(1, 30, 0, 250), -2},
    {"2018-07-01 12:00:00", QDate(2018, 7, 1), QTime(12, 0), -3},
};

} // namespace

template <typename E>
class LocalTimeValuesTest : public DataLayerTest<E> {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsSet("TZ"))
            savedZone_ = qgetenv("TZ");
        qputenv("TZ", "America/Sao_Paulo");
        tzset();
        DataLayerTest<E>::SetUp();
    }
    void TearDown() override
    {
        DataLayerTest<E>::TearDown();
        if (savedZone_)
            qputenv("TZ", *savedZone_);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    std::optional<QByteArray> savedZone_;
};
TYPED_TEST_SUITE(LocalTimeValuesTest, Engines, EngineNames);

TYPED_TEST(LocalTimeValuesTest, TimestampsAreLocalTimesOfOneFixedInstantAroundDaylightSavingChanges)
{
    if (QDateTime(QDate(2018, 12, 1), QTime(12, 0)).offsetFromUtc() != -2 * 3600)
        GTEST_FAIL() << "the zone data of America/Sao_Paulo is missing (scripts/install-deps.sh installs tzdata)";
    int id = 10;
    for (const Stored &stored : storedTimes)
        this->run(QStringLiteral("INSERT INTO visita (id, nome, entrada) VALUES (%1, 'x', '%2')")
                      .arg(id++)
                      .arg(QLatin1String(stored.text)));

    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSql(QStringLiteral("SELECT entrada FROM visita WHERE id >= 10 ORDER BY id"));
    for (int pass = 0; pass < 2; ++pass) { // the second read may reuse the first one's results
        q.open();
        for (const Stored &stored : storedTimes) {
            SCOPED_TRACE(stored.text);
            ASSERT_FALSE(q.eof());
            const QDateTime expected =
                QDateTime(stored.date, stored.time, QTimeZone(stored.offsetHours * 3600)).toLocalTime();
            const QVariant value = q.field(0).value();
            ASSERT_EQ(value.typeId(), QMetaType::QDateTime);
            const QDateTime actual = value.toDateTime();
            EXPECT_EQ(actual, expected);
            EXPECT_EQ(actual.timeSpec(), Qt::LocalTime);
            EXPECT_EQ(actual.date(), stored.date);
            EXPECT_EQ(actual.time(), stored.time);
            EXPECT_EQ(actual.offsetFromUtc(), expected.offsetFromUtc());
            EXPECT_EQ(actual.isDaylightTime(), expected.isDaylightTime());
            q.next();
        }
        EXPECT_TRUE(q.eof());
        q.close();
    }
}

// 2018-11-04 00:00 to 00:59 never showed on a clock in São Paulo. A stored
// time of that hour (midnight as a date without a time, written elsewhere)
// is read as far after the gap as it was into it, never as no value.
TYPED_TEST(LocalTimeValuesTest, ATimeTheClocksSkippedReadsAfterTheGap)
{
    const struct {
        const char *text;
        QTime shown;
    } skipped[] = {{"2018-11-04 00:00:00", QTime(1, 0)}, {"2018-11-04 00:30:00", QTime(1, 30)}};
    int id = 30;
    for (const auto &s : skipped)
        this->run(QStringLiteral("INSERT INTO visita (id, nome, entrada) VALUES (%1, 'x', '%2')").arg(id++).arg(QLatin1String(s.text)));
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSql(QStringLiteral("SELECT entrada FROM visita WHERE id >= 30 ORDER BY id"));
    q.open();
    for (const auto &s : skipped) {
        SCOPED_TRACE(s.text);
        const QDateTime value = q.field(0).asDateTime();
        ASSERT_TRUE(value.isValid());
        EXPECT_EQ(value, QDateTime(QDate(2018, 11, 4), s.shown));
        EXPECT_EQ(value.offsetFromUtc(), -2 * 3600);
        q.next();
    }
    EXPECT_EQ(QDate(2018, 11, 4).startOfDay(), QDateTime(QDate(2018, 11, 4), QTime(1, 0)))
        << "the day's own start is where midnight reads";
}
