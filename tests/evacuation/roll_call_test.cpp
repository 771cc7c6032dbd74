// The roll call's own rules, without a database: marks and counters, the
// drill flag until the start, the printed order, time on site, "before
// today", and what the guard's typing matches.
#include "evacuation/roll_call.h"
#include "evacuation/roll_call_model.h"

#include <gtest/gtest.h>

namespace visits::evacuation {
namespace {

// Checks the roll call's rules on people built in memory, all against this one fixed start, so the
// expected durations do not depend on the day of the run. pessoa() makes a person, chamadaDe()
// wraps a list of them in an event and hands it to a Chamada, and the tests then mark, print or
// time them by position in that list. The last test needs no roll call: it matches typed text
// against a single person.
const QDateTime inicio(QDate(2024, 3, 10), QTime(10, 30));

Presenca pessoa(qint64 id, const QString &nome, const QDateTime &entrada = {}, const QString &documento = {},
                const QString &placa = {})
{
    Presenca p;
    p.idVisitante = id;
    p.nome = nome;
    p.entrada = entrada;
    p.documento = documento;
    p.placa = placa;
    return p;
}

// Only the start and the people are set. Their order is kept as given, and Chamada's methods take
// the position in it, from 0, not the visitor's id.
Chamada chamadaDe(std::vector<Presenca> pessoas)
{
    EventoEvacuacao evento;
    evento.inicio = inicio;
    evento.pessoas = std::move(pessoas);
    return Chamada(std::move(evento));
}

TEST(Chamada, MarksCountAndUnmarkWithTheirTime)
{
    Chamada chamada = chamadaDe({pessoa(1, "ANA"), pessoa(2, "BRUNO"), pessoa(3, "CARLA")});
    EXPECT_EQ(chamada.naPlanta(), 3);
    EXPECT_EQ(chamada.seguros(), 0);
    EXPECT_EQ(chamada.faltando(), 3);
    EXPECT_FALSE(chamada.iniciada());

    const QDateTime quando = inicio.addSecs(90);
    // Position 1 is BRUNO, whose id is 2. The result tells the new state: true for marked, false
    // for unmarked, as the second call shows.
    EXPECT_TRUE(chamada.alterna(1, quando));
    EXPECT_EQ(chamada.pessoa(1).seguroEm, quando);
    EXPECT_EQ(chamada.seguros(), 1);
    EXPECT_EQ(chamada.faltando(), 2);
    EXPECT_TRUE(chamada.iniciada());

    EXPECT_FALSE(chamada.alterna(1, quando.addSecs(5))) << "a second mark unmarks";
    // An invalid time is what says "not safe", so unmarking has to erase it and not merely lower
    // the counter.
    EXPECT_FALSE(chamada.pessoa(1).seguroEm.isValid());
    EXPECT_EQ(chamada.seguros(), 0);
    EXPECT_EQ(chamada.faltando(), 3);
}

TEST(Chamada, DrillFlagChangesOnlyBeforeTheStart)
{
    Chamada chamada = chamadaDe({pessoa(1, "ANA")});
    EXPECT_TRUE(chamada.setSimulado(true));
    EXPECT_TRUE(chamada.simulado());
    EXPECT_TRUE(chamada.setSimulado(false));
    // Left at true on purpose: after the start, the refused change to false can then be told from
    // an accepted one.
    EXPECT_TRUE(chamada.setSimulado(true));
    chamada.inicia(); // the first print
    EXPECT_FALSE(chamada.setSimulado(false));
    EXPECT_TRUE(chamada.simulado()) << "a drill never turns into a real emergency once started, nor the other way";
}

TEST(Chamada, PrintsMissingFirstEachGroupByName)
{
    // Two people are called ANA, ids 2 and 5. Marking just the first shows that the groups come
    // before the names: ANA (5) opens the missing and ANA (2) the safe.
    Chamada chamada = chamadaDe({pessoa(1, "DIEGO"), pessoa(2, "ANA"), pessoa(3, "CARLA"), pessoa(4, "BRUNO"),
                                 pessoa(5, "ANA")});
    chamada.alterna(1, inicio); // ANA (2) safe
    chamada.alterna(3, inicio); // BRUNO safe
    std::vector<qint64> ids;
    // The order comes as positions in the list, so each is turned into an id before comparing;
    // marking has not moved anyone.
    for (int i : chamada.ordemImpressao())
        ids.push_back(chamada.pessoa(i).idVisitante);
    EXPECT_EQ(ids, (std::vector<qint64>{5, 3, 1, 2, 4})) << "missing: ANA(5) CARLA DIEGO; safe: ANA(2) BRUNO";
}

TEST(Chamada, TimeOnSiteAndBeforeToday)
{
    struct Case {
        const char *what;
        QDateTime entrada;
        QString tempo;
        bool antesDeHoje;
    };
    // Hours run on past a day, so two days give 48:00. The evening entry is only 10:31 old and
    // still counts as before today, because the date decides, not the duration. An entry ten
    // minutes after the start gives 0:00 instead of a negative time.
    const Case cases[] = {
        {"this morning", QDateTime(inicio.date(), QTime(8, 5)), "2:25", false},
        {"at midnight today", QDateTime(inicio.date(), QTime(0, 0)), "10:30", false},
        {"yesterday evening", QDateTime(inicio.date().addDays(-1), QTime(23, 59)), "10:31", true},
        {"two days ago", QDateTime(inicio.date().addDays(-2), QTime(10, 30)), "48:00", true},
        {"typed ahead of the start", inicio.addSecs(600), "0:00", false},
        {"no entry", QDateTime(), "", false},
    };
    for (const Case &c : cases) {
        Chamada chamada = chamadaDe({pessoa(1, "ANA", c.entrada)});
        EXPECT_EQ(chamada.tempoNaPlanta(0), c.tempo) << c.what;
        EXPECT_EQ(chamada.antesDeHoje(0), c.antesDeHoje) << c.what;
    }
}

TEST(Chamada, TypingMatchesNameDocumentOrPlate)
{
    // The document's digits alone are 12345678909, so "45678" is found across its first dot.
    // Document digits may match from the middle, unlike a name's words, where "ILVA" fails.
    const Presenca joao = pessoa(1, "JOÃO DA SILVA", {}, "123.456.789-09", "ABC1D23");
    struct Case {
        const char *typed;
        bool matches;
    };
    const Case cases[] = {
        {"", true},
        {"joao", true},           // case and accents aside
        {"JOAO SIL", true},       // each word begins a word of the name
        {"silva joao", true},     // in any order
        {"ILVA", false},          // not the middle of a word
        {"MARIA", false},
        {"45678", true},          // the document's digits
        {"456.789", true},        // punctuation typed or not
        {"999", false},
        {"abc1", true},           // the plate, letters and digits
        {"ABC-1D2", true},        // with the mask's dash
        {"XYZ", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(combina(joao, QString::fromUtf8(c.typed)), c.matches) << c.typed;
}

} // namespace
} // namespace visits::evacuation
