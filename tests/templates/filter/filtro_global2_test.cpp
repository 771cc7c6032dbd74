// The global filter dialog as a user meets it: a small list window of
// people (F_Pessoas, derived from the list template, over a parameterised
// select of a derived table) whose Ctrl+F opens the dialog; the criteria are
// typed with the keyboard (Ins for a new criterion, Tab between the boxes,
// Home/Down in the drop-down lists) and accepted with a click on OK. The
// database of each engine evaluates the result.
#include "templates/template_fixture.h"

#include "platform/db/field.h"
#include "platform/ui/db_combo_box.h"
#include "platform/ui/db_ctrl_grid.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_navigator.h"
#include "templates/entry_grid5.h"
#include "templates/filter/filtro_global2.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QToolButton>
#include <algorithm>
#include <vector>

using namespace visits;
using namespace visits::test;
using templates::TF_FiltroGlobal2;

namespace {

// The WHERE with the parameter sits inside the derived table, so the outer select has no WHERE of
// its own and the filter's lines can simply follow the last line. The upper-case column names are
// the field names the criteria use.
const QStringList pessoasSql = {
    QStringLiteral("SELECT * FROM (SELECT ID, NOME, EMPRESA, CHEGADA, PESO FROM PESSOA"),
    QStringLiteral("               WHERE CHEGADA >= :DESDE)"),
};

// A list window as a business window of the module would be: its query,
// a plain grid sorted by a title click, the key preview on.
class TF_Pessoas : public templates::TF_EntryGrid5 {
public:
    explicit TF_Pessoas(const QStringList &sql) : TF_EntryGrid5(nullptr)
    {
        setObjectName(QStringLiteral("F_Pessoas"));
        setWindowTitle(QStringLiteral("Pessoas"));
        MainTable->setSql(sql);
        // The select without :DESDE, used for the refused statement, skips this. The first of
        // March lies before the earliest arrival in the table, the fifth, so by default the list
        // shows all four people.
        if (MainTable->hasParam(QStringLiteral("DESDE")))
            MainTable->setParam(QStringLiteral("DESDE"), QDateTime(QDate(2021, 3, 1), QTime(0, 0)));
        DBGrid1 = new ui::DbGrid(this);
        DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
        DBGrid1->setQuery(MainTable);
        // CHEGADA and PESO are selected by the query but not shown here; the dialog still offers
        // them, since its field list follows the query and not the grid. The title click tests
        // rely on the order: column 0 is ID and column 1 is NOME.
        DBGrid1->setColumns({{QStringLiteral("ID"), QStringLiteral("Código"), 40},
                             {QStringLiteral("NOME"), QStringLiteral("Nome"), 150},
                             {QStringLiteral("EMPRESA"), QStringLiteral("Empresa"), 100}});
        contentLayout()->addWidget(DBGrid1, 1);
        attachTitleClick(DBGrid1);
        // filter() presses Ctrl+F in the grid's view, not in the window itself, so the window has
        // to see keys aimed at its children.
        setKeyPreview(true);
    }

    // The names listed, in the query's order.
    QStringList names()
    {
        QStringList out;
        const int column = MainTable->fieldByName(QStringLiteral("NOME")).index();
        // A query that is not active gives an empty list here instead of being read.
        for (int row = 0; MainTable->isActive() && row < MainTable->recordCount(); ++row)
            out << MainTable->valueAt(row, column).toString();
        return out;
    }

    ui::DbGrid *DBGrid1;
};

// One criterion as the user types it; an empty text leaves the box alone.
struct Typed {
    // The members stand in the order of the criteria query's fields. rowsOf() joins both sides in
    // that order, so changing it here would break the comparison.
    const char *conector, *campo, *operador, *valor1, *valor2;
};

// The row editor has one panel per visible criterion, and their controls share the same object
// names. The search therefore starts at a single panel; from the dialog it could find another
// row's box.
template <typename W = QWidget>
W *inPanel(QWidget *panel, const char *name)
{
    W *found = panel->findChild<W *>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// May be null when nothing has the focus; typeCriteria() falls back to the dialog for that reason.
QWidget *focused() { return QApplication::focusWidget(); }

// Picks an item of the focused drop-down list with the keyboard.
void choose(const char *text)
{
    auto *combo = qobject_cast<QComboBox *>(focused());
    ASSERT_NE(combo, nullptr) << "a drop-down list has the focus for " << text;
    const QString wanted = QString::fromUtf8(text);
    // Home gives a known start, so walking down covers the whole list whatever was selected
    // before. IGUAL, the sixth operator, takes five presses of Down. The loop is bounded by the
    // item count, so a text that is not in the list ends at the check below and not in an endless
    // loop.
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0; i < combo->count() && combo->currentText() != wanted; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
    ASSERT_EQ(combo->currentText(), wanted);
}

// Replaces the focused value box's text by typing.
void typeValue(const char *text)
{
    QWidget *box = focused();
    ASSERT_TRUE(qobject_cast<QLineEdit *>(box)) << "a value box has the focus for " << text;
    // Selecting and deleting first makes the typed text replace what the box holds, which is
    // needed when a stored value is edited, as from Bruno to Carla.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
    typeText(box, QString::fromUtf8(text));
}

void tab(Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(focused(), Qt::Key_Tab, modifiers); }

// Types one criterion into the current row from its field drop-down list on.
void typeRow(const Typed &row)
{
    // Assumes the focus is on the field list, where a new criterion starts, and follows the tab
    // order: connector, field, operator, first value, second value. The operator has to be chosen
    // before the values are typed, because choosing one may clear them: NULO clears both, and the
    // others except ENTRE clear the second.
    tab(Qt::ShiftModifier); // back to the connector
    choose(row.conector);
    tab();
    choose(row.campo);
    tab();
    choose(row.operador);
    tab();
    // With no text the box is just tabbed past, as for NULO, which takes no values, or for an
    // ENTRE whose missing second value is the point of the case.
    if (*row.valor1)
        typeValue(row.valor1);
    tab();
    if (*row.valor2)
        typeValue(row.valor2);
}

// Adds the criteria in order. Ins puts a new criterion before the current
// one, so they are entered last first.
void typeCriteria(QWidget *dialog, const std::vector<Typed> &rows)
{
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        // For the rows {A, B}, B is entered first and A then lands before it, giving A, B. The key
        // goes to the dialog itself when no control has the focus yet.
        QTest::keyClick(focused() ? focused() : dialog, Qt::Key_Insert);
        // typeRow() begins with a step back from the field list, so from another box it would fill
        // in the wrong ones. A failure returns only from this function; the caller goes on and can
        // still close the dialog.
        ASSERT_EQ(focused()->objectName(), "DBComboBox1") << "a new criterion starts at its field";
        typeRow(*row);
    }
}

// Turns each criterion into a text such as "E|NOME|IGUAL|Bruno|", where an empty second value
// leaves a closing bar. Values are trimmed so that blanks around a stored text do not count.
// Reading moves the query's own position and leaves it at the end.
QStringList rowsOf(db::Query &criteria)
{
    QStringList rows;
    for (criteria.first(); !criteria.eof(); criteria.next()) {
        QStringList values;
        for (int i = 0; i < criteria.fieldCount(); ++i)
            values << criteria.field(i).asString().trimmed();
        rows << values.join(u'|');
    }
    return rows;
}

// The same format for what was typed, so that both lists can be compared directly. The implicit
// conversion to QString reads the C strings as UTF-8, which keeps accented values intact.
QStringList rowsOf(const std::vector<Typed> &typed)
{
    QStringList rows;
    for (const Typed &t : typed)
        rows << QStringList{t.conector, t.campo, t.operador, t.valor1, t.valor2}.join(u'|');
    return rows;
}

// Works on its own copy. It is used where the statement has no ORDER BY, because the database may
// then return the rows in whatever order it likes.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

template <typename E>
class FilterDialog : public TemplateTest<E> {
protected:
    void SetUp() override
    {
        TemplateTest<E>::SetUp();
        this->exec(QStringLiteral("CREATE TABLE pessoa (id INTEGER PRIMARY KEY, nome VARCHAR(40) NOT NULL, "
                                  "empresa VARCHAR(40), chegada DATE, peso NUMERIC(7,2))"));
        // The people differ where the cases need it. O'Brien has a quote in the name and no
        // weight, Carla has no company, and Ana and O'Brien share both the company and the arrival
        // day.
        const struct {
            int id;
            const char *nome, *empresa;
            QDate chegada;
            QVariant peso;
        } people[] = {
            {1, "Ana Souza", "Korve", QDate(2021, 3, 5), 70.5},
            {2, "Bruno", "Frigorífico", QDate(2021, 3, 6), 82},
            {3, "O'Brien", "Korve", QDate(2021, 3, 5), QVariant()},
            {4, "Carla", nullptr, QDate(2021, 3, 10), 55},
        };
        // The values are bound by position, :1 to :5. An invalid QVariant stands for null, used
        // for Carla's company and O'Brien's weight.
        for (const auto &p : people)
            this->exec(QStringLiteral("INSERT INTO pessoa (id, nome, empresa, chegada, peso) VALUES (:1, :2, :3, :4, :5)"),
                       {p.id, QString::fromUtf8(p.nome), p.empresa ? QVariant(QString::fromUtf8(p.empresa)) : QVariant(),
                        QDateTime(p.chegada, QTime(0, 0)), p.peso});
    }
    void TearDown() override
    {
        // The window with its open query goes first, while what the base class set up is still
        // there.
        window.reset();
        TemplateTest<E>::TearDown();
    }

    TF_Pessoas *open(const QStringList &sql = pessoasSql)
    {
        // Each call gives a new window without filter or stored criteria. The argument is
        // evaluated first, so the new window is built before the previous one is destroyed.
        window.reset(common::createForm<TF_Pessoas>(sql));
        window->show();
        activate(window.get());
        QApplication::processEvents();
        return window.get();
    }

    // Runs the filter action with Ctrl+F, lets `drive` work the dialog (it
    // must close it), and returns what the dialog's test query last held.
    QStringList filter(const std::function<void(TF_FiltroGlobal2 *)> &drive)
    {
        QStringList tested;
        int shown = 0;
        // Registered before the key press because the dialog is modal: keyClick() does not return
        // until it has closed, so the dialog must be worked from this callback. The returned
        // object is kept in a variable so that it lives until the dialog has been answered.
        auto answer = onModal("F_FiltroGlobal2", [&](QWidget *dialog) {
            ++shown;
            drive(static_cast<TF_FiltroGlobal2 *>(dialog));
        });
        activate(window.get());
        QTest::keyClick(window->DBGrid1->view(), Qt::Key_F, Qt::ControlModifier);
        EXPECT_EQ(shown, 1) << "the dialog showed once";
        // Released later: still here to be looked at.
        if (auto *dialog = window->findChild<TF_FiltroGlobal2 *>(QStringLiteral("F_FiltroGlobal2")))
            tested = dialog->QryTeste->sql();
        // Comes after the test statement has been copied out, so that pending events cannot take
        // the dialog away before it is read.
        QApplication::processEvents();
        return tested;
    }
    // Types the criteria and clicks OK.
    QStringList accept(const std::vector<Typed> &rows)
    {
        return filter([&](TF_FiltroGlobal2 *dialog) {
            typeCriteria(dialog, rows);
            QTest::mouseClick(dialog->B_OK, Qt::LeftButton);
        });
    }

    std::unique_ptr<TF_Pessoas> window;
};

TYPED_TEST_SUITE(FilterDialog, Engines, EngineNames);

const QString dateMessage = QStringLiteral("Data Inválida!\nFormato válido : DD/MM/AAAA");
const QString criteriaError = QStringLiteral("Erro no Critério de Seleção!");
// Compared directly with sorted(names()), so the names must stay in sorted order here.
const QStringList everyone = {"Ana Souza", "Bruno", "Carla", "O'Brien"};

// An empty error marks an accepted case and selects which half of the test runs. For a refused
// one, lines is not looked at and names lists everybody, since the list must stay as it was.
struct FilterCase {
    const char *what;
    std::vector<Typed> criteria;
    QStringList names;       // listed afterwards, sorted
    QStringList lines;       // the criterion lines after "WHERE " when accepted
    QString error = {};      // the message shown, if any
};

// The data tells the readings apart. In the AND/OR case, company Korve on the fifth gives Ana and
// O'Brien, and OR adds Carla; were OR applied first, Carla, who has no company, would be missing.
// In the case with ENTRE and MAIOR IGUAL, Ana's 70.5 equals the limit and stays, while O'Brien's
// null weight fails the comparison although the date fits.
const FilterCase filterCases[] = {
    {"a first connector OU is dropped",
     {{"OU", "NOME", "IGUAL", "Bruno", ""}},
     {"Bruno"},
     {"  \"NOME\" = 'Bruno'"}},
    {"A AND B OR C is (A AND B) OR C; a date typed 5/3/2021 is written 05/03/2021",
     {{"E", "EMPRESA", "IGUAL", "Korve", ""}, {"E", "CHEGADA", "IGUAL", "5/3/2021", ""}, {"OU", "NOME", "IGUAL", "Carla", ""}},
     {"Ana Souza", "Carla", "O'Brien"},
     {"  \"EMPRESA\" = 'Korve'", "AND  \"CHEGADA\" = TO_DATE('05/03/2021', 'DD-MM-YYYY')", "OR  \"NOME\" = 'Carla'"}},
    {"NULO ignores both values",
     {{"E", "EMPRESA", "NULO", "", ""}},
     {"Carla"},
     {"  \"EMPRESA\" IS NULL "}},
    {"ENTRE on text gives two literals",
     {{"E", "NOME", "ENTRE", "B", "D"}},
     {"Bruno", "Carla"},
     {"  \"NOME\" BETWEEN 'B' AND 'D'"}},
    {"ENTRE on dates, and a number compared",
     {{"E", "CHEGADA", "ENTRE", "01/03/2021", "6/3/2021"}, {"E", "PESO", "MAIOR IGUAL", "70.5", ""}},
     {"Ana Souza", "Bruno"},
     {"  \"CHEGADA\" BETWEEN TO_DATE('01/03/2021', 'DD-MM-YYYY') AND TO_DATE('06/03/2021', 'DD-MM-YYYY')",
      "AND  \"PESO\" >= 70.5"}},
    {"CONTENDO puts the value between wildcards",
     {{"E", "NOME", "CONTENDO", "ouz", ""}},
     {"Ana Souza"},
     {"  \"NOME\" LIKE '%ouz%'"}},
    {"INICIADO and FINALIZADO",
     {{"E", "NOME", "INICIADO", "Br", ""}, {"OU", "NOME", "FINALIZADO", "rla", ""}},
     {"Bruno", "Carla"},
     {"  \"NOME\" LIKE 'Br%'", "OR  \"NOME\" LIKE '%rla'"}},
    {"a quote in a text value stays one literal",
     {{"E", "NOME", "IGUAL", "O'Brien", ""}},
     {"O'Brien"},
     {"  \"NOME\" = 'O''Brien'"}},
    {"SQL typed as a text value is only text",
     {{"E", "NOME", "IGUAL", "x' OR '1'='1", ""}},
     {},
     {"  \"NOME\" = 'x'' OR ''1''=''1'"}},
    {"DENTRO with a list of numbers, and MENOR",
     {{"E", "ID", "DENTRO", "1, 2, 4", ""}, {"E", "PESO", "MENOR", "60", ""}},
     {"Carla"},
     {"  \"ID\" IN (1, 2, 4)", "AND  \"PESO\" < 60"}},
    {"DIFERENTE, which a null never satisfies",
     {{"E", "EMPRESA", "DIFERENTE", "Korve", ""}},
     {"Bruno"},
     {"  \"EMPRESA\" <> 'Korve'"}},
    {"DENTRO with quoted literals",
     {{"E", "NOME", "DENTRO", "'Bruno', 'O''Brien'", ""}},
     {"Bruno", "O'Brien"},
     {"  \"NOME\" IN ('Bruno', 'O''Brien')"}},
    {"an invalid date shows the date message and changes nothing",
     {{"E", "NOME", "IGUAL", "Bruno", ""}, {"E", "CHEGADA", "IGUAL", "31/02/2021", ""}},
     everyone,
     {},
     dateMessage},
    {"a wildcard operator on a date gives the date message",
     {{"E", "CHEGADA", "INICIADO", "05/03", ""}},
     everyone,
     {},
     dateMessage},
    {"a number field takes only plain numbers",
     {{"E", "PESO", "MAIOR", "1 OR 1=1", ""}},
     everyone,
     {},
     criteriaError},
    {"DENTRO takes only literals",
     {{"E", "ID", "DENTRO", "SELECT ID FROM PESSOA", ""}},
     everyone,
     {},
     criteriaError},
    {"ENTRE on a number field needs its second value",
     {{"E", "PESO", "ENTRE", "10", ""}},
     everyone,
     {},
     criteriaError},
    {"a bad number, then a bad date: the date message",
     {{"E", "PESO", "MAIOR", "abc", ""}, {"E", "CHEGADA", "IGUAL", "31/02/2021", ""}},
     everyone,
     {},
     dateMessage},
};

} // namespace

// The cases run in one test on the same table, which they only read. What could carry over is
// renewed each time: the collected messages are cleared and a new window is opened.
TYPED_TEST(FilterDialog, CriteriaBecomeTheWherePartTheDatabaseEvaluates)
{
    for (const FilterCase &c : filterCases) {
        SCOPED_TRACE(c.what);
        this->boxes.errors.clear();
        TF_Pessoas *w = this->open();
        const QStringList before = w->MainTable->sql();
        this->accept(c.criteria);
        if (c.error.isEmpty()) {
            EXPECT_TRUE(this->boxes.errors.isEmpty()) << this->boxes.errors.join(u'|').toStdString();
            // The original lines must be unchanged, with the marker, the bare WHERE and the
            // criterion lines appended after them.
            EXPECT_EQ(w->MainTable->sql(), (before + QStringList{"/* Clausula WHERE */", "WHERE "} + c.lines));
            EXPECT_EQ(rowsOf(*w->Q_Criterio_Filtro2), rowsOf(c.criteria)) << "the accepted criteria are kept";
        } else {
            EXPECT_EQ(this->boxes.errors, QStringList{c.error});
            // A refusal leaves the statement as it was, with no marker and no part of a valid row.
            // In the invalid date case the good criterion on NOME comes first and must leave
            // nothing either.
            EXPECT_EQ(w->MainTable->sql(), before);
            EXPECT_TRUE(rowsOf(*w->Q_Criterio_Filtro2).isEmpty()) << "nothing is kept of refused criteria";
        }
        // Holds after acceptance and refusal alike: the list is open, shows the expected people
        // and has left no transaction behind.
        EXPECT_TRUE(w->MainTable->isActive());
        EXPECT_EQ(sorted(w->names()), c.names);
        EXPECT_FALSE(this->inTransaction());
    }
}

// Compares the two statements that come from one click on OK: the one the dialog tried, as
// returned by accept(), and the one the list ended up with. They differ only in the parenthesis
// after WHERE and in the closing line.
TYPED_TEST(FilterDialog, TheTestRunHasTheCriteriaInParenthesesAndReturnsNoRow)
{
    TF_Pessoas *w = this->open();
    const QStringList before = w->MainTable->sql();
    const QStringList tested = this->accept({{"E", "NOME", "IGUAL", "Bruno", ""}, {"OU", "NOME", "IGUAL", "Carla", ""}});
    EXPECT_EQ(tested, (before + QStringList{"/* Clausula WHERE */", "WHERE (", "  \"NOME\" = 'Bruno'",
                                            "OR  \"NOME\" = 'Carla'", ") AND 1 = 0"}));
    EXPECT_EQ(w->MainTable->sql(), (before + QStringList{"/* Clausula WHERE */", "WHERE ", "  \"NOME\" = 'Bruno'",
                                                          "OR  \"NOME\" = 'Carla'"}))
        << "the list's own statement has no parentheses";
    EXPECT_EQ(sorted(w->names()), (QStringList{"Bruno", "Carla"}));
}

// Three filters on one window, each starting from what the last one stored. The statement is
// compared with the original each time, so a WHERE part left over from an earlier filter would
// show up.
TYPED_TEST(FilterDialog, EachFilterReplacesTheLastAndAnEmptyListRemovesIt)
{
    TF_Pessoas *w = this->open();
    const QStringList original = w->MainTable->sql();
    const QStringList where = {"/* Clausula WHERE */", "WHERE "};

    QStringList tested = this->accept({{"E", "NOME", "IGUAL", "Bruno", ""}});
    EXPECT_EQ(w->MainTable->sql(), original + where + QStringList{"  \"NOME\" = 'Bruno'"});
    EXPECT_EQ(tested.last(), ") AND 1 = 0");

    // The dialog opens on the stored criterion; its value is changed.
    tested = this->filter([](TF_FiltroGlobal2 *dialog) {
        QWidget *panel = dialog->DBCtrlGrid1->panel(0);
        EXPECT_EQ(inPanel<ui::DbComboBox>(panel, "DBComboBox1")->currentText(), "NOME");
        auto *value = inPanel<ui::DbEdit>(panel, "DBEdit1");
        EXPECT_EQ(value->text().trimmed(), "Bruno");
        // The click gives the value box the focus that typeValue() works on.
        QTest::mouseClick(value, Qt::LeftButton);
        typeValue("Carla");
        QTest::mouseClick(dialog->B_OK, Qt::LeftButton);
    });
    EXPECT_EQ(w->MainTable->sql(), original + where + QStringList{"  \"NOME\" = 'Carla'"});
    EXPECT_EQ(w->names(), QStringList{"Carla"});

    // Removing the only criterion and accepting removes the filter and its marker.
    tested = this->filter([](TF_FiltroGlobal2 *dialog) {
        QTest::mouseClick(dialog->DBNavigator1->button(ui::DbNavigator::Delete), Qt::LeftButton);
        EXPECT_TRUE(dialog->Q_Criterio->isEmpty()) << "deleted without a question";
        QTest::mouseClick(dialog->B_OK, Qt::LeftButton);
    });
    // Back to the original text exactly; not even the marker may remain, or the statement would
    // differ from one that was never filtered.
    EXPECT_EQ(w->MainTable->sql(), original);
    // Even without criteria the dialog tries the statement, with a condition that returns no row.
    EXPECT_EQ(tested, original + QStringList{"WHERE 1 = 0"});
    EXPECT_EQ(sorted(w->names()), everyone);
    EXPECT_TRUE(rowsOf(*w->Q_Criterio_Filtro2).isEmpty());
    EXPECT_TRUE(this->boxes.errors.isEmpty());
}

TYPED_TEST(FilterDialog, ASortedQueryKeepsItsOrderByPartLast)
{
    TF_Pessoas *w = this->open();
    const QStringList original = w->MainTable->sql();
    QHeaderView *header = w->DBGrid1->view()->horizontalHeader();
    const auto clickTitle = [&](int column) {
        // Clicks 5 pixels inside the column's left edge at half height. The event goes to the
        // header's viewport, because that is the widget of a Qt scroll area that receives mouse
        // input.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    };
    // Sorting first means the statement already ends in an ORDER BY part when the filter arrives.
    // SQL wants WHERE before ORDER BY, so the filter must be inserted between the body and that
    // part.
    clickTitle(1); // by name
    this->accept({{"E", "EMPRESA", "IGUAL", "Korve", ""}, {"OU", "PESO", "MAIOR", "80", ""}});
    EXPECT_EQ(w->MainTable->sql(),
              (original + QStringList{"/* Clausula WHERE */", "WHERE ", "  \"EMPRESA\" = 'Korve'", "OR  \"PESO\" > 80",
                                      "/* Clausula ORDER BY */", "ORDER BY \"NOME\""}));
    // Not sorted by the test, since the order is part of the result. Ana and O'Brien match the
    // company, and Bruno comes in through his weight of 82.
    EXPECT_EQ(w->names(), (QStringList{"Ana Souza", "Bruno", "O'Brien"}));

    // A title click afterwards keeps the filter and replaces only the order.
    clickTitle(0);
    // Only what follows the original lines is compared. By ID these three people come in the same
    // order as by name, so it is this text, and not the list of names, that shows the new order.
    EXPECT_EQ(w->MainTable->sql().mid(original.size()),
              (QStringList{"/* Clausula WHERE */", "WHERE ", "  \"EMPRESA\" = 'Korve'", "OR  \"PESO\" > 80",
                           "/* Clausula ORDER BY */", "ORDER BY \"ID\""}));
    EXPECT_EQ(w->names(), (QStringList{"Ana Souza", "Bruno", "O'Brien"}));
}

TYPED_TEST(FilterDialog, AParameterisedQueryKeepsItsParameterValues)
{
    TF_Pessoas *w = this->open();
    // The query is closed while the parameter changes and opened again to list with the new date.
    // From the sixth on, Bruno and Carla remain.
    w->MainTable->close();
    const QDateTime desde(QDate(2021, 3, 6), QTime(0, 0));
    w->MainTable->setParam(QStringLiteral("DESDE"), desde);
    w->MainTable->open();
    ASSERT_EQ(sorted(w->names()), (QStringList{"Bruno", "Carla"}));

    for (const char *empresa : {"Frigorífico", "Korve"}) {
        SCOPED_TRACE(empresa);
        this->accept({{"E", "EMPRESA", "IGUAL", empresa, ""}});
        EXPECT_TRUE(this->boxes.errors.isEmpty());
        // Accepting a filter rewrites the statement, and the value set by the window before that
        // must still be bound when the query opens again.
        EXPECT_EQ(w->MainTable->param(QStringLiteral("DESDE")).toDateTime(), desde);
        // Korve's people came before the sixth.
        EXPECT_EQ(w->names(), QString::fromUtf8(empresa) == "Korve" ? QStringList() : QStringList{"Bruno"});
    }
}

TYPED_TEST(FilterDialog, CancelAndTheCloseBoxLeaveQueryAndCriteriaUntouched)
{
    TF_Pessoas *w = this->open();
    // Leaves a filter in force and a stored criterion, so that a lost one or a changed one would
    // be noticed, and not just an addition to an empty state.
    this->accept({{"E", "NOME", "IGUAL", "Bruno", ""}});
    const QStringList sql = w->MainTable->sql();
    const QStringList stored = rowsOf(*w->Q_Criterio_Filtro2);
    // The ways out that must behave alike. They get the dialog after a further criterion has been
    // typed, and each must have closed it by the time it returns.
    const std::function<void(TF_FiltroGlobal2 *)> leave[] = {
        [](TF_FiltroGlobal2 *dialog) { QTest::mouseClick(dialog->B_Cancela, Qt::LeftButton); },
        [](TF_FiltroGlobal2 *dialog) { dialog->close(); },                   // the close box
        [](TF_FiltroGlobal2 *) { QTest::keyClick(focused(), Qt::Key_Escape); }, // Esc
        [](TF_FiltroGlobal2 *dialog) {
            QTest::keyClick(focused(), Qt::Key_C, Qt::AltModifier); // the button's mnemonic, which clicks it shortly
            // Waits because the mnemonic does not close the dialog at once, and filter() relies on
            // the dialog being closed when the callback is done.
            EXPECT_TRUE(QTest::qWaitFor([dialog] { return !dialog->isVisible(); }));
        },
    };
    int way = 0;
    for (const auto &how : leave) {
        SCOPED_TRACE(way++);
        this->filter([&](TF_FiltroGlobal2 *dialog) {
            // Changed before leaving: a new criterion and another value.
            typeCriteria(dialog, {{"E", "EMPRESA", "NULO", "", ""}});
            how(dialog);
        });
        // Had the typed criterion, a null company, been added, Bruno would no longer be listed.
        // The statement, the stored criteria and the shown names must all still be those of the
        // first filter.
        EXPECT_EQ(w->MainTable->sql(), sql);
        EXPECT_EQ(rowsOf(*w->Q_Criterio_Filtro2), stored);
        EXPECT_EQ(w->names(), QStringList{"Bruno"});
    }
    EXPECT_TRUE(this->boxes.errors.isEmpty());
}

// The added lines put a second WHERE after "WHERE ID > 0", which is a syntax error. The dialog's
// test run meets it before the list's own statement is touched, so the list keeps its text and its
// rows. The user gets the criteria message and not the engine's own.
TYPED_TEST(FilterDialog, AStatementThatCannotTakeAWherePartIsRefusedByTheTest)
{
    // A select that already has a WHERE clause of its own and no markers.
    TF_Pessoas *w = this->open({QStringLiteral("SELECT ID, NOME, EMPRESA, CHEGADA, PESO FROM PESSOA"),
                                QStringLiteral(" WHERE ID > 0")});
    const QStringList sql = w->MainTable->sql();
    this->accept({{"E", "NOME", "IGUAL", "Bruno", ""}});
    EXPECT_EQ(this->boxes.errors, QStringList{criteriaError});
    EXPECT_EQ(w->MainTable->sql(), sql);
    EXPECT_EQ(sorted(w->names()), everyone);
    EXPECT_TRUE(rowsOf(*w->Q_Criterio_Filtro2).isEmpty());
    EXPECT_FALSE(this->inTransaction());
}

TYPED_TEST(FilterDialog, AFailureOnlyTheRealRunRevealsReachesTheErrorHandler)
{
    TF_Pessoas *w = this->open();
    const QStringList original = w->MainTable->sql();
    // The table goes between the test and the real run.
    this->filter([&](TF_FiltroGlobal2 *dialog) {
        typeCriteria(dialog, {{"E", "NOME", "IGUAL", "Bruno", ""}});
        // The test query closes once the statement has passed its trial and before the list runs
        // it for real. Dropping the table at that moment makes the trial succeed and the real run
        // fail.
        dialog->QryTeste->afterClose.connect([this, w](db::Query &) {
            w->MainTable->recordCount(); // every row read: nothing of the list holds the table
            this->exec(QStringLiteral("DROP TABLE pessoa"));
        });
        QTest::mouseClick(dialog->B_OK, Qt::LeftButton);
    });
    // Fatal because the next line reads the first message. That message has to name the table, so
    // it is the database's own error and not the general criteria message.
    ASSERT_EQ(this->boxes.errors.size(), 1);
    EXPECT_TRUE(this->boxes.errors[0].contains("pessoa", Qt::CaseInsensitive)) << this->boxes.errors[0].toStdString();
    // The new statement stays in the query although opening it failed, and the query is left
    // closed. The criteria are not stored, so the next dialog would not open on them.
    EXPECT_EQ(w->MainTable->sql(), (original + QStringList{"/* Clausula WHERE */", "WHERE ", "  \"NOME\" = 'Bruno'"}));
    EXPECT_FALSE(w->MainTable->isActive());
    EXPECT_TRUE(rowsOf(*w->Q_Criterio_Filtro2).isEmpty()) << "the criteria are kept only when the filter worked";
    EXPECT_FALSE(this->inTransaction());
    // Deferred deletions are not carried out by a plain processEvents() at this level, so they are
    // delivered explicitly before the dialog is looked for.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w->findChild<TF_FiltroGlobal2 *>(), nullptr) << "the dialog is released";
}

// The window and the row editor's reactions; the engine plays no part.
class FilterDialogWindow : public FilterDialog<SqliteEngine> {};

TEST_F(FilterDialogWindow, TheWindowItsListsAndANewCriterion)
{
    this->open();
    this->filter([](TF_FiltroGlobal2 *dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Filtro");
        EXPECT_EQ(dialog->size(), QSize(602, 309));
        EXPECT_TRUE(dialog->isModal());
        EXPECT_EQ(dialog->B_OK->text(), "&OK");
        EXPECT_EQ(dialog->B_Cancela->text(), "&Cancela");
        const std::pair<QLabel *, const char *> labels[] = {
            {dialog->Label5, "Critério de Seleção"}, {dialog->Label1, "Campo"}, {dialog->Label2, "Operador"},
            {dialog->Label3, "Valor"}};
        for (const auto &[label, text] : labels)
            EXPECT_EQ(label->text(), QString::fromUtf8(text));
        EXPECT_TRUE(dialog->Label5->font().bold());
        EXPECT_EQ(dialog->DBNavigator1->visibleButtons(), ui::DbNavigator::Insert | ui::DbNavigator::Delete);
        EXPECT_EQ(dialog->DBCtrlGrid1->rowCount(), 8);

        QTest::mouseClick(dialog->DBNavigator1->button(ui::DbNavigator::Insert), Qt::LeftButton);
        // The defaults are the connector E, the first field of the list's query and the operator
        // IGUAL, with both values empty.
        EXPECT_EQ(rowsOf(*dialog->Q_Criterio), QStringList{"E|ID|IGUAL||"}) << "a new criterion's defaults";
        QWidget *panel = dialog->DBCtrlGrid1->currentPanel();
        ASSERT_NE(panel, nullptr);
        const auto items = [&](const char *name) {
            QStringList list;
            auto *combo = inPanel<QComboBox>(panel, name);
            for (int i = 0; i < combo->count(); ++i)
                list << combo->itemText(i);
            return list;
        };
        // The numbers in the names do not follow the tab order: DBComboBox3 is the connector,
        // DBComboBox1 the field and DBComboBox2 the operator.
        EXPECT_EQ(items("DBComboBox3"), (QStringList{"E", "OU"}));
        // The fields appear in the order of the select, including CHEGADA and PESO, which the grid
        // does not show.
        EXPECT_EQ(items("DBComboBox1"), (QStringList{"ID", "NOME", "EMPRESA", "CHEGADA", "PESO"}));
        EXPECT_EQ(items("DBComboBox2"),
                  (QStringList{"CONTENDO", "DENTRO", "DIFERENTE", "ENTRE", "FINALIZADO", "IGUAL", "INICIADO", "MAIOR",
                               "MAIOR IGUAL", "MENOR", "MENOR IGUAL", "NULO"}));
        QTest::mouseClick(dialog->B_Cancela, Qt::LeftButton);
    });
}

TEST_F(FilterDialogWindow, TheOperatorDecidesWhichValueBoxesTakeText)
{
    this->open();
    this->filter([](TF_FiltroGlobal2 *dialog) {
        typeCriteria(dialog, {{"E", "NOME", "ENTRE", "A", "M"}});
        QWidget *panel = dialog->DBCtrlGrid1->currentPanel();
        auto *valor1 = inPanel<ui::DbEdit>(panel, "DBEdit1");
        auto *valor2 = inPanel<ui::DbEdit>(panel, "DBEdit2");
        // Reads the single criterion from the query and not from the boxes, so it shows what has
        // really reached the row. It gives an empty text if there is no criterion.
        const auto row = [&] { return rowsOf(*dialog->Q_Criterio).value(0); };
        const auto chooseOperator = [&](const char *op) {
            // Starting from the first value box, one step back with Shift+Tab lands on the
            // operator list wherever the focus was before.
            QTest::mouseClick(valor1, Qt::LeftButton); // leaves any box being typed in
            tab(Qt::ShiftModifier);
            choose(op);
        };
        EXPECT_EQ(row(), "E|NOME|ENTRE|A|M");

        // Each step: the operator chosen, the row's values, and whether a
        // click (or a double click, or Tab) lets each box take text.
        const struct {
            const char *op;
            const char *after;
            bool first, second;
        } steps[] = {
            {"MAIOR", "E|NOME|MAIOR|A|", true, false},  // anything but NULO and ENTRE clears the second value
            {"NULO", "E|NOME|NULO||", false, false},    // NULO clears both
            {"ENTRE", "E|NOME|ENTRE||", true, true},
            {"CONTENDO", "E|NOME|CONTENDO|xy|", true, false},
        };
        // The steps build on each other. MAIOR drops the M and keeps the A; NULO then clears the
        // first value too; ENTRE starts empty and receives xy and zw; CONTENDO keeps xy and drops
        // zw. Reordering them would change the expected rows.
        for (const auto &s : steps) {
            SCOPED_TRACE(s.op);
            chooseOperator(s.op);
            EXPECT_EQ(row(), s.after);
            QTest::mouseClick(valor1, Qt::LeftButton);
            // Checked after the click, because it is the attempt to enter the box that settles
            // whether it takes text under the current operator.
            EXPECT_EQ(valor1->isReadOnly(), !s.first);
            EXPECT_EQ(valor1->cursor().shape(), s.first ? Qt::IBeamCursor : Qt::ForbiddenCursor);
            // Typed even when the box is read-only; the text must then be missing from the row,
            // which the checks at the end of the loop look for.
            QTest::keyClicks(valor1, "xy");
            QTest::mouseDClick(valor2, Qt::LeftButton);
            EXPECT_EQ(valor2->isReadOnly(), !s.second);
            EXPECT_EQ(valor2->cursor().shape(), s.second ? Qt::IBeamCursor : Qt::ForbiddenCursor);
            QTest::keyClicks(valor2, "zw");
            tab(Qt::ShiftModifier); // the values reach the row
            const QStringList values = row().split(u'|');
            // Splitting keeps empty parts, so even "E|NOME|NULO||" gives five values and the
            // indexes 3 and 4 exist. Only the end is compared, as the first box may still hold
            // text from before.
            EXPECT_EQ(values[3].endsWith("xy"), s.first) << row().toStdString();
            EXPECT_EQ(values[4].endsWith("zw"), s.second) << row().toStdString();
        }
        QTest::mouseClick(dialog->B_Cancela, Qt::LeftButton);
    });
}

TEST_F(FilterDialogWindow, TheRowEditorShowsEightCriteriaAndScrollsToTheRest)
{
    this->open();
    this->filter([](TF_FiltroGlobal2 *dialog) {
        std::vector<Typed> rows;
        for (const char *v : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"})
            rows.push_back({"OU", "ID", "IGUAL", v, ""});
        typeCriteria(dialog, rows);
        ui::DbCtrlGrid *grid = dialog->DBCtrlGrid1;
        EXPECT_EQ(dialog->Q_Criterio->recordCount(), 10);
        int visible = 0;
        for (int i = 0; i < grid->rowCount(); ++i)
            visible += grid->panel(i)->isVisible() ? 1 : 0;
        EXPECT_EQ(visible, 8);
        // The scroll bar counts criteria from 0, so ten of them give a maximum of 9.
        EXPECT_EQ(grid->scrollBar()->maximum(), 9);
        // Ctrl+Down walks to the last criterion; the panels follow.
        for (int i = 0; i < 9; ++i)
            QTest::keyClick(focused(), Qt::Key_Down, Qt::ControlModifier);
        // Positions start at 0. The criterion entered last is the first row, so nine steps reach
        // the tenth. With eight panels the top row is then 9 - 8 + 1 = 2.
        EXPECT_EQ(dialog->Q_Criterio->recNo(), 9);
        EXPECT_EQ(grid->topRow(), 2);
        EXPECT_EQ(inPanel<ui::DbEdit>(grid->currentPanel(), "DBEdit1")->text().trimmed(), "10");
        // Ctrl+Del in a drop-down list takes the current criterion away.
        tab(Qt::ShiftModifier);
        tab(Qt::ShiftModifier);
        QTest::keyClick(focused(), Qt::Key_Delete, Qt::ControlModifier);
        // The criterion removed is the tenth, on which Ctrl+Down had stopped; that is why the last
        // line of the accepted statement is the one for ID 9.
        EXPECT_EQ(dialog->Q_Criterio->recordCount(), 9);
        QTest::mouseClick(dialog->B_OK, Qt::LeftButton);
    });
    EXPECT_EQ(sorted(window->names()), everyone);
    // The marker and the WHERE line make 2 and the remaining criteria 9. They are joined by OR
    // over the IDs 1 to 9, so all four people stay in the list.
    EXPECT_EQ(window->MainTable->sql().size(), pessoasSql.size() + 2 + 9);
    EXPECT_EQ(window->MainTable->sql().last(), "OR  \"ID\" = 9");
}

// One window serves the three languages. Refused criteria are not stored, so each dialog opens
// empty although the window is the same.
TEST_F(FilterDialogWindow, TextsFollowTheModulesLanguage)
{
    this->open();
    const struct {
        int language;
        const char *title, *cancel, *heading, *field, *error;
    } cases[] = {
        {3, "Filter", "&Cancel", "Selection Criteria", "Field", "Error in the Selection Criteria!"},
        {2, "Filtro", "&Cancelar", "Criterio de Selección", "Campo", "¡Error en el Criterio de Selección!"},
        {1, "Filtro", "&Cancela", "Critério de Seleção", "Campo", "Erro no Critério de Seleção!"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        // Set before the dialog opens, so that the dialog is created with the new language in
        // force.
        module->siLangDispatcher_Main->setActiveLanguage(c.language);
        boxes.errors.clear();
        this->filter([&](TF_FiltroGlobal2 *dialog) {
            EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(c.title));
            EXPECT_EQ(dialog->B_Cancela->text(), QString::fromUtf8(c.cancel));
            EXPECT_EQ(dialog->Label5->text(), QString::fromUtf8(c.heading));
            EXPECT_EQ(dialog->Label1->text(), QString::fromUtf8(c.field));
            // The word um is text on a number field, so it is refused in each language and brings
            // up the translated criteria message.
            typeCriteria(dialog, {{"E", "ID", "IGUAL", "um", ""}});
            QTest::mouseClick(dialog->B_OK, Qt::LeftButton);
        });
        EXPECT_EQ(boxes.errors, QStringList{QString::fromUtf8(c.error)});
    }
}
