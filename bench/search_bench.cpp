// A search in the search dialog over a large result: the rows are counted
// only up to the second, so the time to search must not grow with the
// table. Each search runs over 1,000 rows and over 1,000,000 rows, on SQLite
// and on PostgreSQL: the search core alone (WHERE line, open, count) for a
// search every row matches ("Contendo"), one many rows match from the start
// ("Iniciado"), one whose only match is near the end, and an all-match search
// after a title sort; and the whole dialog (its grid reading its first batch
// of rows) for the all-match search. The closing lines print the ratio of
// the large table's time to the small one's; flat means close to 1 (target:
// at most 3 for the all-match and prefix searches). A search whose only
// match is near the end, or one sorted by a column without an index, reads
// the whole table on any engine: those grow with it. The table is the host's
// employees and the statement the visit window's employee lookup. For
// contrast, a count that walks the whole result is measured on SQLite.
//
// Usage: search_bench [--rows=N] [google benchmark options]
#include "hostdb/catalogue.h"
#include "hostdb/hostdb.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/event_guard.h"
#include "search/pesquisa_global5.h"
#include "search/search_sql.h"
#include "support/pg_cluster.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

using namespace visits;

namespace {

long g_rows = 1000000;
constexpr long smallRows = 1000;
// The employee lookup of the visit window.
const QString lookup =
    QStringLiteral("SELECT /*PRG #3439*/ Codigo_Funcionario \"Código\", Nome \"Nome\"\n   FROM KORVE_RH.Funcionario");
enum class Search { AllMatch, Prefix, NearTheEnd, AfterTitleSort };

QString whereFor(Search search, long rows)
{
    const auto line = [](const char *op, const QString &text) {
        return search::whereLine(QStringLiteral("Nome"), QLatin1String(op), text, search::LetterCase::Upper);
    };
    switch (search) {
    case Search::Prefix: return line("Iniciado", QStringLiteral("visitante 1"));
    case Search::NearTheEnd: return line("Iniciado", QStringLiteral("visitante %1").arg(rows - 5));
    case Search::AllMatch:
    case Search::AfterTitleSort: break;
    }
    return line("Contendo", QStringLiteral("visitante"));
}

QTemporaryDir &sqliteDir()
{
    static QTemporaryDir dir;
    return dir;
}

QString sqlitePath(long rows) { return sqliteDir().filePath(QStringLiteral("search%1.db").arg(rows)); }

// The host's objects, created through the data layer as the host program does.
void createHost(const QStringList &params)
{
    db::Database maker;
    maker.setDatabaseName(QStringLiteral("maker"));
    maker.setParams(params);
    hostdb::CreateOptions options;
    options.rolePassword = QStringLiteral("senha-do-benchmark");
    hostdb::create(maker, options);
}

QStringList sqliteParams(long rows) { return {QStringLiteral("ENGINE=SQLITE"), QStringLiteral("PATH=") + sqlitePath(rows)}; }

void makeSqliteTable(long rows)
{
    createHost(sqliteParams(rows));
    sqlite3 *db = nullptr;
    sqlite3_open(sqlitePath(rows).toUtf8().constData(), &db);
    const std::string fill =
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(rows) +
        ") INSERT INTO \"KORVE_RH.FUNCIONARIO\" (\"CODIGO_FUNCIONARIO\", \"NOME\") SELECT i, 'VISITANTE ' || i FROM n;";
    char *error = nullptr;
    if (sqlite3_exec(db, fill.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "sqlite error";
        sqlite3_free(error);
        throw std::runtime_error(message);
    }
    sqlite3_close(db);
}

QStringList pgParams(const QString &database)
{
    QStringList params{QStringLiteral("ENGINE=POSTGRESQL")};
    const db::ConnectionParams map = test::PgCluster::instance().params(database);
    for (auto it = map.begin(); it != map.end(); ++it)
        params << it.key() + u'=' + it.value();
    return params;
}

QString pgDatabase(long rows)
{
    static std::map<long, QString> made;
    if (auto it = made.find(rows); it != made.end())
        return it->second;
    const QString name = test::PgCluster::instance().createDatabase();
    createHost(pgParams(name));
    PGconn *conn = PQconnectdb(test::PgCluster::instance().conninfo(name).c_str());
    const std::string fill = "INSERT INTO \"KORVE_RH\".\"FUNCIONARIO\" (\"CODIGO_FUNCIONARIO\", \"NOME\") "
                             "SELECT i, 'VISITANTE ' || i FROM generate_series(1, " +
                             std::to_string(rows) + ") i; ANALYZE \"KORVE_RH\".\"FUNCIONARIO\";";
    PGresult *res = PQexec(conn, fill.c_str());
    const bool ok = PQresultStatus(res) == PGRES_COMMAND_OK;
    const std::string message = PQresultErrorMessage(res);
    PQclear(res);
    PQfinish(conn);
    if (!ok)
        throw std::runtime_error(message);
    made.emplace(rows, name);
    return name;
}

// The module's connection, named as the dialogs expect it, over one engine's table.
std::unique_ptr<db::Database> dataBase(bool postgres, long rows)
{
    auto database = std::make_unique<db::Database>();
    database->setDatabaseName(QStringLiteral("Data_Base"));
    const QStringList params = postgres ? pgParams(pgDatabase(rows)) : sqliteParams(rows);
    database->setParams(params);
    return database;
}

// The search core as the dialog runs it: WHERE line, open, count to the second row.
void Core(benchmark::State &state, bool postgres, Search search)
{
    const auto database = dataBase(postgres, state.range(0));
    db::Query query;
    query.setDatabaseName(QStringLiteral("Data_Base"));
    query.setSql(search::wrappedStatement(lookup));
    if (search == Search::AfterTitleSort) {
        search::sortByTitle(query, QStringLiteral("Nome"));
        query.close();
    }
    const QString where = whereFor(search, state.range(0));
    int held = 0;
    qint64 read = 0;
    for (auto _ : state) {
        const qint64 before = database->rowsRead();
        search::placeWhereLine(query, where);
        query.open();
        benchmark::DoNotOptimize(search::countToSecond(query));
        held = query.fetchedCount();
        read = database->rowsRead() - before;
        query.close();
    }
    state.counters["rows_held"] = held;
    state.counters["rows_read"] = double(read);
}

// The dialog's own search: its grid reads a first batch of rows as well.
void Dialog(benchmark::State &state, bool postgres)
{
    const auto database = dataBase(postgres, state.range(0));
    search::TF_PesquisaGlobal5 dialog;
    dialog.Query->setSql(search::wrappedStatement(lookup));
    dialog.ComboBox1->addItems({QStringLiteral("Código"), QStringLiteral("Nome")});
    dialog.ComboBox1->setCurrentIndex(1);
    dialog.ComboBox2->setCurrentIndex(2); // Contendo
    dialog.Word_Search->setText(QStringLiteral("visitante"));
    qint64 read = 0;
    int held = 0;
    for (auto _ : state) {
        const qint64 before = database->rowsRead();
        try {
            dialog.B_LocalizaClick(nullptr);
        } catch (const ui::SilentAbort &) {
            // two or more rows: the search ends early, as it should
        }
        held = dialog.Query->fetchedCount();
        read = database->rowsRead() - before;
        dialog.Query->close();
    }
    state.counters["rows_held"] = held;
    state.counters["rows_read"] = double(read);
}

// For contrast: a count that reads every row of the result.
void WalkingCount(benchmark::State &state)
{
    const auto database = dataBase(false, state.range(0));
    db::Query query;
    query.setDatabaseName(QStringLiteral("Data_Base"));
    query.setSql(search::wrappedStatement(lookup));
    search::placeWhereLine(query, whereFor(Search::AllMatch, state.range(0)));
    for (auto _ : state) {
        query.open();
        benchmark::DoNotOptimize(query.recordCount());
        query.close();
    }
}

void SqliteCore(benchmark::State &state) { Core(state, false, Search::AllMatch); }
void PostgresCore(benchmark::State &state) { Core(state, true, Search::AllMatch); }
void SqlitePrefix(benchmark::State &state) { Core(state, false, Search::Prefix); }
void PostgresPrefix(benchmark::State &state) { Core(state, true, Search::Prefix); }
void SqliteNearTheEnd(benchmark::State &state) { Core(state, false, Search::NearTheEnd); }
void PostgresNearTheEnd(benchmark::State &state) { Core(state, true, Search::NearTheEnd); }
void SqliteSorted(benchmark::State &state) { Core(state, false, Search::AfterTitleSort); }
void PostgresSorted(benchmark::State &state) { Core(state, true, Search::AfterTitleSort); }
void SqliteDialog(benchmark::State &state) { Dialog(state, false); }
void PostgresDialog(benchmark::State &state) { Dialog(state, true); }

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            // With --benchmark_repetitions the median of the repetitions
            // counts (steadier on a busy machine); without, the one run.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type != Run::RT_Iteration && !median)
                continue;
            const std::string name = run.run_name.function_name + "/" + run.run_name.args;
            if (!median && medians_.count(name))
                continue;
            if (median)
                medians_.insert(name);
            times_[name] = run.GetAdjustedRealTime();
            const auto read = run.counters.find("rows_read");
            if (read != run.counters.end())
                rowsRead_[name] = read->second.value;
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nSearch time over %ld rows / over %ld rows (flat: close to 1; target <= 3 where marked):\n", g_rows,
                    smallRows);
        const std::pair<const char *, const char *> searches[] = {
            {"SqliteCore", "every row matches  [target <= 3]"},
            {"SqlitePrefix", "many match from the start  [target <= 3]"},
            {"SqliteDialog", "the dialog, every row matches  [target <= 3]"},
            {"SqliteNearTheEnd", "the only match near the end (reads the table)"},
            {"SqliteSorted", "every row matches, after a title sort (sorts the table)"},
            {"PostgresCore", "every row matches  [target <= 3]"},
            {"PostgresPrefix", "many match from the start  [target <= 3]"},
            {"PostgresDialog", "the dialog, every row matches  [target <= 3]"},
            {"PostgresNearTheEnd", "the only match near the end (reads the table)"},
            {"PostgresSorted", "every row matches, after a title sort (sorts the table)"},
            {"WalkingCount", "a count that reads every row, for contrast"},
        };
        for (const auto &[name, what] : searches) {
            const std::string largeName = std::string(name) + "/" + std::to_string(g_rows);
            const auto large = times_.find(largeName);
            const auto small = times_.find(std::string(name) + "/" + std::to_string(smallRows));
            if (large == times_.end() || small == times_.end())
                continue;
            const auto read = rowsRead_.find(largeName);
            std::printf("  %-19s %9.2f  %s", name, large->second / small->second, what);
            if (read != rowsRead_.end())
                std::printf("; rows read from the engine: %.0f", read->second);
            std::printf("\n");
        }
    }

private:
    std::map<std::string, double> times_;
    std::map<std::string, double> rowsRead_;
    std::set<std::string> medians_;
};

} // namespace

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--rows=", 7) == 0)
            g_rows = std::atol(argv[i] + 7);
    std::vector<char *> args;
    for (int i = 0; i < argc; ++i)
        if (std::strncmp(argv[i], "--rows=", 7) != 0)
            args.push_back(argv[i]);
    int count = int(args.size());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(count, args.data()); // the dialog is a real window
    hostdb::installSqlite();
    hostdb::installCatalogue();
    benchmark::Initialize(&count, args.data());

    for (long rows : {smallRows, g_rows}) {
        makeSqliteTable(rows);
        pgDatabase(rows);
        using Function = void (*)(benchmark::State &);
        const std::pair<const char *, Function> searches[] = {
            {"SqliteCore", SqliteCore},         {"SqlitePrefix", SqlitePrefix},
            {"SqliteNearTheEnd", SqliteNearTheEnd}, {"SqliteSorted", SqliteSorted},
            {"SqliteDialog", SqliteDialog},     {"PostgresCore", PostgresCore},
            {"PostgresPrefix", PostgresPrefix}, {"PostgresNearTheEnd", PostgresNearTheEnd},
            {"PostgresSorted", PostgresSorted}, {"PostgresDialog", PostgresDialog}};
        for (const auto &[name, function] : searches)
            benchmark::RegisterBenchmark(name, function)->Arg(rows)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("WalkingCount", WalkingCount)->Arg(rows)->Unit(benchmark::kMillisecond)->Iterations(3);
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
