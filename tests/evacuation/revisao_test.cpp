// The shift-change review on both engines, driven by keys: the visits left
// open from earlier days, an exit typed and saved with its audit row, a
// visitor confirmed on site, and the exits refused (missing, before the
// entry, after now, already given elsewhere).
#include "common/global_form5.h"
#include "evacuation/revisao.h"
#include "evacuation_fixture.h"
#include "platform/ui/db_grid.h"

#include <QRegularExpression>
#include <QTest>

namespace visits::test {
namespace {

using namespace evacuation;

// Drives the review window by keyboard and checks each decision in three places: the window, the
// visit's row and the audit table. SetUp stores four visits, of which only two are open from
// earlier days. abre() loads them into the window, digita() types an exit, and saidaGravada()
// reads the stored one back past the window's own data. Two tests change a visit after the window
// has loaded it, so the stored row and the listed row disagree when Enter is pressed.
template <typename E>
class ShiftReview : public EvacuationTest<E> {
protected:
    void SetUp() override
    {
        EvacuationTest<E>::SetUp();
        this->visita({1, QStringLiteral("ANA LIMA"), {}, {}, dia(0, 8)});                  // today: not reviewed
        this->visita({2, QStringLiteral("BRUNO COSTA"), {}, {}, dia(1, 17)});              // yesterday, open
        this->visita({3, QStringLiteral("CARLA DIAS"), {}, {}, dia(2, 7), dia(2, 9)});     // closed
        this->visita({4, QStringLiteral("DIEGO REIS"), {}, {}, dia(3, 22)});               // three days ago, open
        this->auditoriaAtiva();
    }
    void TearDown() override
    {
        // The window is deleted while the fixture's database still exists, as its query works on
        // it; the base teardown comes after.
        delete window.data();
        EvacuationTest<E>::TearDown();
    }

    // The form is shown and activated before it is returned, so that the keys sent by the tests
    // reach a window in use. The fixture keeps ownership through the QPointer.
    TF_Revisao *abre()
    {
        window = common::createForm<TF_Revisao>();
        window->show();
        activate(window);
        return window;
    }
    QLineEdit *saida() { return window->findChild<QLineEdit *>(QStringLiteral("E_Saida")); }
    QString atual() { return window->Q_Pendentes->fieldByName(QStringLiteral("NOME_VISITANTE")).asString(); }
    // Reads the loaded rows by number instead of stepping through the query, so the current visit,
    // on which the next key acts, does not move.
    QStringList listados()
    {
        QStringList out;
        db::Query *q = window->Q_Pendentes;
        for (int row = 0; row < q->recordCount(); ++row)
            out << q->valueAt(row, q->fieldByName(QStringLiteral("ID_VISITANTE")).index()).toString();
        return out;
    }
    // Sends digits only, without separators: 23:40 on 5 March 2024 would be typed as 050320242340.
    // The field is cleared first, so digits of an earlier attempt cannot mix in.
    void digita(const QDateTime &quando)
    {
        saida()->clear();
        QTest::keyClicks(saida(), quando.toString(QStringLiteral("ddMMyyyyHHmm")));
    }
    // Asks the table with a query of its own. An open visit gives an empty text, but so does an id
    // that does not exist, because value(0) of an empty list is empty too.
    QString saidaGravada(int id)
    {
        return this->rows(QStringLiteral("SELECT HORA_SAIDA FROM KORVE_PEC.VISITANTE WHERE ID_VISITANTE = %1").arg(id)).value(0);
    }

    QPointer<TF_Revisao> window;
};

TYPED_TEST_SUITE(ShiftReview, Engines, EngineNames);

TYPED_TEST(ShiftReview, TypingAnExitAndConfirmingAnother)
{
    Answers answers;
    this->abre();
    // DIEGO (4) entered three days ago and BRUNO (2) yesterday. ANA is left out for having entered
    // today and CARLA for having an exit.
    EXPECT_EQ(this->listados(), (QStringList{"4", "2"})) << "open visits from earlier days, oldest first";
    EXPECT_EQ(this->atual(), QStringLiteral("DIEGO REIS"));
    EXPECT_EQ(this->window->L_Situacao->text(), QStringLiteral("Pendentes de dias anteriores: 2    Revisadas: 0"));

    // DIEGO left three days ago at 23:40: typed and saved with Enter.
    const QDateTime saidaDiego = dia(3, 23, 40);
    this->digita(saidaDiego);
    QTest::keyClick(this->saida(), Qt::Key_Return);
    EXPECT_TRUE(answers.warnings.isEmpty()) << answers.warnings.join(u'\n').toStdString();
    EXPECT_EQ(this->saidaGravada(4), db::dateTimeToText(saidaDiego));
    EXPECT_EQ(this->window->decisao(4)->quando, saidaDiego);
    // Looks for digits instead of an empty text, since the field may still show its separators
    // when nothing is typed.
    EXPECT_FALSE(this->saida()->text().contains(QRegularExpression(QStringLiteral("[0-9]")))) << "emptied for the next one";
    EXPECT_EQ(this->atual(), QStringLiteral("BRUNO COSTA")) << "on to the next visit to review";

    // BRUNO is still on site: F8.
    QTest::keyClick(this->saida(), Qt::Key_F8);
    // Must stop the test on null, because the next line dereferences the decision.
    ASSERT_NE(this->window->decisao(2), nullptr);
    EXPECT_EQ(this->window->decisao(2)->tipo, TF_Revisao::Decisao::Tipo::NaPlanta);
    EXPECT_EQ(this->saidaGravada(2), QString()) << "confirming never closes the visit";
    // The first number counts the visits listed, not those left to do: it stays at 2 after both
    // have been reviewed.
    EXPECT_EQ(this->window->L_Situacao->text(), QStringLiteral("Pendentes de dias anteriores: 2    Revisadas: 2"));

    // Descending by ACTION puts "update" before "confirm", so audit[0] is DIEGO's exit and
    // audit[1] BRUNO's confirmation, whatever order they were written in.
    const QStringList audit =
        this->rows(QStringLiteral("SELECT FORM, ACTION, OBSERVACAO FROM KORVE.LOG_KORVE ORDER BY ACTION DESC"));
    ASSERT_EQ(audit.size(), 2) << "one audit row per decision";
    // Compared only up to the user label; what follows it depends on who runs the test.
    EXPECT_TRUE(audit[0].startsWith(QStringLiteral("F_Revisao|update|(Revisão) - Código: 4 - Visitante: DIEGO REIS - "
                                                   "Entrada: %1 - Saída informada: %2 - Usuário: ")
                                        .arg(db::dateTimeToText(dia(3, 22)), db::dateTimeToText(saidaDiego))))
        << audit[0].toStdString();
    EXPECT_TRUE(audit[1].startsWith(QStringLiteral("F_Revisao|confirm|(Revisão) - Código: 2 - Visitante: BRUNO COSTA - "
                                                   "Entrada: %1 - Ainda na planta - Usuário: ")
                                        .arg(db::dateTimeToText(dia(1, 17)))))
        << audit[1].toStdString();
    // The argument carries its own WHERE clause after the table name. DIEGO now has an exit and
    // CARLA had one from the start, which leaves two open visits.
    EXPECT_EQ(this->count(QStringLiteral("KORVE_PEC.VISITANTE WHERE HORA_SAIDA IS NULL")), 2) << "ANA and BRUNO";
    EXPECT_FALSE(this->db->inTransaction());
}

TYPED_TEST(ShiftReview, ExitsThatAreNotTheRealOneAreRefused)
{
    Answers answers;
    this->abre();
    struct Case {
        const char *what;
        QString typed;
        QString warning;
    };
    // The wrong times sit close to the limits where that matters: 21:59 is one minute before
    // DIEGO's entry at 22:00, and dia(-1, 8) is 8:00 tomorrow, as a negative number of days back
    // counts forward.
    const Case cases[] = {
        {"nothing typed", QString(), QStringLiteral("Digite a data e a hora da saída (dd/mm/aaaa hh:mm).")},
        {"half a date", QStringLiteral("1203"), QStringLiteral("Digite a data e a hora da saída (dd/mm/aaaa hh:mm).")},
        {"no such day", QStringLiteral("310220241000"), QStringLiteral("Digite a data e a hora da saída (dd/mm/aaaa hh:mm).")},
        {"before the entry", dia(3, 21, 59).toString(QStringLiteral("ddMMyyyyHHmm")),
         QStringLiteral("A Saída não pode ser menor que a Entrada !")},
        {"tomorrow", dia(-1, 8).toString(QStringLiteral("ddMMyyyyHHmm")), QStringLiteral("A saída não pode ser depois de agora")},
    };
    // A refusal must leave DIEGO as the current visit, so every case acts on visit 4. Warnings are
    // cleared each time to make the count of one belong to this case alone.
    for (const Case &c : cases) {
        answers.warnings.clear();
        this->saida()->clear();
        QTest::keyClicks(this->saida(), c.typed);
        QTest::keyClick(this->saida(), Qt::Key_Return);
        ASSERT_EQ(answers.warnings.size(), 1) << c.what;
        EXPECT_TRUE(answers.warnings[0].startsWith(c.warning)) << c.what << ": " << answers.warnings[0].toStdString();
        EXPECT_EQ(this->saidaGravada(4), QString()) << c.what;
        EXPECT_EQ(this->window->decisao(4), nullptr) << c.what;
    }
    EXPECT_EQ(this->count(QStringLiteral("KORVE.LOG_KORVE")), 0);

    // The entry itself is a valid exit.
    this->digita(dia(3, 22));
    QTest::keyClick(this->saida(), Qt::Key_Return);
    EXPECT_EQ(this->saidaGravada(4), db::dateTimeToText(dia(3, 22)));
}

TYPED_TEST(ShiftReview, AnExitGivenAtAnotherWorkstationMeanwhileIsNotOverwritten)
{
    Answers answers;
    this->abre();
    // Runs after the window has loaded its list, so the window still shows visit 4 as open
    // although the table already has an exit at 23:00.
    this->run(QStringLiteral("UPDATE KORVE_PEC.VISITANTE SET HORA_SAIDA = :S WHERE ID_VISITANTE = 4"),
              {{QStringLiteral("S"), db::DataType::DateTime, dia(3, 23)}});
    // 23:30 differs from the 23:00 already stored, so an overwrite would show in the comparison
    // below.
    this->digita(dia(3, 23, 30));
    QTest::keyClick(this->saida(), Qt::Key_Return);
    ASSERT_EQ(answers.warnings.size(), 1);
    EXPECT_TRUE(answers.warnings[0].startsWith(QStringLiteral("Esta visita já tem saída")));
    EXPECT_EQ(this->saidaGravada(4), db::dateTimeToText(dia(3, 23))) << "the other workstation's exit stays";
    // The refusal also refreshes the list: visit 4 is closed by now and only BRUNO's remains.
    EXPECT_EQ(this->listados(), QStringList{"2"}) << "read again";
    EXPECT_EQ(this->count(QStringLiteral("KORVE.LOG_KORVE")), 0);
    // Being refused must not leave the module's transaction open on the connection.
    EXPECT_FALSE(this->db->inTransaction());
}

TYPED_TEST(ShiftReview, AnEntryMovedPastTheTypedExitAtAnotherWorkstationIsChecked)
{
    Answers answers;
    this->abre();
    ASSERT_EQ(this->atual(), QStringLiteral("DIEGO REIS"));
    // Another workstation corrects DIEGO's entry to a time after the exit this guard is about to type.
    this->run(QStringLiteral("UPDATE KORVE_PEC.VISITANTE SET HORA_ENTRADA = :E WHERE ID_VISITANTE = 4"),
              {{QStringLiteral("E"), db::DataType::DateTime, dia(2, 10)}});
    // 23:30 three days ago is after the entry the window loaded (22:00 that day) but before the
    // one now stored (10:00 the day after). It is refused only if the check uses the stored entry.
    this->digita(dia(3, 23, 30));
    QTest::keyClick(this->saida(), Qt::Key_Return);
    ASSERT_EQ(answers.warnings.size(), 1);
    EXPECT_EQ(answers.warnings[0], QStringLiteral("A Saída não pode ser menor que a Entrada !"));
    EXPECT_EQ(this->saidaGravada(4), QString()) << "no exit before the entry is stored";
    EXPECT_EQ(this->count(QStringLiteral("KORVE.LOG_KORVE")), 0);
    EXPECT_FALSE(this->db->inTransaction());
}

} // namespace
} // namespace visits::test
