// The search dialog as the visit window uses it: Open on a real database,
// the user's searches, sorts and keys, and what Open returns.
#include "search_dialog_fixture.h"

#include "search/pesquisa_global5.h"

#include <QHeaderView>

using namespace visits;
using namespace visits::test;
using search::pgSingle;
using search::pgWordSearch;
using search::TF_PesquisaGlobal5;

namespace {

// One row of a search table. A valid `accepted` means the search must close the dialog with that
// code, and `left` is then not looked at; an invalid one means the dialog must stay open showing
// exactly `left`.
struct SearchCase {
    const char *name;
    const char *text;
    const char *radio;
    // The cases below fix the meaning of the positions they use: 1 starts with, 2 ends with, 3
    // contains, 4 equal, 7 greater, 9 not equal.
    int operador; // 1-based in the dialog's list
    int field;    // 1-based
    QVariant accepted; // the code Open returns when one row is left
    QStringList left;  // the rows left when the dialog stays open
};

// Each test gets a fresh dialog on the filled host database. `open` runs one complete Open call
// with a scripted user, and `search` builds on it for the table-driven tests; the other tests
// script their own steps.
template <typename E>
class SearchDialog5Test : public SearchDialogTest<E> {
protected:
    void SetUp() override
    {
        SearchDialogTest<E>::SetUp();
        dialog = std::make_unique<TF_PesquisaGlobal5>();
    }
    void TearDown() override
    {
        // The dialog owns a query on the host database, so it has to go before the base class
        // takes that database down.
        dialog.reset();
        SearchDialogTest<E>::TearDown();
    }

    // Opens the employee lookup as the visit window does and answers it with `answer`.
    QVariant open(std::function<void(QWidget *)> answer, search::pgStyle style = pgWordSearch, int resultField = 1,
                  const QString &orderField = {}, const QString &statement = employeeLookup)
    {
        // The answer must be in place before Open is called, because Open returns only once the
        // window has been closed, and the answer is what closes it.
        WindowAnswer answering(QStringLiteral("F_PesquisaGlobal5"), std::move(answer));
        // `resultField` counts from 1: 1 returns the code and 2 the name. With the fixed 2 and 1
        // after it, a search that touches neither combo box runs on Nome with a prefix LIKE.
        const QVariant value = dialog->Open(statement, resultField, 2, 1, style, orderField);
        shows = answering.times();
        return value;
    }
    // Searches as `c` says, with Enter in the text box; `whileOpen` looks at
    // the dialog when the search leaves it open, before Esc closes it.
    QVariant search(const SearchCase &c, const std::function<void(QWidget *)> &whileOpen)
    {
        // Capturing by reference is sound here because the answer runs inside Open, while the
        // arguments of `search` are still alive.
        return open([&](QWidget *window) {
            QTest::mouseClick(child<QRadioButton>(window, c.radio), Qt::LeftButton);
            child<QComboBox>(window, "ComboBox1")->setCurrentIndex(c.field - 1);
            child<QComboBox>(window, "ComboBox2")->setCurrentIndex(c.operador - 1);
            // Typing comes last because it puts the focus in the text box, and pressKey sends
            // Enter to whatever holds the focus.
            typeSearch(window, QString::fromUtf8(c.text));
            pressKey(Qt::Key_Return);
            // A search that leaves one row accepts it and closes the window. `whileOpen` is then
            // skipped, so whatever the caller collects in it stays empty.
            if (!window->isVisible())
                return;
            whileOpen(window);
            pressKey(Qt::Key_Escape);
        });
    }
    // Closes the dialog with Esc when a step left it open.
    static void cancelIfOpen(QWidget *window)
    {
        // Unlike pressKey, this does not fail the test when no widget has the focus; the key then
        // goes to the window itself.
        if (window->isVisible())
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_Escape);
    }
    db::Query &query() { return *dialog->Query; }
    // Query fields count from 0, so 1 is the name here, whereas the dialog's own field numbers
    // count from 1.
    QStringList names() { return columnTexts(query(), 1); }

    std::unique_ptr<TF_PesquisaGlobal5> dialog;
    int shows = 0;
};
TYPED_TEST_SUITE(SearchDialog5Test, Engines, EngineNames);

} // namespace

TYPED_TEST(SearchDialog5Test, EnterInTheTextBoxSearches)
{
    // "jo" shows the effect of the letter case: under RadioMaiuscula it finds three names, under
    // RadioIdentico only "joão minúsculo", code 5. Accented letters are not folded: "d'Á" finds
    // code 4 and "d'á" finds nothing. Codes compare as text, so greater than "4" leaves 5 and 6.
    const SearchCase cases[] = {
        {"trimmed", "  maria ", "RadioMaiuscula", 1, 2, 6, {}},
        {"several rows", "jo", "RadioMaiuscula", 1, 2, {}, {"JOÃO DA SILVA", "JOSÉ D'ÁVILA", "joão minúsculo"}},
        {"identical case", "jo", "RadioIdentico", 1, 2, 5, {}},
        {"lower case", "JO", "RadioMinuscula", 1, 2, {}, {"JOÃO DA SILVA", "JOSÉ D'ÁVILA", "joão minúsculo"}},
        {"quote in the text", "d'Á", "RadioMaiuscula", 3, 2, 4, {}},
        {"accented letter typed in lower case", "d'á", "RadioMaiuscula", 3, 2, {}, {}},
        {"ends with", "silva", "RadioMaiuscula", 2, 2, 3, {}},
        {"empty text", "", "RadioMaiuscula", 1, 2, {},
         {"ANA SOUZA", "ANTÔNIO LIMA", "JOÃO DA SILVA", "JOSÉ D'ÁVILA", "joão minúsculo", "MARIA JOSÉ"}},
        {"number compared as text", "2", "RadioMaiuscula", 4, 1, 2, {}},
        {"number under LIKE", "1", "RadioIdentico", 1, 1, 1, {}},
        {"number compared as text, greater", "4", "RadioIdentico", 7, 1, {}, {"joão minúsculo", "MARIA JOSÉ"}},
        {"not equal", "ANA SOUZA", "RadioIdentico", 9, 2, {},
         {"ANTÔNIO LIMA", "JOÃO DA SILVA", "JOSÉ D'ÁVILA", "joão minúsculo", "MARIA JOSÉ"}},
    };
    for (const SearchCase &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList left;
        bool focusInTextBox = false, focusInGrid = false;
        // Rows and focus have to be read while the dialog is open, since the query is closed by
        // the time Open returns.
        const QVariant value = this->search(c, [&](QWidget *window) {
            left = sorted(this->names());
            focusInTextBox = hasFocus(textBox(window));
            focusInGrid = hasFocus(this->dialog->DBGrid1);
        });
        EXPECT_EQ(this->errors, QStringList());
        if (c.accepted.isValid()) {
            EXPECT_EQ(value.toInt(), c.accepted.toInt());
            // The window closed by itself in this case, so the lambda never ran and there are no
            // rows or focus to check.
            continue;
        }
        EXPECT_TRUE(value.isNull());
        EXPECT_EQ(left, sorted(c.left));
        // Two or more rows end the search early: the focus stays to refine it.
        EXPECT_EQ(focusInTextBox, left.size() >= 2);
        // A single row would have been accepted, so fewer than two means none here: "d'á" leaves
        // an empty grid, and the focus moves there.
        EXPECT_EQ(focusInGrid, left.size() < 2);
    }
}

namespace {

// Names with backslashes and quotes, searched on each engine and on
// PostgreSQL with standard_conforming_strings off as well.
template <typename E>
class SearchDialog5ValuesTest : public SearchDialog5Test<E> {
protected:
    void SetUp() override
    {
        SearchDialog5Test<E>::SetUp();
        const char *names[] = {R"(C:\dir)", R"(a\'b)", R"(x\)", R"(O'Brien\)"};
        for (int i = 0; i < 4; ++i)
            this->exec(QStringLiteral("INSERT INTO KORVE_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME) VALUES (:1, :2)"),
                       {i + 7, QString::fromUtf8(names[i])});
    }
};
TYPED_TEST_SUITE(SearchDialog5ValuesTest, EnginesWithLegacyStrings, EngineNames);

} // namespace

TYPED_TEST(SearchDialog5ValuesTest, TheTextBoxTakesBackslashesAndQuotesAsText)
{
    // Backslash is the default escape character of LIKE in PostgreSQL, and with
    // standard_conforming_strings off it also escapes inside plain literals, so both levels are
    // exercised. A lone backslash under "contains" must find all four added names. If the quote in
    // the OR 1=1 text ended the literal, the condition would hold for every row; the expected
    // result is none.
    const SearchCase cases[] = {
        {"equal to a backslash", R"(C:\dir)", "RadioIdentico", 4, 2, 7, {}},
        {"starts with a backslash and a quote", R"(a\')", "RadioIdentico", 1, 2, 8, {}},
        {"contains a backslash", R"(\)", "RadioIdentico", 3, 2, {}, {R"(C:\dir)", R"(a\'b)", R"(x\)", R"(O'Brien\)"}},
        {"ends with a backslash", R"(\)", "RadioIdentico", 2, 2, {}, {R"(x\)", R"(O'Brien\)"}},
        {"a quote then a backslash", R"('Brien\)", "RadioIdentico", 3, 2, 10, {}},
        {"an attempt to close the literal", R"(\' OR 1=1 --)", "RadioIdentico", 4, 2, {}, {}},
        {"upper case of a backslash", R"(c:\DIR)", "RadioMaiuscula", 4, 2, 7, {}},
    };
    for (const SearchCase &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList left;
        const QVariant value = this->search(c, [&](QWidget *) { left = sorted(this->names()); });
        EXPECT_EQ(this->errors, QStringList());
        if (c.accepted.isValid())
            EXPECT_EQ(value.toInt(), c.accepted.toInt());
        else
            EXPECT_EQ(left, sorted(c.left));
    }
}

TYPED_TEST(SearchDialog5Test, TheStatementIsWrappedAndSearchedAfterItsMarker)
{
    QStringList atOpen, afterSearch;
    this->open([&](QWidget *window) {
        atOpen = this->query().sql();
        typeSearch(window, QStringLiteral("an"));
        QTest::keyClick(textBox(window), Qt::Key_F3);
        typeSearch(window, QStringLiteral("ma"));
        QTest::keyClick(textBox(window), Qt::Key_F3); // replaces the first search's line
        afterSearch = this->query().sql();
        // "ma" matches only MARIA JOSÉ, and a search that leaves one row may already have closed
        // the window, hence the check instead of a plain Esc.
        this->cancelIfOpen(window);
    });
    EXPECT_EQ(atOpen, (QStringList{"SELECT * FROM (", employeeLookup, ")", "/* Clausula WHERE */",
                                   "/* Clausula ORDER BY */"}));
    // The condition goes on its own line directly after the WHERE marker. The typed "ma" arrives
    // in upper case, matched by Upper on the column, and the trailing space belongs to the
    // compared text.
    EXPECT_EQ(afterSearch, (QStringList{"SELECT * FROM (", employeeLookup, ")", "/* Clausula WHERE */",
                                        "WHERE Upper(\"Nome\") LIKE 'MA%' ", "/* Clausula ORDER BY */"}));
    EXPECT_FALSE(this->query().isActive()); // closed before Open returns
}

TYPED_TEST(SearchDialog5Test, OkCancelAndTheWindowsCloseButton)
{
    // A null `expected` stands for a dialog that returns nothing, whether it was cancelled or had
    // no row to accept.
    struct Case {
        const char *name;
        std::function<void(QWidget *, TF_PesquisaGlobal5 *)> act;
        QVariant expected;
    } const cases[] = {
        {"OK on the first row", [](QWidget *w, auto *) { QTest::mouseClick(child<QToolButton>(w, "B_OK"), Qt::LeftButton); }, 6},
        {"Enter in the grid",
         [](QWidget *, auto *d) {
             // Enter means "search" in the text box and "accept" in the grid, so the focus has to
             // move first.
             d->DBGrid1->setFocus();
             // The rows come in the order they were stored, from code 6 down, so one step from the
             // first row reaches code 5.
             d->Query->next();
             pressKey(Qt::Key_Return);
         },
         5},
        {"double click on a row",
         [](QWidget *, auto *d) {
             QTableView *view = d->DBGrid1->view();
             // Row index 2 is the third stored row, code 4. Mouse events on a table view go to its
             // viewport, and visualRect already gives viewport coordinates.
             const QRect cell = view->visualRect(view->model()->index(2, 1));
             QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
         },
         4},
        {"Cancela", [](QWidget *w, auto *) { QTest::mouseClick(child<QToolButton>(w, "B_Cancela"), Qt::LeftButton); }, {}},
        {"Esc", [](QWidget *, auto *) { pressKey(Qt::Key_Escape); }, {}},
        {"closing the window", [](QWidget *w, auto *) { w->close(); }, {}},
        {"OK with no row",
         [](QWidget *w, auto *) {
             // No name starts with XYZ, so the search leaves the dialog open on an empty result
             // and OK has no row to take.
             typeSearch(w, QStringLiteral("XYZ"));
             pressKey(Qt::Key_Return);
             QTest::mouseClick(child<QToolButton>(w, "B_OK"), Qt::LeftButton);
         },
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one dialog object, so this also checks that Open can run again after
        // each way of closing it.
        const QVariant value = this->open([&](QWidget *w) { c.act(w, this->dialog.get()); });
        EXPECT_EQ(this->shows, 1);
        // Nullness is compared separately because toInt gives 0 for a null value, which would pass
        // for a code.
        EXPECT_EQ(value.isNull(), c.expected.isNull());
        if (!c.expected.isNull()) {
            EXPECT_EQ(value.toInt(), c.expected.toInt());
        }
        EXPECT_FALSE(this->dialog->isVisible());
        EXPECT_FALSE(this->query().isActive());
    }
    EXPECT_EQ(this->errors, QStringList());
}

TYPED_TEST(SearchDialog5Test, ReturnsTheValueInItsColumnsType)
{
    const QVariant code = this->open([](QWidget *w) { QTest::mouseClick(child<QToolButton>(w, "B_OK"), Qt::LeftButton); });
    // The suite runs on several engines, and the code may come back as an integer or as a
    // floating-point number.
    EXPECT_TRUE(code.typeId() == QMetaType::LongLong || code.typeId() == QMetaType::Double) << code.typeName();
    const QVariant name = this->open([](QWidget *w) { QTest::mouseClick(child<QToolButton>(w, "B_OK"), Qt::LeftButton); },
                                     pgWordSearch, 2);
    EXPECT_EQ(name, QVariant(QStringLiteral("MARIA JOSÉ"))); // the first row
    // Here OK accepts a row whose value is NULL, so the caller gets the same null result as after
    // a cancel.
    const QVariant null = this->open([](QWidget *w) { QTest::mouseClick(child<QToolButton>(w, "B_OK"), Qt::LeftButton); },
                                     pgWordSearch, 1, {}, QStringLiteral("SELECT NULL \"Vazio\", 1 \"Um\" FROM DUAL"));
    EXPECT_TRUE(null.isNull());
}

TYPED_TEST(SearchDialog5Test, SortAndSearchKeepEachOther)
{
    QStringList sortedAfterSearch, searchedAfterSort, sortedTwice;
    this->open([&](QWidget *window) {
        child<QComboBox>(window, "ComboBox2")->setCurrentIndex(2); // Contendo
        typeSearch(window, QStringLiteral("a"));
        pressKey(Qt::Key_F3);
        clickTitle(this->dialog->DBGrid1, 0); // Código
        sortedAfterSearch = this->names();
        // names() puts the query back on the record it found, so 0 shows that the sort itself went
        // to the first row.
        EXPECT_EQ(this->query().recNo(), 0);
        clickTitle(this->dialog->DBGrid1, 0);
        sortedTwice = this->names(); // still ascending
        typeSearch(window, QStringLiteral("i"));
        pressKey(Qt::Key_F3);
        searchedAfterSort = this->names();
        this->cancelIfOpen(window);
    });
    // The order is by code: 1, 2, 3, 4, 6. Code 5, "joão minúsculo", is missing because its only
    // "a" carries a tilde and does not match a plain one.
    EXPECT_EQ(sortedAfterSearch,
              (QStringList{"ANA SOUZA", "ANTÔNIO LIMA", "JOÃO DA SILVA", "JOSÉ D'ÁVILA", "MARIA JOSÉ"}));
    EXPECT_EQ(sortedTwice, sortedAfterSearch);
    // The new search replaces the condition but keeps the order by code. ANA SOUZA, code 1, drops
    // out for want of an "i", and code 5 comes back.
    EXPECT_EQ(searchedAfterSort,
              (QStringList{"ANTÔNIO LIMA", "JOÃO DA SILVA", "JOSÉ D'ÁVILA", "joão minúsculo", "MARIA JOSÉ"}));
    EXPECT_EQ(this->errors, QStringList());
}

TYPED_TEST(SearchDialog5Test, AnOrderFieldStandsLastUntilTheFirstTitleClick)
{
    QStringList atOpen, firstRows, afterClick;
    this->open(
        [&](QWidget *window) {
            atOpen = this->query().sql();
            firstRows = this->names();
            clickTitle(this->dialog->DBGrid1, 0);
            afterClick = this->query().sql();
            this->cancelIfOpen(window);
        },
        pgWordSearch, 1, QStringLiteral("  Nome "));
    // The order field is passed with blanks around it and must arrive trimmed and quoted.
    EXPECT_EQ(atOpen.last(), "ORDER BY \"Nome\"");
    EXPECT_EQ(firstRows.first(), "ANA SOUZA"); // the table's own order starts with MARIA JOSÉ
    // mid(3) skips the three lines that wrap the statement. The title click replaces the ORDER BY
    // line rather than adding a second one.
    EXPECT_EQ(afterClick.mid(3), (QStringList{"/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"Código\""}));
}

TYPED_TEST(SearchDialog5Test, RowidIsHiddenButReturnable)
{
    // SQLite has a real ROWID; elsewhere a column under that name stands in for it.
    const QString statement = TypeParam::engine == db::Engine::SQLite
                                  ? QStringLiteral("SELECT Nome \"Nome\", ROWID FROM KORVE_RH.Funcionario")
                                  : QStringLiteral("SELECT Nome \"Nome\", Codigo_Funcionario \"ROWID\" FROM KORVE_RH.Funcionario");
    QStringList fields;
    std::vector<bool> shown;
    // The result field 2 is the ROWID column: hidden columns still count in the numbering.
    const QVariant value = this->open(
        [&](QWidget *window) {
            auto *list = child<QComboBox>(window, "ComboBox1");
            for (int i = 0; i < list->count(); ++i)
                fields << list->itemText(i);
            // The vector's size is read before push_back grows it, so it serves as the index of
            // the current column.
            for (const ui::GridColumn &column : this->dialog->DBGrid1->columns())
                shown.push_back(column.visible && !this->dialog->DBGrid1->view()->isColumnHidden(int(shown.size())));
            typeSearch(window, QStringLiteral("MARIA"));
            pressKey(Qt::Key_Return); // one row: accepted at once
        },
        pgWordSearch, 2, {}, statement);
    EXPECT_EQ(fields, QStringList{"Nome"});
    EXPECT_EQ(shown, (std::vector<bool>{true, false}));
    const bool sqlite = TypeParam::engine == db::Engine::SQLite;
    EXPECT_EQ(value, this->scalar(sqlite ? QStringLiteral("SELECT ROWID FROM KORVE_RH.FUNCIONARIO WHERE NOME = 'MARIA JOSÉ'")
                                         : QStringLiteral("SELECT 6 FROM DUAL")));
}

TYPED_TEST(SearchDialog5Test, SingleModeOffersNoSearch)
{
    // Each flag starts at the opposite of what is expected, so an answer that never ran cannot
    // pass.
    bool panelShown = true, buttonShown = true, menuEntry = true, gridFocused = false;
    QStringList beforeF3, afterF3, sorted;
    const QVariant value = this->open(
        [&](QWidget *window) {
            panelShown = child<QWidget>(window, "Panel1")->isVisible();
            buttonShown = child<QWidget>(window, "B_Localiza")->isVisible();
            menuEntry = this->dialog->Localizar1->isEnabled();
            gridFocused = hasFocus(this->dialog->DBGrid1);
            // F3 starts a search in the other mode; here an unchanged statement shows that it did
            // nothing.
            beforeF3 = this->query().sql();
            pressKey(Qt::Key_F3);
            afterF3 = this->query().sql();
            // Sorting still works in this mode, and the result depends on it: by code the last row
            // is MARIA JOSÉ, while in stored order it would be ANA SOUZA.
            clickTitle(this->dialog->DBGrid1, 0);
            this->dialog->Query->last();
            pressKey(Qt::Key_Return);
        },
        pgSingle, 2);
    EXPECT_FALSE(panelShown);
    EXPECT_FALSE(buttonShown);
    EXPECT_FALSE(menuEntry);
    EXPECT_TRUE(gridFocused);
    EXPECT_EQ(afterF3, beforeF3);
    EXPECT_EQ(value, QVariant(QStringLiteral("MARIA JOSÉ")));
}

TYPED_TEST(SearchDialog5Test, TextAndLetterCaseLastFromCallToCall)
{
    this->open([](QWidget *window) {
        QTest::mouseClick(child<QRadioButton>(window, "RadioIdentico"), Qt::LeftButton);
        typeSearch(window, QStringLiteral("xyz"));
        // The text is neither searched nor accepted, so what the second Open finds has survived a
        // cancel.
        pressKey(Qt::Key_Escape);
    });
    QString text, selected;
    bool identical = false, buttonEnabled = false;
    this->open([&](QWidget *window) {
        text = textBox(window)->text();
        // The kept text comes back fully selected, so typing replaces it at once.
        selected = textBox(window)->selectedText();
        identical = child<QRadioButton>(window, "RadioIdentico")->isChecked();
        buttonEnabled = child<QToolButton>(window, "B_Localiza")->isEnabled();
        pressKey(Qt::Key_Escape);
    });
    EXPECT_EQ(text, "xyz");
    EXPECT_EQ(selected, "xyz");
    EXPECT_TRUE(identical);
    EXPECT_TRUE(buttonEnabled);
}

TYPED_TEST(SearchDialog5Test, TheSearchButtonFollowsTheText)
{
    std::vector<bool> enabled;
    this->open([&](QWidget *window) {
        auto *button = child<QToolButton>(window, "B_Localiza");
        // A single blank already enables the button, although the search trims its text: only a
        // completely empty box disables it.
        for (const char *text : {"", " ", "ab", ""}) {
            typeSearch(window, QString::fromLatin1(text));
            enabled.push_back(button->isEnabled());
        }
        pressKey(Qt::Key_Escape);
    });
    EXPECT_EQ(enabled, (std::vector<bool>{false, true, true, false}));
}

TYPED_TEST(SearchDialog5Test, ErrorsBeforeTheWindowReachTheCaller)
{
    // If the window did appear, this answer would close it, so the test would fail on the count
    // instead of waiting for a user.
    WindowAnswer never(QStringLiteral("F_PesquisaGlobal5"), [](QWidget *w) { w->close(); });
    // The statement fails while Open is still preparing, so the exception comes out of Open itself
    // and not through the recording handler.
    EXPECT_THROW(this->dialog->Open(QStringLiteral("SELECT * FROM KORVE.NAO_EXISTE"), 1, 1, 1, pgWordSearch, {}),
                 std::exception);
    EXPECT_EQ(never.times(), 0);
    EXPECT_FALSE(this->dialog->isVisible());
}

TYPED_TEST(SearchDialog5Test, AFailedSearchLeavesTheWindowOpenWithTheQueryClosed)
{
    bool openAfterError = false, activeAfterError = true;
    QStringList afterRetry;
    this->open([&](QWidget *window) {
        // The list holds the two real fields, so the added name becomes index 2. Searching on it
        // gives a condition on a column that does not exist, which the database rejects.
        child<QComboBox>(window, "ComboBox1")->addItem(QStringLiteral("NAO_EXISTE"));
        child<QComboBox>(window, "ComboBox1")->setCurrentIndex(2);
        typeSearch(window, QStringLiteral("A"));
        pressKey(Qt::Key_Return);
        openAfterError = window->isVisible();
        activeAfterError = this->query().isActive();
        child<QComboBox>(window, "ComboBox1")->setCurrentIndex(1);
        // The text box still holds "A". Two names start with it, so the retry does not accept a
        // row and the dialog stays open.
        pressKey(Qt::Key_F3);
        // names() gives an empty list for a closed query, so finding rows here proves that the
        // retry opened it again.
        afterRetry = this->names();
        this->cancelIfOpen(window);
    });
    EXPECT_TRUE(openAfterError);
    EXPECT_FALSE(activeAfterError);
    // Exactly one error: the failed search reported once, and the retry added none.
    EXPECT_EQ(this->errors.size(), 1);
    EXPECT_EQ(sorted(afterRetry), (QStringList{"ANA SOUZA", "ANTÔNIO LIMA"}));
}
