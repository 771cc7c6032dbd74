// The single-window template driven by keys and mouse: Enter moves on from
// an edit box, stays in a multi-line text box and in a suite grid, and moves
// a plain grid to its next column; Esc and B_Sair close; the handlers run
// with the whole window in place and their errors reach the module's handler.
#include "window_driver.h"

#include "common/single_form5.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/event_guard.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace visits;
using namespace visits::test;
using common::TF_Single_Form5;

namespace {

// Counts the Enter keys a control receives.
class EnterCounter : public QObject {
public:
    // Watches the control without owning it: the counter is a local of the test, and Qt drops a
    // filter by itself when the filter object is destroyed.
    explicit EnterCounter(QWidget *control) { control->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Matches the main Return key alone, so a test that counts has to send Qt::Key_Return; the
        // keypad's Qt::Key_Enter would leave the count as it is.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return)
            ++count;
        // False passes the event on, so counting does not change what the control does with the
        // key.
        return false;
    }
};

// A window of the template with one control of each kind, in tab order.
class KeyWindow : public ::testing::Test {
protected:
    // Builds the window before each test. The controls start without a parent and the layout hands
    // them to the window, which then owns them; the order of the add calls gives the tab order the
    // tests rely on, Edit1, Edit2, Memo1 and so on. A control put in between changes where Enter
    // is expected to lead.
    void SetUp() override
    {
        window.reset(common::createForm<TF_Single_Form5>());
        window->setObjectName(QStringLiteral("F_Teclas"));
        auto add = [this](QWidget *control, const char *name) {
            control->setObjectName(QString::fromLatin1(name));
            window->contentLayout()->addWidget(control);
            return control;
        };
        add(new QLineEdit, "Edit1");
        add(new QLineEdit, "Edit2");
        add(new QPlainTextEdit, "Memo1");
        auto *grid = static_cast<QTableView *>(add(new QTableView, "DBGrid1"));
        model.setRowCount(2);
        model.setColumnCount(3);
        grid->setModel(&model);
        auto *suite = static_cast<ui::DbGrid *>(add(new ui::DbGrid, "cxGrid1"));
        // Sets the one difference between the two grids that matters here: Enter moves the column
        // in DBGrid1 but is left to cxGrid1.
        suite->setSuiteGrid(true);
        add(new QLineEdit, "Edit3");
        window->show();
        // QApplication::focusWidget() follows the active window, so without this step the focus
        // checks would have nothing to compare.
        activate(window.get());
    }
    void TearDown() override { window.reset(); }

    template <typename W>
    W *control(const char *name)
    {
        return window->findChild<W *>(QString::fromLatin1(name));
    }
    QWidget *focused() const { return QApplication::focusWidget(); }
    // The assertion leaves only this helper, not the test that called it: after a failure the test
    // goes on and may report further failures that follow from the first.
    void focus(QWidget *control)
    {
        control->setFocus();
        ASSERT_EQ(focused(), control);
    }

    // A view does not own its model. The model is declared before the window and so outlives it,
    // even where TearDown has not already destroyed the window.
    QStandardItemModel model;
    std::unique_ptr<TF_Single_Form5> window;
};

} // namespace

TEST_F(KeyWindow, EnterInAnEditBoxMovesToTheNextControl)
{
    const struct {
        const char *from, *to;
        Qt::Key key;
    } cases[] = {
        {"Edit1", "Edit2", Qt::Key_Return},
        {"Edit2", "Memo1", Qt::Key_Enter}, // the keypad's Enter too
    };
    for (const auto &c : cases) {
        auto *edit = control<QLineEdit>(c.from);
        focus(edit);
        QTest::keyClicks(edit, QStringLiteral("abc"));
        QTest::keyClick(edit, c.key);
        EXPECT_EQ(focused(), control<QWidget>(c.to)) << c.from;
        // The text is compared after Enter, to show that the key moved the focus and left nothing
        // in the box.
        EXPECT_EQ(edit->text(), "abc");
    }
}

TEST_F(KeyWindow, EnterInAMultiLineTextBoxInsertsALineBreak)
{
    auto *memo = control<QPlainTextEdit>("Memo1");
    focus(memo);
    QTest::keyClicks(memo, QStringLiteral("um"));
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, QStringLiteral("dois"));
    EXPECT_EQ(memo->toPlainText(), "um\ndois");
    EXPECT_EQ(focused(), memo);
}

TEST_F(KeyWindow, EnterInAPlainGridMovesToTheNextColumnWrappingAndStillReachesTheGrid)
{
    auto *grid = control<QTableView>("DBGrid1");
    EnterCounter received(grid);
    focus(grid);
    grid->setCurrentIndex(model.index(1, 0));
    // Starting at column 0 of 3, the four presses give 1, 2, then 0 by wrapping, then 1. The start
    // is in row 1, so a wrap that also changed the row would show.
    const int expected[] = {1, 2, 0, 1};
    for (int column : expected) {
        QTest::keyClick(grid, Qt::Key_Return);
        EXPECT_EQ(grid->currentIndex().column(), column);
        EXPECT_EQ(grid->currentIndex().row(), 1) << "the row stays";
    }
    EXPECT_EQ(focused(), grid);
    EXPECT_EQ(received.count, 4);
}

TEST_F(KeyWindow, EnterInAGridCellsEditorFinishesTheEditAndStaysInTheGrid)
{
    auto *grid = control<QTableView>("DBGrid1");
    focus(grid);
    grid->setCurrentIndex(model.index(0, 1));
    // F2 opens the cell's editor, a separate widget that takes the focus; the keys that follow
    // must go to it and not to the grid.
    QTest::keyClick(grid, Qt::Key_F2);
    QWidget *editor = focused();
    ASSERT_NE(editor, grid) << "an editor opened in the cell";
    QTest::keyClicks(editor, QStringLiteral("novo"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits on Enter through a queued call, so the model has the new text only
    // after pending events have run.
    QApplication::processEvents();
    EXPECT_EQ(model.index(0, 1).data().toString(), "novo");
    EXPECT_EQ(focused(), grid) << "not on to the next control";
}

TEST_F(KeyWindow, EnterInASuiteGridIsLeftToTheGrid)
{
    // The focus and the keys belong to the view inside the DbGrid, so the test addresses that view
    // and not the control found by name.
    QTableView *view = control<ui::DbGrid>("cxGrid1")->view();
    EnterCounter received(view);
    focus(view);
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(focused(), view);
    EXPECT_EQ(received.count, 1);
}

TEST_F(KeyWindow, OtherKeysAreLeftAlone)
{
    auto *edit = control<QLineEdit>("Edit1");
    focus(edit);
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(focused(), control<QWidget>("Edit2")) << "Tab as usual";
    QTest::keyClick(focused(), Qt::Key_A);
    EXPECT_EQ(control<QLineEdit>("Edit2")->text(), "a");
}

TEST(SingleForm5, EscAndSairCloseTheWindowWithCancel)
{
    const struct {
        const char *how;
        std::function<void(TF_Single_Form5 *)> close;
    } cases[] = {
        {"Esc", [](TF_Single_Form5 *w) { QTest::keyClick(w, Qt::Key_Escape); }},
        {"B_Sair", [](TF_Single_Form5 *w) {
             QTest::mouseClick(w->findChild<QToolButton *>(QStringLiteral("B_Sair")), Qt::LeftButton);
         }},
        {"menu item Sair1", [](TF_Single_Form5 *w) { w->findChild<QAction *>(QStringLiteral("Sair1"))->trigger(); }},
    };
    for (const auto &c : cases) {
        // Each way of closing gets a fresh window, so the result of one cannot carry over to the
        // next.
        std::unique_ptr<TF_Single_Form5> window(common::createForm<TF_Single_Form5>());
        window->setObjectName(QStringLiteral("F_Fechar"));
        int answered = 0;
        // Must exist before exec(), which blocks: its timer fires inside the modal loop and closes
        // the window from there.
        WindowAnswer answer(QStringLiteral("F_Fechar"), [&](QWidget *w) {
            ++answered;
            c.close(static_cast<TF_Single_Form5 *>(w));
        });
        EXPECT_EQ(window->exec(), QDialog::Rejected) << c.how;
        EXPECT_EQ(answered, 1) << c.how;
        EXPECT_FALSE(window->isVisible());
    }
}

namespace {

// Kept outside the window so that the counts can still be read once the window is deleted.
struct Calls {
    int created = 0, shown = 0, destroyed = 0;
    QString seenOnCreate;
};

// A window derived from the template, as business windows are.
class DerivedWindow : public TF_Single_Form5 {
public:
    // The label is made in the derived constructor, so FormCreate can use it only if it runs after
    // that constructor has finished. A virtual call from the base constructor would not reach the
    // override at all.
    explicit DerivedWindow(Calls &calls) : calls_(calls)
    {
        label = new QLineEdit(this);
        label->setObjectName(QStringLiteral("Derived"));
    }
    void FormCreate(QObject *sender) override
    {
        TF_Single_Form5::FormCreate(sender);
        ++calls_.created;
        calls_.seenOnCreate = label->objectName(); // the derived part is already in place
    }
    void FormShow(QObject *sender) override
    {
        TF_Single_Form5::FormShow(sender);
        ++calls_.shown;
    }
    void FormDestroy(QObject *sender) override
    {
        ++calls_.destroyed;
        // Touches a child widget on purpose: the handler has to run before destruction starts,
        // while the label and the override both still exist.
        label->setText(QStringLiteral("still here")); // the derived part is not gone yet
        TF_Single_Form5::FormDestroy(sender);
    }
    // Stands for a handler that fails; the base handler is not called, so the click does not close
    // the window.
    void B_SairClick(QObject *) override { throw std::runtime_error("não foi possível fechar"); }

    QLineEdit *label;

private:
    Calls &calls_;
};

} // namespace

TEST(SingleForm5, OverriddenHandlersRunWithTheWholeWindowInPlace)
{
    Calls calls;
    auto *window = common::createForm<DerivedWindow>(calls);
    EXPECT_EQ(calls.created, 1);
    EXPECT_EQ(calls.seenOnCreate, "Derived");
    window->show();
    // Hiding and showing again proves that FormShow runs for each show and not just the first,
    // hence the count of 2.
    window->hide();
    window->show();
    EXPECT_EQ(calls.shown, 2);
    delete window;
    EXPECT_EQ(calls.destroyed, 1);
}

TEST(SingleForm5, AHandlersErrorReachesTheModulesHandlerAndTheWindowStays)
{
    QStringList handled;
    // The handler refers to the local list, so it is removed again before the list goes out of
    // scope.
    ui::setExceptionHandler([&handled](std::exception_ptr e) { handled << ui::errorMessage(e); });
    // Declared before the window because FormDestroy still writes to it while the window is being
    // destroyed.
    Calls calls;
    std::unique_ptr<DerivedWindow> window(common::createForm<DerivedWindow>(calls));
    window->show();
    QTest::mouseClick(window->B_Sair, Qt::LeftButton);
    ui::setExceptionHandler(nullptr);
    EXPECT_EQ(handled, QStringList{QStringLiteral("não foi possível fechar")});
    EXPECT_TRUE(window->isVisible());
}

TEST(SingleForm5, NamedPartsOfTheTemplate)
{
    std::unique_ptr<TF_Single_Form5> window(common::createForm<TF_Single_Form5>());
    EXPECT_EQ(window->windowTitle(), "<Inserir um Título>");
    // Looked up as QObject, since the names cover objects of different classes.
    for (const char *name : {"Panel_ToolBar", "Panel_TopToolBar", "ToolBar1", "Bevel_Panel", "B_Sair", "PopupMenu3"})
        EXPECT_NE(window->findChild<QObject *>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(window->B_Sair->text(), "&Sair");
    EXPECT_EQ(window->B_Sair->toolTip(), "Fechar a tela");
    EXPECT_TRUE(window->B_Sair->font().bold());
    EXPECT_EQ(window->Sair1->shortcut(), QKeySequence(Qt::Key_Escape));
    // The sizes are read after show(), when the layouts have placed the controls.
    window->show();
    EXPECT_EQ(window->Panel_ToolBar->height(), 37);
    EXPECT_EQ(window->ToolBar1->height(), 30);
    EXPECT_EQ(window->B_Sair->size(), QSize(70, 26));
}
