// The detail window template driven from a derived list window, as a user
// drives it: keys and clicks on controls found by name, questions answered
// through the message service. The save and delete protocol runs on both
// engines and is checked from a second connection; the close question, the
// read-only viewing and its restoration, save-and-new, the exit handler of
// the focused field and the Enter key run on SQLite.
#include "item_windows.h"
#include "template_fixture.h"

#include "platform/db/field.h"

#include <QTableView>

using namespace visits;
using namespace visits::test;

namespace {

// Opens the list window and reaches the detail window through it. A test first registers with
// onModal what to do inside the detail window, then sends the key that opens it, and checks the
// stored row after the window has closed. The typed tests write this-> because the members come
// from a base that depends on the engine.
template <typename E>
class DetailWindowTest : public TemplateTest<E> {
protected:
    // The base fixture is set up before the list window is created and torn down after it is gone.
    void SetUp() override
    {
        TemplateTest<E>::SetUp();
        list.reset(common::createForm<TF_Itens>());
        list->show();
        activate(list.get());
        QApplication::processEvents();
        // A plain pointer taken from the list window, not to be used once TearDown has reset the
        // list.
        detail = list->F_ItemDetalhe;
    }
    void TearDown() override
    {
        list.reset();
        TemplateTest<E>::TearDown();
    }

    // Selects the list's row and presses a key on its grid (the list's shortcuts).
    void press(int row, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        // Rows count from 0: row 1 is the item with ID 2.
        list->MainTable->setRecNo(row);
        activate(list.get());
        list->DBGrid1->view()->setFocus();
        QTest::keyClick(list->DBGrid1->view(), key, modifiers);
        QApplication::processEvents();
    }
    // Replaces the text of a field of the detail window as a user does.
    static void type(QWidget *window, const char *name, const QString &text)
    {
        // The selected text is replaced by the typing. Nothing is posted here: the value reaches
        // the row when the field is left or the window saves.
        auto *edit = child<ui::DbEdit>(window, name);
        edit->setFocus();
        edit->selectAll();
        typeText(edit, text);
    }
    static void key(Qt::Key k, Qt::KeyboardModifiers modifiers = {})
    {
        // The key goes to whatever has the focus at that moment, so a test must put the focus in
        // place first.
        QTest::keyClick(QApplication::focusWidget(), k, modifiers);
    }
    QString seenName(int id)
    {
        // The bytes are kept in a variable because constData() points into them and must stay
        // valid during the call.
        const QByteArray statement = QStringLiteral("SELECT \"NOME\" FROM \"ITEM\" WHERE \"ID\" = %1").arg(id).toUtf8();
        return this->seen(statement.constData());
    }

    std::unique_ptr<TF_Itens> list;
    TF_ItemDetalhe *detail = nullptr;
};

// Each TYPED_TEST runs once for every engine in the list, while the two aliases below tie a TEST_F
// to a single engine.
TYPED_TEST_SUITE(DetailWindowTest, Engines, EngineNames);

using DetailWindow = DetailWindowTest<SqliteEngine>;
using DetailWindowOnPostgres = DetailWindowTest<PostgresEngine>;

} // namespace

// ---- Save and delete, on both engines --------------------------------------

TYPED_TEST(DetailWindowTest, SavingANewRowCommitsItAndClosesTheWindow)
{
    // Registered before the key press, since press() returns only after the window has closed. The
    // expectations inside therefore run in the middle of that call.
    auto drive = onModal("F_ItemDetalhe", [&](QWidget *w) {
        EXPECT_EQ(QApplication::focusWidget(), child(w, "Edit_Nome")) << "the first field";
        this->type(w, "Edit_Nome", QStringLiteral("lápis"));
        this->key(Qt::Key_Return);
        this->type(w, "Edit_Qtd", QStringLiteral("7"));
        this->key(Qt::Key_S, Qt::ControlModifier); // Grava1
    });
    this->press(0, Qt::Key_Insert);
    // Shows that the window really opened; otherwise the expectations inside the callback would be
    // skipped without a failure.
    EXPECT_EQ(drive->times(), 1);
    EXPECT_TRUE(this->boxes.errors.isEmpty()) << this->boxes.errors.join(' ').toStdString();
    // The name was typed in small letters and is stored in capitals, accent included. The first
    // new row gets the number 100.
    EXPECT_EQ(this->seenName(100), QStringLiteral("LÁPIS"));
    EXPECT_EQ(this->seen("SELECT \"QTD\" FROM \"ITEM\" WHERE \"ID\" = 100"), "7");
    EXPECT_EQ(this->detail->exitValues, QStringList{"7"}) << "the focused field's exit ran once, with its value in the row";
    EXPECT_FALSE(this->inTransaction());
    EXPECT_FALSE(this->list->MainTable->updatesPending());
    EXPECT_TRUE(this->list->names().contains(QStringLiteral("LÁPIS")));
}

TYPED_TEST(DetailWindowTest, AFailedSaveRollsBackAndLeavesTheRowInEditForCorrection)
{
    auto drive = onModal("F_ItemDetalhe", [&](QWidget *w) {
        this->type(w, "Edit_Qtd", QStringLiteral("-3")); // against the table's check
        this->key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(this->boxes.errors.size(), 1);
        EXPECT_TRUE(w->isVisible());
        // After the failure the row keeps the rejected -3 in edit mode, while the second
        // connection still reads the old 10.
        EXPECT_EQ(this->list->MainTable->state(), db::Query::State::Edit);
        EXPECT_EQ(this->list->MainTable->fieldByName(QStringLiteral("QTD")).asInteger(), -3);
        EXPECT_FALSE(this->inTransaction());
        EXPECT_EQ(this->seen("SELECT \"QTD\" FROM \"ITEM\" WHERE \"ID\" = 1"), "10");
        // The corrected value goes through the same save again, which shows that the failed one
        // left no transaction or cached change in its way.
        this->type(w, "Edit_Qtd", QStringLiteral("4"));
        this->key(Qt::Key_S, Qt::ControlModifier);
    });
    this->press(0, Qt::Key_Return, Qt::AltModifier); // Altera1
    EXPECT_EQ(drive->times(), 1);
    EXPECT_EQ(this->seen("SELECT \"QTD\" FROM \"ITEM\" WHERE \"ID\" = 1"), "4");
    EXPECT_FALSE(this->inTransaction());
}

TYPED_TEST(DetailWindowTest, AnAfterCommitErrorIsShownApartAndTheWindowClosesAsSaved)
{
    // This handler throws when the row is already committed, so the save can no longer be undone
    // and must not be reported as failed.
    this->detail->AfterCommit = [](bool) { throw std::runtime_error("the list could not be refreshed"); };
    auto drive = onModal("F_ItemDetalhe", [&](QWidget *w) {
        this->type(w, "Edit_Qtd", QStringLiteral("7"));
        this->key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(w->isVisible()) << "closed: the row is saved";
    });
    this->press(0, Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(drive->times(), 1);
    EXPECT_EQ(this->seen("SELECT \"QTD\" FROM \"ITEM\" WHERE \"ID\" = 1"), "7");
    EXPECT_TRUE(this->boxes.errors.isEmpty()) << "no failure is reported for a committed save";
    // The whole text is compared: the fixed sentence that says the record was saved, then the
    // message of the exception on its own line.
    EXPECT_EQ(this->boxes.warnings,
              QStringList{QStringLiteral("O registro foi gravado, mas o passo seguinte falhou:\nthe list could not be refreshed")});
    EXPECT_FALSE(this->list->MainTable->updatesPending());
    EXPECT_FALSE(this->inTransaction());
}

TYPED_TEST(DetailWindowTest, DeleteAsksAndOnYesDeletesAndCommits)
{
    // The answers are used in order: No for the first press, Yes for the second.
    this->boxes.answers = {ui::mrNo, ui::mrYes};
    this->press(1, Qt::Key_Delete, Qt::ControlModifier); // Exclui1; the answer No
    EXPECT_EQ(this->boxes.questions, QStringList{"Deseja excluir registro?"});
    EXPECT_EQ(this->seenName(2), "Borracha");
    // Row 1 is still Borracha, because the No left the list as it was.
    this->press(1, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(this->seenName(2), "");
    EXPECT_EQ(this->list->names(), (QStringList{"Caneta", "Apontador"}));
    EXPECT_FALSE(this->inTransaction());
    EXPECT_FALSE(this->list->MainTable->updatesPending());
}

TYPED_TEST(DetailWindowTest, AFailedDeleteListsTheRowAgainAndDropsTheOtherCachedChanges)
{
    db::Query &table = *this->list->MainTable;
    // Changes the current row, ID 1, without saving it, so two changes are pending once the delete
    // joins it.
    table.edit();
    table.fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("Caneta vermelha"));
    table.post(); // held in the cache
    // seen() runs its statement on the second connection, so the row disappears without the list
    // window knowing.
    this->seen("DELETE FROM \"ITEM\" WHERE \"ID\" = 3"); // another workstation was quicker
    this->boxes.answers = {ui::mrYes};
    this->press(2, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(this->boxes.errors.size(), 1);
    // Apontador is listed again although the table no longer has it: the list shows its own rows
    // as they were before the changes, so Caneta has its old name too.
    EXPECT_EQ(this->list->names(), (QStringList{"Caneta", "Borracha", "Apontador"}));
    EXPECT_FALSE(table.updatesPending());
    EXPECT_FALSE(this->inTransaction());
    EXPECT_EQ(this->seenName(1), "Caneta") << "the change applied before the failing delete was rolled back";
}

TYPED_TEST(DetailWindowTest, ExcluiRegistroWithoutAskingDeletesOnlyOnYes)
{
    // With false no question is asked and the last argument stands in for the answer: mrNo leaves
    // the row, mrYes deletes it.
    this->detail->ExcluiRegistro(*this->list->MainTable, false, ui::mrNo);
    EXPECT_EQ(this->seenName(1), "Caneta");
    this->detail->ExcluiRegistro(*this->list->MainTable, false, ui::mrYes);
    EXPECT_EQ(this->seenName(1), "");
    EXPECT_TRUE(this->boxes.questions.isEmpty());
}

// ---- Closing ----------------------------------------------------------------

// The connection is lost while the save runs: the rollback fails too. The
// row goes back to edit mode all the same, and the guard reads the first error.
TEST_F(DetailWindowOnPostgres, AFailingRollbackStillUndoesAndTheFirstErrorIsReported)
{
    // The server process behind the test's own connection. The second connection ends it in the
    // middle of the save, and so the rollback has no connection to run on.
    const std::string pid = PostgresEngine::rawScalar(handle, "SELECT pg_backend_pid()").toStdString();
    detail->OnCommit = [&](bool) {
        seen(("SELECT pg_terminate_backend(" + pid + ")").c_str());
        throw std::runtime_error("the save's own step failed");
    };
    auto drive = onModal("F_ItemDetalhe", [&](QWidget *w) {
        type(w, "Edit_Qtd", QStringLiteral("5"));
        key(Qt::Key_S, Qt::ControlModifier);
        // Only the message thrown first is shown; the failure of the rollback that follows must
        // not replace or join it.
        EXPECT_EQ(boxes.errors, QStringList{QStringLiteral("the save's own step failed")});
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(list->MainTable->state(), db::Query::State::Edit) << "the undo step ran";
        boxes.answers = {ui::mrNo};
        // The connection is gone, so the window is simply hidden to let press() return, with a No
        // ready in case it asks.
        w->hide();
    });
    press(0, Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(drive->times(), 1);
    EXPECT_EQ(seen("SELECT \"QTD\" FROM \"ITEM\" WHERE \"ID\" = 1"), "10");
}

TEST_F(DetailWindow, ClosingAnUntouchedRowAsksNothing)
{
    // The row was opened for editing, but nothing was typed before Escape.
    auto drive = onModal("F_ItemDetalhe", [&](QWidget *) { key(Qt::Key_Escape); });
    press(0, Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(drive->times(), 1);
    EXPECT_TRUE(boxes.questions.isEmpty());
    // Closing has also cancelled the edit, so the row is not left in edit mode.
    EXPECT_EQ(list->MainTable->state(), db::Query::State::Browse);
}

TEST_F(DetailWindow, TheCloseQuestionSavesDiscardsOrKeepsTheWindowOpen)
{
    // The cases build on each other: the first stores CANETA AZUL, and the other two must leave
    // exactly that in place.
    const struct {
        ui::ModalResult answer;
        const char *typed, *saved;
    } cases[] = {
        {ui::mrYes, "caneta azul", "CANETA AZUL"},
        {ui::mrNo, "caneta verde", "CANETA AZUL"},
        {ui::mrCancel, "caneta preta", "CANETA AZUL"}, // then No at the second close
    };
    for (const auto &c : cases) {
        boxes.answers = {c.answer};
        // Cancel keeps the window open, so this case needs a second answer to let it close.
        if (c.answer == ui::mrCancel)
            boxes.answers.push_back(ui::mrNo);
        // Emptied for each case, so that the first entry checked below is this round's question.
        boxes.questions.clear();
        auto drive = onModal("F_ItemDetalhe", [&](QWidget *w) {
            type(w, "Edit_Nome", QString::fromUtf8(c.typed)); // never posted: it reaches the row as the field is left
            key(Qt::Key_Escape);
            // With Yes or No the first Escape has already closed the window, and there is nothing
            // more to do in it.
            if (c.answer != ui::mrCancel)
                return;
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(child<ui::DbEdit>(w, "Edit_Nome")->text(), "CANETA PRETA") << "the typed value is intact";
            key(Qt::Key_Escape);
        });
        press(0, Qt::Key_Return, Qt::AltModifier);
        EXPECT_EQ(drive->times(), 1);
        // value(0) gives an empty text when no question was asked, so the test fails here instead
        // of reading past the end.
        EXPECT_EQ(boxes.questions.value(0), "Dados alterados. Deseja gravar o registro?");
        EXPECT_EQ(seenName(1), QString::fromUtf8(c.saved)) << c.answer;
        EXPECT_FALSE(list->MainTable->updatesPending());
        EXPECT_EQ(list->names().value(0), QString::fromUtf8(c.saved));
    }
}

// ---- Read-only viewing ----------------------------------------------------------

TEST_F(DetailWindow, WithoutTheUpdateRightOnlyCloseStaysAvailableUntilTheNextNewRow)
{
    // A 1 takes a right away: the second argument is the right to update and the first the right
    // to insert. With three zeros, further down, nothing is withheld.
    setRights(0, 1, 0);
    auto viewing = onModal("F_ItemDetalhe", [&](QWidget *w) {
        for (const char *name : {"B_Novo", "B_Grava", "btnBusca"})
            EXPECT_FALSE(child(w, name)->isEnabled()) << name;
        for (const char *name : {"Novo1", "Grava1", "Adiciona1", "Modifica1", "Exclui1"})
            EXPECT_FALSE(child<QAction>(w, name)->isEnabled()) << name;
        EXPECT_TRUE(child(w, "B_Sair")->isEnabled());
        EXPECT_TRUE(child<QAction>(w, "Sair1")->isEnabled());
        EXPECT_TRUE(detail->DBGrid1->readOnly());
        // An empty handler converts to false, so this checks that it has been taken off while the
        // row is only viewed.
        EXPECT_FALSE(detail->OnShow) << "the show handler is set aside";
        type(w, "Edit_Nome", QStringLiteral("x")); // typeable, but nothing can be saved
        key(Qt::Key_S, Qt::ControlModifier);
        key(Qt::Key_Escape); // asks nothing
    });
    press(0, Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(viewing->times(), 1);
    EXPECT_TRUE(boxes.questions.isEmpty());
    EXPECT_EQ(list->MainTable->state(), db::Query::State::Browse) << "the edit is cancelled";
    EXPECT_EQ(list->names().value(0), "Caneta");
    EXPECT_EQ(seenName(1), "Caneta");
    // The first callback is dropped before another is registered for the same window, so that only
    // the new one drives it.
    viewing.reset();

    setRights(0, 0, 0);
    // Remembered because the check inside the next window is about one further run, whatever the
    // count was before.
    const int showsBefore = detail->shows;
    boxes.answers = {ui::mrNo};
    auto fresh = onModal("F_ItemDetalhe", [&](QWidget *w) {
        for (const char *name : {"B_Novo", "B_Grava", "btnBusca"})
            EXPECT_TRUE(child(w, name)->isEnabled()) << name;
        for (const char *name : {"Novo1", "Grava1", "Adiciona1"})
            EXPECT_TRUE(child<QAction>(w, name)->isEnabled()) << name;
        EXPECT_FALSE(detail->DBGrid1->readOnly());
        EXPECT_EQ(detail->shows, showsBefore + 1) << "the show handler is back";
        key(Qt::Key_Escape); // a new row with its number filled in counts as changed: No drops it
    });
    press(0, Qt::Key_Insert);
    EXPECT_EQ(fresh->times(), 1);
    // No saved control states are left over that a later window could restore by mistake.
    EXPECT_EQ(detail->SavedObjectsCount, 0);
    // The three original rows: the No dropped the new one.
    EXPECT_EQ(list->names().size(), 3);
}

TEST_F(DetailWindow, WithoutTheInsertRightNoFurtherNewRowCanBeStarted)
{
    // Only the right to insert is withheld, so the row can still be opened for editing.
    setRights(1, 0, 0);
    auto drive = onModal("F_ItemDetalhe", [&](QWidget *w) {
        EXPECT_FALSE(child(w, "B_Novo")->isEnabled());
        EXPECT_FALSE(child<QAction>(w, "Novo1")->isEnabled());
        // The key is tried as well as the button and the action. The state staying at Edit shows
        // that no new row was begun.
        key(Qt::Key_Insert);
        EXPECT_EQ(list->MainTable->state(), db::Query::State::Edit);
        key(Qt::Key_Escape);
    });
    press(0, Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(drive->times(), 1);
    EXPECT_EQ(list->names().size(), 3);
}

TEST_F(DetailWindow, ViewingARowDisablesSaveAndNewAndGivesTheirStatesBack)
{
    auto drive = onModal("F_ItemDetalhe", [&](QWidget *w) {
        for (const char *name : {"B_Novo", "B_Grava"})
            EXPECT_FALSE(child(w, name)->isEnabled()) << name;
        for (const char *name : {"Novo1", "Grava1"})
            EXPECT_FALSE(child<QAction>(w, name)->isEnabled()) << name;
        // Viewing does not put the row into edit mode, so Escape has nothing to ask about.
        EXPECT_EQ(list->MainTable->state(), db::Query::State::Browse);
        key(Qt::Key_Escape);
    });
    // Called directly and not through a key of the list. It returns once the callback's Escape has
    // closed the window, so the checks below see the controls after the restoration.
    detail->ConsultaRegistro(*list->MainTable);
    EXPECT_EQ(drive->times(), 1);
    EXPECT_TRUE(detail->B_Grava->isEnabled());
    EXPECT_TRUE(detail->Novo1->isEnabled());
}

// ---- Save and new, keys ------------------------------------------------------

TEST_F(DetailWindow, SaveAndNewLeavesTheWindowOpenOnAFreshRow)
{
    // Meant for the Escape at the end, which leaves the second, unsaved row.
    boxes.answers = {ui::mrNo};
    auto drive = onModal("F_ItemDetalhe", [&](QWidget *w) {
        type(w, "Edit_Nome", QStringLiteral("régua"));
        type(w, "Edit_Qtd", QStringLiteral("2"));
        // One click does two things: row 100 is saved and committed, then the window goes on to
        // row 101 without closing.
        QTest::mouseClick(child(w, "B_Novo"), Qt::LeftButton);
        EXPECT_TRUE(boxes.errors.isEmpty()) << boxes.errors.join(' ').toStdString();
        EXPECT_EQ(seenName(100), QStringLiteral("RÉGUA"));
        EXPECT_EQ(list->MainTable->state(), db::Query::State::Insert);
        EXPECT_EQ(list->MainTable->fieldByName(QStringLiteral("ID")).asInteger(), 101);
        // One run for the opening and one for the fresh row.
        EXPECT_EQ(detail->shows, 2) << "the show handler ran again";
        EXPECT_EQ(QApplication::focusWidget(), child(w, "Edit_Nome"));
        EXPECT_EQ(child<ui::DbEdit>(w, "Edit_Nome")->text(), "");
        key(Qt::Key_Escape);
    });
    press(0, Qt::Key_Insert);
    EXPECT_EQ(drive->times(), 1);
    EXPECT_EQ(seenName(101), "");
    // Three original rows and the saved one; the row numbered 101 was dropped by the No.
    EXPECT_EQ(list->names().size(), 4);
}

TEST_F(DetailWindow, EnterMovesOnFromAFieldMakesALineInTheMemoAndWrapsInTheGrid)
{
    auto drive = onModal("F_ItemDetalhe", [&](QWidget *w) {
        child(w, "Edit_Nome")->setFocus();
        key(Qt::Key_Return);
        // Return acts like Tab in a single-line field, unlike in the memo and the grid below.
        EXPECT_EQ(QApplication::focusWidget(), child(w, "Edit_Qtd"));

        auto *memo = child<ui::DbMemo>(w, "Memo_Obs");
        memo->setFocus();
        QTest::keyClicks(memo, QStringLiteral("um"));
        key(Qt::Key_Return);
        QTest::keyClicks(memo, QStringLiteral("dois"));
        // The Return between the two words became a line break, and the focus stayed in the memo.
        EXPECT_EQ(memo->toPlainText(), "um\ndois");
        EXPECT_EQ(QApplication::focusWidget(), memo);

        QTableView *grid = detail->DBGrid1->view();
        grid->setFocus();
        // Column 2 is the grid's last, so the next Return has to wrap to column 0.
        grid->setCurrentIndex(grid->model()->index(0, 2));
        key(Qt::Key_Return);
        EXPECT_EQ(grid->currentIndex().column(), 0) << "from the last column to the first";
        // The memo's text counts as a change, so closing asks and needs this answer.
        boxes.answers = {ui::mrNo};
        key(Qt::Key_Escape);
    });
    press(0, Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(drive->times(), 1);
}

TEST_F(DetailWindow, EnterInAGridCellsEditorEndsTheEditInTheGrid)
{
    auto drive = onModal("F_ItemDetalhe", [&](QWidget *w) {
        QTableView *grid = detail->DBGrid1->view();
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, 2));
        QTest::keyClick(grid, Qt::Key_F2);
        // F2 moves the focus into the cell's editor, which is how the test gets hold of it.
        QWidget *editor = QApplication::focusWidget();
        // Stops the callback if no editor opened, since the keys below would otherwise go to the
        // grid itself.
        ASSERT_NE(editor, grid) << "an editor opened in the cell";
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, QStringLiteral("9"));
        key(Qt::Key_Return);
        // The editor may close only once the event loop runs, so the focus is checked after
        // pending events are handled.
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), grid) << "not on to the next control";
        EXPECT_EQ(grid->model()->index(0, 2).data().toString(), QStringLiteral("9"));
        boxes.answers = {ui::mrNo};
        w->hide();
    });
    press(0, Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(drive->times(), 1);
}

TEST_F(DetailWindow, ExecutaOnExitRunsTheFocusedFieldsExitOnceWithItsValueInTheRow)
{
    auto drive = onModal("F_ItemDetalhe", [&](QWidget *w) {
        type(w, "Edit_Qtd", QStringLiteral("8"));
        detail->ExecutaOnExit();
        // A single entry: moving the focus away and back must not run the handler a second time.
        EXPECT_EQ(detail->exitValues, QStringList{"8"});
        EXPECT_EQ(QApplication::focusWidget(), child(w, "Edit_Qtd")) << "the focus comes back";
        EXPECT_TRUE(detail->Edit_Qtd->exitHandler()) << "and so does the handler";
        // Leaving the field in the normal way runs the handler again, which gives the second "8"
        // and proves it was put back.
        key(Qt::Key_Tab);
        EXPECT_EQ(detail->exitValues, (QStringList{"8", "8"}));
        boxes.answers = {ui::mrNo};
        key(Qt::Key_Escape);
    });
    press(0, Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(drive->times(), 1);
}
