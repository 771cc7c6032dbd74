// Retention: the dry run's figures are those of the rows; anonymising keeps
// every visit and what the counts rest on, touches neither a visit still on
// site nor the recent ones, follows into the old roll calls, writes one
// audit row and leaves nothing for a second run; the fill-in never fills
// from an anonymised visit; inside the host's transaction nothing runs. The
// window shows the figures and runs it from the keyboard, for users with the
// delete right only.
#include "privacy_fixture.h"

#include "platform/db/transaction.h"
#include "privacy/retention_window.h"

#include <QTableWidget>
#include <QTimer>

using namespace visits;
using namespace visits::test;

namespace {

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
template <typename E>
class RetentionTest : public PrivacyTest<E> {};

TYPED_TEST_SUITE(RetentionTest, Engines, EngineNames);

// Taken from the constant the program uses, so the expectations below follow it if the marker
// changes.
const QString anonymous = privacy::anonymousMarker.toString();

TYPED_TEST(RetentionTest, TheDryRunCountsTheClosedVisitsBeforeTheCutOffAndChangesNothing)
{
    EXPECT_EQ(privacy::retentionMonths(), 12);
    EXPECT_EQ(this->cutOff, this->today.addMonths(-12));
    // history() leaves out names and documents, so they are added here; otherwise a dry run that
    // anonymised something would go unnoticed.
    const QString before = this->history() + this->visit(this->oldest, "NOME_VISITANTE, RG_CPF");
    const privacy::Preview figures = privacy::preview(privacy::Selection::before(this->cutOff));
    // The cut-off is twelve months back, which takes in the visits closed 800, 500 and 400 days
    // ago. The one on site began 900 days ago but has no exit time.
    EXPECT_EQ(figures.visits, 3) << "two of one person, one of another; not the one on site, not the recent one";
    EXPECT_EQ(figures.rollCallPeople, 1) << "the old roll call's person who left; not the one still on site";
    EXPECT_EQ(figures.oldest.date(), this->today.addDays(-800));
    ASSERT_EQ(figures.sample.size(), 3);
    EXPECT_EQ(figures.sample[0], (QStringList{QString::number(this->oldest), dateText(this->today.addDays(-800)),
                                              QStringLiteral("RENATA PRADO"), QStringLiteral("TRANSPORTES SUL")}));
    // The sample is ordered by date, so the visit of 500 days ago comes before the one of 400 days
    // ago, although it was added later.
    EXPECT_EQ(figures.sample[1].first(), QString::number(this->otherOld)) << "oldest first";
    EXPECT_EQ(this->history() + this->visit(this->oldest, "NOME_VISITANTE, RG_CPF"), before);

    this->exec(QStringLiteral("UPDATE KORVE.CONFIG_KORVE SET MESES_RETENCAO = NULL"));
    EXPECT_EQ(privacy::retentionMonths(), std::nullopt) << "no period: nothing is ever anonymised";
}

TYPED_TEST(RetentionTest, AnonymisingKeepsTheHistoryAndASecondRunHasNothingToDo)
{
    // Taken before the run, as the later comparisons need the untouched state.
    const QString history = this->history();
    const qint64 visits = this->storedCount("KORVE_PEC.VISITANTE");
    const QString onSite = this->visit(this->onSite, "NOME_VISITANTE, RG_CPF, PLACA");
    const QString recent = this->visit(this->recent, "NOME_VISITANTE, RG_CPF, PLACA");

    const privacy::Outcome done = privacy::anonymise(privacy::Selection::before(this->cutOff),
                                                     privacy::retentionAuditText(this->cutOff, 12), QStringLiteral("F_Retencao"));
    EXPECT_EQ(done.visits, 3);
    EXPECT_EQ(done.rollCallPeople, 1);
    // This list follows the visit numbers and not the dates: the visit of 400 days ago was added
    // before the one of 500 days ago.
    EXPECT_EQ(done.visitNumbers, (QList<qint64>{this->oldest, this->old, this->otherOld}));

    EXPECT_EQ(this->history(), history) << "dates, times, employee and companies kept";
    EXPECT_EQ(this->storedCount("KORVE_PEC.VISITANTE"), visits) << "committed, every visit kept";
    const QString all = QStringList(5, anonymous).join(u'|');
    EXPECT_EQ(this->visit(this->oldest, "NOME_VISITANTE, RG_CPF, VEICULO, PLACA, OBSERVACAO"), all);
    // This visit had no vehicle and no remarks. The marker goes only into the name, document and
    // plate, giving marker|marker||marker| with two empty places.
    EXPECT_EQ(this->visit(this->otherOld, "NOME_VISITANTE, RG_CPF, VEICULO, PLACA, OBSERVACAO"),
              anonymous + u'|' + anonymous + QStringLiteral("||") + anonymous + u'|')
        << "what was empty stays empty";
    EXPECT_EQ(this->visit(this->onSite, "NOME_VISITANTE, RG_CPF, PLACA"), onSite) << "still on site: never touched";
    EXPECT_EQ(this->visit(this->recent, "NOME_VISITANTE, RG_CPF, PLACA"), recent);
    // The roll call keeps its own copy of the person's data, so it has to be anonymised as well;
    // the company stays.
    EXPECT_EQ(this->rollCallPerson(1, this->otherOld), anonymous + u'|' + anonymous + u'|' + anonymous + QStringLiteral("|FIRMA"));
    // The same old roll call also lists the visitor still on site, whose entry stays whole because
    // the visit is open.
    EXPECT_EQ(this->rollCallPerson(1, this->onSite), QStringLiteral("SÉRGIO LEMOS|222.333.444-05|ABC1D23|FIRMA"));
    EXPECT_EQ(this->rollCallPerson(2, this->recent), QStringLiteral("RENATA PRADO|123.456.789-09|ABC1D23|FIRMA"));

    const QStringList audit = this->auditOf("F_Retencao");
    // One row covers the whole run, with the totals 3 and 1, and not one row per visit.
    ASSERT_EQ(audit.size(), 1);
    EXPECT_EQ(audit.first(), QStringLiteral("F_Retencao update (Retenção) - Prazo: 12 meses - Corte: visitas antes de %1"
                                            " - Visitas anonimizadas: 3 - Pessoas de chamadas: 1")
                                 .arg(dateText(this->cutOff)));

    const privacy::Preview again = privacy::preview(privacy::Selection::before(this->cutOff));
    EXPECT_EQ(again.visits, 0);
    EXPECT_EQ(again.rollCallPeople, 0);
    EXPECT_TRUE(again.sample.isEmpty());
    // Anonymised visits no longer count as candidates, so running again over the same selection
    // finds nothing and leaves the history alone.
    const privacy::Outcome second = privacy::anonymise(privacy::Selection::before(this->cutOff), QStringLiteral("again"),
                                                       QStringLiteral("F_Retencao"));
    EXPECT_EQ(second.visits + second.rollCallPeople, 0);
    EXPECT_EQ(this->history(), history);
}

TYPED_TEST(RetentionTest, TheFillInNeverFillsFromAnAnonymisedVisit)
{
    // Runs the register's own fill-in query for one document and returns each match as "number
    // name", so a wrong visit shows as well as a wrong count.
    const auto filledFrom = [this](const QString &document) {
        db::Query fill;
        fill.setDatabaseName(QStringLiteral("Data_Base"));
        fill.setSql(visitas::visitorFillInSql());
        fill.setParam(QStringLiteral("RG_CPF"), document, db::DataType::Text);
        fill.open();
        QStringList rows;
        for (; !fill.eof(); fill.next())
            rows << fill.fieldByName(QStringLiteral("ID_VISITANTE")).asString() + u' ' +
                        fill.fieldByName(QStringLiteral("NOME_VISITANTE")).asString();
        return rows;
    };
    privacy::anonymise(privacy::Selection::before(this->cutOff), QStringLiteral("retention"), QStringLiteral("F_Retencao"));
    // The bare digits find the recent visit, stored as 123.456.789-09, so the query ignores
    // punctuation. Of this person's three visits, only that one still has a document to match.
    EXPECT_EQ(filledFrom(QStringLiteral("12345678909")), QStringList{QString::number(this->recent) + QStringLiteral(" RENATA PRADO")})
        << "the recent visit fills; the two anonymised ones are not found";
    EXPECT_TRUE(filledFrom(QStringLiteral("987.654.321-00")).isEmpty());
    // Several rows now hold the marker as their document, so searching for the marker itself must
    // not bring them up.
    EXPECT_TRUE(filledFrom(anonymous).isEmpty());
}

TYPED_TEST(RetentionTest, InsideTheHostsTransactionNothingRuns)
{
    const QString history = this->history() + this->visit(this->oldest, "NOME_VISITANTE");
    this->module->Database1->startTransaction();
    // The call refuses to start when a transaction is already open, since it could neither commit
    // nor roll back without deciding over the host's work.
    EXPECT_THROW(privacy::anonymise(privacy::Selection::before(this->cutOff), QStringLiteral("x"), QStringLiteral("F_Retencao")),
                 db::ForeignTransactionError);
    EXPECT_TRUE(this->inTransaction()) << "the host's transaction stays the host's";
    // Ends the transaction this test opened, so the checks below read the stored state.
    this->module->Database1->rollback();
    EXPECT_EQ(this->history() + this->visit(this->oldest, "NOME_VISITANTE"), history);
    EXPECT_TRUE(this->auditOf("F_Retencao").isEmpty());
}

TYPED_TEST(RetentionTest, TheWindowShowsTheDryRunAndAnonymisesAfterTheQuestion)
{
    std::unique_ptr<privacy::TF_Retencao> window(common::createForm<privacy::TF_Retencao>());
    window->show();
    activate(window.get());
    QApplication::processEvents();
    EXPECT_EQ(window->L_Visitas->text(), QStringLiteral("Visitas a anonimizar: 3"));
    EXPECT_EQ(window->L_Chamadas->text(), QStringLiteral("Pessoas de chamadas de evacuação a anonimizar: 1"));
    EXPECT_EQ(window->L_MaisAntiga->text(), QStringLiteral("Visita mais antiga: ") + dateText(this->today.addDays(-800)));
    EXPECT_EQ(window->T_Amostra->rowCount(), 3);
    EXPECT_TRUE(window->B_Anonimiza->isEnabled());

    // The answer is queued before the key press, because the question is asked while the key is
    // being handled.
    this->boxes.answers.push_back(ui::mrNo);
    QTest::keyClick(window.get(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(this->boxes.questions.value(0),
              QStringLiteral("Anonimizar 3 visitas e 1 pessoas de chamadas anteriores a %1? Não é possível desfazer.")
                  .arg(dateText(this->cutOff)));
    // Counted again from the database, not read from the window, so it shows that no row was
    // touched.
    EXPECT_EQ(privacy::preview(privacy::Selection::before(this->cutOff)).visits, 3) << "no: nothing done";

    this->boxes.answers.push_back(ui::mrYes);
    QTest::keyClick(window.get(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(window->L_Resultado->text(), QStringLiteral("3 visitas e 1 pessoas de chamadas foram anonimizadas."));
    // The window repeats the dry run after anonymising: the count falls from 3 to 0, and that
    // disables the button.
    EXPECT_EQ(window->L_Visitas->text(), QStringLiteral("Visitas a anonimizar: 0"));
    EXPECT_FALSE(window->B_Anonimiza->isEnabled()) << "nothing more to do";
    EXPECT_EQ(this->auditOf("F_Retencao").size(), 1);
    EXPECT_TRUE(this->boxes.errors.isEmpty()) << this->boxes.errors.join(u'\n').toStdString();
}

TYPED_TEST(RetentionTest, WithoutAPeriodOrWithoutTheDeleteRightNothingIsOffered)
{
    this->exec(QStringLiteral("UPDATE KORVE.CONFIG_KORVE SET MESES_RETENCAO = NULL"));
    std::unique_ptr<privacy::TF_Retencao> window(common::createForm<privacy::TF_Retencao>());
    window->show();
    QApplication::processEvents();
    EXPECT_EQ(window->L_Prazo->text(), QStringLiteral("Nenhum prazo de retenção está configurado: nenhuma visita é anonimizada."));
    EXPECT_FALSE(window->B_Anonimiza->isEnabled());
    window.reset();

    // The third value withholds the right to delete, the one the window requires; the other two
    // are left unrestricted.
    this->setRights(0, 0, 1);
    // The timer fires only once an event loop runs, which here means that the window was opened
    // after all. It then records the failure and closes the window, which would otherwise block
    // the test for good.
    QTimer::singleShot(0, [] {
        if (QWidget *shown = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "the window was shown";
            shown->close();
        }
    });
    privacy::AbreRetencao();
    // A single warning takes the window's place, and comparing the whole list rules out a second
    // one.
    EXPECT_EQ(this->boxes.warnings, QStringList{QStringLiteral("Somente usuários com direito de excluir visitas podem anonimizá-las.")});
}

} // namespace
