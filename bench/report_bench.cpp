// A long listing to PDF: the grid listing (TF_Listagem5 over a query, rows
// streamed page after page) against the same rows printed through a
// QTextDocument (the whole document built, laid out and printed), each in a
// child process of its own so that its peak memory is its own. The closing
// lines print the listing/baseline ratios of time (wall clock and CPU) and
// of peak memory.
//
// Usage: report_bench [--rows=N] [--keep]   (N defaults to 100000; --keep leaves the PDFs)
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/report/query_source.h"
#include "printing/listagem5.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace visits;

namespace {

const char *const listSql = "SELECT ID, NOME, EMPRESA, PLACA, ENTRADA FROM VISITA ORDER BY ID";

void check(int rc, sqlite3 *db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(db));
}

void makeTable(const std::string &path, long rows)
{
    sqlite3 *db = nullptr;
    check(sqlite3_open(path.c_str(), &db), db);
    check(sqlite3_exec(db,
                       "CREATE TABLE \"VISITA\" (\"ID\" INTEGER PRIMARY KEY, \"NOME\" VARCHAR(60), "
                       "\"EMPRESA\" VARCHAR(60), \"PLACA\" VARCHAR(8), \"ENTRADA\" TIMESTAMP);"
                       "BEGIN",
                       nullptr, nullptr, nullptr),
          db);
    sqlite3_stmt *insert = nullptr;
    check(sqlite3_prepare_v2(db, "INSERT INTO \"VISITA\" VALUES (?, ?, ?, ?, ?)", -1, &insert, nullptr), db);
    for (long i = 1; i <= rows; ++i) {
        const std::string nome = "Visitante " + std::to_string(i);
        const std::string empresa = "Transportadora " + std::to_string(i % 97);
        const std::string placa = "ABC" + std::to_string(1000 + i % 9000);
        char entrada[32];
        std::snprintf(entrada, sizeof entrada, "2024-%02ld-%02ld 08:%02ld:00", 1 + i % 12, 1 + i % 28, i % 60);
        sqlite3_bind_int64(insert, 1, i);
        sqlite3_bind_text(insert, 2, nome.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, empresa.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 4, placa.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 5, entrada, -1, SQLITE_TRANSIENT);
        check(sqlite3_step(insert), db);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
}

struct Column {
    const char *field, *title;
    int width;
    db::DataType type;
};
const Column columns[] = {{"ID", "Código", 60, db::DataType::Integer},
                          {"NOME", "Nome", 200, db::DataType::Text},
                          {"EMPRESA", "Empresa", 200, db::DataType::Text},
                          {"PLACA", "Placa", 80, db::DataType::Text},
                          {"ENTRADA", "Entrada", 120, db::DataType::DateTime}};

// The listing as the list window prints it, to PDF.
void runListing(db::Query &query, const QString &pdf)
{
    printing::ListingSource source;
    source.dataSet = &query;
    for (const Column &c : columns)
        source.columns.push_back({QString::fromUtf8(c.title), QString::fromLatin1(c.field), c.width, true, c.type});
    printing::TF_Listagem5 listing;
    listing.QRImage1->setEnabled(false); // no company table in this database
    listing.QRLabel1->setCaption(QStringLiteral("Listagem Visitas"));
    listing.CriaRelatorio(source);
    listing.exportPdf(pdf);
}

// The same rows, read the same streamed way, as a QTextDocument: a title,
// the column titles and one tab-separated paragraph per row, printed to PDF.
void runTextDocument(db::Query &query, const QString &pdf)
{
    report::QuerySource rows(&query);
    rows.restart();
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("Arial"), 10));
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("Listagem Visitas\n"));
    QStringList titles;
    for (const Column &c : columns)
        titles << QString::fromUtf8(c.title);
    cursor.insertText(titles.join(QLatin1Char('\t')));
    std::vector<int> at;
    for (const Column &c : columns)
        at.push_back(rows.column(QString::fromLatin1(c.field)));
    while (rows.next()) {
        QStringList texts;
        for (int column : at)
            texts << rows.text(column);
        cursor.insertBlock();
        cursor.insertText(texts.join(QLatin1Char('\t')));
    }
    QPdfWriter writer(pdf);
    writer.setPageSize(QPageSize(QPageSize::A4));
    document.print(&writer);
}

int child(const QString &mode, const QString &dbPath, const QString &pdf, int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    db::Database database;
    database.setDatabaseName(QStringLiteral("Data_Base"));
    database.setParams({QStringLiteral("ENGINE=SQLITE"), QStringLiteral("PATH=") + dbPath});
    db::Query query;
    query.setDatabaseName(QStringLiteral("Data_Base"));
    query.setSql(QString::fromLatin1(listSql));
    QElapsedTimer timer;
    timer.start();
    query.open();
    if (mode == QLatin1String("listing"))
        runListing(query, pdf);
    else
        runTextDocument(query, pdf);
    std::printf("%lld\n", static_cast<long long>(timer.elapsed()));
    return 0;
}

struct Measure {
    double milliseconds = 0; // wall clock, as the child measures it
    double cpuMilliseconds = 0; // user and system time of the whole child
    long peakKb = 0;
};

double millisecondsOf(const timeval &t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; }

// Runs this program as a child in `mode`; its time as it reports it, its peak
// resident memory as the kernel reports it.
Measure measure(const char *self, const char *mode, const std::string &dbPath, const std::string &pdf)
{
    int out[2];
    if (pipe(out) != 0)
        throw std::runtime_error("pipe");
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        const std::string modeArg = std::string("--child=") + mode;
        const std::string dbArg = "--db=" + dbPath;
        const std::string pdfArg = "--pdf=" + pdf;
        execl("/proc/self/exe", self, modeArg.c_str(), dbArg.c_str(), pdfArg.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, size_t(n));
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(std::string("the ") + mode + " run failed");
    return {std::atof(text.c_str()), millisecondsOf(usage.ru_utime) + millisecondsOf(usage.ru_stime), usage.ru_maxrss};
}

} // namespace

int main(int argc, char **argv)
{
    long rows = 100000;
    bool keep = false;
    QString mode, dbPath, pdf;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg.startsWith(QLatin1String("--rows=")))
            rows = arg.mid(7).toLong();
        else if (arg == QLatin1String("--keep"))
            keep = true;
        else if (arg.startsWith(QLatin1String("--child=")))
            mode = arg.mid(8);
        else if (arg.startsWith(QLatin1String("--db=")))
            dbPath = arg.mid(5);
        else if (arg.startsWith(QLatin1String("--pdf=")))
            pdf = arg.mid(6);
    }
    if (!mode.isEmpty())
        return child(mode, dbPath, pdf, argc, argv);

    try {
        QTemporaryDir dir;
        dir.setAutoRemove(!keep);
        const std::string dbFile = dir.filePath(QStringLiteral("lista.db")).toStdString();
        makeTable(dbFile, rows);
        const std::string listingPdf = dir.filePath(QStringLiteral("listagem.pdf")).toStdString();
        const std::string documentPdf = dir.filePath(QStringLiteral("documento.pdf")).toStdString();
        const Measure listing = measure(argv[0], "listing", dbFile, listingPdf);
        const Measure document = measure(argv[0], "textdocument", dbFile, documentPdf);
        std::printf("%ld rows to PDF\n", rows);
        std::printf("%-26s %10s %10s %12s\n", "", "wall ms", "cpu ms", "peak kB");
        for (const auto &[name, m] : {std::pair{"listing (report engine)", listing},
                                      std::pair{"QTextDocument (baseline)", document}})
            std::printf("%-26s %10.0f %10.0f %12ld\n", name, m.milliseconds, m.cpuMilliseconds, m.peakKb);
        std::printf("time ratio listing/baseline:        %.2f wall, %.2f cpu\n",
                    listing.milliseconds / document.milliseconds, listing.cpuMilliseconds / document.cpuMilliseconds);
        std::printf("peak memory ratio listing/baseline: %.2f\n", double(listing.peakKb) / double(document.peakKb));
        if (keep)
            std::printf("PDFs kept in %s\n", qPrintable(dir.path()));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "report_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
