// The day the server goes away mid-shift (PostgreSQL): the roll call opens
// from this workstation's copy, says "as of" when, still prints, is kept here
// when it ends, and reaches the server once the server is back.
#include "common/global_form5.h"
#include "evacuation/database_identity.h"
#include "evacuation/evacuacao.h"
#include "evacuation/local_copy.h"
#include "evacuation/synchronisation.h"
#include "evacuation_fixture.h"
#include "support/pdf_text.h"
#include "support/pg_cluster.h"

#include <QTest>

namespace visits::test {
namespace {

using namespace evacuation;

// Drives one roll call against a PostgreSQL cluster that the fixture can stop and start. SetUp()
// enters three visits, two of them without an exit; stopServer() takes the cluster away, and
// restartServer() brings it back and reopens the shared connection. AtualizaCopiaLocal() has to
// run before the stop, because abreChamada() can then read nothing but the copy; the second test
// leaves that step out and expects the exception. The flag down carries the cluster's state from
// the test to TearDown().
class ServerGone : public EvacuationTest<PostgresEngine> {
protected:
    void SetUp() override
    {
        EvacuationTest<PostgresEngine>::SetUp();
        visita({1, QStringLiteral("ANA LIMA"), QStringLiteral("111.222.333-44"), {}, dia(0, 8)});
        visita({2, QStringLiteral("BRUNO COSTA"), {}, {}, dia(1, 17)});
        // The last value is an exit time, so she has left: the copy holds two people, not three.
        visita({3, QStringLiteral("CARLA DIAS"), {}, {}, dia(0, 7), dia(0, 9)});
    }
    void TearDown() override
    {
        // The window goes before the base class tears down what it works on. If it is already
        // gone, the QPointer yields null and the delete does nothing.
        delete window.data();
        // A failed ASSERT leaves the test before restartServer(), so the cluster is started here
        // for the tests that follow.
        if (down)
            PgCluster::instance().serverUp();
        EvacuationTest<PostgresEngine>::TearDown();
    }
    void stopServer()
    {
        PgCluster::instance().serverDown();
        down = true;
    }
    // The server is back; the host connects anew and hands the connection over.
    void restartServer()
    {
        PgCluster::instance().serverUp();
        down = false;
        // The old connection broke with the server, so it is closed before a new one is opened;
        // the server must be up by then.
        db->close();
        db->open();
    }

    QPointer<TF_Evacuacao> window;
    bool down = false;
};

TEST_F(ServerGone, TheRollCallComesFromTheCopyPrintsAndReachesTheServerWhenItIsBack)
{
    auditoriaAtiva();
    ASSERT_TRUE(AtualizaCopiaLocal()) << ultimaFalhaCopiaLocal().toStdString(); // the register searched
    const QString identidade = identidadeDaBase(*db);
    // Taken before the stop: the label, the printed page and the stored row are all compared with
    // this one time.
    const QDateTime asOf = CopiaLocal(identidade).le()->de;
    // A visitor who came in after the last search is not in the copy.
    visita({4, QStringLiteral("DIEGO REIS"), {}, {}, dia(0, 9)});

    stopServer();
    Answers answers;
    window = common::createForm<TF_Evacuacao>(abreChamada());
    window->show();
    activate(window);
    EXPECT_TRUE(window->chamada().evento().copiaLocal);
    EXPECT_FALSE(window->abertura().motivo.isEmpty()) << "why: the server's error";
    const QString origem = window->findChild<QLabel *>(QStringLiteral("L_Origem"))->text();
    EXPECT_EQ(origem, QStringLiteral("SERVIDOR INDISPONÍVEL: lista da cópia local de ") + db::dateTimeToText(asOf));
    EXPECT_EQ(window->chamada().naPlanta(), 2) << "ANA and BRUNO, as of the copy";

    auto *busca = window->findChild<QLineEdit *>(QStringLiteral("E_Busca"));
    // Lower-case input finds ANA LIMA, and Return marks her safe, which the row 1|1 confirms
    // further down.
    QTest::keyClicks(busca, QStringLiteral("ana"));
    QTest::keyClick(busca, Qt::Key_Return);
    // Set up before Ctrl+P, so that the preview is closed when it appears.
    WindowAnswer preview(QStringLiteral("ReportPreview"), [](QWidget *w) { w->close(); });
    QTest::keyClick(busca, Qt::Key_P, Qt::ControlModifier);
    const QString text = pdfPages(window->ultimoPdf()).join(u'\n');
    EXPECT_TRUE(text.contains(QStringLiteral("SERVIDOR INDISPONÍVEL: lista da cópia local de ") + db::dateTimeToText(asOf)))
        << text.toStdString();
    // BRUNO, still missing, is printed ahead of ANA, who is safe, although by name she would come
    // first.
    EXPECT_LT(text.indexOf(QStringLiteral("BRUNO COSTA")), text.indexOf(QStringLiteral("ANA LIMA")));

    window->close();
    EXPECT_TRUE(window->encerrada());
    ASSERT_EQ(answers.warnings.size(), 1);
    EXPECT_TRUE(answers.warnings[0].startsWith(QStringLiteral("O servidor não gravou a chamada")));
    ASSERT_EQ(CopiaLocal(identidade).eventosPendentes().size(), 1u) << "kept on this workstation";

    restartServer();
    // Reconnecting sends nothing by itself; the kept roll call waits for the refresh below.
    EXPECT_EQ(count(QStringLiteral("KORVE_PEC.EVACUACAO")), 0);
    ASSERT_TRUE(AtualizaCopiaLocal()) << ultimaFalhaCopiaLocal().toStdString(); // the register's next search
    EXPECT_EQ(rows(QStringLiteral("SELECT COPIA_LOCAL, LISTA_DE, SIMULADO FROM KORVE_PEC.EVACUACAO")),
              QStringList{QStringLiteral("1|%1|0").arg(db::dateTimeToText(asOf))});
    // The event carries the people of the copy it was opened from, so DIEGO has no row here.
    EXPECT_EQ(rows(QStringLiteral("SELECT ID_VISITANTE, SEGURO FROM KORVE_PEC.EVACUACAO_PESSOA ORDER BY 1")),
              (QStringList{"1|1", "2|0"}));
    const QStringList audit = rows(QStringLiteral("SELECT ACTION, OBSERVACAO FROM KORVE.LOG_KORVE"));
    ASSERT_EQ(audit.size(), 1);
    EXPECT_TRUE(audit[0].contains(QStringLiteral(" - Cópia local de: ") + db::dateTimeToText(asOf)));
    EXPECT_TRUE(CopiaLocal(identidade).eventosPendentes().empty());
    EXPECT_EQ(CopiaLocal(identidade).le()->pessoas.size(), 3u) << "and the copy is fresh again (ANA, BRUNO, DIEGO)";
}

TEST_F(ServerGone, WithoutACopyTheGuardIsToldWhy)
{
    // No refresh ran in this test, so there is no copy to fall back on.
    stopServer();
    try {
        abreChamada();
        ADD_FAILURE() << "no list, no roll call";
    } catch (const std::exception &e) {
        // Only the beginning is compared; what follows it in the message is left open.
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(
            QStringLiteral("O servidor não respondeu e não há cópia local da lista de presentes neste computador.")))
            << e.what();
    }
}

} // namespace
} // namespace visits::test
