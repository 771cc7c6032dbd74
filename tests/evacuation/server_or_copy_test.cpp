// Where a roll call's list comes from and where the finished roll call goes,
// on both engines: the on-site list from the register, this workstation's
// copy, the event and its audit row in the host's tables, written once.
#include "evacuation/database_identity.h"
#include "evacuation/local_copy.h"
#include "evacuation/server_or_copy.h"
#include "evacuation/server_write.h"
#include "evacuation/synchronisation.h"
#include "evacuation/who_is_on_site.h"
#include "evacuation_fixture.h"

#include <QFileInfo>

namespace visits::test {
namespace {

using namespace evacuation;

// Runs each case once per engine over five visits, three of them without an exit. lePresentes()
// supplies the people and eventoDe() turns them into a finished roll call. That goes straight to
// the server through gravaEvento(), or is put in a CopiaLocal, from which EnviaEventosPendentes()
// or AtualizaCopiaLocal() sends it on. The tests then read back the tables and the copy. The text
// from identidadeDaBase() links the steps: CopiaLocal objects made with the same identity see the
// same stored list and events.
template <typename E>
class RollCallRecords : public EvacuationTest<E> {
protected:
    void SetUp() override
    {
        EvacuationTest<E>::SetUp();
        // The base class depends on the template parameter, so its members are found only through
        // this->. Employee 7 is the one visit 1 refers to in its last value.
        this->funcionario(7, QStringLiteral("PEDRO ALVES"));
        this->visita({1, QStringLiteral("ANA LIMA"), QStringLiteral("111.222.333-44"), QStringLiteral("ABC1234"),
                      dia(0, 8), {}, QStringLiteral("TRANSPORTES SUL"), 7});
        this->visita({2, QStringLiteral("BRUNO COSTA"), QStringLiteral("22.333.444-5"), {}, dia(1, 17)}); // never left
        this->visita({3, QStringLiteral("CARLA DIAS"), {}, {}, dia(0, 7), dia(0, 9)});                    // left
        this->visita({4, QStringLiteral("DIEGO REIS"), {}, {}, dia(5, 10), dia(5, 16)});                  // left long ago
        this->visita({5, QStringLiteral("ELISA MOTA"), {}, {}, dia(3, 6)});                               // never left
    }

    // Reduces a list to its visit numbers without sorting them, so a comparison checks the order
    // as well as the members.
    static std::vector<qint64> ids(const std::vector<Presenca> &pessoas)
    {
        std::vector<qint64> out;
        for (const Presenca &p : pessoas)
            out.push_back(p.idVisitante);
        return out;
    }

    // Builds a finished drill with fixed times, 10:00 to 10:25, so that the expected rows can be
    // written out in full. The list must not be empty, because its first person is marked safe at
    // 10:05. With the three open visits this gives three on site, one safe and two missing.
    EventoEvacuacao eventoDe(const std::vector<Presenca> &pessoas)
    {
        EventoEvacuacao evento;
        // A new key on each call: two events built from the same list still count as different
        // roll calls.
        evento.chave = novaChave();
        evento.inicio = dia(0, 10);
        evento.fim = dia(0, 10, 25);
        // The list's time equals the start, as when the list is read from the server; a test about
        // the copy sets its own time.
        evento.listaDe = evento.inicio;
        evento.simulado = true;
        evento.usuario = QStringLiteral("PORTARIA");
        evento.pessoas = pessoas;
        evento.pessoas[0].seguro = true;
        evento.pessoas[0].seguroEm = dia(0, 10, 5);
        return evento;
    }
};

TYPED_TEST_SUITE(RollCallRecords, Engines, EngineNames);

TYPED_TEST(RollCallRecords, OnSiteIsEveryVisitWithoutExitWhateverItsDate)
{
    const std::vector<Presenca> pessoas = lePresentes();
    EXPECT_EQ(this->ids(pessoas), (std::vector<qint64>{1, 2, 5})) << "by name; visits with an exit are not on site";
    const Presenca &ana = pessoas[0];
    EXPECT_EQ(ana.nome, QStringLiteral("ANA LIMA"));
    EXPECT_EQ(ana.documento, QStringLiteral("111.222.333-44"));
    EXPECT_EQ(ana.empresa, QStringLiteral("TRANSPORTES SUL"));
    EXPECT_EQ(ana.placa, QStringLiteral("ABC1234"));
    EXPECT_EQ(ana.funcionario, QStringLiteral("PEDRO ALVES"));
    EXPECT_EQ(ana.entrada, dia(0, 8));
    EXPECT_TRUE(pessoas[1].funcionario.isEmpty()) << "a visit without an employee is listed all the same";
}

TYPED_TEST(RollCallRecords, OpeningReadsTheServerAndItsClock)
{
    const Abertura abertura = abreChamada();
    EXPECT_TRUE(abertura.motivo.isEmpty());
    EXPECT_FALSE(abertura.evento.copiaLocal);
    EXPECT_EQ(this->ids(abertura.evento.pessoas), (std::vector<qint64>{1, 2, 5}));
    // The start is the server's time and the comparison uses this workstation's, so either may be
    // a little ahead; five seconds are allowed both ways.
    EXPECT_LE(qAbs(abertura.evento.inicio.secsTo(QDateTime::currentDateTime())), 5);
    EXPECT_EQ(abertura.evento.listaDe, abertura.evento.inicio);
    EXPECT_EQ(abertura.evento.usuario, common::UsuarioAtual());
    EXPECT_EQ(abertura.identidade, identidadeDaBase(*this->db));
    EXPECT_EQ(abertura.evento.chave.size(), 36);
    EXPECT_NE(abreChamada().evento.chave, abertura.evento.chave) << "each roll call its own key";
    // Only PostgreSQL keeps a copy: SQLite is on this workstation already.
    EXPECT_EQ(CopiaLocal::existe(abertura.identidade), TypeParam::engine == db::Engine::PostgreSQL);
}

TYPED_TEST(RollCallRecords, TheEventItsPeopleAndItsAuditRowAreStoredOnce)
{
    this->auditoriaAtiva();
    const EventoEvacuacao evento = this->eventoDe(lePresentes());
    const qint64 numero = gravaEvento(evento);
    EXPECT_EQ(numero, 1) << "the first number of KORVE_PEC.SQ_EVACUACAO";
    EXPECT_EQ(this->rows(QStringLiteral("SELECT ID_EVACUACAO, SIMULADO, USUARIO, COPIA_LOCAL, INICIO, FIM FROM "
                                        "KORVE_PEC.EVACUACAO")),
              QStringList{QStringLiteral("1|1|PORTARIA|0|%1|%2")
                              .arg(db::dateTimeToText(dia(0, 10)), db::dateTimeToText(dia(0, 10, 25)))});
    // Someone not marked safe has no time, which shows as nothing after the last bar.
    EXPECT_EQ(this->rows(QStringLiteral("SELECT ID_VISITANTE, NOME_VISITANTE, SEGURO, HORA_SEGURO FROM "
                                        "KORVE_PEC.EVACUACAO_PESSOA ORDER BY ID_VISITANTE")),
              (QStringList{QStringLiteral("1|ANA LIMA|1|%1").arg(db::dateTimeToText(dia(0, 10, 5))),
                           QStringLiteral("2|BRUNO COSTA|0|"), QStringLiteral("5|ELISA MOTA|0|")}));
    EXPECT_EQ(this->rows(QStringLiteral("SELECT FORM, ACTION, OBSERVACAO FROM KORVE.LOG_KORVE")),
              QStringList{QStringLiteral("F_Evacuacao|insert|") + textoAuditoria(evento, 1)});
    // The row above was compared with the output of textoAuditoria() itself, so parts of that text
    // are also checked against words written out here.
    EXPECT_TRUE(textoAuditoria(evento, 1).contains(QStringLiteral("Simulado: Sim - Início: ")));
    EXPECT_TRUE(textoAuditoria(evento, 1).contains(QStringLiteral("Na planta: 3 - Em segurança: 1 - Faltando: 2")));
    // SQLite has the schema and the table as one quoted name containing a dot; PostgreSQL has them
    // as two names.
    EXPECT_EQ(this->seen(TypeParam::engine == db::Engine::SQLite
                             ? "SELECT count(*) FROM \"KORVE_PEC.EVACUACAO_PESSOA\""
                             : "SELECT count(*) FROM \"KORVE_PEC\".\"EVACUACAO_PESSOA\""),
              QStringLiteral("3"))
        << "committed: another workstation sees it";
    EXPECT_FALSE(this->db->inTransaction());

    // The event still carries the same key, so the second call returns the number already given,
    // and neither the event nor the audit row is doubled.
    EXPECT_EQ(gravaEvento(evento), 1) << "written again (a copy sent twice): stored once";
    EXPECT_EQ(this->count(QStringLiteral("KORVE_PEC.EVACUACAO")), 1);
    EXPECT_EQ(this->count(QStringLiteral("KORVE.LOG_KORVE")), 1);
}

TYPED_TEST(RollCallRecords, AFailedWriteLeavesNothingHalfWritten)
{
    EventoEvacuacao evento = this->eventoDe(lePresentes());
    // Only the second person is at fault; the event itself and the first person would be accepted.
    evento.pessoas[1].nome = QString(101, QLatin1Char('N')); // longer than the column
    EXPECT_THROW(gravaEvento(evento), db::DbError);
    // One bad person row takes the event row with it: either the whole roll call is stored or none
    // of it.
    EXPECT_EQ(this->count(QStringLiteral("KORVE_PEC.EVACUACAO")), 0);
    EXPECT_EQ(this->count(QStringLiteral("KORVE_PEC.EVACUACAO_PESSOA")), 0);
    EXPECT_FALSE(this->db->inTransaction());

    // The same event that made gravaEvento() throw comes back here as a result: guardaChamada()
    // keeps it in the copy and reports the refusal in its fields.
    const Guarda guarda = guardaChamada(evento, identidadeDaBase(*this->db));
    EXPECT_FALSE(guarda.noServidor) << "what the server refuses is kept on this workstation";
    EXPECT_TRUE(guarda.recusada) << "a refusal, not a server that is away";
    EXPECT_FALSE(guarda.motivo.isEmpty());
    CopiaLocal copia(identidadeDaBase(*this->db));
    ASSERT_EQ(copia.eventosPendentes().size(), 1u);
    EXPECT_EQ(copia.eventosPendentes()[0].chave, evento.chave);
    const CopiaLocal::Situacao situacao = copia.situacao();
    // A refused event is still listed by eventosPendentes(), but the summary counts it under
    // recusados and not under aguardando.
    EXPECT_EQ(situacao.aguardando, 0);
    EXPECT_EQ(situacao.recusados, 1);
    EXPECT_EQ(situacao.motivo, guarda.motivo) << "the server's reason, for whoever looks";
}

TYPED_TEST(RollCallRecords, ARefusedRollCallIsSkippedAndALaterOneStillReachesTheServer)
{
    const QString identidade = identidadeDaBase(*this->db);
    EventoEvacuacao recusado = this->eventoDe(lePresentes());
    recusado.pessoas[1].nome = QString(101, QLatin1Char('N')); // longer than the column: the server refuses it
    EventoEvacuacao seguinte = this->eventoDe(lePresentes());
    // Ten minutes after the refused one, so the refused roll call is the older of the two and must
    // not block the newer.
    seguinte.inicio = recusado.inicio.addSecs(600);
    {
        // The inner block ends this object before EnviaEventosPendentes() works on the same copy.
        CopiaLocal copia(identidade);
        copia.guardaEvento(recusado);
        copia.guardaEvento(seguinte);
    }
    // The result counts what reached the server: two were kept, one was refused, so 1.
    EXPECT_EQ(EnviaEventosPendentes(), 1);
    EXPECT_EQ(this->rows(QStringLiteral("SELECT CHAVE FROM KORVE_PEC.EVACUACAO")), QStringList{seguinte.chave});
    CopiaLocal copia(identidade);
    ASSERT_EQ(copia.eventosPendentes().size(), 1u);
    EXPECT_EQ(copia.eventosPendentes()[0].chave, recusado.chave) << "kept, with the server's reason";
    EXPECT_EQ(copia.situacao().recusados, 1);
    EXPECT_FALSE(copia.situacao().motivo.isEmpty());
    EXPECT_FALSE(this->db->inTransaction());
}

TYPED_TEST(RollCallRecords, KeptRollCallsReachTheServerAtTheNextRefresh)
{
    this->auditoriaAtiva();
    const QString identidade = identidadeDaBase(*this->db);
    EventoEvacuacao primeiro = this->eventoDe(lePresentes());
    EventoEvacuacao segundo = this->eventoDe(lePresentes());
    segundo.inicio = primeiro.inicio.addSecs(3600);
    // Marks the later event as opened from a copy, which must survive the wait: its row ends in 1,
    // the other's in 0.
    segundo.copiaLocal = true;
    segundo.listaDe = dia(0, 9, 58);
    {
        CopiaLocal copia(identidade);
        // Kept in the wrong order on purpose, the later one first. The numbers 1 and 2 must follow
        // the start times, not the order of keeping.
        copia.guardaEvento(segundo);
        copia.guardaEvento(primeiro);
    }
    EXPECT_TRUE(AtualizaCopiaLocal()) << ultimaFalhaCopiaLocal().toStdString();
    EXPECT_EQ(this->rows(QStringLiteral("SELECT ID_EVACUACAO, CHAVE, COPIA_LOCAL FROM KORVE_PEC.EVACUACAO ORDER BY 1")),
              (QStringList{QStringLiteral("1|%1|0").arg(primeiro.chave), QStringLiteral("2|%1|1").arg(segundo.chave)}))
        << "oldest first";
    // One audit row for each roll call, written when it reaches the server.
    EXPECT_EQ(this->count(QStringLiteral("KORVE.LOG_KORVE")), 2);
    EXPECT_TRUE(CopiaLocal(identidade).eventosPendentes().empty()) << "forgotten here once on the server";
    // Nothing is left to send, so a further call does no harm and returns 0.
    EXPECT_EQ(EnviaEventosPendentes(), 0);
}

TYPED_TEST(RollCallRecords, TheCopyKeepsTheListItsTimeAndUser)
{
    const QString identidade = identidadeDaBase(*this->db);
    std::vector<Presenca> pessoas = lePresentes();
    const QDateTime de = dia(0, 9, 41);
    {
        CopiaLocal copia(identidade);
        EXPECT_FALSE(copia.le().has_value()) << "nothing before the first refresh";
        copia.grava(pessoas, de, QStringLiteral("PORTARIA"));
    }
    // Drops visit 5, the last by name. If the second grava() added to the list instead of
    // replacing it, the numbers read back would not be just 1 and 2.
    pessoas.pop_back();
    CopiaLocal(identidade).grava(pessoas, de.addSecs(60), QStringLiteral("PORTARIA"));
    // Each step uses a new CopiaLocal, so the list is read from what was stored and not from an
    // object's memory.
    const std::optional<CopiaLocal::Lista> lista = CopiaLocal(identidade).le();
    ASSERT_TRUE(lista.has_value());
    EXPECT_EQ(this->ids(lista->pessoas), (std::vector<qint64>{1, 2})) << "replaced, not added to";
    EXPECT_EQ(lista->de, de.addSecs(60));
    EXPECT_EQ(lista->usuario, QStringLiteral("PORTARIA"));
    EXPECT_EQ(lista->pessoas[0].funcionario, QStringLiteral("PEDRO ALVES"));
    EXPECT_EQ(lista->pessoas[0].entrada, dia(0, 8));

    const QFileInfo arquivo(CopiaLocal::arquivo(identidade));
    EXPECT_EQ(arquivo.path(), this->pasta.path()) << "in the module's data folder";
    // Masks out all but the read rights of group and others; the empty set means that neither has
    // them.
    EXPECT_EQ(arquivo.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions())
        << "visitors' names and documents: readable by the owner only";
    EXPECT_NE(CopiaLocal::arquivo(identidade), CopiaLocal::arquivo(identidade + QStringLiteral("x")))
        << "each database its own copy";
}

TYPED_TEST(RollCallRecords, RefreshKeepsTheCopyOnPostgresqlOnly)
{
    const QString identidade = identidadeDaBase(*this->db);
    // The refresh reports success on SQLite too, where it has no list to keep.
    EXPECT_TRUE(AtualizaCopiaLocal()) << ultimaFalhaCopiaLocal().toStdString();
    // The return ends the SQLite run; the lines below are still compiled for both engines, as they
    // are not in an else branch.
    if constexpr (TypeParam::engine == db::Engine::SQLite) {
        EXPECT_FALSE(CopiaLocal::existe(identidade));
        return;
    }
    EXPECT_EQ(this->ids(CopiaLocal(identidade).le()->pessoas), (std::vector<qint64>{1, 2, 5}));
    // Gives visit 2 an exit behind the module's back; the next refresh must drop it, from 1, 2, 5
    // to 1, 5.
    this->run(QStringLiteral("UPDATE KORVE_PEC.VISITANTE SET HORA_SAIDA = SYSDATE WHERE ID_VISITANTE = 2"));
    EXPECT_TRUE(AtualizaCopiaLocal());
    EXPECT_EQ(this->ids(CopiaLocal(identidade).le()->pessoas), (std::vector<qint64>{1, 5}));
}

TYPED_TEST(RollCallRecords, RefreshNeverThrows)
{
    // Without the table for the people, the server refuses any roll call that has some, while the
    // list of visits can still be read.
    this->run(QStringLiteral("DROP TABLE KORVE_PEC.EVACUACAO_PESSOA"));
    {
        CopiaLocal copia(identidadeDaBase(*this->db));
        copia.guardaEvento(this->eventoDe(lePresentes()));
    }
    // True although the send failed: the result speaks for the refresh, and the refusal is found
    // in situacao().
    EXPECT_TRUE(AtualizaCopiaLocal()) << "a refused roll call is noted, and the refresh goes on";
    EXPECT_EQ(CopiaLocal(identidadeDaBase(*this->db)).eventosPendentes().size(), 1u) << "and stays kept";
    EXPECT_EQ(CopiaLocal(identidadeDaBase(*this->db)).situacao().recusados, 1);
    // Closed only now, because identidadeDaBase() is given this connection in the lines above.
    this->db->close();
    EXPECT_TRUE(AtualizaCopiaLocal()) << "without a connection there is nothing to do";
}

} // namespace
} // namespace visits::test
