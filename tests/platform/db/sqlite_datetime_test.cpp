// Date-times as the SQLite driver reads them from stored text: the bytes
// reader must give exactly what the general text reader gives, both must
// agree with QDateTime's own local time, and around a change of daylight
// saving time every wall-clock time has one fixed instant; a change of the
// process's zone is seen.
#include "platform/db/drivers/local_times.h"
#include "platform/db/drivers/sqlite/sqlite_values.h"

#include <QByteArray>
#include <QDateTime>
#include <QTimeZone>
#include <gtest/gtest.h>
#include <optional>
#include <time.h>

using namespace visits::db::sqlite::detail;
using visits::db::drivers::localDateTime;

namespace {

QDateTime fromBytes(const QByteArray &text) { return parseDateTime(text.constData(), text.size()); }

// The same moment, the same local fields and the same kind of date-time.
void expectSame(const QDateTime &actual, const QDateTime &expected, const QByteArray &text)
{
    SCOPED_TRACE(text.toStdString());
    ASSERT_EQ(actual.isValid(), expected.isValid());
    if (!expected.isValid())
        return;
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(actual.timeSpec(), Qt::LocalTime);
    EXPECT_EQ(actual.date(), expected.date());
    EXPECT_EQ(actual.time(), expected.time());
    EXPECT_EQ(actual.toMSecsSinceEpoch(), expected.toMSecsSinceEpoch());
    EXPECT_EQ(actual.offsetFromUtc(), expected.offsetFromUtc());
    EXPECT_EQ(actual.isDaylightTime(), expected.isDaylightTime());
}

QDateTime local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
}

QDateTime atOffset(int y, int mo, int d, int h, int mi, int s, int offsetSeconds)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), QTimeZone(offsetSeconds)).toLocalTime();
}

struct Case {
    const char *text;
    QDateTime expected; // invalid: the text is no date-time
};

TEST(SqliteDateTimeText, ReadsTheStoredFormsAndFallsBackForOthers)
{
    const Case cases[] = {
        // The forms the driver writes, read straight from the bytes.
        {"2021-03-05", local(2021, 3, 5)},
        {"2021-03-05 08:07", local(2021, 3, 5, 8, 7)},
        {"2021-03-05 08:07:09", local(2021, 3, 5, 8, 7, 9)},
        {"2021-03-05T08:07:09", local(2021, 3, 5, 8, 7, 9)},
        {"2021-03-05 08:07:09.5", local(2021, 3, 5, 8, 7, 9, 500)},
        {"2021-03-05 08:07:09.25", local(2021, 3, 5, 8, 7, 9, 250)},
        {"2021-03-05 08:07:09.123", local(2021, 3, 5, 8, 7, 9, 123)},
        {"2021-03-05 08:07:09.123999", local(2021, 3, 5, 8, 7, 9, 123)}, // cut, not rounded
        {"2021-03-05 23:59:59.999", local(2021, 3, 5, 23, 59, 59, 999)},
        {"2024-02-29 00:00:00", local(2024, 2, 29)},
        {"0001-01-01 00:00:00", local(1, 1, 1)},
        // Other forms the general reader still takes.
        {"  2021-03-05 08:07:09  ", local(2021, 3, 5, 8, 7, 9)},
        {"2021-03-05 08:07:09Z", atOffset(2021, 3, 5, 8, 7, 9, 0)},
        {"2021-03-05T08:07:09+02:00", atOffset(2021, 3, 5, 8, 7, 9, 7200)},
        {"2021-03-05 08:07:09 -0330", atOffset(2021, 3, 5, 8, 7, 9, -12600)},
        {"2021-03-05Z", atOffset(2021, 3, 5, 0, 0, 0, 0)},
        // Not date-times.
        {"", {}},
        {"2021-02-29", {}},
        {"2021-13-01", {}},
        {"0000-01-01", {}},
        {"2021-03-05 24:00:00", {}},
        {"2021-03-05 08:60", {}},
        {"2021-03-05 08:07:60", {}},
        {"2021-3-5", {}},
        {"05/03/2021", {}},
        {"2021-03-05 08", {}},
        {"2021-03-05 08:07:", {}},
        {"2021-03-05 08:07:09.", {}},
        {"2021-03-05 08:07:09.12a", {}},
        {"2021-03-05x08:07:09", {}},
        {"2021-03-05 08:07:09 tarde", {}},
        {"20210305", {}},
        {"\xd9\xa2\xd9\xa0\xd9\xa2\xd9\xa1-03-05", {}}, // digits of another script
    };
    for (const Case &c : cases) {
        const QByteArray text(c.text);
        expectSame(fromBytes(text), c.expected, text);
        expectSame(parseDateTime(QString::fromUtf8(text)), c.expected, text);
        expectSame(fromBytes(text), c.expected, text); // again, now from the recent ones
    }
}

TEST(SqliteDateTimeText, ReadsOnlyTheGivenBytes)
{
    const QByteArray stored("2021-03-05 08:07:09.123 trailing");
    expectSame(parseDateTime(stored.constData(), 10), local(2021, 3, 5), stored.left(10));
    expectSame(parseDateTime(stored.constData(), 19), local(2021, 3, 5, 8, 7, 9), stored.left(19));
    EXPECT_FALSE(parseDateTime(stored.constData(), 9).isValid());
}

TEST(SqliteDateTimeText, JulianDaysAreLocalTime)
{
    expectSame(fromJulianDay(2459278.5), local(2021, 3, 5), "2459278.5");
    expectSame(fromJulianDay(2459278.75), local(2021, 3, 5, 6), "2459278.75");
    EXPECT_FALSE(fromJulianDay(-1e12).isValid());
}

TEST(LocalTimes, AnyDateGivesWhatQDateTimeGives)
{
    const QDate dates[] = {QDate(2021, 3, 5), QDate(-4713, 1, 2), QDate(294276, 12, 31), QDate(400000000, 6, 1),
                           QDate(-400000000, 6, 1), QDate()};
    for (const QDate &date : dates)
        for (int pass = 0; pass < 2; ++pass)
            expectSame(localDateTime(date, QTime(10, 30)), QDateTime(date, QTime(10, 30)),
                       date.toString(Qt::ISODate).toUtf8());
    expectSame(localDateTime(QDate(2021, 3, 5), QTime()), QDateTime(QDate(2021, 3, 5), QTime()), "no time");
}

// Runs each test under the zone of São Paulo, which had daylight saving time
// in 2018, and puts the process's zone back afterwards.
class SaoPauloTime : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsSet("TZ"))
            saved_ = qgetenv("TZ");
        setZone("America/Sao_Paulo");
        if (local(2018, 12, 1, 12).offsetFromUtc() != -2 * 3600)
            GTEST_FAIL() << "the zone data of America/Sao_Paulo is missing (scripts/install-deps.sh installs tzdata)";
    }
    void TearDown() override
    {
        if (saved_)
            setZone(*saved_);
        else
            qunsetenv("TZ");
        tzset();
    }
    static void setZone(const QByteArray &zone)
    {
        qputenv("TZ", zone);
        tzset();
    }

private:
    std::optional<QByteArray> saved_;
};

TEST_F(SaoPauloTime, OneFixedInstantForEveryWallClockTimeAroundDaylightSavingChanges)
{
    // 2018-02-18 00:00 summer time (-02) ended, back to 2018-02-17 23:00
    // (-03), so 23:00-23:59 of the 17th came twice: the first one is meant.
    // 2018-11-04 00:00 it began, on to 01:00, so 00:00-00:59 did not exist:
    // those are placed as QDateTime places them.
    struct LocalCase {
        const char *text;
        QDate date;
        QTime time;
        int offsetHours; // 0: a time that did not exist, read with the offset before the gap (-03)
    };
    const LocalCase cases[] = {
        {"2018-02-17 22:59:59", QDate(2018, 2, 17), QTime(22, 59, 59), -2},
        {"2018-02-17 23:00:00", QDate(2018, 2, 17), QTime(23, 0), -2},
        {"2018-02-17 23:30:00", QDate(2018, 2, 17), QTime(23, 30), -2},
        {"2018-02-17 23:59:59.999", QDate(2018, 2, 17), QTime(23, 59, 59, 999), -2},
        {"2018-02-18", QDate(2018, 2, 18), QTime(0, 0), -3},
        {"2018-02-18 00:30:00", QDate(2018, 2, 18), QTime(0, 30), -3},
        {"2018-11-03 23:59:59", QDate(2018, 11, 3), QTime(23, 59, 59), -3},
        {"2018-11-04", QDate(2018, 11, 4), QTime(0, 0), 0},
        {"2018-11-04 00:30:00", QDate(2018, 11, 4), QTime(0, 30), 0},
        {"2018-11-04 00:59:59", QDate(2018, 11, 4), QTime(0, 59, 59), 0},
        {"2018-11-04 01:00:00", QDate(2018, 11, 4), QTime(1, 0), -2},
        {"2018-11-04T01:30:00.250", QDate(2018, 11, 4), QTime(1, 30, 0, 250), -2},
        {"2018-07-01 12:00:00", QDate(2018, 7, 1), QTime(12, 0), -3},
        {"2018-12-25 12:00:00", QDate(2018, 12, 25), QTime(12, 0), -2},
    };
    for (int pass = 0; pass < 2; ++pass) { // the second from the recent ones
        for (const LocalCase &c : cases) {
            const QByteArray bytes(c.text);
            SCOPED_TRACE(bytes.toStdString());
            if (c.offsetHours == 0) {
                // As far after the gap as it was into it: 00:30 reads as 01:30 (-02).
                const QDateTime after = QDateTime(c.date, c.time, QTimeZone(-3 * 3600)).toLocalTime();
                expectSame(fromBytes(bytes), after, bytes);
                EXPECT_EQ(fromBytes(bytes).time(), c.time.addSecs(3600));
                continue;
            }
            const QDateTime expected =
                QDateTime(c.date, c.time, QTimeZone(c.offsetHours * 3600)).toLocalTime();
            expectSame(fromBytes(bytes), expected, bytes);
            expectSame(localDateTime(c.date, c.time), expected, bytes);
            EXPECT_EQ(fromBytes(bytes).date(), c.date);
            EXPECT_EQ(fromBytes(bytes).time(), c.time);
        }
    }
    // The answer does not depend on what was asked before.
    const QDateTime later = fromBytes("2018-02-17 23:30:00");
    EXPECT_EQ(QDateTime(QDate(2018, 2, 17), QTime(23, 30), QTimeZone(-3 * 3600)).toLocalTime().time(), QTime(23, 30));
    EXPECT_EQ(fromBytes("2018-02-17 23:30:00"), later);
    EXPECT_EQ(fromBytes("2018-11-04 01:30:00").toMSecsSinceEpoch() - fromBytes("2018-11-03 23:30:00").toMSecsSinceEpoch(),
              3600 * 1000);
}

TEST_F(SaoPauloTime, AChangeOfZoneIsSeenByTheNextStatement)
{
    const QByteArray text("2018-12-25 12:00:00");
    EXPECT_EQ(fromBytes(text).offsetFromUtc(), -2 * 3600);
    setZone("UTC");
    visits::db::drivers::checkLocalZone(); // what each statement does first
    EXPECT_EQ(fromBytes(text).offsetFromUtc(), 0);
    expectSame(fromBytes(text), local(2018, 12, 25, 12), text);
    setZone("America/Sao_Paulo");
    visits::db::drivers::checkLocalZone();
    EXPECT_EQ(fromBytes(text).offsetFromUtc(), -2 * 3600);
}

} // namespace
