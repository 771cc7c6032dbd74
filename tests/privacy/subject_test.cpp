// The data subject's report: one person's visits over several years and
// roll-call entries, found by the document's digits or the whole name,
// printed to a PDF that reads back, with an audit row that names no personal
// data; erasure on request anonymises that person's closed visits and
// roll-call entries now, and nobody else's, and never a visit on site.
#include "privacy_fixture.h"

#include "privacy/subject_report.h"
#include "privacy/subject_window.h"
#include "support/pdf_text.h"

using namespace visits;
using namespace visits::test;

namespace {

// Typed over the engine, so each test runs once per entry of Engines. The base class depends on E,
// which is why its members are reached through this->.
template <typename E>
class SubjectTest : public PrivacyTest<E> {
protected:
    // Returns the same path on each call, so in the loop below a later report goes to the file the
    // earlier one used, and the text must be read back before the next pass.
    QString pdf() { return this->workstation.filePath(QStringLiteral("titular.pdf")); }
};

TYPED_TEST_SUITE(SubjectTest, Engines, EngineNames);

const QString anonymous = privacy::anonymousMarker.toString();

TYPED_TEST(SubjectTest, TheReportListsEveryVisitAndRollCallOfThePersonAndReadsBack)
{
    struct Case {
        // One person asked for in three ways: formatted document, bare digits, and the name in
        // lower case with blanks around it. Each must give the same four entries, so punctuation,
        // letter case and outer blanks may not matter.
        const char *asked;
    } cases[] = {{"123.456.789-09"}, {"12345678909"}, {"  renata prado "}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.asked);
        const QList<privacy::SubjectEntry> entries = privacy::writeSubjectReport(QString::fromUtf8(c.asked), this->pdf());
        QStringList origins;
        for (const privacy::SubjectEntry &e : entries)
            origins << e.origin;
        // The comparison covers order as well as content: the visits go from oldest to newest, and
        // the roll call comes right after the recent visit.
        EXPECT_EQ(origins, (QStringList{QStringLiteral("Visita %1").arg(this->oldest), QStringLiteral("Visita %1").arg(this->old),
                                        QStringLiteral("Visita %1").arg(this->recent), QStringLiteral("Evacuação 2")}))
            << "three years, oldest first; the roll call with its visit";
        const QString text = test::pdfPages(this->pdf()).join(u'\n');
        EXPECT_TRUE(text.contains(QStringLiteral("Dados pessoais do titular")));
        EXPECT_TRUE(text.contains(QStringLiteral("Registros: 4")));
        // Offsets in days from the fixture's today, so the expected dates move with the day of the
        // run.
        for (int day : {-800, -400, -3})
            EXPECT_TRUE(text.contains(dateText(this->today.addDays(day)))) << day;
        for (const char *expected : {"CARLOS DIAS", "BRUNO LIMA", "FRIGORÍFICO BOA VISTA LTDA", "CURTUME BOA VISTA S.A.",
                                     "TRANSPORTES SUL", "Evacuação 2"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
        EXPECT_FALSE(text.contains(QStringLiteral("OTÁVIO"))) << "nobody else's data";
    }
    const QStringList audit = this->auditOf("F_DadosTitular");
    // Three passes of the loop, one audit row each. ASSERT stops the test here, because first() on
    // an empty list is not allowed.
    ASSERT_EQ(audit.size(), 3);
    // Each arg() fills the lowest marker left, so the chained calls must keep the order of %1 to
    // %4.
    EXPECT_EQ(audit.first(), QStringLiteral("F_DadosTitular print (Relatório do titular) - Registros: 4 (Visita %1, Visita %2, "
                                            "Visita %3, Evacuação 2) - Usuário: %4")
                                 .arg(this->oldest).arg(this->old).arg(this->recent).arg(common::UsuarioAtual()));
    for (const QString &row : audit)
        EXPECT_FALSE(row.contains(QStringLiteral("RENATA")) || row.contains(QStringLiteral("123"))) << row.toStdString();
}

TYPED_TEST(SubjectTest, ErasureOnRequestAnonymisesThatPersonsClosedVisitsOnly)
{
    // Both snapshots are taken before the erasure and compared afterwards, so the test need not
    // know what the rows hold, only that they did not change.
    const QString history = this->history();
    const QString other = this->visit(this->otherOld, "NOME_VISITANTE, RG_CPF, PLACA");
    const privacy::Outcome done = privacy::erasePerson(QStringLiteral("123.456.789-09"));
    EXPECT_EQ(done.visits, 3) << "every closed visit of hers, the recent one too";
    EXPECT_EQ(done.rollCallPeople, 1);
    for (int id : {this->oldest, this->old, this->recent})
        EXPECT_EQ(this->visit(id, "NOME_VISITANTE, RG_CPF"), anonymous + u'|' + anonymous) << id;
    // The roll-call row is four values joined by '|'. The first three become the marker and the
    // last, FIRMA, stays.
    EXPECT_EQ(this->rollCallPerson(2, this->recent), anonymous + u'|' + anonymous + u'|' + anonymous + QStringLiteral("|FIRMA"));
    EXPECT_EQ(this->visit(this->otherOld, "NOME_VISITANTE, RG_CPF, PLACA"), other);
    EXPECT_EQ(this->history(), history);
    const QStringList audit = this->auditOf("F_DadosTitular");
    ASSERT_EQ(audit.size(), 1);
    EXPECT_EQ(audit.first(), QStringLiteral("F_DadosTitular update (Pedido do titular) - Visitas anonimizadas: 3 - Pessoas de "
                                            "chamadas: 1 - Visitas: %1, %2, %3")
                                 .arg(this->oldest).arg(this->old).arg(this->recent));
    // The marker has replaced the document, so the same search that found the person before now
    // finds nothing.
    EXPECT_TRUE(privacy::subjectEntries(privacy::Selection::person(QStringLiteral("12345678909"))).isEmpty())
        << "nothing of hers is found any more";

    // A visitor still on site keeps the visit and the roll-call entry.
    const privacy::Outcome onSite = privacy::erasePerson(QStringLiteral("222.333.444-05"));
    // One sum checks both counts: neither a visit nor a roll-call entry may be touched while the
    // person is on site.
    EXPECT_EQ(onSite.visits + onSite.rollCallPeople, 0);
    EXPECT_EQ(this->rollCallPerson(1, this->onSite), QStringLiteral("SÉRGIO LEMOS|222.333.444-05|ABC1D23|FIRMA"));
    // Blank text names nobody, so the request is refused with an exception instead of being run as
    // a search.
    EXPECT_THROW(privacy::erasePerson(QStringLiteral("   ")), std::invalid_argument);
}

} // namespace

namespace {

TYPED_TEST(SubjectTest, TheWindowFindsThePersonAndErasesAfterTheQuestion)
{
    std::unique_ptr<privacy::TF_DadosTitular> window(common::createForm<privacy::TF_DadosTitular>());
    window->show();
    // Qt reports a focus widget only for an active window, so activation and the pending events
    // have to come before the focus check.
    activate(window.get());
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), window->E_Titular);
    typeText(window->E_Titular, QStringLiteral("123.456.789-09"));
    QTest::keyClick(window->E_Titular, Qt::Key_Return);
    EXPECT_EQ(window->T_Registros->rowCount(), 4);
    EXPECT_EQ(window->L_Situacao->text(), QStringLiteral("Registros encontrados: 4"));
    // Rows count from 0: the three visits take rows 0 to 2 and the roll call is last, the same
    // order as in the report.
    EXPECT_EQ(window->T_Registros->item(3, 0)->text(), QStringLiteral("Evacuação 2"));

    // The answer is queued before the key press, because the question is asked while that key is
    // being handled. The same holds for the yes below.
    this->boxes.answers.push_back(ui::mrNo);
    QTest::keyClick(window.get(), Qt::Key_Delete, Qt::ControlModifier);
    // The question repeats the text as it was typed, dots and dash included.
    EXPECT_EQ(this->boxes.questions.value(0), QStringLiteral("Anonimizar agora as visitas encerradas e as chamadas de "
                                                             "\"123.456.789-09\"? Não é possível desfazer."));
    EXPECT_EQ(window->T_Registros->rowCount(), 4) << "no: nothing done";
    this->boxes.answers.push_back(ui::mrYes);
    QTest::keyClick(window.get(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(window->L_Situacao->text(), QStringLiteral("3 visitas e 1 pessoas de chamadas foram anonimizadas."));
    EXPECT_EQ(window->T_Registros->rowCount(), 0);
    // Only the confirmed erasure leaves a row; the search on screen and the refused question add
    // none.
    EXPECT_EQ(this->auditOf("F_DadosTitular").size(), 1);
    EXPECT_TRUE(this->boxes.errors.isEmpty()) << this->boxes.errors.join(u'\n').toStdString();
}

TYPED_TEST(SubjectTest, WithoutTheDeleteRightTheReportOnly)
{
    // The rights are set before the form is created. With these values the report stays available
    // and the erasure does not.
    this->setRights(0, 0, 1);
    std::unique_ptr<privacy::TF_DadosTitular> window(common::createForm<privacy::TF_DadosTitular>());
    window->show();
    QApplication::processEvents();
    typeText(window->E_Titular, QStringLiteral("renata prado"));
    QTest::keyClick(window->E_Titular, Qt::Key_Return);
    EXPECT_EQ(window->T_Registros->rowCount(), 4);
    EXPECT_TRUE(window->B_Imprime->isEnabled());
    EXPECT_FALSE(window->B_Anonimiza->isEnabled());
    // The shortcut is a second way to the erasure, so a disabled button is not enough: the key
    // must not even raise the question.
    QTest::keyClick(window.get(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(this->boxes.questions.isEmpty());
}

} // namespace
