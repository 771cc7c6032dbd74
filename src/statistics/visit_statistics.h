#pragma once
// The register's numbers for a period, each computed by the database with
// an aggregate statement of the module's dialect (so both engines give the
// same figures): visits per day, entries and exits per hour of the day,
// entries and exits per hour of the period (from which the on-site curve is
// drawn), the average and the longest stay, and the ten visitor companies
// and the ten employees visited most.
//
// A visit belongs to the period by its date (DATA), as in the register.
// Its stay runs from HORA_ENTRADA to HORA_SAIDA; a visit with no exit is
// open: it has no stay and counts as on site until the end of the period,
// and so does one whose exit falls after the period's end.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace visits::statistics {

struct Periodo {
    QDate first;
    QDate last;                  // included
    std::optional<int> company;  // the visited company (CODIGO_EMPRESA); none: every company
};

struct DayCount {
    QDate day;
    qint64 visits = 0;
};

struct HourCount {
    int hour = 0; // 0..23
    qint64 entries = 0;
    qint64 exits = 0;
};

// Entries and exits in one hour of the period.
struct SlotCount {
    QDateTime start; // the hour's start
    qint64 entries = 0;
    qint64 exits = 0;
};

struct OnSitePoint {
    QDateTime at;      // the end of an hour
    qint64 people = 0; // on site at that moment
};

struct Ranked {
    QString name;
    qint64 visits = 0;
};

struct Stays {
    qint64 closed = 0;          // visits with an exit in the period
    qint64 open = 0;            // without one
    double averageMinutes = 0;  // of the closed visits; 0 when there is none
    double longestMinutes = 0;
};

struct VisitStatistics {
    Periodo period;
    std::vector<DayCount> perDay;   // days with visits, in order
    std::vector<HourCount> perHour; // the 24 hours of the day
    std::vector<SlotCount> hourly;  // hours with an entry or an exit, in order
    Stays stays;
    std::vector<Ranked> companies; // visitor companies, most visits first (ten at most)
    std::vector<Ranked> employees; // employees visited, most visits first (ten at most)
    qint64 visits = 0;

    // People on site at the end of each hour of the period, from its start
    // to its end, built from the entries and exits.
    std::vector<OnSitePoint> onSite() const;
};

// The period's statistics read over the module's connection (Data_Base).
// Database errors propagate as db::DbError.
VisitStatistics calculaEstatisticas(const Periodo &period);

// The statements, in the module's Oracle dialect, with the parameters
// :INICIO and :FIM (the period's first moment and the one just after it)
// and, with a company, :EMPRESA.
QString perDaySql(bool company);
QString perHourSql(const QString &column, bool company);
QString slotsSql(const QString &column, bool company);
QString staysSql(bool company);
QString companiesSql(bool company);
QString employeesSql(bool company);

} // namespace visits::statistics
