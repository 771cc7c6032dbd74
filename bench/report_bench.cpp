// A long listing to PDF, at two sizes, three ways, each in a child process
// of its own so that its time and memory are its own:
//   listing   the grid listing (TF_Listagem5 over a query) written straight
//             to PDF, rows streamed page after page;
//   preview   the same listing as the preview makes it: laid out once into
//             recorded pages, then those pages saved as PDF;
//   baseline  the same rows in a QTextDocument with a QTextTable whose
//             header row repeats on every page, on the same A4 paper, font
//             and margins, printed to PDF;
//   rows      the rows alone, read and formatted as the others read them,
//             nothing printed: the data layer's share of the figures.
// Each child reports its wall and CPU time and its peak resident memory above
// what it held once started (application, connection and query open). The
// closing lines give the ratios against the baseline at each size, and how
// time and memory grow from the smallest size to the largest.
//
// Usage: report_bench [--rows=N,M,...] [--keep]   (10000,100000 by default; --keep leaves the files)
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/report/page_output.h"
#include "platform/report/query_source.h"
#include "platform/report/text_metrics.h"
#include "printing/listagem5.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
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

// The listing as the list window builds it.
void buildListing(printing::TF_Listagem5 &listing, db::Query &query)
{
    printing::ListingSource source;
    source.dataSet = &query;
    for (const Column &c : columns)
        source.columns.push_back({QString::fromUtf8(c.title), QString::fromLatin1(c.field), c.width, true, c.type});
    listing.QRImage1->setEnabled(false); // no company table in this database
    listing.QRLabel1->setCaption(QStringLiteral("Listagem Visitas"));
    listing.CriaRelatorio(source);
}

void runListing(db::Query &query, const QString &pdf)
{
    printing::TF_Listagem5 listing;
    buildListing(listing, query);
    listing.exportPdf(pdf);
}

void readRows(db::Query &query)
{
    report::QuerySource rows(&query);
    rows.restart();
    std::vector<int> at;
    for (const Column &c : columns)
        at.push_back(rows.column(QString::fromLatin1(c.field)));
    qsizetype characters = 0;
    while (rows.next())
        for (int column : at)
            characters += rows.text(column).size();
    if (characters == 0)
        throw std::runtime_error("no rows");
}

void runPreview(db::Query &query, const QString &pdf)
{
    printing::TF_Listagem5 listing;
    buildListing(listing, query);
    const report::RecordedPages pages = listing.paginate();
    report::exportPdf(pages, pdf, listing.documentName());
}

// The same rows in a QTextDocument: a title, then a table whose first row
// (the column titles) repeats on every page, its columns as wide as the
// listing's, printed to PDF on A4 inside 10 mm margins in the listing's font.
// The rows are counted in a first read so that the table is made at its size
// at once (a table grown row by row rebuilds itself each time); the second
// read fills it.
void runTextTable(db::Query &query, const QString &pdf)
{
    report::QuerySource rows(&query);
    rows.restart();
    int count = 0;
    while (rows.next())
        ++count;
    rows.restart();
    std::vector<int> at;
    for (const Column &c : columns)
        at.push_back(rows.column(QString::fromLatin1(c.field)));

    QTextDocument document;
    document.setDefaultFont(report::reportFont(10));
    document.setDocumentMargin(0);
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("Listagem Visitas"));
    QTextTableFormat format;
    format.setHeaderRowCount(1);
    format.setBorder(0);
    format.setCellPadding(0);
    format.setCellSpacing(0);
    QList<QTextLength> widths;
    for (const Column &c : columns)
        widths << QTextLength(QTextLength::FixedLength, c.width + 10);
    format.setColumnWidthConstraints(widths);
    cursor.insertTable(count + 1, int(std::size(columns)), format);
    for (const Column &c : columns) {
        cursor.insertText(QString::fromUtf8(c.title));
        cursor.movePosition(QTextCursor::NextCell);
    }
    while (rows.next()) {
        for (int column : at) {
            cursor.insertText(rows.text(column));
            cursor.movePosition(QTextCursor::NextCell);
        }
    }
    QPdfWriter writer(pdf);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    document.print(&writer);
}

// This process's resident memory now and at its peak, in kB.
long statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(std::strlen(field))).trimmed().split(' ').value(0).toLong();
    return 0;
}

double cpuMilliseconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval &t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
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
    query.open();
    report::reportFont(10); // fonts loaded before the start-up mark
    // Start-up ends here: the peak is measured from this point.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5"); // resets the peak to what is resident now
    clear.close();
    const long startKb = statusKb("VmRSS:");
    const double cpuStart = cpuMilliseconds();
    QElapsedTimer timer;
    timer.start();
    if (mode == QLatin1String("listing"))
        runListing(query, pdf);
    else if (mode == QLatin1String("preview"))
        runPreview(query, pdf);
    else if (mode == QLatin1String("rows"))
        readRows(query);
    else
        runTextTable(query, pdf);
    const qint64 wall = timer.elapsed();
    std::printf("%lld %.0f %ld %ld\n", static_cast<long long>(wall), cpuMilliseconds() - cpuStart, startKb,
                statusKb("VmHWM:"));
    return 0;
}

struct Measure {
    double milliseconds = 0;    // wall clock of the work alone
    double cpuMilliseconds = 0; // user and system time of the work alone
    long startKb = 0;           // resident once started
    long peakKb = 0;            // peak resident from then on
    double aboveMb() const { return (peakKb - startKb) / 1024.0; }
};

// Runs this program as a child in `mode` and reads what it measured.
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
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(std::string("the ") + mode + " run failed");
    Measure m;
    if (std::sscanf(text.c_str(), "%lf %lf %ld %ld", &m.milliseconds, &m.cpuMilliseconds, &m.startKb, &m.peakKb) != 4)
        throw std::runtime_error(std::string("the ") + mode + " run printed no figures");
    return m;
}

} // namespace

int main(int argc, char **argv)
{
    std::vector<long> sizes{10000, 100000};
    bool keep = false;
    QString mode, dbPath, pdf;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg.startsWith(QLatin1String("--rows="))) {
            sizes.clear();
            for (const QString &n : arg.mid(7).split(QLatin1Char(',')))
                sizes.push_back(n.toLong());
        } else if (arg == QLatin1String("--keep")) {
            keep = true;
        } else if (arg.startsWith(QLatin1String("--child="))) {
            mode = arg.mid(8);
        } else if (arg.startsWith(QLatin1String("--db="))) {
            dbPath = arg.mid(5);
        } else if (arg.startsWith(QLatin1String("--pdf="))) {
            pdf = arg.mid(6);
        }
    }
    if (!mode.isEmpty())
        return child(mode, dbPath, pdf, argc, argv);

    const char *const modes[] = {"rows", "listing", "preview", "baseline"};
    const char *const names[] = {"rows alone (no report)", "listing to PDF", "preview, then its PDF",
                                 "QTextDocument + QTextTable"};
    try {
        QTemporaryDir dir;
        dir.setAutoRemove(!keep);
        std::map<long, std::map<std::string, Measure>> results;
        std::printf("%-8s %-28s %10s %10s %14s\n", "rows", "", "wall ms", "cpu ms", "peak MB above");
        for (const long rows : sizes) {
            const std::string dbFile = dir.filePath(QStringLiteral("lista-%1.db").arg(rows)).toStdString();
            makeTable(dbFile, rows);
            for (size_t m = 0; m < std::size(modes); ++m) {
                const std::string file =
                    dir.filePath(QStringLiteral("%1-%2.pdf").arg(QLatin1String(modes[m])).arg(rows)).toStdString();
                const Measure r = measure(argv[0], modes[m], dbFile, file);
                results[rows][modes[m]] = r;
                std::printf("%-8ld %-28s %10.0f %10.0f %14.1f\n", rows, names[m], r.milliseconds, r.cpuMilliseconds,
                            r.aboveMb());
                std::fflush(stdout);
            }
        }
        for (const long rows : sizes) {
            const auto &r = results[rows];
            const Measure &base = r.at("baseline");
            for (const char *m : {"listing", "preview"})
                std::printf("%ld rows, %s/baseline: time %.2f wall, %.2f cpu; peak memory above start-up %.2f\n", rows,
                            m, r.at(m).milliseconds / base.milliseconds, r.at(m).cpuMilliseconds / base.cpuMilliseconds,
                            r.at(m).aboveMb() / std::max(base.aboveMb(), 0.1));
        }
        if (sizes.size() > 1) {
            const long small = sizes.front(), large = sizes.back();
            for (size_t m = 0; m < std::size(modes); ++m) {
                const Measure &a = results[small][modes[m]], &b = results[large][modes[m]];
                std::printf("growth %ld -> %ld rows (x%.0f), %s: time x%.2f wall, x%.2f cpu; "
                            "peak memory above start-up %.1f -> %.1f MB\n",
                            small, large, double(large) / double(small), names[m], b.milliseconds / a.milliseconds,
                            b.cpuMilliseconds / a.cpuMilliseconds, a.aboveMb(), b.aboveMb());
            }
        }
        if (keep)
            std::printf("files kept in %s\n", qPrintable(dir.path()));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "report_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
