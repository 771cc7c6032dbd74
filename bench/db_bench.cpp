// Time to the first 50 rows of a list over a large table, through the data
// layer and through the raw C API of each engine, in one run. The closing
// lines print each layer/raw ratio, and the rows the layer held in memory at
// two table sizes (the figure must not grow with the table).
//
// Usage: db_bench [--rows=N] [google benchmark options]
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/sql/translator.h"
#include "support/pg_cluster.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>

using namespace visits;

namespace {

long g_rows = 1000000;
constexpr int firstRows = 50;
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

void readFirstRows(benchmark::State &state, db::Database &database)
{
    db::Query query;
    query.setDatabaseName(database.databaseName());
    query.setSql(QString::fromLatin1(listSql));
    int held = 0;
    for (auto _ : state) {
        // Every value of the rows a grid shows, as the grid reads them.
        query.open();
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
        held = query.fetchedCount();
        query.close();
    }
    state.counters["rows_held"] = held;
}

void SqliteQuery(benchmark::State &state)
{
    db::Database database;
    database.setDatabaseName(QStringLiteral("bench_sqlite"));
    database.setParams({QStringLiteral("ENGINE=SQLITE"), QStringLiteral("PATH=") + QString::fromStdString(sqlitePath(state.range(0)))});
    readFirstRows(state, database);
}

// ---- PostgreSQL -------------------------------------------------------------

void pgExec(PGconn *conn, const char *statement)
{
    PGresult *res = PQexec(conn, statement);
    PQclear(res);
}

// The raw lazy reading libpq offers: a cursor in a transaction, one FETCH.
void PostgresRaw(benchmark::State &state)
{
    PGconn *conn = PQconnectdb(test::PgCluster::instance().conninfo(pgDatabase(state.range(0))).c_str());
    const std::string declare = "DECLARE c NO SCROLL CURSOR FOR " + engineSql(db::Engine::PostgreSQL);
    for (auto _ : state) {
        pgExec(conn, "BEGIN");
        pgExec(conn, declare.c_str());
        PGresult *res = PQexec(conn, "FETCH FORWARD 50 FROM c");
        for (int i = 0; i < PQntuples(res); ++i)
            for (int c = 0; c < 4; ++c)
                benchmark::DoNotOptimize(PQgetvalue(res, i, c));
        PQclear(res);
        pgExec(conn, "CLOSE c");
        pgExec(conn, "COMMIT");
    }
    PQfinish(conn);
}

void PostgresQuery(benchmark::State &state)
{
    db::Database database;
    database.setDatabaseName(QStringLiteral("bench_pg"));
    QStringList params{QStringLiteral("ENGINE=POSTGRESQL")};
    const db::ConnectionParams map = test::PgCluster::instance().params(pgDatabase(state.range(0)));
    for (auto it = map.begin(); it != map.end(); ++it)
        params << it.key() + u'=' + it.value();
    database.setParams(params);
    readFirstRows(state, database);
}

// Collects each result so the closing lines can compare layer and raw.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration) {
                times_[run.benchmark_name()] = run.GetAdjustedRealTime();
                auto held = run.counters.find("rows_held");
                if (held != run.counters.end())
                    held_[run.benchmark_name()] = held->second.value;
            }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nTime to the first %d rows, data layer / raw C API (target <= 1.5):\n", firstRows);
        for (const char *engine : {"Sqlite", "Postgres"})
            for (long rows : {10000L, g_rows}) {
                const std::string suffix = "/" + std::to_string(rows);
                const auto layer = times_.find(std::string(engine) + "Query" + suffix);
                const auto raw = times_.find(std::string(engine) + "Raw" + suffix);
                if (layer != times_.end() && raw != times_.end())
                    std::printf("  %-8s %8ld rows: %.2f  (rows held by the query: %.0f)\n", engine, rows,
                                layer->second / raw->second, held_[layer->first]);
            }
    }

private:
    std::map<std::string, double> times_;
    std::map<std::string, double> held_;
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
    for (long rows : {10000L, g_rows}) {
        if (sqlite) {
            makeSqliteTable(rows);
            add("SqliteRaw", SqliteRaw, rows);
            add("SqliteQuery", SqliteQuery, rows);
        }
        if (postgres) {
            pgDatabase(rows);
            add("PostgresRaw", PostgresRaw, rows);
            add("PostgresQuery", PostgresQuery, rows);
        }
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
