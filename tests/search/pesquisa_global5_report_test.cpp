// The multi-select search dialog for report parameters on a real database:
// the request and its reset, the first search as the window opens, ticks in
// memory only, the active-flag filter, and the lists Open returns.
#include "search_dialog_fixture.h"

#include "platform/ui/table_view.h"
#include "search/pesquisa_global5_report.h"

#include <QCheckBox>
#include <QImage>

using namespace visits;
using namespace visits::test;
using search::TF_PesquisaGlobal5Report;
using search::TParametrosPesquisa;

namespace {

// Information boxes as well as the rest, recorded.
class Messages : public RecordedMessages {
public:
    // Keeps each text in order of arrival, so a test comparing the whole list also notices a
    // message given twice.
    void information(const QString &text) override { informations << text; }
    QStringList informations;
};

// SEL is the column the ticks live in. NVL turns a missing flag into 0, so such a firm counts as
// inactive, and the fixed order by ID_ENTIDADE lets the tests name rows by position.
const QString firms = QStringLiteral(
    "SELECT 0 SEL, ID_ENTIDADE \"Código\", NOME \"Nome\", NVL(ATIVA, 0) ATIVO FROM KORVE_VEN.ENTIDADE ORDER BY ID_ENTIDADE");

template <typename E>
class ReportSearchTest : public SearchDialogTest<E> {
public:
    void SetUp() override
    {
        SearchDialogTest<E>::SetUp();
        const struct {
            int id;
            const char *name;
            // A QVariant, so that a null can be stored. Firms 1, 3 and 5 are active, 2 is inactive
            // by 0 and 4 by null; the code lists expected below follow from this.
            QVariant active;
        } rows[] = {{1, "FRIGORÍFICO BOA VISTA", 1}, {2, "AGRO SANTA LUZIA", 0}, {3, "TRANSPORTES RÁPIDO", 1},
                    {4, "AGROPECUÁRIA NORTE", QVariant()}, {5, "COMERCIAL SUL", 1}};
        for (const auto &row : rows)
            this->exec(QStringLiteral("INSERT INTO KORVE_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (:1, :2, :3)"),
                       {row.id, QString::fromUtf8(row.name), row.active});
        dialog = std::make_unique<TF_PesquisaGlobal5Report>();
        ui::setMessageService(&messages);
    }
    void TearDown() override
    {
        // Taken back first, because the service points at a member of this fixture.
        ui::setMessageService(nullptr);
        dialog.reset();
        SearchDialogTest<E>::TearDown();
    }
    // A multi-select request over the firms, searching by name.
    void request(const QString &sql = firms, bool multi = true)
    {
        // Open puts the request back to its defaults, so this has to be called again before each
        // open(), and changes to single settings have to come after it.
        TParametrosPesquisa &p = dialog->parametrosPesquisa;
        p.Sql = sql;
        p.utilizaMultiplasSelecao = multi;
        // In multi-select the count starts behind SEL: 1 is the code and 2 the name.
        p.ResultField = 1;
        p.DefaultField = 2;
    }
    // No value means cancelled or failed, while an empty list means accepted with nothing ticked.
    // Tests have to tell these two apart.
    std::optional<QStringList> open(std::function<void(QWidget *)> answer)
    {
        WindowAnswer answering(QStringLiteral("F_PesquisaGlobal5Report"), std::move(answer));
        const std::optional<QStringList> list = dialog->Open();
        // How often the window was shown, read after Open; 0 means the answer came without a
        // window.
        shows = answering.times();
        return list;
    }
    db::Query &query() { return *dialog->Query; }
    QStringList codes() { return columnTexts(query(), 1); }
    QStringList ticks() { return columnTexts(query(), 0); }
    void click(const char *name) { QTest::mouseClick(child<QAbstractButton>(dialog.get(), name), Qt::LeftButton); }
    // A click on the check box of a row's selection column.
    void tick(int row)
    {
        QTableView *view = dialog->cxGrid1DBTableView1->view();
        // Asks the style where it draws the check box in the cell, since a click beside it would
        // not toggle the tick. HasCheckIndicator must be set, or the style reserves no room for a
        // box and the rectangle is empty.
        QStyleOptionViewItem option;
        option.initFrom(view);
        option.rect = view->visualRect(view->model()->index(row, 0));
        option.features = QStyleOptionViewItem::HasCheckIndicator;
        const QRect box = view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, box.center());
    }
    // The state a request must be in after each Open, whether accepted, answered at once,
    // cancelled or failed, so that nothing carries over to the next caller.
    static bool isReset(const TParametrosPesquisa &p)
    {
        return p.Sql.isEmpty() && p.ResultField == 1 && p.DefaultField == 2 && p.DefaultOperator == 3
            && p.nomeCampoAtivo.isEmpty() && p.Style == search::pgWordSearch && !p.utilizaMultiplasSelecao
            && !p.EscondeCheckAtivoInativo;
    }

    std::unique_ptr<TF_PesquisaGlobal5Report> dialog;
    Messages messages;
    int shows = 0;
};
TYPED_TEST_SUITE(ReportSearchTest, Engines, EngineNames);

} // namespace

TYPED_TEST(ReportSearchTest, OneRowAfterTheFirstSearchIsTheAnswerAtOnce)
{
    // Firm 3 is active, so the opening filter on the flag keeps it and exactly one row is left.
    const QString one = QStringLiteral("SELECT 0 SEL, ID_ENTIDADE \"Código\", NOME \"Nome\", NVL(ATIVA, 0) ATIVO "
                                       "FROM KORVE_VEN.ENTIDADE WHERE ID_ENTIDADE = 3");
    struct Case {
        const char *name;
        bool multi;
        QStringList expected;
    } const cases[] = {{"single mode: every field, the flag included", false, {"0", "3", "TRANSPORTES RÁPIDO", "1"}},
                       {"multi-select: every field, the selection first", true, {"0", "3", "TRANSPORTES RÁPIDO", "1"}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        this->request(one, c.multi);
        // Closes the window should it appear after all, so a broken shortcut shows up in the count
        // below and does not leave Open waiting.
        const std::optional<QStringList> list = this->open([](QWidget *w) { w->close(); });
        EXPECT_EQ(this->shows, 0);
        ASSERT_TRUE(list.has_value());
        // ResultField is 1, yet the whole row comes back: the direct answer does not go by the
        // result field, nor does it tick SEL, which stays 0.
        EXPECT_EQ(*list, c.expected);
        EXPECT_TRUE(this->isReset(this->dialog->parametrosPesquisa));
        EXPECT_FALSE(this->query().isActive());
    }
    EXPECT_EQ(this->errors, QStringList());
}

TYPED_TEST(ReportSearchTest, TicksChooseTheRowsInQueryOrder)
{
    // The window opens on the active firms 1, 3 and 5, the second row current.
    struct Case {
        const char *name;
        // Receives the fixture as an argument, because the actions are written down before the
        // loop and need its tick() and click().
        std::function<void(ReportSearchTest<TypeParam> *)> act;
        // The codes of the ticked rows in query order, not in click order: ticking row 2 and then
        // row 0 gives 1, 5. For "untick, then invert", row 2 is the only one without a tick, so
        // inverting leaves just firm 5.
        QStringList list;
        int current; // the row current before OK
    } const cases[] = {
        {"nothing ticked: an empty list", [](auto *) {}, {}, 1},
        {"two rows ticked in the check column",
         [](auto *t) {
             t->tick(2);
             t->tick(0);
         },
         {"1", "5"}, 0},
        {"select all", [](auto *t) { t->click("b_SelecionarTodos"); }, {"1", "3", "5"}, 1},
        {"select all, then clear", [](auto *t) { t->click("b_SelecionarTodos"); t->click("b_DesmarcarTodos"); }, {}, 1},
        {"invert", [](auto *t) { t->tick(1); t->click("b_InverterSelecao"); }, {"1", "5"}, 1},
        {"untick, then invert", [](auto *t) { t->click("b_SelecionarTodos"); t->tick(2); t->click("b_InverterSelecao"); },
         {"5"}, 2},
        {"a new search clears the ticks",
         [](auto *t) {
             // F3 runs the query again. The ticks exist only in memory, so they are lost, and the
             // current row goes back to 0.
             t->click("b_SelecionarTodos");
             pressKey(Qt::Key_F3);
         },
         {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        this->request();
        int current = -1;
        bool stripShown = false;
        const std::optional<QStringList> list = this->open([&](QWidget *window) {
            stripShown = child<QWidget>(window, "pnlMultiplasSelecao")->isVisible();
            // Records count from 0, so this is the second row. The buttons must leave it current,
            // while a click on a check box moves to the clicked row.
            this->query().setRecNo(1);
            c.act(this);
            current = this->query().recNo();
            QTest::mouseClick(child<QToolButton>(window, "B_OK"), Qt::LeftButton);
        });
        EXPECT_TRUE(stripShown);
        // Holds for the empty lists too: OK with nothing ticked is an answer, not a cancel.
        ASSERT_TRUE(list.has_value());
        EXPECT_EQ(*list, c.list);
        EXPECT_EQ(current, c.current);
        EXPECT_TRUE(this->isReset(this->dialog->parametrosPesquisa));
    }
    EXPECT_EQ(this->errors, QStringList());
}

TYPED_TEST(ReportSearchTest, DoubleClickTicksTheRowAndAccepts)
{
    this->request();
    // Set after request(), which would put it back to 1. Field 2 makes the answer a name instead
    // of a code.
    this->dialog->parametrosPesquisa.ResultField = 2;
    const std::optional<QStringList> list = this->open([&](QWidget *) {
        QTableView *view = this->dialog->cxGrid1DBTableView1->view();
        // Row 1, column 2 is the name of firm 3, away from the check box. Nothing was ticked
        // before, so the one name returned shows that the double click ticked the row itself.
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(1, 2)).center());
    });
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(*list, QStringList{"TRANSPORTES RÁPIDO"});
}

TYPED_TEST(ReportSearchTest, TheActiveFlagChoosesTheRows)
{
    struct Case {
        const char *name;
        bool ativos;
        bool inativos;
        QStringList codes;
        bool message;
    } const cases[] = {{"active only, as the window opens", true, false, {"1", "3", "5"}, false},
                       {"inactive only", false, true, {"2", "4"}, false},
                       {"both", true, true, {"1", "2", "3", "4", "5"}, false},
                       {"neither: a message, the rows stay", false, false, {"1", "3", "5"}, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        this->messages.informations.clear();
        this->request(firms, false);
        QStringList codes;
        // Starting values are the opposite of what is expected at opening, so a callback that did
        // not run cannot pass.
        bool ativosAtShow = false, inativosAtShow = true, stripShown = false;
        this->open([&](QWidget *window) {
            auto *ativos = child<QCheckBox>(window, "chkAtivos");
            auto *inativos = child<QCheckBox>(window, "chkInativos");
            ativosAtShow = ativos->isChecked();
            inativosAtShow = inativos->isChecked();
            stripShown = child<QWidget>(window, "pnlAtivo")->isVisible();
            // The inactive box is clicked first. For "inactive only" the boxes then go from active
            // to both to inactive, and never through neither, which would raise the message. With
            // neither wanted, only the active box is clicked off: one message, and the rows 1, 3,
            // 5 stay.
            if (c.inativos)
                QTest::mouseClick(inativos, Qt::LeftButton);
            if (!c.ativos)
                QTest::mouseClick(ativos, Qt::LeftButton);
            codes = this->codes();
            pressKey(Qt::Key_Escape);
        });
        EXPECT_TRUE(ativosAtShow);
        EXPECT_FALSE(inativosAtShow);
        EXPECT_TRUE(stripShown);
        EXPECT_EQ(codes, c.codes);
        EXPECT_EQ(this->messages.informations,
                  c.message ? QStringList{"Informe uma das situações, \"Ativo\" ou \"Inativo\" !"} : QStringList());
        EXPECT_TRUE(this->isReset(this->dialog->parametrosPesquisa));
    }
    EXPECT_EQ(this->errors, QStringList());
}

TYPED_TEST(ReportSearchTest, HiddenCheckBoxesStillFilter)
{
    this->request(firms, false);
    this->dialog->parametrosPesquisa.EscondeCheckAtivoInativo = true;
    this->dialog->parametrosPesquisa.Style = search::pgSingle; // changes nothing
    bool boxesShown = true, panelShown = false;
    QStringList codes, fields;
    this->open([&](QWidget *window) {
        // The boxes still exist as children when hidden, so they are found and only their
        // visibility differs.
        boxesShown = child<QWidget>(window, "chkAtivos")->isVisible() || child<QWidget>(window, "chkInativos")->isVisible();
        panelShown = child<QWidget>(window, "pnlPesquisa")->isVisible() && child<QWidget>(window, "B_Localiza")->isVisible();
        auto *list = child<QComboBox>(window, "ComboBox1");
        for (int i = 0; i < list->count(); ++i)
            fields << list->itemText(i);
        codes = this->codes();
        pressKey(Qt::Key_Escape);
    });
    EXPECT_FALSE(boxesShown);
    EXPECT_TRUE(panelShown);
    // Hiding the boxes does not switch the filter off: the rows are still the active ones from the
    // opening state.
    EXPECT_EQ(codes, (QStringList{"1", "3", "5"}));
    EXPECT_EQ(fields, (QStringList{"SEL", "Código", "Nome"})); // single mode keeps SEL; the flag goes
}

TYPED_TEST(ReportSearchTest, ColumnsFollowTheFields)
{
    this->request();
    std::vector<bool> shown;
    QStringList fields, titles;
    QString field, operador;
    this->open([&](QWidget *window) {
        ui::TableView *grid = this->dialog->cxGrid1DBTableView1;
        // Goes over the full set of grid columns. The fourth field, ATIVO, gets no visible column,
        // and neither do the columns left over behind the fields.
        for (int i = 0; i < TF_PesquisaGlobal5Report::gridColumns; ++i)
            shown.push_back(grid->view()->isColumnShown(i));
        for (int i = 0; i < 3; ++i)
            titles << grid->tableModel()->headerData(i, Qt::Horizontal).toString();
        auto *list = child<QComboBox>(window, "ComboBox1");
        for (int i = 0; i < list->count(); ++i)
            fields << list->itemText(i);
        field = list->currentText();
        operador = child<QComboBox>(window, "ComboBox2")->currentText();
        pressKey(Qt::Key_Escape);
    });
    EXPECT_EQ(shown, (std::vector<bool>{true, true, true, false, false, false, false, false, false, false, false}));
    // The tick column has no title, although its field is called SEL.
    EXPECT_EQ(titles, (QStringList{"", "Código", "Nome"}));
    // Multi-select leaves SEL out of the field list, so default field 2 is Nome.
    EXPECT_EQ(fields, (QStringList{"Código", "Nome"}));
    EXPECT_EQ(field, "Nome");
    // request() sets no operator, so this is the one the dialog chooses by itself.
    EXPECT_EQ(operador, "Contendo");
}

TYPED_TEST(ReportSearchTest, CancelAndErrorsGiveNoList)
{
    struct Case {
        const char *name;
        QString sql;
        bool multi;
    } const cases[] = {
        {"cancel", firms, true},
        // ATIVO inside INATIVO switches the filter on a field the statement lacks: the search fails.
        {"ATIVO only inside another word",
         QStringLiteral("SELECT ID_ENTIDADE \"Código\", NOME \"Nome\", 'INATIVO' \"Situação\" FROM KORVE_VEN.ENTIDADE"), false},
        {"a statement that fails", QStringLiteral("SELECT * FROM KORVE.NAO_EXISTE"), false},
        {"more fields than columns",
         QStringLiteral("SELECT 1 A, 2 B, 3 C, 4 D, 5 E, 6 F, 7 G, 8 H, 9 I, 10 J FROM DUAL"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        this->request(c.sql, c.multi);
        // Escape matters only if the window is shown; whether cancelled or failed, the result has
        // to be the same: no list, a reset request and a closed query.
        const std::optional<QStringList> list = this->open([](QWidget *) { pressKey(Qt::Key_Escape); });
        EXPECT_FALSE(list.has_value());
        EXPECT_TRUE(this->isReset(this->dialog->parametrosPesquisa));
        EXPECT_FALSE(this->query().isActive());
    }
    EXPECT_EQ(this->errors, QStringList()); // swallowed, never reported
}

TYPED_TEST(ReportSearchTest, EnterSearchesFromTheTextBoxAndAcceptsElsewhere)
{
    this->request();
    bool gridFocused = false;
    QStringList codes;
    const std::optional<QStringList> list = this->open([&](QWidget *window) {
        typeSearch(window, QStringLiteral("o"));
        pressKey(Qt::Key_Return); // "O": three active firms, the dialog stays
        // The letter occurs in the names of the active firms 1, 3 and 5. With more than one row
        // left the window stays, and the focus does not move to the grid.
        codes = this->codes();
        gridFocused = hasFocus(this->dialog->cxGrid1DBTableView1);
        // Outside the text box Enter accepts, so the focus is put there before the second search.
        textBox(window)->setFocus();
        typeSearch(window, QStringLiteral("boa"));
        pressKey(Qt::Key_Return); // one row: accepted
    });
    EXPECT_EQ(codes, (QStringList{"1", "3", "5"}));
    EXPECT_FALSE(gridFocused);
    ASSERT_TRUE(list.has_value());
    // Accepted because one row was left, not because of a tick: the whole row is returned and its
    // SEL is still 0.
    EXPECT_EQ(*list, (QStringList{"0", "1", "FRIGORÍFICO BOA VISTA", "1"}));
}

TYPED_TEST(ReportSearchTest, InactiveRowsAreRedAndTheCurrentRowDarkBlue)
{
    this->request(firms, false);
    std::vector<bool> red;
    bool currentBlue = false;
    this->open([&](QWidget *window) {
        // Adds the inactive firms, so the grid holds all five rows in the order of their codes.
        QTest::mouseClick(child<QCheckBox>(window, "chkInativos"), Qt::LeftButton);
        QTableView *view = this->dialog->cxGrid1DBTableView1->view();
        // Row 0 is made current for the background check below; its firm is active, so no red text
        // is expected in it.
        this->query().setRecNo(0);
        view->viewport()->repaint();
        const QImage image = view->viewport()->grab().toImage();
        for (int row = 0; row < 5; ++row) {
            const QRect cell = view->visualRect(view->model()->index(row, 2));
            bool found = false;
            for (int x = cell.left(); x <= cell.right() && !found; ++x)
                for (int y = cell.top(); y <= cell.bottom() && !found; ++y) {
                    // The image may have more pixels than the viewport on a scaled screen, so the
                    // position is converted: in a 200 wide viewport with a 400 wide image, x 50 is
                    // read at 100.
                    const QColor c = image.pixelColor(x * image.width() / view->viewport()->width(),
                                                      y * image.height() / view->viewport()->height());
                    // A range instead of one exact colour, because smoothed letters blend with the
                    // background. One such pixel is enough to call the row red.
                    found = c.red() > 150 && c.green() < 90 && c.blue() < 90;
                }
            red.push_back(found);
        }
        const QRect first = view->visualRect(view->model()->index(0, 2));
        // Sampled two pixels from the right edge at half height, where the cell shows its
        // background and a short name does not reach.
        currentBlue = image.pixelColor(first.right() - 2, first.center().y()) == QColor(10, 36, 106);
        pressKey(Qt::Key_Escape);
    });
    EXPECT_EQ(red, (std::vector<bool>{false, true, false, true, false})); // ATIVO 1, 0, 1, 0, 1
    EXPECT_TRUE(currentBlue);
}
