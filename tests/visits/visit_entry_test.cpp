// A visit typed in, changed and deleted through the detail window, as the
// guard does it with the keyboard: the new visit's number, date and entry;
// the visitor fill-in from a typed document; the exit-before-entry rule;
// save-and-new; the audit rows of new, edit and delete; the delete question;
// read-only viewing without the update right. Saves are checked from a
// second connection.
#include "visit_fixture.h"

#include "platform/ui/db_text.h"
#include "visits/audit_texts.h"
#include "visits/search_lookup.h"
#include "visits/visit_records.h"

using namespace visits;
using namespace visits::test;

namespace {

// Adds the audit trail and a few readers to the visit fixture, for tests that drive the detail
// window by keyboard. The usual path is to register a driver with `onModal`, press a key on the
// list, which runs the driver while the window is open, and then check the database, the list, the
// message boxes and the audit rows. The base class depends on E, so inherited members need
// `this->` to be found.
template <typename E>
class VisitEntryTest : public VisitTest<E> {
protected:
    void SetUp() override
    {
        VisitTest<E>::SetUp();
        // The base set-up has to come first, since it provides the database this statement runs
        // on. The value that makes audit rows appear is 0, not 1.
        this->exec(QStringLiteral("UPDATE KORVE.CONFIG_KORVE SET ATIVA_LOG_AUDITORIA = 0")); // the audit trail in force
    }
    // The number the next visit will get (drawing it consumes it: the one after is expected).
    int nextNumberAfterThis() { return int(common::ProximoSequencial(QStringLiteral("Korve_Pec.SQ_Visitante"))) + 1; }
    QString shown(QWidget *w, const char *name) { return child<ui::DbText>(w, name)->text(); }
    // What the field displays can differ from what the row holds: a plate shown as "ABC-1D23" is
    // stored as "ABC1D23".
    QString fieldText(QWidget *w, const char *name) { return child<QLineEdit>(w, name)->text(); }
};
// The typed tests run once for each engine in the list, while the TEST_F tests that use the alias
// below run on SQLite alone.
TYPED_TEST_SUITE(VisitEntryTest, Engines, EngineNames);

using VisitEntry = VisitEntryTest<SqliteEngine>;

} // namespace

TYPED_TEST(VisitEntryTest, ANewVisitTypedThroughIsSavedWithTheNextNumberAndAnAuditRow)
{
    // Has to be called before the window opens, because opening a new visit draws a number too. If
    // 5 is drawn here, 6 is returned and the window gets 6.
    const int expected = this->nextNumberAfterThis();
    this->open();
    const QString user = common::UsuarioAtual();
    auto drive = onModal("F_VisitaDetalhe", [&](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), "Detalhes Visita");
        EXPECT_EQ(this->focused(), "TavrinDBDateTimeEdit1") << "the visit date first";
        EXPECT_EQ(this->shown(w, "DBText2"), QString::number(expected));
        EXPECT_EQ(this->fieldText(w, "TavrinDBDateTimeEdit1"), dateText(this->today));
        EXPECT_EQ(this->value("HORA_ENTRADA").toDateTime(), QDateTime(this->today, QTime(0, 0)));
        this->key(Qt::Key_Return);
        EXPECT_EQ(this->focused(), "DBEdit1");
        // From here on the text goes to whichever widget has the focus, not to a named field. This
        // tests the order in which Enter walks through the window: a wrong step would put a value
        // in the wrong column and fail the comparison with the stored row.
        typeText(QApplication::focusWidget(), QStringLiteral("josé da silva"));
        this->key(Qt::Key_Return);
        typeText(QApplication::focusWidget(), QStringLiteral("12.345.678-9")); // nobody has it: nothing filled in
        this->key(Qt::Key_Return);
        EXPECT_EQ(this->fieldText(w, "DBEdit1"), "JOSÉ DA SILVA");
        typeText(QApplication::focusWidget(), QStringLiteral("transboi"));
        this->key(Qt::Key_Return);
        typeText(QApplication::focusWidget(), QStringLiteral("caminhão"));
        this->key(Qt::Key_Return);
        EXPECT_EQ(this->focused(), "DBEdit6");
        typeText(QApplication::focusWidget(), QStringLiteral("abc1d23"));
        EXPECT_EQ(this->fieldText(w, "DBEdit6"), "ABC-1D23");
        this->key(Qt::Key_Return);
        typeText(QApplication::focusWidget(), QStringLiteral("1001"));
        this->key(Qt::Key_Return);
        EXPECT_EQ(this->shown(w, "DBText1"), "CARLOS DIAS");
        EXPECT_EQ(this->focused(), "TavrinDBDateTimeEdit2");
        // Four digits give just the time. The date comes from the entry's starting value, today at
        // midnight, so the result is today at 08:30.
        typeText(QApplication::focusWidget(), QStringLiteral("0830"));
        this->key(Qt::Key_Return);
        EXPECT_EQ(this->focused(), "cxDBDateEdit1");
        this->key(Qt::Key_Return); // still inside: no exit
        typeText(QApplication::focusWidget(), QStringLiteral("3"));
        this->key(Qt::Key_Return);
        EXPECT_EQ(this->shown(w, "DBText3"), "AGROPECUÁRIA SANTA LUZIA") << "any company of the group is named";
        EXPECT_EQ(this->focused(), "DBMemo1");
        typeText(QApplication::focusWidget(), QStringLiteral("Entrega de sal"));
        // The save is pressed with the focus still in the remarks, so text in a field that has not
        // been left must reach the row as well.
        this->key(Qt::Key_S, Qt::ControlModifier);
    });
    this->pressOnList(Qt::Key_Insert);
    EXPECT_EQ(drive->times(), 1);
    EXPECT_TRUE(this->boxes.errors.isEmpty()) << this->boxes.errors.join(' ').toStdString();
    EXPECT_TRUE(this->boxes.warnings.isEmpty()) << this->boxes.warnings.join(' ').toStdString();

    // The null QString expected for the exit compares equal to an empty one, so the visit must be
    // stored without an exit.
    const struct {
        const char *column;
        QString value;
    } stored[] = {
        {"NOME_VISITANTE", QStringLiteral("JOSÉ DA SILVA")}, {"RG_CPF", QStringLiteral("12.345.678-9")},
        {"EMPRESA", QStringLiteral("TRANSBOI")},             {"VEICULO", QStringLiteral("CAMINHÃO")},
        {"PLACA", QStringLiteral("ABC1D23")},                {"CODIGO_FUNCIONARIO", QStringLiteral("1001")},
        {"CODIGO_EMPRESA", QStringLiteral("3")},             {"OBSERVACAO", QStringLiteral("Entrega de sal")},
        {"HORA_SAIDA", QString()},
    };
    for (const auto &c : stored)
        EXPECT_EQ(this->stored(expected, c.column), c.value) << c.column;
    // Just the time is looked for, which leaves the engine free in how it writes the rest of the
    // date-time.
    EXPECT_TRUE(this->stored(expected, "HORA_ENTRADA").contains(QStringLiteral("08:30"))) << this->stored(expected, "HORA_ENTRADA").toStdString();
    EXPECT_FALSE(this->inTransaction());
    EXPECT_EQ(this->listed(), QList<int>{expected}) << "the saved visit stays listed";
    EXPECT_EQ(this->auditRows(), QStringList{QStringLiteral("F_Visita insert (Inclusão) - Usuário: ") + user +
                                             QStringLiteral(" - Data: ") + dateText(this->today)});
}

TYPED_TEST(VisitEntryTest, LeavingATypedDocumentFillsTheVisitFromTheNewestVisitWithItsDigits)
{
    // Two visits share one document. The newer one differs in each field that is filled in, so a
    // value taken from the older one would show. The text typed below has blanks where these have
    // dots and a dash; the two match because both come down to the digits 52998224725.
    this->addVisit({.day = -30, .name = QStringLiteral("ANA S."), .document = QStringLiteral("529.982.247-25"),
                    .employee = 1001, .company = 2, .firm = QStringLiteral("VELHA"), .plate = QStringLiteral("AAA1111")});
    this->addVisit({.day = -2, .exit = QTime(9, 0), .name = QStringLiteral("ANA SOUZA"),
                    .document = QStringLiteral("529.982.247-25"), .employee = 1002, .company = 1,
                    .firm = QStringLiteral("TRANSBOI"), .vehicle = QStringLiteral("CAMINHÃO"), .plate = QStringLiteral("BCD2E34")});
    this->open();
    // Each new visit is told that the visit of 30 days ago, without an exit,
    // is on site (No: go on), then Esc asks whether to save (No).
    this->boxes.answers = {ui::mrNo, ui::mrNo, ui::mrNo, ui::mrNo};
    auto drive = onModal("F_VisitaDetalhe", [&](QWidget *w) {
        this->type(w, "DBEdit3", QStringLiteral("529 982 247 25"));
        this->key(Qt::Key_Return);
        EXPECT_EQ(this->focused(), "DBEdit1") << "the name takes the focus";
        // The document is expected with its stored punctuation, not as typed, and the employee and
        // company names must arrive together with their codes.
        const std::pair<const char *, const char *> filled[] = {
            {"NOME_VISITANTE", "ANA SOUZA"}, {"RG_CPF", "529.982.247-25"}, {"EMPRESA", "TRANSBOI"},
            {"VEICULO", "CAMINHÃO"},         {"PLACA", "BCD2E34"},         {"CODIGO_FUNCIONARIO", "1002"},
            {"NOME_FUNCIONARIO", "BRUNO LIMA"}, {"CODIGO_EMPRESA", "1"},   {"RAZAO_SOCIAL", "FRIGORÍFICO BOA VISTA LTDA"},
        };
        for (const auto &[column, expected] : filled)
            EXPECT_EQ(this->text(column), QString::fromUtf8(expected)) << column;
        EXPECT_EQ(this->fieldText(w, "DBEdit6"), "BCD-2E34");
        // The visit copied from does have an exit, at 9:00, so a copied one would be noticed here.
        // In the same way the date must stay today's and not become that of two days ago.
        EXPECT_TRUE(this->value("HORA_SAIDA").isNull()) << "the exit is never copied";
        EXPECT_EQ(this->value("DATA").toDateTime(), QDateTime(this->today, QTime(0, 0)));
        this->key(Qt::Key_Escape);
    });
    this->pressOnList(Qt::Key_Insert);
    EXPECT_EQ(drive->times(), 1);
    // Lets go of the first driver before another is registered for the same window name, so that
    // one driver alone acts on the next window.
    drive.reset();

    // Once a name is typed, typing a document fills nothing in.
    auto named = onModal("F_VisitaDetalhe", [&](QWidget *w) {
        // The name has to be typed before the document, as it is the filled name that holds back
        // the fill-in. The document then also stays as typed, without the punctuation of the
        // earlier visits.
        this->type(w, "DBEdit1", QStringLiteral("OUTRA PESSOA"));
        this->type(w, "DBEdit3", QStringLiteral("52998224725"));
        this->key(Qt::Key_Return);
        EXPECT_EQ(this->text("NOME_VISITANTE"), "OUTRA PESSOA");
        EXPECT_TRUE(this->value("EMPRESA").isNull());
        EXPECT_EQ(this->text("RG_CPF"), "52998224725");
        this->key(Qt::Key_Escape);
    });
    this->pressOnList(Qt::Key_Insert);
    EXPECT_EQ(named->times(), 1);
    EXPECT_TRUE(this->boxes.errors.isEmpty()) << this->boxes.errors.join(' ').toStdString();
}

TYPED_TEST(VisitEntryTest, ADocumentOnlyARegisteredPersonHasFillsThePersonAndTheirEmployeeRecord)
{
    this->open();
    auto drive = onModal("F_VisitaDetalhe", [&](QWidget *w) {
        // Something typed before is cleared by the person's empty values.
        this->type(w, "DBEdit5", QStringLiteral("MOTO"));
        this->type(w, "DBEdit3", QStringLiteral("11144477735"));
        this->key(Qt::Key_Return);
        // The empty strings are part of the check: the person's record has no firm, vehicle, plate
        // or company, and the fill-in writes those blanks over what was there. MOTO must therefore
        // be gone, both here and in the saved row.
        const std::pair<const char *, const char *> filled[] = {
            {"NOME_VISITANTE", "BRUNO LIMA"}, {"RG_CPF", "111.444.777-35"}, {"EMPRESA", ""}, {"VEICULO", ""},
            {"PLACA", ""}, {"CODIGO_FUNCIONARIO", "1002"}, {"NOME_FUNCIONARIO", "BRUNO LIMA"},
            {"CODIGO_EMPRESA", ""}, {"RAZAO_SOCIAL", ""},
        };
        for (const auto &[column, expected] : filled)
            EXPECT_EQ(this->text(column), QString::fromUtf8(expected)) << column;
        EXPECT_EQ(this->shown(w, "DBText1"), "BRUNO LIMA");
        this->key(Qt::Key_S, Qt::ControlModifier);
    });
    // Registering the driver above does not run it; it runs during the key press below. The number
    // is thus still drawn before the window opens and takes the one after.
    const int expected = this->nextNumberAfterThis();
    this->pressOnList(Qt::Key_Insert);
    EXPECT_EQ(drive->times(), 1);
    EXPECT_EQ(this->stored(expected, "NOME_VISITANTE"), "BRUNO LIMA");
    EXPECT_EQ(this->stored(expected, "CODIGO_FUNCIONARIO"), "1002");
    EXPECT_EQ(this->stored(expected, "VEICULO"), "");
}

TYPED_TEST(VisitEntryTest, APersonWithAHundredCharacterNameIsFilledInAndSaved)
{
    // Guards the premise: with a shorter name in the fixture the test would still pass but would
    // no longer try the full length.
    ASSERT_EQ(longName.size(), 100);
    this->open();
    auto drive = onModal("F_VisitaDetalhe", [&](QWidget *w) {
        this->type(w, "DBEdit3", QStringLiteral("390.533.447-05"));
        this->key(Qt::Key_Return);
        // The whole name must fit in the edit field. A field that cut it would go on to save the
        // shortened name without any error.
        EXPECT_EQ(this->fieldText(w, "DBEdit1"), longName);
        this->key(Qt::Key_S, Qt::ControlModifier);
        // A save that succeeds closes the window, while a refused one leaves it open, so the
        // collected errors are printed if it is still visible.
        EXPECT_FALSE(w->isVisible()) << this->boxes.errors.join(' ').toStdString();
    });
    const int expected = this->nextNumberAfterThis();
    this->pressOnList(Qt::Key_Insert);
    EXPECT_EQ(drive->times(), 1);
    EXPECT_TRUE(this->boxes.errors.isEmpty()) << this->boxes.errors.join(' ').toStdString();
    EXPECT_EQ(this->stored(expected, "NOME_VISITANTE"), longName);
}

TYPED_TEST(VisitEntryTest, AnExitBeforeTheEntryIsRefusedAndTheNextDaysExitAccepted)
{
    const int late = this->addVisit({.day = -1, .entry = QTime(22, 0), .name = QStringLiteral("NOTURNO")});
    visitas::TF_Visita *w = this->open();
    // The visit began yesterday, so the search has to reach one day back to list it. The rest of
    // the test works on that row, hence the ASSERT on the next line.
    this->typeCriteria(-1);
    ASSERT_EQ(this->listed(), QList<int>{late});
    const QString yesterday = dateText(this->today.addDays(-1));
    auto drive = onModal("F_VisitaDetalhe", [&](QWidget *d) {
        // Typed as digits alone, the date followed directly by the time. The result is 21:59
        // yesterday, one minute before the entry at 22:00.
        this->type(d, "cxDBDateEdit1", QString(yesterday).remove(u'/') + QStringLiteral("2159"));
        this->key(Qt::Key_S, Qt::ControlModifier);
        // The refusal is a warning and not an error, and it comes before anything is written: the
        // row is still being edited, no transaction is open and the stored exit is still empty.
        // The guard can correct the exit in the same window.
        EXPECT_EQ(this->boxes.warnings, QStringList{"A Saída não pode ser menor que a Entrada !"});
        EXPECT_TRUE(this->boxes.errors.isEmpty()) << "a silent abort: " << this->boxes.errors.join(' ').toStdString();
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(w->MainTable->state(), db::Query::State::Edit);
        EXPECT_FALSE(this->inTransaction());
        EXPECT_EQ(this->stored(late, "HORA_SAIDA"), "");

        // The next morning, earlier in the day than the entry: accepted.
        this->type(d, "cxDBDateEdit1", dateText(this->today).remove(u'/') + QStringLiteral("0600"));
        this->key(Qt::Key_S, Qt::ControlModifier);
    });
    this->pressOn(late, Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(drive->times(), 1);
    // Still the one warning from the first attempt, so the second save raised none.
    EXPECT_EQ(this->boxes.warnings.size(), 1);
    EXPECT_TRUE(this->stored(late, "HORA_SAIDA").contains(QStringLiteral("06:00")));
    EXPECT_FALSE(this->inTransaction());
    EXPECT_EQ(this->listed(), QList<int>{late}) << "it stays listed until the next search";
}

TEST(VisitRecords, TheExitRuleComparesDateAndTimeAndAnEmptyEntryIsTheEarliest)
{
    const QDateTime entry(QDate(2024, 3, 10), QTime(22, 0));
    // With the entry on March 10 at 22:00, no exit is accepted, and so is an exit at the same
    // minute, since only an earlier one is refused. 21:59 on that day is refused. 06:00 on March
    // 11 is accepted although its clock time is smaller, because the date counts first. With no
    // entry, even an exit in the year 2000 passes.
    const struct {
        QVariant entry, exit;
        bool refused;
    } cases[] = {
        {entry, QVariant(), false},
        {entry, entry, false},
        {entry, entry.addSecs(-60), true},
        {entry, QDateTime(QDate(2024, 3, 11), QTime(6, 0)), false},
        {QVariant(), QDateTime(QDate(2000, 1, 1), QTime(0, 0)), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(visitas::exitBeforeEntry(c.entry, c.exit), c.refused) << c.exit.toString().toStdString();
}

TYPED_TEST(VisitEntryTest, SaveAndNewSavesAndOpensTheNextVisitWithoutAnotherAuditRow)
{
    this->open();
    int first = 0;
    // One answer is enough, because save-and-new asks nothing; it is used up by the Esc that drops
    // the second visit.
    this->boxes.answers = {ui::mrNo};
    auto drive = onModal("F_VisitaDetalhe", [&](QWidget *w) {
        first = this->shown(w, "DBText2").toInt();
        this->type(w, "DBEdit1", QStringLiteral("PRIMEIRO"));
        this->type(w, "TavrinDBDateTimeEdit2", QStringLiteral("0915"));
        this->key(Qt::Key_Insert); // Novo1: save and start another
        EXPECT_TRUE(this->boxes.errors.isEmpty()) << this->boxes.errors.join(' ').toStdString();
        // Read while the window is still open: the first visit must already be stored by the time
        // the second one is on screen.
        EXPECT_EQ(this->stored(first, "NOME_VISITANTE"), "PRIMEIRO");
        EXPECT_EQ(this->shown(w, "DBText2").toInt(), first + 1);
        EXPECT_EQ(this->value("DATA").toDateTime(), QDateTime(this->today, QTime(0, 0)));
        EXPECT_EQ(this->value("HORA_ENTRADA").toDateTime(), QDateTime(this->today, QTime(0, 0)));
        EXPECT_EQ(this->focused(), "TavrinDBDateTimeEdit1");
        EXPECT_EQ(this->fieldText(w, "DBEdit1"), "");
        this->key(Qt::Key_Escape); // a new row with defaults counts as changed: No drops it
    });
    this->pressOnList(Qt::Key_Insert);
    EXPECT_EQ(drive->times(), 1);
    EXPECT_EQ(this->stored(first + 1, "ID_VISITANTE"), "");
    // Two visits were started but one row is expected. It belongs to the Insert pressed on the
    // list; the visit started inside the window adds none.
    EXPECT_EQ(this->auditRows().size(), 1) << this->auditRows().join('\n').toStdString();
    EXPECT_EQ(this->listed(), QList<int>{first});
}

TYPED_TEST(VisitEntryTest, ANewVisitClosedUnsavedLeavesANumberGapAndItsAuditRow)
{
    const int kept = this->addVisit({});
    this->open();
    this->boxes.answers = {ui::mrNo};
    int dropped = 0;
    auto drive = onModal("F_VisitaDetalhe", [&](QWidget *w) {
        dropped = this->shown(w, "DBText2").toInt();
        this->key(Qt::Key_Escape);
    });
    this->pressOnList(Qt::Key_Insert);
    EXPECT_EQ(drive->times(), 1);
    EXPECT_EQ(dropped, kept + 1);
    EXPECT_EQ(this->listed(), QList<int>{kept});
    // With `kept` at 5, the dropped visit had 6. The helper draws 7 and returns 8, which is `kept`
    // + 3. Had 6 been given back, the helper would have drawn it again and returned 7.
    EXPECT_EQ(this->nextNumberAfterThis(), kept + 3) << "the dropped number is never handed out again";
    // The row is there although the visit was not saved, so it does not depend on the save.
    EXPECT_EQ(this->auditRows().size(), 1);
}

TYPED_TEST(VisitEntryTest, EditAndDeleteWriteTheirAuditRowsBeforeActing)
{
    const int id = this->addVisit({.entry = QTime(8, 5), .name = QStringLiteral("CARLA"), .employee = 1001,
                                   .remarks = QStringLiteral("Reunião")});
    const int other = this->addVisit({.name = QStringLiteral("DÉBORA")});
    this->open();
    const QString user = common::UsuarioAtual();
    const QString day = dateText(this->today);
    // %1 stands for the visit's date, the entry's date and the day of writing, which are all today
    // here. The two values go in with one `arg` call, which fills both places in a single pass, so
    // a percent sign in the user's name cannot be taken for a placeholder.
    const QString visit = QStringLiteral(" - Data: %1 - Visitante: CARLA - Funcionário: 1001 - Hora Inicial: %1 08:05:00"
                                         " - Hora Final:  - Observações: Reunião - Usuário: %2 - Data: %1")
                              .arg(day, user);
    const QString code = QString::number(id);

    // Edit by double click: the exit is recorded.
    auto edit = onModal("F_VisitaDetalhe", [&](QWidget *w) {
        this->type(w, "cxDBDateEdit1", QString(day).remove(u'/') + QStringLiteral("1140"));
        this->key(Qt::Key_S, Qt::ControlModifier);
    });
    this->list->MainTable->setRecNo(0);
    QTableView *view = this->list->DBGrid1->view();
    // The cell is in row 0, where CARLA is listed. `visualRect` gives viewport coordinates, so the
    // double click below is sent to the viewport and not to the view itself.
    const QRect cell = view->visualRect(view->model()->index(0, 2));
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QApplication::processEvents();
    EXPECT_EQ(edit->times(), 1);
    EXPECT_TRUE(this->stored(id, "HORA_SAIDA").contains(QStringLiteral("11:40")));
    // The expected text has nothing after "Hora Final:", although the edit has just stored 11:40.
    // The row therefore holds the visit as it was before the change.
    EXPECT_EQ(this->auditRows(), QStringList{QStringLiteral("F_Visita update (Alteração) - Código: ") + code + visit});

    // Delete: No leaves the visit, the row written all the same; Yes deletes it.
    this->boxes.answers = {ui::mrNo, ui::mrYes};
    this->pressOn(other, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(this->boxes.questions, QStringList{"Deseja excluir registro?"});
    EXPECT_EQ(this->stored(other, "NOME_VISITANTE"), "DÉBORA");
    this->pressOn(other, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(this->stored(other, "NOME_VISITANTE"), "");
    EXPECT_EQ(this->listed(), QList<int>{id});
    // Two rows for one deletion: the refused attempt wrote its own before the question was
    // answered. The filter leaves out the update row from the edit above.
    EXPECT_EQ(this->auditRows().filter(QStringLiteral("F_Visita delete (Exclusão) - Código: ") + QString::number(other)).size(), 2);
    EXPECT_FALSE(this->inTransaction());
    EXPECT_TRUE(this->boxes.errors.isEmpty()) << this->boxes.errors.join(' ').toStdString();
}

TEST_F(VisitEntry, ADoubleClickOnAnEmptyListDoesNothing)
{
    visitas::TF_Visita *w = this->open();
    ASSERT_TRUE(this->listed().isEmpty());
    ASSERT_FALSE(w->B_Altera->isEnabled());
    // No window is expected. Should one open all the same, the Esc closes it, and the test fails
    // on the count instead of hanging in a modal window.
    auto never = onModal("F_VisitaDetalhe", [&](QWidget *) { this->key(Qt::Key_Escape); });
    QTest::mouseDClick(w->DBGrid1->view()->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    QApplication::processEvents();
    EXPECT_EQ(never->times(), 0);
    EXPECT_TRUE(this->auditRows().isEmpty());
}

TEST_F(VisitEntry, WithoutTheUpdateRightAVisitIsOnlyShownAndItsLookupsAreOff)
{
    const int id = this->addVisit({.name = QStringLiteral("CARLA"), .employee = 1001});
    // Set before the register opens, so that it is opened under these rights.
    setRights(0, 1, 0);
    // Counts the search windows and closes any that appears, so that a lookup opened by mistake
    // shows up as a failed count and does not block the test.
    WindowAnswer searches(QStringLiteral("F_PesquisaGlobal5"), [](QWidget *w) { w->close(); });
    this->open();
    auto viewing = onModal("F_VisitaDetalhe", [&](QWidget *w) {
        for (const char *name : {"btnVisitante", "b_funcionario", "b_empresa", "B_Grava", "B_Novo"})
            EXPECT_FALSE(child(w, name)->isEnabled()) << name;
        // Disabled buttons alone would not prove that the lookups are off, so their keys are tried
        // as well, in each of the three fields.
        for (const char *field : {"DBEdit1", "DBEdit2", "DBEdit7"}) {
            child(w, field)->setFocus();
            this->key(Qt::Key_F3);
            this->key(Qt::Key_F3, Qt::ShiftModifier);
        }
        this->type(w, "DBEdit1", QStringLiteral("OUTRO NOME")); // typeable, but nothing can be saved
        this->key(Qt::Key_S, Qt::ControlModifier);
        this->key(Qt::Key_Escape); // asks nothing
    });
    this->pressOn(id, Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(viewing->times(), 1);
    EXPECT_EQ(searches.times(), 0);
    EXPECT_TRUE(this->boxes.questions.isEmpty());
    EXPECT_EQ(this->stored(id, "NOME_VISITANTE"), "CARLA");
    // The row in the list is checked besides the database: the name typed in the window must not
    // remain there after closing, even though no question was asked.
    EXPECT_EQ(this->text("NOME_VISITANTE"), "CARLA");
}

// The audit texts character by character: numbers as digits, dates and
// date-times in the short date format with the long time (none at midnight),
// null as nothing at all.
TYPED_TEST(VisitEntryTest, TheAuditTextsPieceByPiece)
{
    // The values cover the special cases: an entry at midnight, which is written as the date
    // alone, an exit with seconds, no employee, which leaves nothing between the two blanks, and a
    // line break that must come through unchanged in the remarks.
    const int id = this->addVisit({.day = -1, .entry = QTime(0, 0), .exit = QTime(17, 45, 30),
                                   .name = QStringLiteral("ZÉ"), .remarks = QStringLiteral("a\nb")});
    visitas::TF_Visita *w = this->open();
    this->typeCriteria(-1);
    w->ckbxVisitaPendente->setChecked(false);
    ASSERT_EQ(this->listed(), QList<int>{id});
    const QString user = common::UsuarioAtual();
    const QString yesterday = dateText(this->today.addDays(-1));
    // %1 is yesterday, for the visit, its entry and its exit. %3 is today, because the closing
    // date is the day the text is written and not the day of the visit.
    const QString tail = QStringLiteral(" - Data: %1 - Visitante: ZÉ - Funcionário:  - Hora Inicial: %1 - Hora Final: %1 "
                                        "17:45:30 - Observações: a\nb - Usuário: %2 - Data: %3")
                             .arg(yesterday, user, dateText(this->today));
    EXPECT_EQ(visitas::changeAuditText(*w->MainTable), QStringLiteral("(Alteração) - Código: ") + QString::number(id) + tail);
    EXPECT_EQ(visitas::deleteAuditText(*w->MainTable), QStringLiteral("(Exclusão) - Código: ") + QString::number(id) + tail);
    EXPECT_EQ(visitas::insertAuditText(), QStringLiteral("(Inclusão) - Usuário: ") + user + QStringLiteral(" - Data: ") +
                                              dateText(this->today));
}

// Two registers open at once (two modeless calls): each one's new visit is
// typed in its own detail window, over its own list.
TEST_F(VisitEntry, TwoOpenRegistersEachUseTheirOwnDetailWindow)
{
    this->open();
    std::unique_ptr<visitas::TF_Visita> second(common::createForm<visitas::TF_Visita>());
    second->show();
    QApplication::processEvents();
    // This shared reference now points to the second register's window. The first register must
    // therefore reach its window through its own `detail()`; going by the reference it would open
    // the wrong one.
    EXPECT_EQ(visitas::F_VisitaDetalhe(), second->detail()) << "the module's reference names the last one made";
    ASSERT_NE(this->list->detail(), second->detail());

    QWidget *shown = nullptr;
    auto drive = onModal("F_VisitaDetalhe", [&](QWidget *w) {
        shown = w;
        this->type(w, "DBEdit1", QStringLiteral("DA PRIMEIRA"));
        this->key(Qt::Key_S, Qt::ControlModifier);
    });
    this->pressOnList(Qt::Key_Insert);
    EXPECT_EQ(drive->times(), 1);
    // The window that really opened is compared by its address, as both detail windows answer to
    // the same name.
    EXPECT_EQ(shown, this->list->detail());
    ASSERT_EQ(this->listed().size(), 1);
    EXPECT_EQ(this->text("NOME_VISITANTE"), "DA PRIMEIRA");
    // The second register must have neither a row nor a pending change, which shows that the
    // typing did not go into its data.
    EXPECT_FALSE(second->MainTable->updatesPending());
    EXPECT_EQ(second->MainTable->recordCount(), 0);
    EXPECT_TRUE(this->boxes.errors.isEmpty()) << this->boxes.errors.join(' ').toStdString();
}
