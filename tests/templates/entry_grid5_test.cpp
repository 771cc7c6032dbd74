// The list window template over a real host database: a small derived list
// window (F_Itens) shown for real, its buttons and menu items after the
// rights and the rows, the title sort (marker lines, parameters kept, wait
// cursor, a failing re-query), the print action's choice of source, the
// filter action's criteria, Enter-key navigation, creation and destruction.
#include "item_windows.h"
#include "template_fixture.h"

#include "common/routines.h"
#include "platform/db/field.h"
#include "printing/imprime_listagem.h"
#include "templates/filter/filtro_global2.h"
#include "platform/ui/banded_table_view.h"
#include "platform/ui/table_view.h"

#include <QHeaderView>
#include <QTableView>
#include <optional>

using namespace visits;
using namespace visits::test;

namespace {

// The fixture owns the one window under test. A test calls open(), drives the returned pointer
// with real clicks and keys, then reads the window's query, its buttons or the recorded error
// boxes.
class ListWindow : public TemplateTest<SqliteEngine> {
protected:
    void TearDown() override
    {
        // The window has to go while the base fixture is still up, because destroying it still
        // closes MainTable.
        window.reset();
        TemplateTest::TearDown();
    }
    // Creates the window, lets `prepare` set it up, and shows it.
    TF_Itens *open(int minimo = 0, const std::function<void(TF_Itens *)> &prepare = {})
    {
        // The new window is built before reset() destroys the previous one, so calling open() in a
        // loop is fine, but a pointer from an earlier call is dangling afterwards.
        window.reset(common::createForm<TF_Itens>());
        // The parameter and `prepare` come before show(), since showing is what reads the rights,
        // opens MainTable and sets the buttons. Anything set later would miss that first pass.
        window->MainTable->setParam(QStringLiteral("MINIMO"), minimo);
        if (prepare)
            prepare(window.get());
        window->show();
        activate(window.get());
        QApplication::processEvents();
        return window.get();
    }
    // Returns the last `lines` lines of MainTable's statement, which is where a title sort puts
    // its marker lines and its ORDER BY. The statement must have at least that many lines.
    QStringList tail(int lines)
    {
        const QStringList &sql = window->MainTable->sql();
        return sql.mid(sql.size() - lines);
    }
    // Counts lines rather than occurrences: a line holding the text twice still adds one. A result
    // of 1 for a marker shows that repeated sorts did not pile up.
    int linesWith(const QString &text)
    {
        int n = 0;
        for (const QString &line : window->MainTable->sql())
            n += line.contains(text) ? 1 : 0;
        return n;
    }
    // Sends the click to the header's viewport, the widget that receives the mouse in a Qt item
    // view. The point is 5 pixels right of the section's left edge and halfway down, and it takes
    // horizontal scrolling into account.
    void clickTitle(int column)
    {
        QHeaderView *header = window->DBGrid1->view()->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    }

    std::unique_ptr<TF_Itens> window;
};

} // namespace

using ListWindowOnPostgres = TemplateTest<PostgresEngine>;

// Dropping one of the rights functions makes the rights query fail when the window is shown.
// MainTable is then never opened, both rights flags stay false and the four buttons keep the
// enabled state they were created with.
TEST_F(ListWindowOnPostgres, AFailingRightsQueryLeavesMainTableClosedAndTheButtonsAsTheyWere)
{
    seen("DROP FUNCTION \"KORVE\".\"PKG_KORVE.GET_NO_DELETE\"()"); // the package is incomplete
    std::unique_ptr<TF_Itens> w(common::createForm<TF_Itens>());
    w->show();
    QApplication::processEvents();
    // Asserted rather than expected, because the next line reads errors[0].
    ASSERT_EQ(boxes.errors.size(), 1);
    EXPECT_TRUE(boxes.errors[0].contains("GET_NO_DELETE", Qt::CaseInsensitive)) << boxes.errors[0].toStdString();
    EXPECT_FALSE(w->MainTable->isActive());
    EXPECT_FALSE(w->noInsert());
    EXPECT_FALSE(w->noDelete());
    for (QToolButton *button : {w->B_Novo, w->B_Altera, w->B_Exclui, w->B_Print})
        EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
}

TEST_F(ListWindow, CreatingAListWindowEnablesAuditing)
{
    // Auditing must be off beforehand, or the check after creation would prove nothing. The window
    // is never shown here: creating it is enough.
    ASSERT_FALSE(common::LogHabilitado());
    window.reset(common::createForm<TF_Itens>());
    EXPECT_TRUE(common::LogHabilitado());
}

TEST_F(ListWindow, ButtonsFollowTheRowsAndTheRights)
{
    // Each case pairs a minimum quantity with two rights; 1000 is above every item's quantity, so
    // it gives an empty list. Novo depends on the insert right alone, Altera and Print on there
    // being rows, and Exclui on both rows and the delete right.
    const struct {
        int minimo, noInsert, noDelete;
        bool novo, altera, exclui, print;
    } cases[] = {
        {0, 0, 0, true, true, true, true},
        {1000, 0, 0, true, false, false, false}, // no rows
        {0, 1, 0, false, true, true, true},      // no insert right, with rows
        {1000, 1, 0, false, false, false, false},
        {0, 0, 1, true, true, false, true},      // no delete right
    };
    for (const auto &c : cases) {
        // Rights are set before open(), because the window reads them as it is shown. The label
        // then identifies the case: the fourth reads "minimo 1000 rights 10".
        setRights(c.noInsert, 0, c.noDelete);
        TF_Itens *w = open(c.minimo);
        const std::string at = "minimo " + std::to_string(c.minimo) + " rights " + std::to_string(c.noInsert) +
                               std::to_string(c.noDelete);
        EXPECT_EQ(w->B_Novo->isEnabled(), c.novo) << at;
        EXPECT_EQ(w->B_Altera->isEnabled(), c.altera) << at;
        EXPECT_EQ(w->B_Exclui->isEnabled(), c.exclui) << at;
        EXPECT_EQ(w->B_Print->isEnabled(), c.print) << at;
        EXPECT_EQ(w->Novo1->isEnabled(), c.novo) << at;
        EXPECT_EQ(w->Altera1->isEnabled(), c.altera) << at;
        EXPECT_EQ(w->Exclui1->isEnabled(), c.exclui) << at;
        EXPECT_EQ(w->Imprime1->isEnabled(), c.print) << at;
        for (QAction *never : {w->Filtro1, w->Sair1})
            EXPECT_TRUE(never->isEnabled()) << at;
    }
}

TEST_F(ListWindow, TheButtonsFollowDeletesAndPostsOfMainTable)
{
    TF_Itens *w = open(5); // Caneta and Apontador
    ASSERT_TRUE(w->B_Altera->isEnabled());
    // Two rows pass the minimum of 5, so the second delete empties the list. The buttons must
    // follow at once, with no new query in between.
    w->MainTable->deleteRow();
    w->MainTable->deleteRow();
    EXPECT_FALSE(w->B_Altera->isEnabled());
    EXPECT_FALSE(w->Exclui1->isEnabled());
    w->MainTable->append();
    // Only the name is filled in. The row has no quantity to meet the minimum, yet it counts as a
    // row as soon as it is posted, because the list is not queried again.
    w->MainTable->fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("Régua"));
    w->MainTable->post();
    EXPECT_TRUE(w->B_Altera->isEnabled());
    EXPECT_TRUE(w->Imprime1->isEnabled());
}

TEST_F(ListWindow, AHiddenButtonKeepsItsStateAndItsItemStillMirrorsIt)
{
    setRights(0, 0, 1);
    // Both buttons get a state that contradicts the rights and the rows, so an update that touched
    // hidden buttons would show up. The menu items copy their button, not the rule behind it:
    // Imprime1 ends up disabled although there are rows.
    TF_Itens *w = open(0, [](TF_Itens *w) {
        w->B_Exclui->hide(); // enabled, though the user may not delete
        w->B_Print->hide();
        w->B_Print->setEnabled(false); // disabled, though there are rows
    });
    EXPECT_TRUE(w->B_Exclui->isEnabled());
    EXPECT_TRUE(w->Exclui1->isEnabled());
    EXPECT_FALSE(w->B_Print->isEnabled());
    EXPECT_FALSE(w->Imprime1->isEnabled());
}

TEST_F(ListWindow, InsWithoutTheInsertRightDoesNothing)
{
    setRights(1, 0, 0);
    TF_Itens *w = open();
    QTest::keyClick(w->DBGrid1->view(), Qt::Key_Insert);
    EXPECT_EQ(w->novos, 0);
    // Browse shows that no empty row was appended either, not just that the window's own insert
    // handler stayed unused.
    EXPECT_EQ(w->MainTable->state(), db::Query::State::Browse);
}

TEST_F(ListWindow, TwoClicksOnATitleGiveOneMarkerPairAndOneOrderByLine)
{
    TF_Itens *w = open(1); // the parameter leaves Borracha out
    const QStringList before = w->MainTable->sql();
    clickTitle(1);
    clickTitle(1);
    EXPECT_EQ(w->MainTable->sql().mid(0, before.size()), before) << "the statement itself is kept";
    EXPECT_EQ(tail(3), (QStringList{"/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"NOME\""}));
    // Two clicks add three lines in all: two markers and one ORDER BY. If the second click
    // appended instead of replacing, the count would be higher.
    EXPECT_EQ(w->MainTable->sqlCount(), before.size() + 3);
    // With the parameter lost in the re-query, Borracha could no longer be left out, so this one
    // list checks both the order and the value.
    EXPECT_EQ(w->names(), (QStringList{"Apontador", "Caneta"})) << "ascending, with the parameter's value";
    // A null override cursor means each wait cursor that was set has also been taken back.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(boxes.errors.isEmpty()) << boxes.errors.join(' ').toStdString();
}

TEST_F(ListWindow, ATitleClickAfterAFilterReplacesOnlyTheOrderByPart)
{
    TF_Itens *w = open();
    // As a filter leaves a sorted statement: its WHERE part between the markers.
    for (const char *line : {"/* Clausula WHERE */", "WHERE   \"QTD\" > 1", "/* Clausula ORDER BY */",
                             "ORDER BY \"ID\" DESC"})
        w->MainTable->sqlAdd(QString::fromUtf8(line));
    w->MainTable->open();
    clickTitle(2);
    // The click swaps the descending ID order for QTD and leaves the WHERE line alone. Borracha
    // fails the quantity test, and Apontador with 5 comes before Caneta.
    EXPECT_EQ(tail(4), (QStringList{"/* Clausula WHERE */", "WHERE   \"QTD\" > 1", "/* Clausula ORDER BY */",
                                    "ORDER BY \"QTD\""}));
    EXPECT_EQ(linesWith(QStringLiteral("/* Clausula WHERE */")), 1);
    EXPECT_EQ(w->names(), (QStringList{"Apontador", "Caneta"}));
}

TEST_F(ListWindow, AFailingRequeryKeepsTheNewSqlAndAClosedQueryAndRestoresTheCursor)
{
    TF_Itens *w = open();
    // With the table gone, the statement is rewritten first and only then fails to open. The new
    // ORDER BY therefore stays in the text while the query stays closed.
    exec(QStringLiteral("DROP TABLE item"));
    clickTitle(1);
    EXPECT_EQ(boxes.errors.size(), 1);
    EXPECT_EQ(tail(1), QStringList{"ORDER BY \"NOME\""});
    EXPECT_FALSE(w->MainTable->isActive());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(ListWindow, AHeaderClickInATableViewTogglesTheDirectionOfTheQuerysOrder)
{
    ui::TableView *view = nullptr;
    // The view gets the window as its parent, so the window frees it. It is connected before the
    // first show, like any other part of the form.
    TF_Itens *w = open(0, [&](TF_Itens *w) {
        view = new ui::TableView(w);
        view->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
        view->setQuery(w->MainTable);
        view->setColumns({{QStringLiteral("NOME"), QStringLiteral("Nome"), 120},
                          {QStringLiteral("QTD"), QStringLiteral("Quantidade"), 80}});
        w->contentLayout()->addWidget(view);
        w->attachHeaderClick(view);
    });
    auto click = [&](int column) {
        QHeaderView *header = view->view()->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    };
    // The clicks build on each other, so their order matters: each one reads the direction the
    // previous one left in the statement. Column 1 goes ascending, descending, ascending; changing
    // to column 0 starts at ascending again instead of carrying a direction over.
    const struct {
        int column;
        const char *orderBy;
        QStringList names;
    } clicks[] = {
        {1, "ORDER BY \"QTD\" ASC", {"Borracha", "Apontador", "Caneta"}},  // unsorted: ascending
        {1, "ORDER BY \"QTD\" DESC", {"Caneta", "Apontador", "Borracha"}}, // ascending: descending
        {1, "ORDER BY \"QTD\" ASC", {"Borracha", "Apontador", "Caneta"}},  // descending: ascending
        {0, "ORDER BY \"NOME\" ASC", {"Apontador", "Borracha", "Caneta"}},
    };
    for (const auto &c : clicks) {
        click(c.column);
        EXPECT_EQ(tail(2), (QStringList{"/* Clausula ORDER BY */", QString::fromLatin1(c.orderBy)}));
        EXPECT_EQ(linesWith(QStringLiteral("/* Clausula ORDER BY */")), 1);
        EXPECT_EQ(linesWith(QStringLiteral("/* Clausula WHERE */")), 1);
        EXPECT_EQ(w->names(), c.names) << c.orderBy;
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(boxes.errors.isEmpty()) << boxes.errors.join(' ').toStdString();
}

// The print action lists exactly one source, the plain grid first, then the
// table view, then the banded view; each names the item's column its own way,
// so the listing's title of NOME tells which one was listed.
TEST_F(ListWindow, PrintListsExactlyOneSourceInOrderGridTableViewBandedView)
{
    TF_Itens *w = open();
    ui::TableView view;
    view.setColumns({{QStringLiteral("NOME"), QStringLiteral("Nome na vista"), 150}});
    view.setQuery(w->MainTable);
    ui::BandedTableView banded;
    banded.setBands({QStringLiteral("Item")});
    ui::GridColumn bandedName{QStringLiteral("NOME"), QStringLiteral("Nome na banda"), 150};
    bandedName.band = 0;
    banded.setColumns({bandedName});
    banded.setQuery(w->MainTable);

    struct Seen {
        QString title, nome;
        bool blocksTheList = false;
    };
    std::vector<Seen> seen;
    // Everything needed is copied into `seen` before close(), because closing the preview frees
    // the listing these captions come from.
    WindowAnswer preview(QStringLiteral("ReportPreview"), [&](QWidget *p) {
        const printing::TF_Listagem5 *listing = printing::Listagem5();
        const report::Label *nome = listing ? listing->tituloDe(QStringLiteral("NOME")) : nullptr;
        seen.push_back({listing ? listing->QRLabel1->caption() : QString(), nome ? nome->caption() : QString(),
                        p->parentWidget() == w && p->windowModality() == Qt::WindowModal});
        p->close();
    });
    const struct {
        bool grid, tableView, bandedView;
        const char *listed; // the title of NOME in the listing; null: nothing printed
    } cases[] = {
        {false, false, false, nullptr},
        {true, true, true, "Nome"},
        {false, true, true, "Nome na vista"},
        {false, false, true, "Nome na banda"},
    };
    for (const auto &c : cases) {
        seen.clear();
        // A null pointer takes a source out of the choice. DBGrid1 itself remains in the window
        // and still receives the key, even when it is not the one to be listed.
        w->Grid = c.grid ? w->DBGrid1 : nullptr;
        w->cxGridTV = c.tableView ? &view : nullptr;
        w->cxGridBandTV = c.bandedView ? &banded : nullptr;
        activate(w); // the offscreen platform does not hand activation back when the preview closes
        QTest::keyClick(w->DBGrid1->view(), Qt::Key_P, Qt::ControlModifier);
        ASSERT_EQ(seen.size(), c.listed ? 1u : 0u) << boxes.errors.join(QLatin1Char(' ')).toStdString();
        if (!c.listed)
            continue;
        EXPECT_EQ(seen[0].nome, QString::fromUtf8(c.listed));
        EXPECT_EQ(seen[0].title, "Listagem Itens");
        EXPECT_TRUE(seen[0].blocksTheList);
        EXPECT_EQ(printing::Listagem5(), nullptr) << "the report is freed when the preview closes";
    }
    EXPECT_TRUE(boxes.errors.isEmpty()) << boxes.errors.join(' ').toStdString();
}

namespace {

// Turns each row into its trimmed values joined by bars. The criteria have five fields and
// addCriterion leaves the last one unset, hence the closing bar in "E|QTD|IGUAL|5|". The query
// must be open, and its cursor is left at the end.
QStringList rowsOf(db::Query &criteria)
{
    QStringList rows;
    criteria.first();
    while (!criteria.eof()) {
        QStringList values;
        for (int i = 0; i < criteria.fieldCount(); ++i)
            values << criteria.field(i).asString().trimmed();
        rows << values.join(u'|');
        criteria.next();
    }
    return rows;
}

// Fills the first four fields by position, so it works on the window's stored criteria and on the
// dialog's alike. The query must already be open.
void addCriterion(db::Query &criteria, const char *field, const char *value)
{
    criteria.append();
    criteria.field(0).setValue(QStringLiteral("E"));
    criteria.field(1).setValue(QString::fromLatin1(field));
    criteria.field(2).setValue(QStringLiteral("IGUAL"));
    criteria.field(3).setValue(QString::fromLatin1(value));
    criteria.post();
}

} // namespace

TEST_F(ListWindow, TheFilterActionGivesTheDialogTheStoredCriteriaAndKeepsItsOnlyOnOK)
{
    TF_Itens *w = open();
    // The actions share one window and accumulate. The second adds ID 1 in the dialog and cancels,
    // so neither the stored criteria nor the rows change. The third adds ID 3 to the kept QTD 5,
    // and Apontador satisfies both.
    const struct {
        const char *field, *value, *button;
        QStringList openedWith, storedAfter, names;
    } actions[] = {
        {"QTD", "5", "B_OK", {}, {"E|QTD|IGUAL|5|"}, {"Apontador"}},
        {"ID", "1", "B_Cancela", {"E|QTD|IGUAL|5|"}, {"E|QTD|IGUAL|5|"}, {"Apontador"}},
        {"ID", "3", "B_OK", {"E|QTD|IGUAL|5|"}, {"E|QTD|IGUAL|5|", "E|ID|IGUAL|3|"}, {"Apontador"}},
    };
    QList<QPointer<QWidget>> dialogs;
    for (const auto &a : actions) {
        QStringList openedWith;
        // The answer must be in place before Ctrl+F is sent, since the dialog is modal and is
        // filled in and closed from inside this handler.
        auto answer = onModal("F_FiltroGlobal2", [&](QWidget *dialog) {
            auto *d = static_cast<templates::TF_FiltroGlobal2 *>(dialog);
            dialogs << dialog;
            openedWith = rowsOf(*d->Q_Criterio);
            addCriterion(*d->Q_Criterio, a.field, a.value);
            QTest::mouseClick(child<QToolButton>(dialog, a.button), Qt::LeftButton);
        });
        activate(w); // back from the last dialog
        QTest::keyClick(w->DBGrid1->view(), Qt::Key_F, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_EQ(openedWith, a.openedWith) << a.button;
        EXPECT_EQ(rowsOf(*w->Q_Criterio_Filtro2), a.storedAfter) << a.button;
        EXPECT_EQ(w->names(), a.names) << a.button;
    }
    EXPECT_EQ(dialogs.size(), 3);
    // Qt does not carry out deferred deletes in a plain processEvents(), so they are sent
    // explicitly. The QPointers turn null once the dialogs are really gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const auto &dialog : dialogs)
        EXPECT_TRUE(dialog.isNull()) << "each dialog is released after its action";
    EXPECT_TRUE(boxes.errors.isEmpty()) << boxes.errors.join(u'|').toStdString();

    // Closing forgets the criteria; the next show starts without any.
    w->close();
    EXPECT_FALSE(w->Q_Criterio_Filtro2->isActive());
    w->show();
    EXPECT_TRUE(rowsOf(*w->Q_Criterio_Filtro2).isEmpty());
}

TEST_F(ListWindow, CopiaRegistrosReplacesTheTargetsRowsColumnByPosition)
{
    TF_Itens *w = open();
    db::Query &stored = *w->Q_Criterio_Filtro2;
    addCriterion(stored, "NOME", "'Caneta'");
    addCriterion(stored, "QTD", "10");
    templates::TF_FiltroGlobal2 dialog(w);
    db::Query &criteria = *dialog.Q_Criterio;
    criteria.open();
    // This row exists only in the target, and it must vanish: the copy replaces what is there
    // rather than adding to it.
    addCriterion(criteria, "ID", "9");
    w->CopiaRegistros(criteria, stored);
    EXPECT_EQ(rowsOf(criteria), (QStringList{"E|NOME|IGUAL|'Caneta'|", "E|QTD|IGUAL|10|"}));
    stored.first();
    // A second copy into an already filled target must again give two rows, not four.
    w->CopiaRegistros(criteria, stored);
    EXPECT_TRUE(stored.eof()) << "the source ends after its last row";
    EXPECT_EQ(rowsOf(criteria).size(), 2);
}

TEST_F(ListWindow, EnterMovesThroughTheCriteriaAndAlongTheGridsColumns)
{
    TF_Itens *w = open();
    w->Data1->setFocus();
    QTest::keyClick(w->Data1, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->Data2);

    QTableView *view = w->DBGrid1->view();
    view->setFocus();
    view->setCurrentIndex(view->model()->index(1, 1));
    // Starting at column 1, Enter goes to 2, wraps to 0 and returns to 1, all within row 1.
    // Wrapping does not step down to the next row.
    for (int column : {2, 0, 1}) {
        QTest::keyClick(view, Qt::Key_Return);
        EXPECT_EQ(view->currentIndex().column(), column);
        EXPECT_EQ(view->currentIndex().row(), 1);
    }
    EXPECT_EQ(QApplication::focusWidget(), view);
}

TEST_F(ListWindow, LocalizaFinishesTheFieldBeingTyped)
{
    TF_Itens *w = open();
    QList<QDate> exits;
    w->Data2->setExitHandler([&](QObject *) { exits << w->Data2->date(); });
    w->Data2->setFocus();
    // Typing starts at the first position so that the eight digits fill the date from its
    // beginning; 01022023 is read day first, as 1 February 2023.
    w->Data2->setCursorPosition(0);
    QTest::keyClicks(w->Data2, QStringLiteral("01022023"));
    QTest::mouseClick(w->B_Localiza, Qt::LeftButton);
    EXPECT_EQ(w->focusWidget(), nullptr) << "no control keeps the focus";
    // A list with exactly one date shows that the exit handler ran once, and that the typed value
    // was already complete when it did.
    EXPECT_EQ(exits, QList<QDate>{QDate(2023, 2, 1)});
}

TEST_F(ListWindow, DestroyingTheWindowClosesMainTable)
{
    TF_Itens *w = open();
    w->MainTable->edit();
    w->MainTable->fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("Nunca"));
    w->MainTable->post();
    bool closed = false;
    w->MainTable->afterClose.connect([&](db::Query &) { closed = true; });
    // Destroying the window is the act under test, so `w` must not be used after this. The handler
    // writes to a local variable that is still in scope here.
    window.reset();
    EXPECT_TRUE(closed);
    // Reads the table itself instead of the window's query: the posted name lived only in the
    // query's cache, so row 1 still holds its old value.
    EXPECT_EQ(seen("SELECT \"NOME\" FROM \"ITEM\" WHERE \"ID\" = 1"), "Caneta") << "cached changes never applied";
}
