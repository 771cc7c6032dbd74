// The roll call as a host opens it: the built library loaded with dlopen, a
// SQLite connection handed over, EX_F_Evacuacao called from the host's menu;
// the guard prints at once (Ctrl+P), closes the roll call and answers the
// question on screen. The PDF lands in the module's data folder and the
// roll call in the host's tables.
#include "hostdb/catalogue.h"
#include "hostdb/hostdb.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "support/engines.h"
#include "support/host_library.h"

#include "visits/visits.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace visits;
using namespace visits::test;

namespace {

HostLibrary &library() { return hostLibrary(); }

QWidget *visible(const char *name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == QLatin1String(name))
            return w;
    return nullptr;
}

QMessageBox *visibleBox()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
            return box;
    return nullptr;
}

// The host's database: the host's objects and three visits, one of them
// still on site since yesterday and one gone.
void createHostDatabase(const QStringList &params)
{
    hostdb::installSqlite();
    hostdb::installCatalogue();
    db::Database database;
    database.setDatabaseName(QStringLiteral("Host_Setup"));
    database.setParams(params);
    database.open();
    hostdb::CreateOptions options;
    options.rolePassword = QStringLiteral("senha-dos-testes");
    hostdb::create(database, options);
    const QDate today = QDate::currentDate();
    const struct {
        int id;
        const char *name;
        QDateTime entry, exit;
    } visits[] = {
        {1, "ANA LIMA", QDateTime(today, QTime(8, 0)), {}},
        {2, "BRUNO COSTA", QDateTime(today.addDays(-1), QTime(17, 0)), {}},
        {3, "CARLA DIAS", QDateTime(today, QTime(7, 0)), QDateTime(today, QTime(9, 0))},
    };
    for (const auto &v : visits) {
        db::Query q;
        q.setDatabaseName(QStringLiteral("Host_Setup"));
        q.setSql(QStringLiteral("INSERT INTO KORVE_PEC.VISITANTE (ID_VISITANTE, DATA, NOME_VISITANTE, HORA_ENTRADA, "
                                "HORA_SAIDA) VALUES (:ID, :DATA, :NOME, :ENTRADA, :SAIDA)"));
        q.setParam(QStringLiteral("ID"), qint64(v.id), db::DataType::Integer);
        q.setParam(QStringLiteral("DATA"), QDateTime(v.entry.date(), QTime(0, 0)), db::DataType::DateTime);
        q.setParam(QStringLiteral("NOME"), QString::fromLatin1(v.name), db::DataType::Text);
        q.setParam(QStringLiteral("ENTRADA"), v.entry, db::DataType::DateTime);
        q.setParam(QStringLiteral("SAIDA"), v.exit.isValid() ? QVariant(v.exit) : QVariant(), db::DataType::DateTime);
        q.execSql();
    }
}

TEST(EvacuationExport, TheHostOpensTheRollCallWhichPrintsAtOnceAndIsStored)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    qputenv("VISITS_DATA_DIR", data.path().toUtf8());
    SqliteEngine engine;
    createHostDatabase(engine.params());
    void *host = engine.openRaw();
    visits_db_handle handle{VISITS_DB_SQLITE, host};
    ASSERT_EQ(library().dbSync(nullptr, &handle, nullptr), 0) << library().lastError();

    // The guard: Ctrl+P at once, the preview closed, the roll call closed with
    // Yes. Each action that opens a modal loop runs after the timer's slot
    // returns: a timer is not fired again while its slot still runs.
    bool printed = false, closing = false;
    int previews = 0;
    QTimer guard;
    guard.setInterval(10);
    QStringList errors;
    QObject::connect(&guard, &QTimer::timeout, [&] {
        if (QWidget *error = visible("F_Erro")) {
            // An error window would wait for a person: note what it says and close it.
            if (auto *text = error->findChild<QPlainTextEdit *>(QStringLiteral("Memo1")))
                errors << text->toPlainText();
            error->close();
        } else if (QMessageBox *box = visibleBox()) {
            box->button(QMessageBox::Yes)->click();
        } else if (QWidget *preview = visible("ReportPreview")) {
            ++previews;
            preview->close();
        } else if (QWidget *roll = visible("F_Evacuacao")) {
            if (!printed) {
                printed = true;
                roll->activateWindow();
                QApplication::setActiveWindow(roll);
                QTimer::singleShot(0, roll, [roll] {
                    QTest::keyClick(roll->findChild<QLineEdit *>(QStringLiteral("E_Busca")), Qt::Key_P, Qt::ControlModifier);
                });
            } else if (!closing) {
                closing = true;
                QTimer::singleShot(0, roll, [roll] { roll->close(); });
            }
        }
    });
    guard.start();
    EXPECT_EQ(library().exFEvacuacao(nullptr), 0) << library().lastError();
    guard.stop();

    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_EQ(previews, 1);
    const QStringList pdfs = QDir(data.filePath(QStringLiteral("evacuacao"))).entryList({QStringLiteral("*.pdf")});
    EXPECT_EQ(pdfs.size(), 1) << "printed at once";
    EXPECT_EQ(SqliteEngine::rawScalar(host, "SELECT count(*) FROM \"KORVE_PEC.EVACUACAO\""), QStringLiteral("1"));
    EXPECT_EQ(SqliteEngine::rawScalar(host, "SELECT group_concat(\"ID_VISITANTE\") FROM \"KORVE_PEC.EVACUACAO_PESSOA\""),
              QStringLiteral("1,2"));
    SqliteEngine::closeRaw(host);
    qunsetenv("VISITS_DATA_DIR");
}

class LoadedLibrary : public ::testing::Environment {
public:
    void SetUp() override { loadHostLibrary(VISITS_LIBRARY_PATH); }
    void TearDown() override
    {
        library().libExit();
        closeHostLibrary();
    }
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv); // the host's, made before the library is loaded
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new LoadedLibrary);
    return RUN_ALL_TESTS();
}
