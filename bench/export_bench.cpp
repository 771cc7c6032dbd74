// The CSV export's memory: the heap it takes while it writes 100,000 rows
// against the heap it takes for 1,000 rows (the baseline), in the same
// process and over the same list; a streamed export takes the same for
// both (ratio near 1). For contrast, the heap the list itself takes when it
// reads every row (what an export through the grid's rows would hold).
//
// Usage: export_bench [--rows=N]   (N defaults to 100000)
#include "export/csv_writer.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/report/query_source.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <malloc.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>

using namespace visits;

namespace {

void makeTable(const std::string &path, long rows)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK)
        throw std::runtime_error("cannot open the bench database");
    const std::string sql =
        "CREATE TABLE VISITA (ID INTEGER PRIMARY KEY, NOME VARCHAR(60), EMPRESA VARCHAR(60), OBS VARCHAR(200));"
        "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < " + std::to_string(rows) + ") "
        "INSERT INTO VISITA SELECT I, 'Visitante ' || I, 'Transportadora; ' || (I % 97), "
        "'linha \"' || I || '\"' || char(10) || 'segunda' FROM N;";
    char *error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK)
        throw std::runtime_error(error ? error : "cannot fill the bench database");
    sqlite3_close(db);
}

// Bytes the heap has handed out now.
long long heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long long>(info.uordblks + info.hblkhd);
}

// The peak heap above the start while the export of rows up to `last` runs.
long long exportPeak(const QString &path, long last, long long &rowsWritten)
{
    db::Query query;
    query.setDatabaseName(QStringLiteral("Data_Base"));
    query.setSql(QStringLiteral("SELECT ID, NOME, EMPRESA, OBS FROM VISITA WHERE ID <= :ULTIMO ORDER BY ID"));
    query.setParam(QStringLiteral("ULTIMO"), qint64(last), db::DataType::Integer);
    query.open(); // as the grid has it: the first rows only
    report::QuerySource rows(&query);
    const long long start = heapInUse();
    long long peak = 0;
    exporting::writeCsv(path,
                        {{QStringLiteral("Código"), QStringLiteral("ID")},
                         {QStringLiteral("Nome"), QStringLiteral("NOME")},
                         {QStringLiteral("Empresa"), QStringLiteral("EMPRESA")},
                         {QStringLiteral("Obs"), QStringLiteral("OBS")}},
                        rows, {}, [&](qint64 written) {
                            peak = std::max(peak, heapInUse() - start);
                            rowsWritten = written;
                            return true;
                        });
    return std::max(peak, 1LL);
}

// The heap the list takes when it reads every row.
long long wholeListHeap(long last)
{
    db::Query query;
    query.setDatabaseName(QStringLiteral("Data_Base"));
    query.setSql(QStringLiteral("SELECT ID, NOME, EMPRESA, OBS FROM VISITA WHERE ID <= :ULTIMO ORDER BY ID"));
    query.setParam(QStringLiteral("ULTIMO"), qint64(last), db::DataType::Integer);
    query.open();
    const long long start = heapInUse();
    query.recordCount();
    for (query.first(); !query.eof(); query.next())
        query.field(1).asString(); // every value read once, as an export through the rows would
    return heapInUse() - start;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    long rows = 100000;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]).rfind("--rows=", 0) == 0)
            rows = std::stol(argv[i] + 7);
    try {
        QTemporaryDir dir;
        const std::string dbFile = dir.filePath(QStringLiteral("lista.db")).toStdString();
        makeTable(dbFile, rows);
        db::Database database;
        database.setDatabaseName(QStringLiteral("Data_Base"));
        database.setParams({QStringLiteral("ENGINE=SQLITE"), QStringLiteral("PATH=") + QString::fromStdString(dbFile)});
        const QString csv = dir.filePath(QStringLiteral("lista.csv"));
        long long written = 0, baselineRows = 0;
        exportPeak(csv, 1000, baselineRows); // warms the statement caches
        const long long baseline = exportPeak(csv, 1000, baselineRows);
        const long long full = exportPeak(csv, rows, written);
        const long long whole = wholeListHeap(rows);
        std::printf("%-34s %10s %14s\n", "", "rows", "peak heap kB");
        std::printf("%-34s %10lld %14.1f\n", "export, 1,000 rows (baseline)", baselineRows, baseline / 1024.0);
        std::printf("%-34s %10lld %14.1f\n", "export, all rows", written, full / 1024.0);
        std::printf("%-34s %10ld %14.1f\n", "the list reading every row", rows, whole / 1024.0);
        std::printf("heap ratio export all/baseline:   %.2f\n", double(full) / double(baseline));
        std::printf("heap ratio export all/whole list: %.4f\n", double(full) / double(std::max(whole, 1LL)));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "export_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
