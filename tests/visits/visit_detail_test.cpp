// The visit detail window's own fields, typed as the guard types them: the
// plate mask of the company's country, the entry's hour typed onto the date
// the visit was started with, the names beside the employee and company
// codes, and a new visit that cannot get its number.
#include "visit_fixture.h"

using namespace visits;
using namespace visits::test;

namespace {

class VisitDetail : public VisitTest<SqliteEngine> {
protected:
    // Opens a new visit, runs `drive` in it, and closes it without saving.
    void inNewVisit(const std::function<void(QWidget *)> &drive)
    {
        boxes.answers.push_back(ui::mrNo);
        auto answer = onModal("F_VisitaDetalhe", [&](QWidget *w) {
            drive(w);
            if (w->isVisible())
                key(Qt::Key_Escape);
        });
        pressOnList(Qt::Key_Insert);
        EXPECT_EQ(answer->times(), 1);
        boxes.answers.clear();
    }
    QString fieldText(QWidget *w, const char *name) { return child<QLineEdit>(w, name)->text(); }
    QString shown(QWidget *w, const char *name) { return child<ui::DbText>(w, name)->text(); }
};

} // namespace

TEST_F(VisitDetail, ThePlateMaskFollowsTheCompanysCountryAndTheDashIsNeverStored)
{
    const struct {
        QVariant country;
        const char *typed, *shown, *stored;
    } cases[] = {
        {5860, "abc123", "ABC-123", "ABC123"},     // Paraguay: three digits
        {5860, "abc1d23", "ABC-123", "ABC123"},    // a letter where a digit goes is refused
        {1058, "abc1d23", "ABC-1D23", "ABC1D23"},  // Mercosur: digit, character, two digits
        {1058, "abc1234", "ABC-1234", "ABC1234"},  // the fifth place takes a digit too
        {QVariant(), "xyz9a87", "XYZ-9A87", "XYZ9A87"}, // no country: as Brazil's
    };
    open();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        exec(QStringLiteral("UPDATE KORVE.CONFIG_KORVE SET CODIGO_PAIS_EMPRESA = :1"), {c.country});
        inNewVisit([&](QWidget *w) {
            type(w, "DBEdit6", QString::fromLatin1(c.typed));
            EXPECT_EQ(fieldText(w, "DBEdit6"), c.shown);
            key(Qt::Key_Return);
            EXPECT_EQ(text("PLACA"), c.stored);
        });
    }
    // Without the configuration row at all: the Mercosur plate.
    exec(QStringLiteral("DELETE FROM KORVE.CONFIG_KORVE"));
    inNewVisit([&](QWidget *w) {
        type(w, "DBEdit6", QStringLiteral("abc1d23"));
        EXPECT_EQ(fieldText(w, "DBEdit6"), "ABC-1D23");
    });
    EXPECT_TRUE(boxes.errors.isEmpty()) << boxes.errors.join(' ').toStdString();
}

TEST_F(VisitDetail, TheEntrysHourGoesOntoTheDateTheVisitWasStartedWith)
{
    open();
    inNewVisit([&](QWidget *w) {
        type(w, "TavrinDBDateTimeEdit1", dateText(today.addDays(-1)).remove(u'/'));
        key(Qt::Key_Return);
        EXPECT_EQ(value("DATA").toDateTime(), QDateTime(today.addDays(-1), QTime(0, 0)));
        type(w, "TavrinDBDateTimeEdit2", QStringLiteral("1405"));
        key(Qt::Key_Return);
        EXPECT_EQ(value("HORA_ENTRADA").toDateTime(), QDateTime(today, QTime(14, 5)))
            << "the entry keeps the date it was given when the visit was started";
    });
}

TEST_F(VisitDetail, TheNamesBesideTheCodesFollowEveryExitOfTheirFields)
{
    open();
    inNewVisit([&](QWidget *w) {
        const struct {
            const char *field, *typed, *nameField, *name;
        } steps[] = {
            {"DBEdit2", "1002", "DBText1", "BRUNO LIMA"},
            {"DBEdit2", "", "DBText1", ""},                // cleared: no name
            {"DBEdit2", "4242", "DBText1", ""},            // nobody has the code
            {"DBEdit7", "2", "DBText3", "CURTUME BOA VISTA S.A."},
            {"DBEdit7", "3", "DBText3", "AGROPECUÁRIA SANTA LUZIA"}, // not the user's, named all the same
            {"DBEdit7", "", "DBText3", ""},
        };
        for (const auto &s : steps) {
            type(w, s.field, QString::fromLatin1(s.typed));
            key(Qt::Key_Tab);
            EXPECT_EQ(shown(w, s.nameField), QString::fromUtf8(s.name)) << s.field << " " << s.typed;
        }
    });
    EXPECT_TRUE(boxes.errors.isEmpty()) << boxes.errors.join(' ').toStdString();
}

TEST_F(VisitDetail, WithoutItsNumberANewVisitIsNotOpenedAndLeavesNoRowBehind)
{
    const int kept = addVisit({});
    open();
    seen("DELETE FROM \"KORVE.SEQUENCES\" WHERE \"NAME\" = 'KORVE_PEC.SQ_VISITANTE'");
    auto never = onModal("F_VisitaDetalhe", [&](QWidget *) { key(Qt::Key_Escape); });
    pressOnList(Qt::Key_Insert);
    EXPECT_EQ(never->times(), 0);
    EXPECT_EQ(boxes.errors, QStringList{"Sequence Korve_Pec.SQ_Visitante não existe!"});
    EXPECT_EQ(list->MainTable->state(), db::Query::State::Browse);
    EXPECT_EQ(listed(), QList<int>{kept});
    EXPECT_FALSE(list->MainTable->updatesPending());
}
