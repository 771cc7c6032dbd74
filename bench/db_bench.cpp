// Time to the first 50 rows of a list over a large table, through the data
// layer and through the raw C API of each engine, in one run. The closing
// lines print each layer/raw ratio, the rows and heap bytes the layer held
// after those rows at two table sizes (the figures must not grow with the
// table), what a print of the whole list costs (rows read from the engine,
// the heap while it runs and after it), and what a SQLite list costs in
// memory once a write makes it read its unread rows into memory.
//
// The PostgreSQL baseline is the least the server can do for the first
// rows: a plain cursor read inside a transaction (BEGIN, DECLARE, FETCH,
// CLOSE, COMMIT). For contrast, a cursor held past the commit that follows
// its first FETCH (which makes the server run the statement to its end) is
// measured too.
//
// Usage: db_bench [--rows=N] [--iterations=N] [--engine=sqlite|postgres]
//                 [google benchmark options]
// On a busy machine: --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true
// (the ratios then compare the medians).
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/sql/translator.h"
#include "support/pg_cluster.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <cstring>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using namespace visits;

namespace {

long g_rows = 1000000;
constexpr int firstRows = 50;

// The table sizes measured: 10,000 rows and --rows (once when they are equal).
std::vector<long> tableSizes()
{
    if (g_rows == 10000)
        return {10000L};
    return {10000L, g_rows};
}
// The list in the module's dialect; the raw loops run the text the translator
// makes of it for their engine, so both sides run the same statement.
const char *const listSql = "SELECT id, nome, valor, entrada FROM visita ORDER BY id";

std::string engineSql(db::Engine engine) { return sql::translate(QString::fromLatin1(listSql), engine)->text; }

QTemporaryDir &sqliteDir()
{
    static QTemporaryDir dir;
    return dir;
}

std::string sqlitePath(long rows) { return sqliteDir().filePath(QStringLiteral("bench%1.db").arg(rows)).toStdString(); }

void sqliteExec(sqlite3 *db, const char *statement)
{
    char *error = nullptr;
    if (sqlite3_exec(db, statement, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "sqlite error";
        sqlite3_free(error);
        throw std::runtime_error(message);
    }
}

void makeSqliteTable(long rows)
{
    sqlite3 *db = nullptr;
    sqlite3_open(sqlitePath(rows).c_str(), &db);
    sqliteExec(db, "PRAGMA journal_mode=WAL");
    // Names as the module's tables have them: upper case, quoted.
    sqliteExec(db, "CREATE TABLE IF NOT EXISTS \"VISITA\" (\"ID\" INTEGER PRIMARY KEY, \"NOME\" VARCHAR(60), "
                   "\"VALOR\" NUMERIC(10,2), \"ENTRADA\" TIMESTAMP)");
    sqliteExec(db, ("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(rows) +
                    ") INSERT INTO \"VISITA\" SELECT i, 'Visitante ' || i, i * 0.25, '2021-03-05 08:00:00' FROM n")
                       .c_str());
    sqlite3_close(db);
}

QString pgDatabase(long rows)
{
    static std::map<long, QString> made;
    auto it = made.find(rows);
    if (it != made.end())
        return it->second;
    const QString name = test::PgCluster::instance().createDatabase();
    PGconn *conn = PQconnectdb(test::PgCluster::instance().conninfo(name).c_str());
    const std::string fill =
        "CREATE TABLE \"VISITA\" (\"ID\" INTEGER PRIMARY KEY, \"NOME\" VARCHAR(60), \"VALOR\" NUMERIC(10,2), "
        "\"ENTRADA\" TIMESTAMP);"
        "INSERT INTO \"VISITA\" SELECT i, 'Visitante ' || i, i * 0.25, '2021-03-05 08:00:00' FROM generate_series(1, " +
        std::to_string(rows) + ") i; ANALYZE \"VISITA\";";
    PGresult *res = PQexec(conn, fill.c_str());
    if (PQresultStatus(res) != PGRES_COMMAND_OK)
        throw std::runtime_error(PQresultErrorMessage(res));
    PQclear(res);
    PQfinish(conn);
    made.emplace(rows, name);
    return name;
}

// ---- SQLite ---------------------------------------------------------------

void SqliteRaw(benchmark::State &state)
{
    sqlite3 *db = nullptr;
    sqlite3_open(sqlitePath(state.range(0)).c_str(), &db);
    const std::string text = engineSql(db::Engine::SQLite);
    for (auto _ : state) {
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db, text.c_str(), -1, &stmt, nullptr);
        for (int i = 0; i < firstRows && sqlite3_step(stmt) == SQLITE_ROW; ++i) {
            benchmark::DoNotOptimize(sqlite3_column_int64(stmt, 0));
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, 1));
            benchmark::DoNotOptimize(sqlite3_column_double(stmt, 2));
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, 3));
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
}

// Bytes the process has taken from the heap now, large blocks (which malloc
// maps on their own) included.
double heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd);
}

// Reads the first rows as a grid does: every value of each row.
void readRows(db::Query &query)
{
    for (int i = 0; i < firstRows && !query.eof(); ++i) {
        if (i > 0) {
            query.next();
            if (query.eof())
                break;
        }
        for (int c = 0; c < query.fieldCount(); ++c) {
            QVariant value = query.field(c).value();
            benchmark::DoNotOptimize(value);
        }
    }
}

void readFirstRows(benchmark::State &state, db::Database &database)
{
    db::Query query;
    query.setDatabaseName(database.databaseName());
    query.setSql(QString::fromLatin1(listSql));
    int held = 0;
    double heap = 0;
    bool measured = false;
    for (auto _ : state) {
        // Every value of the rows a grid shows, as the grid reads them.
        query.open();
        readRows(query);
        held = query.fetchedCount();
        // The heap once: every round holds the same, and pausing the clock
        // costs time of its own that the raw loops do not pay.
        if (!measured) {
            state.PauseTiming();
            heap = heapInUse();
            state.ResumeTiming();
            measured = true;
        }
        query.close();
    }
    state.counters["rows_held"] = held;
    state.counters["heap_open"] = heap;
}

void openSqlite(db::Database &database, long rows)
{
    database.setDatabaseName(QStringLiteral("bench_sqlite"));
    database.setParams({QStringLiteral("ENGINE=SQLITE"), QStringLiteral("PATH=") + QString::fromStdString(sqlitePath(rows))});
}

void SqliteQuery(benchmark::State &state)
{
    db::Database database;
    openSqlite(database, state.range(0));
    readFirstRows(state, database);
}

// A list open after its first rows, then a write on the same connection:
// the list reads its unread rows into memory. Counts the heap the list holds
// then, per row it read that way. (A query or a print leaves them unread.)
void SqliteDrain(benchmark::State &state)
{
    db::Database database;
    openSqlite(database, state.range(0));
    db::Query other;
    other.setDatabaseName(database.databaseName());
    other.setSql(QStringLiteral("UPDATE visita SET nome = nome WHERE id = 0"));
    double perRow = 0;
    for (auto _ : state) {
        db::Query query;
        query.setDatabaseName(database.databaseName());
        query.setSql(QString::fromLatin1(listSql));
        query.open();
        readRows(query);
        const double before = heapInUse();
        other.execSql(); // the list reads its rest
        perRow = (heapInUse() - before) / double(state.range(0) - query.fetchedCount());
        query.close();
    }
    state.counters["bytes_per_row"] = perRow;
}

// A list's first screen, then a print of the whole list as the report engine
// reads it: the statement streamed to its end, every value read, nothing kept.
// Counts the rows read from the engine for both (a row read twice would show)
// and the heap during and after the print, above what it was before.
void printList(benchmark::State &state, db::Database &database)
{
    double screenRead = 0, printRead = 0, peak = 0, after = 0;
    for (auto _ : state) {
        const qint64 before = database.rowsRead();
        db::Query list;
        list.setDatabaseName(database.databaseName());
        list.setSql(QString::fromLatin1(listSql));
        list.open();
        readRows(list);
        const qint64 printing = database.rowsRead();
        screenRead = double(printing - before);
        const double start = heapInUse();
        std::unique_ptr<db::Cursor> rows = database.stream(list.sqlText(), list.params());
        long count = 0;
        while (rows->next()) {
            for (int c = 0; c < rows->columnCount(); ++c) {
                QVariant value = rows->value(c);
                benchmark::DoNotOptimize(value);
            }
            if (++count % 10000 == 0)
                peak = std::max(peak, heapInUse() - start);
        }
        rows.reset();
        after = heapInUse() - start;
        printRead = double(database.rowsRead() - printing);
    }
    state.counters["screen_read"] = screenRead;
    state.counters["rows_read"] = printRead;
    state.counters["heap_peak"] = peak;
    state.counters["heap_after"] = after;
}

void SqlitePrint(benchmark::State &state)
{
    db::Database database;
    openSqlite(database, state.range(0));
    printList(state, database);
}

// ---- PostgreSQL -------------------------------------------------------------

void pgExec(PGconn *conn, const char *statement)
{
    PGresult *res = PQexec(conn, statement);
    PQclear(res);
}

void readBatch(PGresult *res)
{
    for (int i = 0; i < PQntuples(res); ++i)
        for (int c = 0; c < 4; ++c)
            benchmark::DoNotOptimize(PQgetvalue(res, i, c));
}

// The least the server can do for the first rows: a plain cursor read inside
// a transaction.
void PostgresRaw(benchmark::State &state)
{
    PGconn *conn = PQconnectdb(test::PgCluster::instance().conninfo(pgDatabase(state.range(0))).c_str());
    const std::string declare = "DECLARE c NO SCROLL CURSOR FOR " + engineSql(db::Engine::PostgreSQL);
    for (auto _ : state) {
        pgExec(conn, "BEGIN");
        pgExec(conn, declare.c_str());
        PGresult *res = PQexec(conn, "FETCH FORWARD 50 FROM c");
        readBatch(res);
        PQclear(res);
        pgExec(conn, "CLOSE c");
        pgExec(conn, "COMMIT");
    }
    PQfinish(conn);
}

// For contrast: a cursor held past the commit that follows its first FETCH,
// which leaves the session idle but makes the server run the statement to
// its end at that commit.
void PostgresRawHeld(benchmark::State &state)
{
    PGconn *conn = PQconnectdb(test::PgCluster::instance().conninfo(pgDatabase(state.range(0))).c_str());
    const std::string declare = "DECLARE c NO SCROLL CURSOR WITH HOLD FOR " + engineSql(db::Engine::PostgreSQL);
    for (auto _ : state) {
        pgExec(conn, "BEGIN");
        pgExec(conn, declare.c_str());
        PGresult *res = PQexec(conn, "FETCH FORWARD 50 FROM c");
        pgExec(conn, "COMMIT");
        readBatch(res);
        PQclear(res);
        pgExec(conn, "CLOSE c");
    }
    PQfinish(conn);
}

void openPostgres(db::Database &database, long rows)
{
    database.setDatabaseName(QStringLiteral("bench_pg"));
    QStringList params{QStringLiteral("ENGINE=POSTGRESQL")};
    const db::ConnectionParams map = test::PgCluster::instance().params(pgDatabase(rows));
    for (auto it = map.begin(); it != map.end(); ++it)
        params << it.key() + u'=' + it.value();
    database.setParams(params);
}

void PostgresPrint(benchmark::State &state)
{
    db::Database database;
    openPostgres(database, state.range(0));
    printList(state, database);
}

void PostgresQuery(benchmark::State &state)
{
    db::Database database;
    openPostgres(database, state.range(0));
    readFirstRows(state, database);
}

// Collects each result so the closing lines can compare layer and raw.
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
            // "Name/rows", without the "/iterations:N" a fixed count adds.
            std::string name = run.run_name.str();
            if (const auto fixed = name.find("/iterations:"); fixed != std::string::npos)
                name.erase(fixed);
            if (!median && medians_.count(name))
                continue;
            if (median)
                medians_.insert(name);
            times_[name] = run.GetAdjustedRealTime();
            cpuTimes_[name] = run.GetAdjustedCPUTime();
            for (const char *counter : {"rows_held", "heap_open", "bytes_per_row", "screen_read", "rows_read", "heap_peak", "heap_after"}) {
                auto found = run.counters.find(counter);
                if (found != run.counters.end())
                    counters_[name][counter] = found->second.value;
            }
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        // Wall-clock time is what a user waits; the process's CPU time is the
        // steadier figure for SQLite on a machine that is busy with other work
        // (PostgreSQL's work is done in the server, so only wall time counts there).
        std::printf("\nTime to the first %d rows, data layer / raw C API, wall (cpu):\n", firstRows);
        struct Pair {
            const char *layer, *raw, *target;
        };
        const Pair pairs[] = {
            {"SqliteQuery", "SqliteRaw", "target <= 1.3"},
            {"PostgresQuery", "PostgresRaw", "target <= 1.5; the raw side: a plain cursor in a transaction"},
            {"PostgresRawHeld", "PostgresRaw", "for contrast: a cursor held past its first FETCH"},
        };
        for (const auto &[layerName, rawName, target] : pairs)
            for (long rows : tableSizes()) {
                const std::string suffix = "/" + std::to_string(rows);
                const auto layer = times_.find(layerName + suffix);
                const auto raw = times_.find(rawName + suffix);
                if (layer == times_.end() || raw == times_.end())
                    continue;
                auto &counters = counters_[layer->first];
                std::printf("  %-15s / %-11s %8ld rows: %.2f (%.2f)  (held after them: %.0f rows, %.0f heap bytes)  [%s]\n",
                            layerName, rawName, rows, layer->second / raw->second,
                            cpuTimes_[layer->first] / cpuTimes_[raw->first], counters["rows_held"],
                            counters["heap_open"], target);
            }
        for (const char *name : {"SqlitePrint", "PostgresPrint"})
            for (long rows : tableSizes()) {
                const auto print = counters_.find(std::string(name) + "/" + std::to_string(rows));
                if (print == counters_.end())
                    continue;
                std::printf("  %-13s %8ld rows: rows read from the engine: %.0f for the first screen, %.0f for the print; "
                            "heap +%.0f bytes at most while printing, %+.0f bytes after (%.0f ms)\n",
                            name, rows, print->second["screen_read"], print->second["rows_read"],
                            print->second["heap_peak"], print->second["heap_after"], times_[print->first]);
            }
        for (long rows : tableSizes()) {
            const auto drain = counters_.find("SqliteDrain/" + std::to_string(rows));
            if (drain != counters_.end())
                std::printf("  SQLite list read into memory by a write, %8ld rows: %.0f bytes per row\n",
                            rows, drain->second["bytes_per_row"]);
        }
    }

private:
    std::map<std::string, double> times_;
    std::map<std::string, double> cpuTimes_;
    std::set<std::string> medians_;
    std::map<std::string, std::map<std::string, double>> counters_;
};

} // namespace

int main(int argc, char **argv)
{
    long iterations = 0;
    bool sqlite = true, postgres = true;
    std::vector<char *> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--rows=", 7) == 0)
            g_rows = std::atol(argv[i] + 7);
        else if (std::strncmp(argv[i], "--iterations=", 13) == 0)
            iterations = std::atol(argv[i] + 13);
        else if (std::strcmp(argv[i], "--engine=sqlite") == 0)
            postgres = false;
        else if (std::strcmp(argv[i], "--engine=postgres") == 0)
            sqlite = false;
        else
            args.push_back(argv[i]);
    }
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());

    const auto add = [iterations](const char *name, void (*function)(benchmark::State &), long rows) {
        benchmark::internal::Benchmark *b = benchmark::RegisterBenchmark(name, function)->Arg(rows)->Unit(benchmark::kMicrosecond);
        if (iterations > 0)
            b->Iterations(iterations);
    };
    for (long rows : tableSizes()) {
        if (sqlite) {
            makeSqliteTable(rows);
            add("SqliteRaw", SqliteRaw, rows);
            add("SqliteQuery", SqliteQuery, rows);
        }
        if (postgres) {
            pgDatabase(rows);
            add("PostgresRaw", PostgresRaw, rows);
            add("PostgresRawHeld", PostgresRawHeld, rows);
            add("PostgresQuery", PostgresQuery, rows);
        }
    }
    // Reading a whole list is slow: a few rounds are enough.
    for (long rows : tableSizes()) {
        if (sqlite) {
            benchmark::RegisterBenchmark("SqliteDrain", SqliteDrain)->Arg(rows)->Unit(benchmark::kMillisecond)->Iterations(3);
            benchmark::RegisterBenchmark("SqlitePrint", SqlitePrint)->Arg(rows)->Unit(benchmark::kMillisecond)->Iterations(1);
        }
        if (postgres)
            benchmark::RegisterBenchmark("PostgresPrint", PostgresPrint)->Arg(rows)->Unit(benchmark::kMillisecond)->Iterations(1);
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
