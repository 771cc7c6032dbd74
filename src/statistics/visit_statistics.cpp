/*
 * Builds the period's SQL statements, runs them over one named connection and gathers their rows
 * into a VisitStatistics. The statement builders share one date and company filter, so each figure
 * is taken from the same set of visits. calculaEstatisticas runs them in turn, merging the
 * separate entry and exit counts by hour. The curve of people on site needs no query: onSite
 * derives it from the merged hourly counts, which must be in time order.
 */
#include "statistics/visit_statistics.h"

#include "platform/db/query.h"
#include "platform/db/textformat.h"

#include <map>

namespace visits::statistics {

namespace {

// The visits of the period (and of the company).
QString visitsOfPeriod(bool company)
{
    // The range is half open: the end bound is the first moment after the period, so a visit late
    // on the last day still counts whatever its time.
    QString where = QStringLiteral(" WHERE V.DATA >= :INICIO AND V.DATA < :FIM");
    if (company)
        where += QStringLiteral(" AND V.CODIGO_EMPRESA = :EMPRESA");
    return where;
}

// An exit that counts: inside the period's end.
QString exitInPeriod() { return QStringLiteral(" AND V.HORA_SAIDA IS NOT NULL AND V.HORA_SAIDA < :FIM"); }

// Where a moment's column is the entry, every visit with an entry counts;
// where it is the exit, only exits inside the period.
QString momentCondition(const QString &column)
{
    return column == QLatin1String("HORA_SAIDA") ? exitInPeriod()
                                                 : QStringLiteral(" AND V.HORA_ENTRADA IS NOT NULL");
}

// Runs one statement for a period, opening it on construction. The SQL must have been built with a
// company filter exactly when the period has a company, since :EMPRESA is bound only then.
class Statement {
public:
    Statement(const QString &sql, const Periodo &period)
    {
        query_.setDatabaseName(QStringLiteral("Data_Base"));
        query_.setSql(sql);
        query_.setParam(QStringLiteral("INICIO"), db::dateAt(period.first), db::DataType::DateTime);
        // The last day is included, so the bound is the following midnight: for 1 to 31 March,
        // :FIM is 1 April 00:00.
        query_.setParam(QStringLiteral("FIM"), db::dateAt(period.last.addDays(1)), db::DataType::DateTime);
        if (period.company)
            query_.setParam(QStringLiteral("EMPRESA"), *period.company, db::DataType::Integer);
        query_.open();
    }
    // Calls `row` with each row's values, reading one row at a time.
    template <typename F>
    void rows(F row)
    {
        for (query_.first(); !query_.eof(); query_.next())
            row(query_);
    }

private:
    db::Query query_;
};

qint64 whole(db::Query &q, int column) { return q.field(column).value().toLongLong(); }

std::vector<Ranked> ranked(const QString &sql, const Periodo &period)
{
    std::vector<Ranked> out;
    // The temporary Statement lives until the end of this full expression, so its query stays open
    // while the rows are read.
    Statement(sql, period).rows([&](db::Query &q) { out.push_back({q.field(0).asString(), whole(q, 1)}); });
    return out;
}

} // namespace

QString perDaySql(bool company)
{
    return QStringLiteral("SELECT TRUNC(V.DATA) DIA, COUNT(*) VISITAS FROM KORVE_PEC.VISITANTE V") +
           visitsOfPeriod(company) + QStringLiteral(" GROUP BY TRUNC(V.DATA) ORDER BY 1");
}

QString perHourSql(const QString &column, bool company)
{
    const QString hour = QStringLiteral("TO_CHAR(V.%1, 'HH24')").arg(column);
    return QStringLiteral("SELECT %1 HORA, COUNT(*) VISITAS FROM KORVE_PEC.VISITANTE V").arg(hour) +
           visitsOfPeriod(company) + momentCondition(column) + QStringLiteral(" GROUP BY %1 ORDER BY 1").arg(hour);
}

QString slotsSql(const QString &column, bool company)
{
    const QString day = QStringLiteral("TRUNC(V.%1)").arg(column);
    const QString hour = QStringLiteral("TO_CHAR(V.%1, 'HH24')").arg(column);
    return QStringLiteral("SELECT %1 DIA, %2 HORA, COUNT(*) VISITAS FROM KORVE_PEC.VISITANTE V").arg(day, hour) +
           visitsOfPeriod(company) + momentCondition(column) +
           QStringLiteral(" GROUP BY %1, %2 ORDER BY 1, 2").arg(day, hour);
}

QString staysSql(bool company)
{
    // Subtracting two Oracle dates gives days, and a day has 1440 minutes: 08:00 to 09:30 is
    // 0.0625 days, or 90 minutes.
    const QString minutes = QStringLiteral("(V.HORA_SAIDA - V.HORA_ENTRADA) * 1440");
    const QString closed =
        QStringLiteral("V.HORA_ENTRADA IS NOT NULL AND V.HORA_SAIDA IS NOT NULL AND V.HORA_SAIDA < :FIM");
    // The CASE without ELSE yields NULL for a visit that is not closed, which AVG and MAX skip; a
    // zero there would pull the average down.
    return QStringLiteral("SELECT COUNT(*) VISITAS,"
                          " SUM(CASE WHEN %1 THEN 1 ELSE 0 END) FECHADAS,"
                          " AVG(CASE WHEN %1 THEN %2 END) MEDIA,"
                          " MAX(CASE WHEN %1 THEN %2 END) MAIOR"
                          " FROM KORVE_PEC.VISITANTE V")
               .arg(closed, minutes) +
           visitsOfPeriod(company);
}

QString companiesSql(bool company)
{
    // ROWNUM is assigned before ORDER BY takes effect, so the sort sits in the inner query and the
    // cut to ten outside it. Equal counts are ordered by name, which also decides who takes the
    // tenth place.
    return QStringLiteral("SELECT * FROM (SELECT V.EMPRESA NOME, COUNT(*) VISITAS FROM KORVE_PEC.VISITANTE V") +
           visitsOfPeriod(company) +
           QStringLiteral(" AND V.EMPRESA IS NOT NULL GROUP BY V.EMPRESA ORDER BY 2 DESC, 1) WHERE ROWNUM <= 10");
}

QString employeesSql(bool company)
{
    // Grouping by code as well as name keeps two employees with the same name apart. The join
    // leaves out visits whose employee code has no match.
    return QStringLiteral("SELECT * FROM (SELECT F.NOME NOME, COUNT(*) VISITAS"
                          " FROM KORVE_PEC.VISITANTE V, KORVE_RH.FUNCIONARIO F") +
           visitsOfPeriod(company) +
           QStringLiteral(" AND V.CODIGO_FUNCIONARIO = F.CODIGO_FUNCIONARIO"
                          " GROUP BY F.CODIGO_FUNCIONARIO, F.NOME ORDER BY 2 DESC, 1) WHERE ROWNUM <= 10");
}

VisitStatistics calculaEstatisticas(const Periodo &period)
{
    const bool company = period.company.has_value();
    VisitStatistics s;
    s.period = period;
    Statement(perDaySql(company), period).rows([&](db::Query &q) {
        s.perDay.push_back({q.field(0).value().toDateTime().date(), whole(q, 1)});
    });
    // All 24 hours are created first, because the two queries below return only hours that have
    // visits and write by index: '08' goes to element 8.
    for (int h = 0; h < 24; ++h)
        s.perHour.push_back({h, 0, 0});
    Statement(perHourSql(QStringLiteral("HORA_ENTRADA"), company), period).rows([&](db::Query &q) {
        s.perHour[size_t(q.field(0).asString().toInt())].entries = whole(q, 1);
    });
    Statement(perHourSql(QStringLiteral("HORA_SAIDA"), company), period).rows([&](db::Query &q) {
        s.perHour[size_t(q.field(0).asString().toInt())].exits = whole(q, 1);
    });

    // Keyed by the hour's start, so entries and exits of the same hour meet in one slot and the
    // map hands them back in time order.
    std::map<QDateTime, SlotCount> byHour;
    const auto slot = [&](db::Query &q) -> SlotCount & {
        const QDateTime start = db::dateAt(q.field(0).value().toDateTime().date(), QTime(q.field(1).asString().toInt(), 0));
        // A slot seen for the first time is created with both counts at zero, so an hour with only
        // exits keeps zero entries.
        SlotCount &found = byHour[start];
        found.start = start;
        return found;
    };
    Statement(slotsSql(QStringLiteral("HORA_ENTRADA"), company), period).rows([&](db::Query &q) {
        slot(q).entries = whole(q, 2);
    });
    Statement(slotsSql(QStringLiteral("HORA_SAIDA"), company), period).rows([&](db::Query &q) {
        slot(q).exits = whole(q, 2);
    });
    for (auto &[start, count] : byHour)
        s.hourly.push_back(count);

    Statement(staysSql(company), period).rows([&](db::Query &q) {
        s.visits = whole(q, 0);
        s.stays.closed = whole(q, 1);
        // Whatever is not closed counts as open, including an exit after the period's end: 10
        // visits with 7 closed leave 3 open.
        s.stays.open = s.visits - s.stays.closed;
        s.stays.averageMinutes = q.field(2).value().toDouble();
        s.stays.longestMinutes = q.field(3).value().toDouble();
    });
    s.companies = ranked(companiesSql(company), period);
    s.employees = ranked(employeesSql(company), period);
    return s;
}

// Keeps a running total while walking the hours and the sorted slots together, giving a point even
// for hours without movement. With 3 entries and 1 exit in the 08:00 slot and nobody before, the
// 09:00 point is 2, and it stays 2 until the next slot.
std::vector<OnSitePoint> VisitStatistics::onSite() const
{
    std::vector<OnSitePoint> points;
    const QDateTime end = db::dateAt(period.last.addDays(1));
    qint64 people = 0;
    auto next = hourly.begin();
    for (QDateTime hour = db::dateAt(period.first); hour < end; hour = hour.addSecs(3600)) {
        // Slots are whole wall-clock hours; a slot is counted in the hour it starts.
        for (; next != hourly.end() && next->start <= hour; ++next)
            people += next->entries - next->exits;
        // The point is stamped with the hour's end, as the total already includes that hour's
        // movements; the minimum keeps the last one from passing the period's end.
        points.push_back({std::min(hour.addSecs(3600), end), people});
    }
    return points;
}

} // namespace visits::statistics
