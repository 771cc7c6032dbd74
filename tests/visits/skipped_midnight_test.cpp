// The register on a day whose midnight does not exist (America/Sao_Paulo,
// 04/11/2018: the clocks went from 00:00 to 01:00), on both engines, with
// the server's clock on that day at 10:00: the period fields show the day and
// the day's visits are listed; a new visit's date and entry are the day's
// start; the audit texts carry the day; the shift-change review lists only
// the visits from before that day. And an audit text whose remarks run long
// still fits its column and is stored.
#include "visit_fixture.h"

#include "evacuation/revisao.h"
#include "support/zone.h"
#include "visits/audit_texts.h"

#include <algorithm>

using namespace visits;
using namespace visits::test;

namespace {

const QDate skippedDay(2018, 11, 4);

// Runs the register with both the process's time zone and the server's clock set for the skipped
// day. The zone comes first and goes last, so every date made in between is reckoned in it.
template <typename E>
class SkippedMidnightRegister : public VisitTest<E> {
protected:
    void SetUp() override
    {
        // The clock is replaced before the base fixture starts, because the fixture's today is
        // expected to be this day.
        common::setServerClock([] { return QDateTime(skippedDay, QTime(10, 0)); });
        VisitTest<E>::SetUp();
        // Has to follow the base SetUp, which creates the database this row lives in.
        this->exec(QStringLiteral("UPDATE KORVE.CONFIG_KORVE SET ATIVA_LOG_AUDITORIA = 0")); // the audit trail in force
    }
    void TearDown() override
    {
        // The base is taken down while the zone and the clock still hold; then the clock is given
        // back, and the zone last.
        VisitTest<E>::TearDown();
        common::setServerClock({});
        zone.reset();
    }

    // Made with the fixture object itself, so the zone is already in force when SetUp begins.
    std::unique_ptr<ScopedZone> zone = std::make_unique<ScopedZone>(skippedMidnightZone);
};
TYPED_TEST_SUITE(SkippedMidnightRegister, Engines, EngineNames);

TYPED_TEST(SkippedMidnightRegister, TheDayIsListedAndANewVisitStartsAtTheDaysStart)
{
    // Everything below depends on the replaced clock having reached the fixture.
    ASSERT_EQ(this->today, skippedDay);
    // The first moment that exists on this day, 01:00, since the clocks went straight there from
    // 00:00.
    const QDateTime start = skippedDay.startOfDay();
    // Half an hour into the day, this visit must be listed, while the one from 22:00 the evening
    // before must not.
    const int early = this->addVisit({.entry = QTime(1, 30), .name = QStringLiteral("MADRUGADA")});
    this->addVisit({.day = -1, .entry = QTime(22, 0), .name = QStringLiteral("ONTEM")});
    this->open();
    EXPECT_EQ(child<ui::DateEdit>(this->list.get(), "TavrinDateTimeEdit1")->text(), QStringLiteral("04/11/2018"));
    EXPECT_EQ(child<ui::DateEdit>(this->list.get(), "TavrinDateTimeEdit2")->text(), QStringLiteral("04/11/2018"));
    EXPECT_EQ(this->listed(), QList<int>{early});

    int saved = 0;
    auto drive = onModal("F_VisitaDetalhe", [&](QWidget *w) {
        // Date and entry both hold 01:00, not a midnight that cannot be represented in this zone.
        EXPECT_EQ(this->value("DATA").toDateTime(), start);
        EXPECT_EQ(this->value("HORA_ENTRADA").toDateTime(), start);
        // The field shows the day alone, although the value behind it carries 01:00.
        EXPECT_EQ(child<QLineEdit>(w, "TavrinDBDateTimeEdit1")->text(), QStringLiteral("04/11/2018"));
        this->type(w, "DBEdit1", QStringLiteral("NOVO DO DIA"));
        // The number is noted while the new record is still at hand in the window, to be looked
        // for in the list later.
        saved = this->value("ID_VISITANTE").toInt();
        this->key(Qt::Key_S, Qt::ControlModifier);
    });
    this->pressOnList(Qt::Key_Insert);
    EXPECT_EQ(drive->times(), 1);
    EXPECT_TRUE(this->boxes.errors.isEmpty()) << this->boxes.errors.join(' ').toStdString();
    QList<int> listed = this->listed();
    // Only membership matters here, so the order on screen is set aside.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (QList<int>{early, saved})) << "the new visit is in the day's list";
    EXPECT_EQ(this->text("DATA"), QStringLiteral("04/11/2018"));

    const QString user = common::UsuarioAtual();
    EXPECT_EQ(visitas::insertAuditText(), QStringLiteral("(Inclusão) - Usuário: ") + user + QStringLiteral(" - Data: 04/11/2018"));
    // The start is written as the bare day, with no 01:00 after it, and the missing employee
    // leaves two spaces before the next dash.
    EXPECT_TRUE(visitas::changeAuditText(*this->list->MainTable)
                    .startsWith(QStringLiteral("(Alteração) - Código: %1 - Data: 04/11/2018 - Visitante: NOVO DO DIA - "
                                               "Funcionário:  - Hora Inicial: 04/11/2018 - ")
                                    .arg(saved)))
        << visitas::changeAuditText(*this->list->MainTable).toStdString();
    EXPECT_TRUE(visitas::changeAuditText(*this->list->MainTable).endsWith(QStringLiteral(" - Data: 04/11/2018")));
}

TYPED_TEST(SkippedMidnightRegister, TheReviewListsOnlyTheVisitsFromBeforeThatDay)
{
    // At 01:30 on the day itself this visit is open but not from an earlier day, so the review
    // must leave it out.
    this->addVisit({.entry = QTime(1, 30), .name = QStringLiteral("MADRUGADA")});
    const int yesterday = this->addVisit({.day = -1, .entry = QTime(22, 0), .name = QStringLiteral("ONTEM")});
    // The review is created directly, without the register, and the unique_ptr owns it.
    std::unique_ptr<evacuation::TF_Revisao> review(common::createForm<evacuation::TF_Revisao>());
    review->show();
    QApplication::processEvents();
    db::Query *pending = review->Q_Pendentes;
    // The next line reads the current record, so there must be exactly one.
    ASSERT_EQ(pending->recordCount(), 1);
    EXPECT_EQ(pending->fieldByName(QStringLiteral("ID_VISITANTE")).asInteger(), yesterday);
}

TYPED_TEST(SkippedMidnightRegister, AnAuditTextWithLongRemarksFitsItsColumnAndIsStored)
{
    const int id = this->addVisit({.name = QStringLiteral("OBSERVADO")});
    this->open();
    // The fixture starts with logging off; without this nothing would be stored to measure at the
    // end.
    common::setLogHabilitado(true);
    db::Query &visit = *this->list->MainTable;
    ASSERT_EQ(this->listed(), QList<int>{id});
    visit.edit();
    // The remarks alone, at 3000 characters, exceed the 2000 allowed, so the text has to be cut
    // whatever the other fields hold.
    visit.fieldByName(QStringLiteral("OBSERVACAO")).setValue(QString(3000, QLatin1Char('x')));
    for (const QString &text : {visitas::changeAuditText(visit), visitas::deleteAuditText(visit)}) {
        // The cut falls in the middle: the ellipsis ends the remarks, and the user and day after
        // it survive whole.
        EXPECT_LE(text.size(), 2000);
        EXPECT_TRUE(text.endsWith(QStringLiteral("... - Usuário: ") + common::UsuarioAtual()
                                  + QStringLiteral(" - Data: 04/11/2018")))
            << "the remarks are shortened, the rest kept";
    }
    // Built before cancel(), which puts the old remarks back and would leave a short text.
    const QString text = visitas::deleteAuditText(visit);
    visit.cancel();
    common::GravaLogAuditoria(text, QStringLiteral("delete"), QStringLiteral("F_Visita"));
    // Read through the second connection, so the row must have been committed, and an equal length
    // shows the column took the text uncut. SQLite keeps the schema as part of a single quoted
    // table name, while PostgreSQL has a real schema.
    EXPECT_EQ(this->seen(TypeParam::engine == db::Engine::SQLite
                             ? "SELECT length(\"OBSERVACAO\") FROM \"KORVE.LOG_KORVE\""
                             : "SELECT length(\"OBSERVACAO\") FROM \"KORVE\".\"LOG_KORVE\""),
              QString::number(text.size()));
}

} // namespace
