// The register at plant scale: the guard's reads on a register of 50,000
// visits and on one of 5,000,000 (ten years of a plant open day and night),
// on SQLite and on PostgreSQL, in one run. Both registers have the same day
// today (about 1,400 visits, the latest 150 of them still on site), the same
// number of visits per regular visitor's document, and a few visits from
// earlier days left without an exit (one in 100,000). Measured, each as the
// median of several runs, through the register's own statements and the
// data layer as the windows use them:
//   - first show: the list of today's pending visits and the grid's first screen;
//   - fill-in: the earlier visits of a document's digits (leaving "RG / CPF");
//   - F3: the visitor search dialog, part of a name, every visitor matching;
//   - roll call (Ctrl+E): everyone without an exit, whatever the date.
// The closing lines print the 5,000,000 / 50,000 ratios (target: at most 2
// for first show, fill-in and roll call; F3 searches the newest visit of
// every document, which grows with the register). The registers are built
// with a few set-based statements per engine (minutes at most for 5,000,000).
//
// Usage: register_bench [--small=N] [--large=N] [--runs=N] [--engine=sqlite|postgres]
#include "evacuation/who_is_on_site.h"
#include "hostdb/catalogue.h"
#include "hostdb/hostdb.h"
#include "hostdb/native.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/event_guard.h"
#include "search/pesquisa_global5.h"
#include "search/search_sql.h"
#include "support/pg_cluster.h"
#include "visits/visit_statements.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace visits;

namespace {

long g_small = 50000;
long g_large = 5000000;
int g_runs = 7;

constexpr long perDay = 1400;       // visits a day
constexpr long onSiteToday = 150;   // the day's latest visits, still on site
constexpr long forgottenEvery = 100000; // a visit left without an exit, one in so many
constexpr long visitsPerDocument = 5;   // a regular visitor's visits

// The register's visits, numbered 1..rows, the newest today; columns as the
// register writes them. `day` is how many days before today visit i came.
std::string sqliteFill(long rows)
{
    const std::string n = std::to_string(rows);
    const std::string documents = std::to_string(std::max(1L, rows / visitsPerDocument));
    return "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + n + "), "
           "v(i, day) AS (SELECT i, (" + n + " - i) / " + std::to_string(perDay) + " FROM n) "
           "INSERT INTO \"KORVE_PEC.VISITANTE\" (\"ID_VISITANTE\", \"DATA\", \"NOME_VISITANTE\", \"RG_CPF\", "
           "\"EMPRESA\", \"PLACA\", \"CODIGO_FUNCIONARIO\", \"CODIGO_EMPRESA\", \"HORA_ENTRADA\", \"HORA_SAIDA\") "
           "SELECT i, strftime('%Y-%m-%d 00:00:00', 'now', 'localtime', '-' || day || ' days'), "
           "'VISITANTE ' || (i % " + documents + ") || ' DA SILVA', "
           "CAST(10000000000 + i % " + documents + " AS TEXT), 'TRANSPORTADORA ' || (i % 97), "
           "'ABC' || (1000 + i % 9000), 1 + i % 50, 1 + i % 3, "
           "strftime('%Y-%m-%d %H:%M:00', 'now', 'localtime', 'start of day', '-' || day || ' days', "
           "'+' || (i % 1000) || ' minutes'), "
           "CASE WHEN i > " + n + " - " + std::to_string(onSiteToday) + " OR i % " +
           std::to_string(forgottenEvery) + " = 0 THEN NULL "
           "ELSE strftime('%Y-%m-%d %H:%M:00', 'now', 'localtime', 'start of day', '-' || day || ' days', "
           "'+' || (i % 1000 + 120) || ' minutes') END FROM v";
}

std::string postgresFill(long rows)
{
    const std::string n = std::to_string(rows);
    const std::string documents = std::to_string(std::max(1L, rows / visitsPerDocument));
    return "INSERT INTO \"KORVE_PEC\".\"VISITANTE\" (\"ID_VISITANTE\", \"DATA\", \"NOME_VISITANTE\", \"RG_CPF\", "
           "\"EMPRESA\", \"PLACA\", \"CODIGO_FUNCIONARIO\", \"CODIGO_EMPRESA\", \"HORA_ENTRADA\", \"HORA_SAIDA\") "
           "SELECT i, (current_date - day)::timestamp, 'VISITANTE ' || (i % " + documents + ") || ' DA SILVA', "
           "(10000000000 + i % " + documents + ")::text, 'TRANSPORTADORA ' || (i % 97), "
           "'ABC' || (1000 + i % 9000), 1 + i % 50, 1 + i % 3, "
           "(current_date - day)::timestamp + (i % 1000) * interval '1 minute', "
           "CASE WHEN i > " + n + " - " + std::to_string(onSiteToday) + " OR i % " +
           std::to_string(forgottenEvery) + " = 0 THEN NULL "
           "ELSE (current_date - day)::timestamp + (i % 1000 + 120) * interval '1 minute' END "
           "FROM (SELECT i, ((" + n + " - i) / " + std::to_string(perDay) + ")::int AS day "
           "FROM generate_series(1, " + n + ") i) v";
}

// The companies and employees the visits point to.
void fillPlant(db::Connection &connection, bool sqlite)
{
    const QString empresa = hostdb::nativeTable(connection.engine(), QStringLiteral("KORVE_FIS.EMPRESA"));
    const QString funcionario = hostdb::nativeTable(connection.engine(), QStringLiteral("KORVE_RH.FUNCIONARIO"));
    for (int code = 1; code <= 3; ++code)
        hostdb::runNative(connection, QStringLiteral("INSERT INTO %1 (\"CODIGO_EMPRESA\", \"RAZAO_SOCIAL\") VALUES (%2, 'EMPRESA %2')")
                                          .arg(empresa)
                                          .arg(code)
                                          .toUtf8());
    const QString series = sqlite ? QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                                   "WHERE i < 50) SELECT i, 'FUNCIONARIO ' || i FROM n")
                                  : QStringLiteral("SELECT i, 'FUNCIONARIO ' || i FROM generate_series(1, 50) i");
    hostdb::runNative(connection, QStringLiteral("INSERT INTO %1 (\"CODIGO_FUNCIONARIO\", \"NOME\") %2")
                                      .arg(funcionario, series)
                                      .toUtf8());
}

struct Register {
    QString name; // "sqlite 50000"
    QStringList params;
    long rows = 0;
    bool sqlite = true;
};

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

Register build(bool sqlite, long rows)
{
    Register r;
    r.rows = rows;
    r.sqlite = sqlite;
    r.name = QStringLiteral("%1 %2").arg(sqlite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL")).arg(rows);
    if (sqlite) {
        r.params = {QStringLiteral("ENGINE=SQLITE"),
                    QStringLiteral("PATH=") + folder().filePath(QStringLiteral("register%1.db").arg(rows))};
    } else {
        r.params = {QStringLiteral("ENGINE=POSTGRESQL")};
        const db::ConnectionParams map = test::PgCluster::instance().params(test::PgCluster::instance().createDatabase());
        for (auto it = map.begin(); it != map.end(); ++it)
            r.params << it.key() + u'=' + it.value();
    }
    QElapsedTimer clock;
    clock.start();
    db::Database maker;
    maker.setDatabaseName(QStringLiteral("maker"));
    maker.setParams(r.params);
    hostdb::CreateOptions options;
    options.rolePassword = QStringLiteral("senha-do-benchmark");
    hostdb::create(maker, options);
    db::Connection &connection = maker.connection();
    maker.startTransaction();
    fillPlant(connection, sqlite);
    hostdb::runNative(connection, QByteArray::fromStdString(sqlite ? sqliteFill(rows) : postgresFill(rows)));
    maker.commit();
    hostdb::runNative(connection, sqlite ? "ANALYZE" : "ANALYZE \"KORVE_PEC\".\"VISITANTE\"");
    maker.close();
    std::printf("%s: built in %.1f s\n", qPrintable(r.name), double(clock.elapsed()) / 1000.0);
    std::fflush(stdout);
    return r;
}

// ---- The guard's reads ------------------------------------------------------

QDateTime today() { return QDateTime(QDate::currentDate(), QTime(0, 0)); }

void firstShow()
{
    db::Query list;
    list.setDatabaseName(QStringLiteral("Data_Base"));
    QStringList lines = visitas::visitListSql();
    for (QString &line : lines)
        line.replace(visitas::pendingMarker.toString(), visitas::pendingCondition.toString());
    list.setSql(lines);
    list.setParam(QStringLiteral("DATA_INICIAL"), today(), db::DataType::DateTime);
    list.setParam(QStringLiteral("DATA_FINAL"), today(), db::DataType::DateTime);
    list.open();
    list.fetchMore(255); // the grid's first screen
    if (list.fetchedCount() < onSiteToday)
        std::fprintf(stderr, "the pending list shows %d visits\n", list.fetchedCount());
}

void fillIn(long rows)
{
    db::Query found;
    found.setDatabaseName(QStringLiteral("Data_Base"));
    found.setSql(visitas::visitorFillInSql());
    // The document of today's last visitor, punctuated as typed.
    const QString digits = QString::number(10000000000LL + rows % std::max(1L, rows / visitsPerDocument));
    found.setParam(QStringLiteral("RG_CPF"), digits.left(3) + u'.' + digits.mid(3), db::DataType::Text);
    found.open();
    if (found.isEmpty() || found.fieldByName(QStringLiteral("NOME_VISITANTE")).asString().isEmpty())
        std::fprintf(stderr, "the fill-in found nothing\n");
}

void visitorSearch(search::TF_PesquisaGlobal5 &dialog)
{
    try {
        dialog.B_LocalizaClick(nullptr);
    } catch (const ui::SilentAbort &) {
        // two or more visitors: the grid shows them
    }
    dialog.Query->close();
}

void rollCall(long rows)
{
    const std::size_t people = evacuation::lePresentes().size();
    // Today's last visits, and one in `forgottenEvery` of the ones before them.
    const std::size_t expected = std::size_t(onSiteToday + (rows - onSiteToday) / forgottenEvery);
    if (people != expected)
        std::fprintf(stderr, "the roll call lists %zu people, not %zu\n", people, expected);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Milliseconds, the median of g_runs runs after one that warms the caches.
double timed(const std::function<void()> &read)
{
    read();
    std::vector<double> times;
    for (int i = 0; i < g_runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        read();
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    return median(times);
}

const char *const readNames[] = {"first show", "fill-in", "F3 (part of the name)", "roll call (Ctrl+E)"};

std::vector<double> measure(const Register &r)
{
    db::Database database;
    database.setDatabaseName(QStringLiteral("Data_Base"));
    database.setParams(r.params);
    database.open();
    search::TF_PesquisaGlobal5 dialog;
    dialog.Query->setSql(search::wrappedStatement(visitas::visitorSearchSql()));
    dialog.ComboBox1->addItems({QStringLiteral("Visitante"), QStringLiteral("RG/CPF")});
    dialog.ComboBox1->setCurrentIndex(0);
    dialog.ComboBox2->setCurrentIndex(2); // Contendo
    dialog.Word_Search->setText(QStringLiteral("da silva"));
    std::vector<double> times{
        timed(firstShow),
        timed([&] { fillIn(r.rows); }),
        timed([&] { visitorSearch(dialog); }),
        timed([&] { rollCall(r.rows); }),
    };
    std::printf("%s:", qPrintable(r.name));
    for (std::size_t i = 0; i < times.size(); ++i)
        std::printf("  %s %.2f ms", readNames[i], times[i]);
    std::printf("\n");
    std::fflush(stdout);
    return times;
}

} // namespace

int main(int argc, char **argv)
{
    bool sqlite = true, postgres = true;
    std::vector<char *> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--small=", 8) == 0)
            g_small = std::atol(argv[i] + 8);
        else if (std::strncmp(argv[i], "--large=", 8) == 0)
            g_large = std::atol(argv[i] + 8);
        else if (std::strncmp(argv[i], "--runs=", 7) == 0)
            g_runs = std::max(1, std::atoi(argv[i] + 7));
        else if (std::strcmp(argv[i], "--engine=sqlite") == 0)
            postgres = false;
        else if (std::strcmp(argv[i], "--engine=postgres") == 0)
            sqlite = false;
        else
            args.push_back(argv[i]);
    }
    int count = int(args.size());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(count, args.data()); // the search dialog is a real window
    hostdb::installSqlite();
    hostdb::installCatalogue();

    std::map<std::string, std::pair<std::vector<double>, std::vector<double>>> results;
    for (bool onSqlite : {true, false}) {
        if ((onSqlite && !sqlite) || (!onSqlite && !postgres))
            continue;
        const std::string engine = onSqlite ? "SQLite" : "PostgreSQL";
        const Register small = build(onSqlite, g_small);
        const Register large = build(onSqlite, g_large);
        results[engine] = {measure(small), measure(large)};
    }
    std::printf("\nThe register's reads, %ld visits / %ld visits (target <= 2 for first show, fill-in and roll call):\n",
                g_large, g_small);
    for (const auto &[engine, times] : results) {
        std::printf("  %-10s", engine.c_str());
        for (std::size_t i = 0; i < times.first.size(); ++i)
            std::printf("  %s %.2f", readNames[i], times.second[i] / times.first[i]);
        std::printf("\n");
    }
    return 0;
}
