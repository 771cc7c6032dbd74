// The aggregate statements on both engines against a register with known
// answers (statistics_fixture.h).
#include "statistics_fixture.h"

#include "statistics/visit_statistics.h"

using namespace visits;
using namespace visits::test;
using statistics::Periodo;

namespace {

// The alias gives these tests a suite name of their own while using the shared fixture unchanged.
template <typename E>
using Figures = StatisticsTest<E>;
TYPED_TEST_SUITE(Figures, Engines, EngineNames);

// Both days belong to the period; nullopt means visits to any company.
const Periodo period{QDate(2024, 3, 4), QDate(2024, 3, 5), std::nullopt};

TYPED_TEST(Figures, VisitsPerDayAndPerHourOfTheDay)
{
    // A visit counts on the day of its entry: visit 3 belongs to 4 March although it ends on the
    // 5th.
    const statistics::VisitStatistics s = statistics::calculaEstatisticas(period);
    ASSERT_EQ(s.perDay.size(), 2u);
    EXPECT_EQ(s.perDay[0].day, QDate(2024, 3, 4));
    EXPECT_EQ(s.perDay[0].visits, 3);
    EXPECT_EQ(s.perDay[1].day, QDate(2024, 3, 5));
    EXPECT_EQ(s.perDay[1].visits, 3);
    EXPECT_EQ(s.visits, 6);

    // Hours without movement are present too, so the hour can serve as an index; the map below
    // keeps only the busy ones to make the comparison readable.
    ASSERT_EQ(s.perHour.size(), 24u);
    std::map<int, std::pair<qint64, qint64>> busy; // hour -> entries, exits
    for (const statistics::HourCount &h : s.perHour)
        if (h.entries || h.exits)
            busy[h.hour] = {h.entries, h.exits};
    // Hour 9 has the entry of visit 4 and the exits of visits 1 and 4. Hour 0 is missing because
    // visit 7 leaves at 00:30 on 6 March, after the period. That makes six entries and four exits.
    const std::map<int, std::pair<qint64, qint64>> expected = {
        {1, {0, 1}}, {8, {2, 0}}, {9, {1, 2}}, {10, {1, 0}}, {12, {0, 1}}, {22, {1, 0}}, {23, {1, 0}}};
    EXPECT_EQ(busy, expected);
}

TYPED_TEST(Figures, StaysCountOnlyClosedVisitsAndTheOpenOnesAreSaidToBe)
{
    const statistics::Stays stays = statistics::calculaEstatisticas(period).stays;
    EXPECT_EQ(stays.closed, 4);
    // Visit 7 has an exit, but after the period's end, so it counts as open beside visit 5; closed
    // and open together give the six visits.
    EXPECT_EQ(stays.open, 2);
    EXPECT_NEAR(stays.averageMinutes, 142.5, 0.01);
    EXPECT_NEAR(stays.longestMinutes, 240.0, 0.01);
}

TYPED_TEST(Figures, TheOnSiteCurveCrossesMidnightAndKeepsTheOpenVisitsToTheEnd)
{
    const std::vector<statistics::OnSitePoint> curve = statistics::calculaEstatisticas(period).onSite();
    // One point per hour over two days, the last at the midnight that ends the period.
    ASSERT_EQ(curve.size(), 48u);
    std::map<QDateTime, qint64> people;
    for (const auto &p : curve)
        people[p.at] = p.people;
    // Someone entering exactly at a point is not yet counted there: visit 5 enters at 10:00 on 5
    // March, which still expects 0, and 11:00 expects 1. Likewise visit 7, entering at 23:00,
    // first shows at midnight.
    const struct {
        QDateTime at;
        qint64 people;
    } cases[] = {
        {at(4, 8, 0), 0},  {at(4, 9, 0), 2},  {at(4, 10, 0), 1}, {at(4, 12, 0), 1}, {at(4, 13, 0), 0},
        {at(4, 23, 0), 1}, {at(5, 1, 0), 1},  {at(5, 2, 0), 0},  {at(5, 10, 0), 0}, {at(5, 11, 0), 1},
        {at(5, 23, 0), 1}, {at(6, 0, 0), 2}, // the open visit and the one leaving after the end
    };
    for (const auto &c : cases)
        EXPECT_EQ(people[c.at], c.people) << c.at.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(curve.back().at, at(6, 0, 0));
}

TYPED_TEST(Figures, TheCompaniesAndEmployeesVisitedMostAndTheVisitedCompanyFilter)
{
    statistics::VisitStatistics s = statistics::calculaEstatisticas(period);
    const auto names = [](const std::vector<statistics::Ranked> &ranked) {
        QStringList out;
        for (const auto &r : ranked)
            out << r.name + QLatin1Char('=') + QString::number(r.visits);
        return out;
    };
    // Equal counts are ordered by name, so ALFA comes before BETA. Visits without a firm or an
    // employee are left out of that ranking, which is why the firms add up to five and not six.
    EXPECT_EQ(names(s.companies), (QStringList{"ALFA=2", "BETA=2", "GAMA=1"}));
    EXPECT_EQ(names(s.employees), (QStringList{"CARLOS DIAS=3", "BRUNO LIMA=1"}));

    // Company 2 leaves visits 3, 4, 5 and 7; the closed ones, 3 and 4, stayed 210 and 30 minutes,
    // 120 on average.
    s = statistics::calculaEstatisticas({period.first, period.last, 2});
    EXPECT_EQ(s.visits, 4);
    EXPECT_EQ(names(s.companies), (QStringList{"ALFA=1", "BETA=1", "GAMA=1"}));
    EXPECT_EQ(names(s.employees), (QStringList{"BRUNO LIMA=1", "CARLOS DIAS=1"}));
    EXPECT_EQ(s.stays.closed, 2);
    EXPECT_NEAR(s.stays.averageMinutes, 120.0, 0.01);

    // An empty period: no rows, no stay.
    s = statistics::calculaEstatisticas({QDate(2023, 1, 1), QDate(2023, 1, 2), std::nullopt});
    EXPECT_EQ(s.visits, 0);
    EXPECT_TRUE(s.perDay.empty());
    // With no closed visit the average is a plain zero, and the curve still has points, so back()
    // can be called.
    EXPECT_EQ(s.stays.averageMinutes, 0.0);
    EXPECT_EQ(s.onSite().back().people, 0);
}

TYPED_TEST(Figures, TenAtMostAreRanked)
{
    // Twelve more firms with one visit each make fifteen names. ALFA and BETA lead with two
    // visits, then FIRMA 00 to 07 fill the ten places by name, and GAMA falls out. The two-digit
    // padding keeps text order equal to number order, and ids from 100 avoid the fixture's own.
    for (int i = 0; i < 12; ++i)
        this->exec(QStringLiteral("INSERT INTO KORVE_PEC.VISITANTE (ID_VISITANTE, DATA, EMPRESA) VALUES (:1, :2, :3)"),
                   {100 + i, db::dateAt(QDate(2024, 3, 4)), QStringLiteral("FIRMA %1").arg(i, 2, 10, QLatin1Char('0'))});
    const statistics::VisitStatistics s = statistics::calculaEstatisticas(period);
    ASSERT_EQ(s.companies.size(), 10u);
    EXPECT_EQ(s.companies[0].name, QStringLiteral("ALFA"));
    EXPECT_EQ(s.companies[9].name, QStringLiteral("FIRMA 07"));
}

} // namespace
