// The two classic lookup dialogs on a real database: TF_PesquisaGlobal2 (the
// search dialog's call without its extras) and TF_PesquisaGlobal (the
// caller's own statement with the WordSearch parameter, GetResults and the
// ascending/descending title sort of OrdenaColuna).
#include "search_dialog_fixture.h"

#include "search/ordena_coluna.h"
#include "search/pesquisa_global.h"
#include "search/pesquisa_global2.h"

using namespace visits;
using namespace visits::test;
using search::pgSingle;
using search::pgWordSearch;
using search::TF_PesquisaGlobal;
using search::TF_PesquisaGlobal2;

namespace {

// Copies the entries in list order, so a comparison also checks their positions, which the numeric
// defaults of the dialogs refer to.
QStringList itemsOf(QComboBox *list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

} // namespace

// Works on text alone, without a database. A click on the column already sorted flips the
// direction: "A" ASC becomes "A" DESC and then ASC again, while another column starts at ASC. If
// the order part is just the quoted column with no direction, it is removed and nothing takes its
// place.
TEST(OrdenaColuna, RewritesAroundTheFirstWhereAndOrderBy)
{
    struct Case {
        const char *name;
        const char *statement;
        const char *field;
        // Compared blank by blank. "select a from t where b = 1" is cut at the first "where": the
        // part before keeps its blank and the new " where " brings another, hence two blanks. The
        // condition loses its trailing blanks or line break, and the order goes to the very end,
        // even if the first "where" was inside a subquery.
        const char *expected;
    } const cases[] = {
        {"neither", "select a, b from t", "A", "select a, b from t order by \"A\" ASC /* ORDER ASC */"},
        {"where only", "select a from t where b = 1  ", "A",
         "select a from t  where b = 1 order by \"A\" ASC /* ORDER ASC */"},
        {"order by only", "select a from t order by b", "A", "select a from t  order by \"A\" ASC /* ORDER ASC */"},
        {"both, upper case", "SELECT A FROM T WHERE B = 1 ORDER BY C", "A",
         "SELECT A FROM T  where B = 1 order by \"A\" ASC /* ORDER ASC */"},
        {"ascending becomes descending", "select a from t  order by \"A\" ASC /* ORDER ASC */", "A",
         "select a from t   order by \"A\" DESC /* ORDER DESC */"},
        {"descending becomes ascending", "select a from t  order by \"A\" DESC /* ORDER DESC */", "A",
         "select a from t   order by \"A\" ASC /* ORDER ASC */"},
        {"another column", "select a from t  order by \"A\" ASC /* ORDER ASC */", "B",
         "select a from t   order by \"B\" ASC /* ORDER ASC */"},
        {"the order part is the column itself", "select a from t order by \"A\"", "A", "select a from t "},
        {"quotes in the name", "select 1 \"x\"\"y\" from dual", "x\"y",
         "select 1 \"x\"\"y\" from dual order by \"x\"\"y\" ASC /* ORDER ASC */"},
        {"the ending line break belongs to no part", "select a from t where b = 1\n", "A",
         "select a from t  where b = 1 order by \"A\" ASC /* ORDER ASC */"},
        {"first where inside a subquery", "select * from (select a from t where b = 1) x where a > 0", "A",
         "select * from (select a from t  where b = 1) x where a > 0 order by \"A\" ASC /* ORDER ASC */"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(search::orderedStatement(QString::fromUtf8(c.statement), QString::fromUtf8(c.field)),
                  QString::fromUtf8(c.expected))
            << c.name;
}

namespace {

// Keeps one TF_PesquisaGlobal2 per test, which may be opened several times in a row, as the loop
// over the focus controls does.
template <typename E>
class Classic2Test : public SearchDialogTest<E> {
protected:
    void SetUp() override
    {
        SearchDialogTest<E>::SetUp();
        dialog = std::make_unique<TF_PesquisaGlobal2>();
    }
    // Reverse order of SetUp: the dialog goes first, while what the base class prepared still
    // exists.
    void TearDown() override
    {
        dialog.reset();
        SearchDialogTest<E>::TearDown();
    }
    // Fields and operators count from 1: by default the answer is the code (field 1), the search
    // runs on Nome (field 2), and operator 1 is Contendo.
    QVariant open(std::function<void(QWidget *)> answer, int resultField = 1, int defaultField = 2,
                  int defaultOperator = 1, search::pgStyle style = pgWordSearch,
                  const QString &statement = employeeLookup)
    {
        // Has to exist before Open, which returns only when the window is done. The callback works
        // on the open window and must close it, as the callbacks below do with Escape, OK or
        // Cancel.
        WindowAnswer answering(QStringLiteral("F_PesquisaGlobal2"), std::move(answer));
        return dialog->Open(statement, resultField, defaultField, defaultOperator, style);
    }

    std::unique_ptr<TF_PesquisaGlobal2> dialog;
};
TYPED_TEST_SUITE(Classic2Test, Engines, EngineNames);

} // namespace

TYPED_TEST(Classic2Test, OperatorsCountFromContendoAndRowidShows)
{
    // SQLite has a ROWID of its own; elsewhere an alias gives the first column that name. Either
    // way the dialog sees a field called ROWID, and it must neither hide nor skip it.
    const QString statement = TypeParam::engine == db::Engine::SQLite
                                  ? QStringLiteral("SELECT ROWID, Nome \"Nome\" FROM KORVE_RH.Funcionario")
                                  : QStringLiteral("SELECT Codigo_Funcionario \"ROWID\", Nome \"Nome\" FROM KORVE_RH.Funcionario");
    QStringList fields;
    QString field, operador;
    std::vector<bool> shown;
    // Values are collected inside the callback and checked after Open has returned. A failing
    // ASSERT within the callback would leave only the callback and could keep the window from
    // being closed.
    this->open(
        [&](QWidget *window) {
            fields = itemsOf(child<QComboBox>(window, "ComboBox1"));
            field = child<QComboBox>(window, "ComboBox1")->currentText();
            operador = child<QComboBox>(window, "ComboBox2")->currentText();
            for (int i = 0; i < 2; ++i)
                shown.push_back(!this->dialog->DBGrid1->view()->isColumnHidden(i));
            pressKey(Qt::Key_Escape);
        },
        1, 1, 1, pgWordSearch, statement);
    ASSERT_EQ(fields.size(), 2);
    EXPECT_EQ(fields.first().toUpper(), "ROWID");
    EXPECT_EQ(field.toUpper(), "ROWID"); // DefaultField counts ROWID
    EXPECT_EQ(operador, "Contendo");
    EXPECT_EQ(shown, (std::vector<bool>{true, true}));
    // Contendo stands first, which is why the default operator 1 selects it.
    EXPECT_EQ(itemsOf(this->dialog->ComboBox2),
              (QStringList{"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"}));
}

TYPED_TEST(Classic2Test, OneRowLeftStaysOpenOnThatRow)
{
    struct Case {
        const char *name;
        // Enter has to start the search from each of these controls, not just from the text box.
        const char *focusName; // the panel control Enter is pressed in
    } const cases[] = {{"text box", "Word_Search"}, {"field list", "ComboBox1"}, {"letter case", "RadioIdentico"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        bool open = false, gridFocused = false;
        QStringList left;
        const QVariant value = this->open([&](QWidget *window) {
            QTest::mouseClick(child<QRadioButton>(window, "RadioMaiuscula"), Qt::LeftButton);
            typeSearch(window, QStringLiteral("maria"));
            // Giving a radio button the focus from code does not check it, so RadioMaiuscula
            // remains the choice even in the RadioIdentico case.
            child<QWidget>(window, c.focusName)->setFocus();
            pressKey(Qt::Key_Return);
            // A single hit must not close the window by itself. It moves the focus to the grid,
            // and the row is taken only by the OK click below.
            open = window->isVisible();
            gridFocused = hasFocus(this->dialog->DBGrid1);
            left = columnTexts(*this->dialog->Query, 1);
            QTest::mouseClick(child<QToolButton>(window, "B_OK"), Qt::LeftButton);
        });
        EXPECT_TRUE(open);
        EXPECT_TRUE(gridFocused);
        EXPECT_EQ(left, QStringList{"MARIA JOSÉ"});
        // Result field 1 is the code, so the answer is 6 and not the name shown in the grid.
        EXPECT_EQ(value.toInt(), 6);
    }
    EXPECT_EQ(this->errors, QStringList());
}

TYPED_TEST(Classic2Test, SearchButtonStaysEnabledAndSearchesWithTheEmptyText)
{
    bool enabled = false;
    QStringList lines, left;
    const QVariant value = this->open([&](QWidget *window) {
        typeSearch(window, QString());
        auto *button = child<QPushButton>(window, "B_Pesquisa");
        enabled = button->isEnabled();
        QTest::mouseClick(button, Qt::LeftButton);
        // The caller's statement is wrapped as a subquery, which lets the added condition use the
        // column title "Nome" whatever expression lies behind it.
        lines = this->dialog->Query->sql();
        left = columnTexts(*this->dialog->Query, 1);
        QTest::mouseClick(child<QToolButton>(window, "B_Cancela"), Qt::LeftButton);
    });
    EXPECT_TRUE(enabled);
    EXPECT_EQ(lines, (QStringList{"SELECT * FROM (", employeeLookup, ")", "/* Clausula WHERE */",
                                  "WHERE Upper(\"Nome\") LIKE '%%' ", "/* Clausula ORDER BY */"}));
    // An empty text gives the pattern '%%', which matches any name that is not null, so the six
    // employees remain.
    EXPECT_EQ(left.size(), 6);
    EXPECT_TRUE(value.isNull());
}

TYPED_TEST(Classic2Test, SingleModeSortsAndPicks)
{
    // Both start as true, the opposite of what is expected, so the checks below also fail if the
    // callback did not run.
    bool panel = true, menu = true;
    const QVariant value = this->open(
        [&](QWidget *window) {
            panel = child<QWidget>(window, "Panel1")->isVisible();
            menu = this->dialog->Localizar1->isEnabled();
            // Titles count from 0, so 1 is Nome. The ascending sort puts ANA SOUZA on the first
            // row, OK takes that row, and result field 2, counted from 1, returns the name.
            clickTitle(this->dialog->DBGrid1, 1); // Nome
            QTest::mouseClick(child<QToolButton>(window, "B_OK"), Qt::LeftButton);
        },
        2, 2, 1, pgSingle);
    EXPECT_FALSE(panel);
    EXPECT_FALSE(menu);
    EXPECT_EQ(value, QVariant(QStringLiteral("ANA SOUZA")));
}

namespace {

// The column is put in upper case by the statement, but the parameter is not, so the dialog has to
// supply the pattern in upper case itself.
const QString wordSearchLookup = QStringLiteral(
    "SELECT Codigo_Funcionario \"Código\", Nome \"Nome\" FROM KORVE_RH.Funcionario WHERE UPPER(Nome) LIKE :WordSearch");

// Unlike TF_PesquisaGlobal2, this dialog takes its request from its own members, so SetUp fills in
// statement, mode and result field, and a test changes them before it calls open().
template <typename E>
class ClassicTest : public SearchDialogTest<E> {
protected:
    void SetUp() override
    {
        SearchDialogTest<E>::SetUp();
        dialog = std::make_unique<TF_PesquisaGlobal>();
        dialog->Query->setSql(wordSearchLookup);
        dialog->WordSearch = true;
        dialog->ResultField = 2;
        // The service is a pointer to a member of this fixture, so TearDown must take it back
        // before the fixture is destroyed.
        ui::setMessageService(&messages);
    }
    void TearDown() override
    {
        ui::setMessageService(nullptr);
        dialog.reset();
        SearchDialogTest<E>::TearDown();
    }
    QVariant open(std::function<void(QWidget *)> answer)
    {
        // Armed before Open for the same reason as above: the callback runs while Open is still
        // waiting for the window.
        WindowAnswer answering(QStringLiteral("F_PesquisaGlobal"), std::move(answer));
        return dialog->Open();
    }
    // Column 1, counted from 0, is Nome. For ResultField and GetResults the same column is number
    // 2.
    QStringList names() { return columnTexts(*dialog->Query, 1); }

    std::unique_ptr<TF_PesquisaGlobal> dialog;
    RecordedMessages messages;
};
TYPED_TEST_SUITE(ClassicTest, Engines, EngineNames);

} // namespace

TYPED_TEST(ClassicTest, TheTextReachesTheStatementAsItsParameter)
{
    struct Case {
        const char *name;
        const char *radio;
        const char *text;
        // The pattern is built from the trimmed text in upper case: " jo " becomes %JO%. Only
        // plain letters are raised, so "d'á" becomes %D'á% and misses JOSÉ D'ÁVILA, while "d'Á"
        // finds it. The quote needs no doubling, because the text travels as a parameter and is
        // not part of the statement.
        const char *parameter;
        QStringList names;
    } const cases[] = {
        {"contains", "RadioButton1", " jo ", "%JO%", {"JOÃO DA SILVA", "JOSÉ D'ÁVILA", "joão minúsculo", "MARIA JOSÉ"}},
        {"starts with", "RadioButton2", "ma", "MA%", {"MARIA JOSÉ"}},
        {"ends with", "RadioButton3", "silva\t", "%SILVA", {"JOÃO DA SILVA"}},
        {"a quote is only a character", "RadioButton1", "d'á", "%D'á%", {}},
        {"accented capital", "RadioButton1", "d'Á", "%D'Á%", {"JOSÉ D'ÁVILA"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString parameter;
        QStringList names;
        this->open([&](QWidget *window) {
            QTest::mouseClick(child<QRadioButton>(window, c.radio), Qt::LeftButton);
            typeSearch(window, QString::fromUtf8(c.text));
            pressKey(Qt::Key_Return);
            // Read while the window is open, since the query is no longer active once it has
            // closed.
            parameter = this->dialog->Query->param(QStringLiteral("WordSearch")).toString();
            // The statement has no ORDER BY, so the rows may come in any order and both sides are
            // sorted before they are compared.
            names = sorted(this->names());
            pressKey(Qt::Key_Escape);
        });
        EXPECT_EQ(parameter, QString::fromUtf8(c.parameter));
        EXPECT_EQ(names, sorted(c.names));
    }
    EXPECT_EQ(this->errors, QStringList());
}

TYPED_TEST(ClassicTest, OpensWithAnEmptyTextAndTheBarePattern)
{
    struct Case {
        const char *radio;
        // With no text only the wildcards are left: two for "contains", one for "starts with" and
        // "ends with". Each of them matches the six rows.
        const char *parameter;
    } const cases[] = {{"RadioButton1", "%%"}, {"RadioButton2", "%"}, {"RadioButton3", "%"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.radio);
        this->dialog->RadioButton1->setChecked(false);
        child<QRadioButton>(this->dialog.get(), c.radio)->setChecked(true);
        // Text from an earlier use must be gone when the window opens, whereas the radio button
        // set just above keeps its choice and decides the pattern.
        this->dialog->Word_Search->setText(QStringLiteral("left over"));
        QString text, parameter;
        int rows = 0;
        bool textFocused = false;
        this->open([&](QWidget *window) {
            text = textBox(window)->text();
            textFocused = hasFocus(textBox(window));
            parameter = this->dialog->Query->param(QStringLiteral("WordSearch")).toString();
            rows = int(this->names().size());
            pressKey(Qt::Key_Escape);
        });
        EXPECT_EQ(text, QString());
        EXPECT_TRUE(textFocused);
        EXPECT_EQ(parameter, QString::fromLatin1(c.parameter));
        EXPECT_EQ(rows, 6);
    }
}

TYPED_TEST(ClassicTest, GetResultsKeepsTheLastAcceptedRow)
{
    const QVariant value = this->open([](QWidget *window) {
        typeSearch(window, QStringLiteral("JOSÉ D"));
        pressKey(Qt::Key_Return); // searches; the focus goes to the grid
        pressKey(Qt::Key_Return); // accepts
    });
    EXPECT_EQ(value, QVariant(QStringLiteral("JOSÉ D'ÁVILA")));
    // GetResults counts fields from 1: the code is 4, the name is field 2, and a field the
    // statement does not have gives a null value instead of an error.
    EXPECT_EQ(this->dialog->GetResults(1).toInt(), 4);
    EXPECT_EQ(this->dialog->GetResults(2), QVariant(QStringLiteral("JOSÉ D'ÁVILA")));
    EXPECT_TRUE(this->dialog->GetResults(3).isNull());

    const QVariant cancelled = this->open([](QWidget *window) {
        typeSearch(window, QStringLiteral("MARIA"));
        pressKey(Qt::Key_Return);
        QTest::mouseClick(child<QToolButton>(window, "B_Cancela"), Qt::LeftButton);
    });
    EXPECT_TRUE(cancelled.isNull());
    // The second search had stopped on MARIA JOSÉ, but Cancel does not replace the kept row, so
    // the code is still 4.
    EXPECT_EQ(this->dialog->GetResults(1).toInt(), 4);
    // The query is closed after each Open, so the values of GetResults come from a kept copy and
    // not from the current row.
    EXPECT_FALSE(this->dialog->Query->isActive());
}

TYPED_TEST(ClassicTest, TitleClicksToggleTheOrder)
{
    std::vector<QStringList> orders;
    QString lastStatement;
    this->open([&](QWidget *window) {
        // Three clicks on the code give ascending, descending and ascending again. The click on
        // Nome then starts at ascending, because the direction belongs to the column sorted last.
        for (int column : {0, 0, 0, 1}) {
            clickTitle(this->dialog->DBGrid1, column);
            orders.push_back(this->names());
        }
        // Taken after four rewrites, so it also shows that old order parts are replaced and do not
        // pile up.
        lastStatement = this->dialog->Query->sqlText();
        pressKey(Qt::Key_Escape);
        Q_UNUSED(window);
    });
    const QStringList byCode{"ANA SOUZA",     "ANTÔNIO LIMA", "JOÃO DA SILVA", "JOSÉ D'ÁVILA",
                             "joão minúsculo", "MARIA JOSÉ"};
    QStringList byCodeDescending = byCode;
    std::reverse(byCodeDescending.begin(), byCodeDescending.end());
    ASSERT_EQ(orders.size(), 4u);
    EXPECT_EQ(orders[0], byCode);
    EXPECT_EQ(orders[1], byCodeDescending);
    EXPECT_EQ(orders[2], byCode);
    // Only the first name is compared here: where accented and lower-case names such as "joão
    // minúsculo" fall depends on the collation of the engine.
    EXPECT_EQ(orders[3].first(), "ANA SOUZA");
    // Each rewrite keeps the blank before the old "where" and adds its own.
    EXPECT_EQ(lastStatement.simplified(),
              QStringLiteral("SELECT Codigo_Funcionario \"Código\", Nome \"Nome\" FROM KORVE_RH.Funcionario "
                             "where UPPER(Nome) LIKE :WordSearch order by \"Nome\" ASC /* ORDER ASC */"));
    EXPECT_EQ(this->messages.errors, QStringList());
    EXPECT_EQ(this->errors, QStringList());
}

TYPED_TEST(ClassicTest, AFailedSortPutsThePreviousStatementBack)
{
    // A statement the sort cannot rewrite. The first WHERE and the first ORDER BY are inside the
    // subquery, so the new order replaces the text from there on, closing bracket and outer
    // condition included, and the database rejects the result.
    const QString statement = QStringLiteral(
        "SELECT * FROM (SELECT Codigo_Funcionario \"Código\", Nome \"Nome\" FROM KORVE_RH.Funcionario WHERE 1 = 1 "
        "ORDER BY Nome) X WHERE UPPER(\"Nome\") LIKE :WordSearch");
    this->dialog->Query->setSql(statement);
    QString afterClick;
    bool active = false;
    QString parameter;
    int rows = 0;
    this->open([&](QWidget *window) {
        typeSearch(window, QStringLiteral("jo"));
        pressKey(Qt::Key_Return);
        clickTitle(this->dialog->DBGrid1, 0);
        afterClick = this->dialog->Query->sqlText();
        active = this->dialog->Query->isActive();
        parameter = this->dialog->Query->param(QStringLiteral("WordSearch")).toString();
        rows = int(this->names().size());
        pressKey(Qt::Key_Escape);
    });
    EXPECT_EQ(this->messages.errors, QStringList{"Erro no filtro!"});
    EXPECT_EQ(this->errors, QStringList()); // the sort reports its failure itself
    // After the failure the dialog must be as it was before the click: same statement, query open,
    // parameter still %JO%, and the four rows of that search.
    EXPECT_EQ(afterClick, statement);
    EXPECT_TRUE(active);
    EXPECT_EQ(parameter, "%JO%");
    EXPECT_EQ(rows, 4);
}

TYPED_TEST(ClassicTest, WithoutTheParameterTheErrorReachesTheErrorWindow)
{
    // WordSearch is still true from SetUp, but this statement has no such parameter. The error is
    // reported once and the window opens all the same.
    this->dialog->Query->setSql(QStringLiteral("SELECT Nome FROM KORVE_RH.Funcionario"));
    bool open = false;
    this->open([&](QWidget *window) {
        open = window->isVisible();
        pressKey(Qt::Key_Escape);
    });
    EXPECT_TRUE(open);
    EXPECT_EQ(this->errors.size(), 1);

    // Without WordSearch the panel stays hidden and the statement needs no parameter.
    this->errors.clear();
    this->dialog->WordSearch = false;
    // The statement now has one column only, so the 2 from SetUp would point past it.
    this->dialog->ResultField = 1;
    bool panel = true, menu = true;
    QStringList before, after;
    const QVariant value = this->open([&](QWidget *window) {
        panel = child<QWidget>(window, "Panel1")->isVisible();
        menu = this->dialog->Localizar1->isEnabled();
        before = columnTexts(*this->dialog->Query, 0);
        // F3 is the search key. With the panel hidden and the menu entry disabled it must leave
        // the rows alone.
        pressKey(Qt::Key_F3);
        after = columnTexts(*this->dialog->Query, 0);
        // visualRect is in viewport coordinates, so the double click goes to the viewport. It
        // accepts the row just as OK would.
        QTest::mouseDClick(this->dialog->DBGrid1->view()->viewport(), Qt::LeftButton, {},
                           this->dialog->DBGrid1->view()->visualRect(this->dialog->DBGrid1->tableModel()->index(0, 0)).center());
    });
    EXPECT_FALSE(panel);
    EXPECT_FALSE(menu);
    EXPECT_EQ(before.size(), 6);
    EXPECT_EQ(after, before);
    EXPECT_EQ(value, QVariant(QStringLiteral("MARIA JOSÉ")));
    EXPECT_EQ(this->errors, QStringList());
}
