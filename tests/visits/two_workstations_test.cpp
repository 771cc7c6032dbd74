// Two gatehouse workstations on one PostgreSQL database, each a process with
// its own connection: this test's register, and a second one in a process of
// its own (visits_workstation) driven line by line. Visit numbers never
// repeat; the last save wins; saving or deleting a visit that the other
// workstation deleted fails cleanly, is rolled back, and leaves the database
// as the other workstation left it.
#include "visit_fixture.h"

#include "support/pg_cluster.h"

#include <QProcess>
#include <set>

using namespace visits;
using namespace visits::test;

namespace {

// Runs each test with two processes on one database: the base fixture's register in this process,
// and `other`, a child started once the base has made the database whose connection string it is
// given. They talk in strict turn over the child's standard streams, one command line out and one
// answer line back. The tests call `ask` from inside the open detail window, which puts the other
// workstation's work between this one's typing and its save.
class TwoWorkstations : public VisitTest<PostgresEngine> {
protected:
    void SetUp() override
    {
        VisitTest<PostgresEngine>::SetUp();
        // The child's error output goes straight to the test's own, so diagnostics cannot end up
        // among the answer lines that `reply` reads.
        other.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        other.start(QStringLiteral(VISITS_WORKSTATION_PATH),
                    {QString::fromStdString(PgCluster::instance().conninfo(engine.database))});
        ASSERT_TRUE(other.waitForStarted(10000)) << other.errorString().toStdString();
        // This greeting has to be read here. Left in the pipe, it would be taken as the answer to
        // the first command, and each later answer would come one command late.
        ASSERT_EQ(reply(), "ready");
    }
    void TearDown() override
    {
        // The child is asked to quit before the base fixture tears down, and is killed if it has
        // not ended after ten seconds. A child that failed to start, or has already ended, is
        // skipped.
        if (other.state() == QProcess::Running) {
            other.write("quit\n");
            if (!other.waitForFinished(10000))
                other.kill();
        }
        VisitTest<PostgresEngine>::TearDown();
    }

    // One command to the other workstation, and its answer.
    QString ask(const QString &command)
    {
        // The newline ends the command, so the command text must not hold one itself: each command
        // is matched with exactly one answer line.
        other.write((command + u'\n').toUtf8());
        other.waitForBytesWritten(5000);
        return reply();
    }
    QString reply()
    {
        // Output may arrive in pieces, so it waits until a whole line is there. The 30 seconds
        // apply to each wait, not to the sum. On a timeout the empty string returned also fails
        // the caller's comparison.
        while (!other.canReadLine()) {
            if (!other.waitForReadyRead(30000)) {
                ADD_FAILURE() << "no answer from the other workstation";
                return {};
            }
        }
        return QString::fromUtf8(other.readLine()).trimmed();
    }
    int visitCount() { return int(storedCount("KORVE_PEC.VISITANTE")); }

    QProcess other;
};

} // namespace

TEST_F(TwoWorkstations, VisitNumbersNeverRepeat)
{
    open();
    std::set<int> numbers;
    for (int round = 0; round < 3; ++round) {
        // This workstation holds a new visit open while the other starts and saves one.
        auto drive = onModal("F_VisitaDetalhe", [&](QWidget *w) {
            const int mine = child<ui::DbText>(w, "DBText2")->text().toInt();
            const QString answer = ask(QStringLiteral("new OUTRA %1").arg(round));
            ASSERT_TRUE(answer.startsWith(QStringLiteral("saved "))) << answer.toStdString();
            // For an answer such as "saved 12", `section` takes what follows the first blank, and
            // `theirs` becomes 12.
            const int theirs = answer.section(u' ', 1).toInt();
            EXPECT_NE(mine, theirs);
            numbers.insert(theirs);
            numbers.insert(mine);
            type(w, "DBEdit1", QStringLiteral("MINHA %1").arg(round));
            key(Qt::Key_S, Qt::ControlModifier);
        });
        pressOnList(Qt::Key_Insert);
        EXPECT_EQ(drive->times(), 1);
    }
    // Three rounds give two numbers each. The set drops duplicates, so six entries mean that no
    // number came twice.
    EXPECT_EQ(numbers.size(), 6u);
    EXPECT_EQ(visitCount(), 6);
    EXPECT_TRUE(boxes.errors.isEmpty()) << boxes.errors.join(' ').toStdString();
}

TEST_F(TwoWorkstations, TheLastSaveWins)
{
    const int id = addVisit({.name = QStringLiteral("ORIGINAL")});
    open();
    auto drive = onModal("F_VisitaDetalhe", [&](QWidget *w) {
        type(w, "DBEdit1", QStringLiteral("DESTA PORTARIA"));
        // The other save is complete, and checked in the database, while this window still holds
        // its older copy of the row. The Ctrl+S that follows is therefore the later save.
        EXPECT_EQ(ask(QStringLiteral("edit %1 DA OUTRA PORTARIA").arg(id)), "saved");
        EXPECT_EQ(stored(id, "NOME_VISITANTE"), "DA OUTRA PORTARIA");
        key(Qt::Key_S, Qt::ControlModifier);
    });
    pressOn(id, Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(drive->times(), 1);
    EXPECT_TRUE(boxes.errors.isEmpty()) << boxes.errors.join(' ').toStdString();
    EXPECT_EQ(stored(id, "NOME_VISITANTE"), "DESTA PORTARIA");

    // And the other way round: the other workstation saves last.
    EXPECT_EQ(ask(QStringLiteral("edit %1 DE NOVO A OUTRA").arg(id)), "saved");
    EXPECT_EQ(stored(id, "NOME_VISITANTE"), "DE NOVO A OUTRA");
    EXPECT_EQ(visitCount(), 1);
}

TEST_F(TwoWorkstations, SavingAVisitTheOtherDeletedFailsAndIsRolledBack)
{
    const int id = addVisit({.name = QStringLiteral("SAIU")});
    const int kept = addVisit({.name = QStringLiteral("FICA")});
    open();
    boxes.answers = {ui::mrNo};
    auto drive = onModal("F_VisitaDetalhe", [&](QWidget *w) {
        type(w, "DBEdit1", QStringLiteral("ALTERADO"));
        // The row goes away after this window has begun editing it, so the save has no row left to
        // change.
        EXPECT_EQ(ask(QStringLiteral("delete %1").arg(id)), "deleted");
        key(Qt::Key_S, Qt::ControlModifier);
        ASSERT_EQ(boxes.errors.size(), 1);
        EXPECT_EQ(boxes.errors[0], QStringLiteral("A gravação falhou: o registro foi alterado ou excluído por outro usuário."))
            << "in the guard's language";
        EXPECT_TRUE(w->isVisible()) << "the window stays open with the row for correction";
        EXPECT_EQ(list->MainTable->state(), db::Query::State::Edit);
        // The failed save must have ended its own transaction, or it would stay open for as long
        // as the guard leaves the window standing.
        EXPECT_FALSE(inTransaction());
        key(Qt::Key_Escape); // No: the change is dropped
    });
    pressOn(id, Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(drive->times(), 1);
    EXPECT_FALSE(inTransaction());
    EXPECT_EQ(visitCount(), 1);
    EXPECT_EQ(stored(kept, "NOME_VISITANTE"), "FICA");
    // The key column is asked for because a stored visit has its number there: an empty answer
    // means there is no row, not an empty field.
    EXPECT_EQ(stored(id, "ID_VISITANTE"), "") << "nothing brought the deleted visit back";
    EXPECT_FALSE(list->MainTable->updatesPending());
}

TEST_F(TwoWorkstations, DeletingAVisitTheOtherDeletedFailsAndIsRolledBack)
{
    const int id = addVisit({.name = QStringLiteral("SAIU")});
    const int kept = addVisit({.name = QStringLiteral("FICA")});
    open();
    // Both visits must be in the list before the other workstation deletes one; the list then
    // shows a row that the database no longer has.
    ASSERT_EQ(listed(), (QList<int>{id, kept}));
    EXPECT_EQ(ask(QStringLiteral("delete %1").arg(id)), "deleted");
    boxes.answers = {ui::mrYes};
    pressOn(id, Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(boxes.errors.size(), 1);
    EXPECT_FALSE(inTransaction());
    EXPECT_EQ(listed(), (QList<int>{id, kept})) << "the row is listed again until the next search";
    EXPECT_FALSE(list->MainTable->updatesPending());
    EXPECT_EQ(visitCount(), 1);
    EXPECT_EQ(stored(kept, "NOME_VISITANTE"), "FICA");
    // A new search reads the database again, and the deleted visit drops out of the list.
    list->B_Localiza->click();
    EXPECT_EQ(listed(), QList<int>{kept});
}
