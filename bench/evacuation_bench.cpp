// From the key to the printed roll call: the time from Ctrl+E (the roll call
// opens: every visit without an exit read from the host database, the
// window made and shown) and Ctrl+P (the list written as a PDF) until the
// PDF is on disk, for 2,000 people on site against a baseline of 200 in the
// same run, over a SQLite host database that also holds as many visits that
// have ended. Each size runs several times; the median counts. The closing
// line prints the 2,000/200 ratios.
//
// Usage: evacuation_bench [--people=N] [--baseline=N] [--runs=N]
#include "common/global_form5.h"
#include "evacuation/data_folder.h"
#include "evacuation/evacuacao.h"
#include "evacuation/server_or_copy.h"
#include "hostdb/catalogue.h"
#include "hostdb/hostdb.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/messages.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace visits;

namespace {

class Yes : public ui::MessageService {
public:
    void warning(const QString &) override {}
    void error(const QString &) override {}
    bool question(const QString &) override { return true; }
};

void fill(int people)
{
    db::Database &database = *db::Database::find(QStringLiteral("Data_Base"));
    database.startTransaction();
    db::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSql(QStringLiteral("INSERT INTO KORVE_PEC.VISITANTE (ID_VISITANTE, DATA, NOME_VISITANTE, RG_CPF, EMPRESA, PLACA, "
                            "HORA_ENTRADA, HORA_SAIDA) VALUES (:ID, :DATA, :NOME, :DOC, :EMPRESA, :PLACA, :ENTRADA, :SAIDA)"));
    const QDateTime now = QDateTime::currentDateTime();
    for (int i = 1; i <= 2 * people; ++i) {
        const QDateTime entrada = now.addSecs(-60 * (i % 3000) - 3600);
        q.setParam(QStringLiteral("ID"), qint64(i), db::DataType::Integer);
        q.setParam(QStringLiteral("DATA"), QDateTime(entrada.date(), QTime(0, 0)), db::DataType::DateTime);
        q.setParam(QStringLiteral("NOME"), QStringLiteral("VISITANTE %1 DA SILVA").arg(i), db::DataType::Text);
        q.setParam(QStringLiteral("DOC"), QStringLiteral("%1").arg(10000000000LL + i), db::DataType::Text);
        q.setParam(QStringLiteral("EMPRESA"), QStringLiteral("TRANSPORTADORA %1").arg(i % 97), db::DataType::Text);
        q.setParam(QStringLiteral("PLACA"), QStringLiteral("ABC%1").arg(1000 + i % 9000), db::DataType::Text);
        q.setParam(QStringLiteral("ENTRADA"), entrada, db::DataType::DateTime);
        // Every other visit has ended: only the others are on site.
        q.setParam(QStringLiteral("SAIDA"), i % 2 ? QVariant() : QVariant(entrada.addSecs(1800)), db::DataType::DateTime);
        q.execSql();
    }
    database.commit();
}

struct Measure {
    double open = 0;    // Ctrl+E: the list read, the window shown
    double pdf = 0;     // from Ctrl+E until the PDF is on disk
    double preview = 0; // from Ctrl+E until the preview shows the list
};

Measure once(int people)
{
    QTemporaryDir dir;
    evacuation::setPastaDados(dir.path());
    db::Database database;
    database.setDatabaseName(QStringLiteral("Data_Base"));
    database.setParams({QStringLiteral("ENGINE=SQLITE"), QStringLiteral("PATH=") + dir.filePath(QStringLiteral("host.db"))});
    database.open();
    hostdb::CreateOptions options;
    options.rolePassword = QStringLiteral("senha-do-banco");
    hostdb::create(database, options);
    fill(people);

    Measure m;
    const qint64 key = QDateTime::currentMSecsSinceEpoch();
    QElapsedTimer clock;
    clock.start();
    auto *window = common::createForm<evacuation::TF_Evacuacao>(evacuation::abreChamada());
    window->show();
    QApplication::processEvents();
    m.open = double(clock.nsecsElapsed()) / 1e6;
    if (window->chamada().naPlanta() != people)
        std::fprintf(stderr, "expected %d people on site, found %d\n", people, window->chamada().naPlanta());

    QTimer preview;
    preview.setInterval(1);
    QObject::connect(&preview, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName() == u"ReportPreview") {
                if (m.preview == 0)
                    m.preview = double(clock.nsecsElapsed()) / 1e6;
                w->close();
            }
    });
    preview.start();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    QTest::keyClick(window->E_Busca, Qt::Key_P, Qt::ControlModifier);
    preview.stop();
    m.pdf = double(QFileInfo(window->ultimoPdf()).lastModified().toMSecsSinceEpoch() - key);
    window->close(); // stores the roll call
    delete window;
    evacuation::setPastaDados({});
    return m;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

Measure medianOf(int people, int runs)
{
    std::vector<double> open, pdf, preview;
    for (int i = 0; i < runs; ++i) {
        const Measure m = once(people);
        open.push_back(m.open);
        pdf.push_back(m.pdf);
        preview.push_back(m.preview);
    }
    const Measure m{median(open), median(pdf), median(preview)};
    std::printf("people=%-6d open=%8.1f ms   key-to-pdf=%8.1f ms   key-to-preview=%8.1f ms   (median of %d)\n", people,
                m.open, m.pdf, m.preview, runs);
    return m;
}

int argument(int argc, char **argv, const char *name, int fallback)
{
    const size_t length = std::strlen(name);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], name, length) == 0 && argv[i][length] == '=')
            return std::atoi(argv[i] + length + 1);
    return fallback;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    hostdb::installSqlite();
    hostdb::installCatalogue();
    Yes yes;
    ui::setMessageService(&yes);
    const int people = argument(argc, argv, "--people", 2000);
    const int baseline = argument(argc, argv, "--baseline", 200);
    const int runs = std::max(1, argument(argc, argv, "--runs", 3));
    once(baseline); // warm-up: fonts, translations, statement caches
    const Measure base = medianOf(baseline, runs);
    const Measure big = medianOf(people, runs);
    std::printf("ratio %d/%d: open %.2f   key-to-pdf %.2f   key-to-preview %.2f   (people ratio %.1f)\n", people,
                baseline, big.open / base.open, big.pdf / base.pdf, big.preview / base.preview,
                double(people) / baseline);
    ui::setMessageService(nullptr);
    return 0;
}
