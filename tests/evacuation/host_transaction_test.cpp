// The host's own work, on both engines: over a connection the host opened
// and handed over, with a transaction of its own open and a row of its own
// pending, storing a roll call or a review exit never commits nor rolls back
// the host's transaction. The roll call waits on this workstation; the exit
// is refused with a message; the host's transaction is the host's to end.
#include "common/global_form5.h"
#include "evacuation/database_identity.h"
#include "evacuation/local_copy.h"
#include "evacuation/revisao.h"
#include "evacuation/server_or_copy.h"
#include "evacuation/server_write.h"
#include "evacuation/synchronisation.h"
#include "evacuation/who_is_on_site.h"
#include "evacuation_fixture.h"
#include "platform/db/transaction.h"

#include <QTest>

namespace visits::test {
namespace {

using namespace evacuation;

// Typed tests that put the module on a connection already inside a transaction the test opened as
// the host would. SetUp writes the visits, swaps the database onto a raw handle, begins a
// transaction there and leaves one employee row pending. Each test then works through the module's
// calls and uses expectHostTransactionIntact to see that this row is still pending. Only after
// that does it end the transaction through hostRun and look at what remains stored. Handover and
// teardown order matter, because the module and the host share one handle.
template <typename E>
class HostTransaction : public EvacuationTest<E> {
protected:
    void SetUp() override
    {
        EvacuationTest<E>::SetUp();
        // Both visits are written before BEGIN, so they lie outside the host's transaction and a
        // later ROLLBACK leaves them in place.
        this->visita({1, QStringLiteral("ANA LIMA"), {}, {}, dia(0, 8)});
        this->visita({2, QStringLiteral("BRUNO COSTA"), {}, {}, dia(1, 17)});
        this->auditoriaAtiva();
        // The host's own handle, handed over to the module as DBSync does.
        host = this->engine.openRaw();
        // The fixture's own connection is closed first; after the adopt, the module's statements
        // run on the same handle as hostRun, and therefore inside its transaction.
        this->db->close();
        this->db->adopt(E::engine, host);
        hostRun("BEGIN");
        // Raw SQL gets no name translation here: in SQLite the dotted name is one quoted table
        // name, on the other engine schema and table are quoted apart.
        hostRun(E::engine == db::Engine::SQLite
                    ? "INSERT INTO \"KORVE_RH.FUNCIONARIO\" (\"CODIGO_FUNCIONARIO\", \"NOME\") VALUES (90, 'DO HOST')"
                    : "INSERT INTO \"KORVE_RH\".\"FUNCIONARIO\" (\"CODIGO_FUNCIONARIO\", \"NOME\") VALUES (90, 'DO HOST')");
    }
    void TearDown() override
    {
        // Order matters: the window goes before the database its queries use, and the database
        // before the raw handle it adopted. In tests that open no window the pointer is null and
        // the delete does nothing.
        delete window.data();
        this->db.reset();
        E::closeRaw(host);
        EvacuationTest<E>::TearDown();
    }

    QString hostRun(const char *statement) { return E::rawScalar(host, statement); }
    // The host's transaction is still open, with its own row in it.
    void expectHostTransactionIntact()
    {
        EXPECT_TRUE(this->db->inTransaction()) << "the host's transaction is still open";
        EXPECT_EQ(hostRun(E::engine == db::Engine::SQLite
                              ? "SELECT count(*) FROM \"KORVE_RH.FUNCIONARIO\" WHERE \"CODIGO_FUNCIONARIO\" = 90"
                              : "SELECT count(*) FROM \"KORVE_RH\".\"FUNCIONARIO\" WHERE \"CODIGO_FUNCIONARIO\" = 90"),
                  QStringLiteral("1"));
        // The host's handle counts 1 while seen() must count 0 for the same row: visible inside
        // its own transaction but not outside it means still uncommitted.
        EXPECT_EQ(this->seen(E::engine == db::Engine::SQLite
                                 ? "SELECT count(*) FROM \"KORVE_RH.FUNCIONARIO\" WHERE \"CODIGO_FUNCIONARIO\" = 90"
                                 : "SELECT count(*) FROM \"KORVE_RH\".\"FUNCIONARIO\" WHERE \"CODIGO_FUNCIONARIO\" = 90"),
                  QStringLiteral("0"))
            << "nothing of the host's was committed";
    }

    void *host = nullptr;
    QPointer<TF_Revisao> window;
};

TYPED_TEST_SUITE(HostTransaction, Engines, EngineNames);

TYPED_TEST(HostTransaction, ARollCallWaitsOnThisWorkstationAndLeavesTheHostsTransactionAlone)
{
    EventoEvacuacao evento;
    evento.chave = novaChave();
    evento.inicio = dia(0, 10);
    evento.fim = dia(0, 10, 20);
    evento.listaDe = evento.inicio;
    evento.usuario = QStringLiteral("PORTARIA");
    evento.pessoas = lePresentes();
    // The direct write to the server reports the open transaction by throwing; guardaChamada below
    // gets the same event and has to turn that into a local copy.
    EXPECT_THROW(gravaEvento(evento), db::ForeignTransactionError);
    this->expectHostTransactionIntact();

    const Guarda guarda = guardaChamada(evento, identidadeDaBase(*this->db));
    EXPECT_FALSE(guarda.noServidor);
    EXPECT_FALSE(guarda.recusada) << "not the server's refusal: it is sent once the host's transaction is over";
    this->expectHostTransactionIntact();
    // A new CopiaLocal for the same database identity finds the roll call, so it was really kept
    // and not just held by the earlier call.
    EXPECT_EQ(CopiaLocal(identidadeDaBase(*this->db)).situacao().aguardando, 1);

    // Rolling back, not committing, shows that the roll call does not depend on how the host's
    // work ends: it is sent afterwards and counted once.
    this->hostRun("ROLLBACK");
    EXPECT_EQ(EnviaEventosPendentes(), 1);
    EXPECT_EQ(this->count(QStringLiteral("KORVE_PEC.EVACUACAO")), 1);
    EXPECT_EQ(this->count(QStringLiteral("KORVE_RH.FUNCIONARIO")), 0) << "the host's rollback took only its own row";
    EXPECT_FALSE(this->db->inTransaction());
}

TYPED_TEST(HostTransaction, AReviewExitIsRefusedWithAMessageAndTheHostsTransactionStays)
{
    // Takes over from the fixture's Answers until the end of the test, so the error counted below
    // can only come from this window.
    Answers answers;
    this->window = common::createForm<TF_Revisao>();
    this->window->show();
    activate(this->window);
    auto *saida = this->window->template findChild<QLineEdit *>(QStringLiteral("E_Saida"));
    // 18:00 yesterday is one hour after BRUNO's entry and before now, so the time itself is valid
    // and only the open transaction can cause the refusal.
    QTest::keyClicks(saida, dia(1, 18).toString(QStringLiteral("ddMMyyyyHHmm")));
    QTest::keyClick(saida, Qt::Key_Return);
    ASSERT_EQ(answers.errors.size(), 1);
    EXPECT_EQ(answers.errors[0], QStringLiteral("Há uma transação aberta fora do módulo: nada foi gravado, e a "
                                                "transação continua aberta como estava."));
    this->expectHostTransactionIntact();
    // The host commits before the visit is read: had the exit been left pending in its
    // transaction, it would now be stored and show up here.
    this->hostRun("COMMIT");
    EXPECT_EQ(this->rows(QStringLiteral("SELECT HORA_SAIDA FROM KORVE_PEC.VISITANTE WHERE ID_VISITANTE = 2")),
              QStringList{QString()});
    EXPECT_EQ(this->count(QStringLiteral("KORVE.LOG_KORVE")), 0);
}

TYPED_TEST(HostTransaction, WorkThatMayJoinRunsBehindASavepoint)
{
    {
        db::Transaction transaction(*this->db);
        EXPECT_TRUE(transaction.joined());
        this->run(QStringLiteral("UPDATE KORVE_PEC.VISITANTE SET NOME_VISITANTE = 'DESFEITO' WHERE ID_VISITANTE = 1"));
        // Undoes the first update only; the host's row, inserted before this block, has to survive
        // it.
        transaction.rollback();
    }
    {
        db::Transaction transaction(*this->db);
        this->run(QStringLiteral("UPDATE KORVE_PEC.VISITANTE SET NOME_VISITANTE = 'GRAVADO' WHERE ID_VISITANTE = 2"));
        // Ends the inner work without ending the host's transaction, which the check below still
        // finds open.
        transaction.commit();
    }
    this->expectHostTransactionIntact();
    EXPECT_EQ(this->rows(QStringLiteral("SELECT NOME_VISITANTE FROM KORVE_PEC.VISITANTE ORDER BY ID_VISITANTE")),
              (QStringList{"ANA LIMA", "GRAVADO"}));
    this->hostRun("COMMIT");
    EXPECT_EQ(this->count(QStringLiteral("KORVE_RH.FUNCIONARIO")), 1) << "the host ended its transaction itself";
}

} // namespace
} // namespace visits::test
