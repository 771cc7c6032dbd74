// The data-aware line edit over a real SQLite table: typing puts the query
// into edit, the value reaches the row only when the control is left (or
// the row is posted, or code asks), the exit handler runs after it and can
// be taken aside, the key-down hook sees keys first, upper case, the
// field's edit mask with its literals kept out, the length limit, values the
// field refuses, and a control with no row to edit.
#include "control_fixture.h"

#include "platform/db/field.h"
#include "platform/ui/db_edit.h"

#include <QLineEdit>

using namespace visits;
using namespace visits::test;
using ui::DbEdit;

namespace {

class DbEditTest : public ControlWindow {
protected:
    void SetUp() override
    {
        ControlWindow::SetUp();
        nome = add<DbEdit>("DBEdit1", "NOME");
        valor = add<DbEdit>("DBEdit2", "VALOR");
        next = add<QLineEdit>("Edit3");
        showWindow();
    }
    DbEdit *nome = nullptr;
    DbEdit *valor = nullptr;
    QLineEdit *next = nullptr;
};

} // namespace

TEST_F(DbEditTest, ShowsTheCurrentRowAndFollowsTheQuery)
{
    EXPECT_EQ(nome->text(), "Ana");
    EXPECT_EQ(valor->text(), "10,5");
    query->next();
    EXPECT_EQ(nome->text(), "Bruno");
    EXPECT_EQ(valor->text(), "");
    query->edit();
    query->fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("Beto"));
    EXPECT_EQ(nome->text(), "Beto") << "a value set by code shows at once";
    query->cancel();
    EXPECT_EQ(nome->text(), "Bruno");
    query->close();
    EXPECT_EQ(nome->text(), "");
}

TEST_F(DbEditTest, TypingEditsTheQueryAndTheValueReachesTheRowWhenTheControlIsLeft)
{
    focus(nome);
    nome->selectAll();
    QTest::keyClicks(nome, QStringLiteral("Alice"));
    EXPECT_EQ(query->state(), db::Query::State::Edit);
    EXPECT_EQ(value("NOME").toString(), "Ana") << "not before the control is left";
    QTest::keyClick(nome, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), valor);
    EXPECT_EQ(value("NOME").toString(), "Alice");
}

TEST_F(DbEditTest, PostingTheRowTakesTheTypedValueWithoutLeavingTheControl)
{
    focus(nome);
    nome->selectAll();
    QTest::keyClicks(nome, QStringLiteral("Alice"));
    query->post();
    EXPECT_EQ(query->state(), db::Query::State::Browse);
    EXPECT_EQ(value("NOME").toString(), "Alice");
    query->applyUpdates();
    query->commitUpdates();
    EXPECT_EQ(seen("SELECT nome FROM visita WHERE id = 1"), "Alice");
}

// Moving to another row (or any call that leaves Edit) decides between
// posting and cancelling only after the control has written what it holds:
// a row whose only change is still in the control is posted, not dropped.
TEST_F(DbEditTest, MovingOffTheRowPostsWhatTheControlStillHolds)
{
    for (auto move : {+[](db::Query &q) { q.next(); }, +[](db::Query &q) { q.first(); }}) {
        query->first();
        focus(nome);
        nome->selectAll();
        QTest::keyClicks(nome, QStringLiteral("Alice"));
        ASSERT_EQ(value("NOME").toString(), "Ana") << "the value is still in the control";
        move(*query);
        EXPECT_EQ(query->state(), db::Query::State::Browse);
        query->first();
        EXPECT_EQ(value("NOME").toString(), "Alice");
        query->edit();
        query->fieldByName(QStringLiteral("NOME")).setValue(QStringLiteral("Ana"));
        query->post();
    }
}

TEST_F(DbEditTest, TheExitHandlerRunsAfterTheValueIsInTheRowAndCanBeTakenAside)
{
    QStringList seenByHandler;
    nome->setExitHandler([&](QObject *sender) {
        EXPECT_EQ(sender, nome);
        seenByHandler << value("NOME").toString();
    });
    focus(nome);
    nome->selectAll();
    QTest::keyClicks(nome, QStringLiteral("Alice"));
    QTest::keyClick(nome, Qt::Key_Tab);
    EXPECT_EQ(seenByHandler, QStringList{"Alice"});

    // Taken aside: leaving runs nothing; given back: it runs again.
    const ui::ExitHandler aside = nome->exitHandler();
    nome->setExitHandler({});
    focus(nome);
    QTest::keyClick(nome, Qt::Key_Tab);
    EXPECT_EQ(seenByHandler.size(), 1);
    nome->setExitHandler(aside);
    focus(nome);
    QTest::keyClick(nome, Qt::Key_Tab);
    EXPECT_EQ(seenByHandler.size(), 2);
}

TEST_F(DbEditTest, AnotherWindowTakingTheFocusIsNoExit)
{
    int exits = 0;
    nome->setExitHandler([&](QObject *) { ++exits; });
    focus(nome);
    QWidget popup;
    popup.show();
    activate(&popup);
    QApplication::processEvents();
    EXPECT_EQ(exits, 0);
    activate(window.get());
}

TEST_F(DbEditTest, TheKeyDownHookSeesKeysFirstAndMaySwallowThem)
{
    QList<std::pair<int, Qt::KeyboardModifiers>> keys;
    nome->setKeyDownHandler([&](QObject *sender, int &key, Qt::KeyboardModifiers shift) {
        EXPECT_EQ(sender, nome);
        if (key == Qt::Key_Shift)
            return; // the modifier's own key
        keys << std::pair{key, shift};
        if (key == Qt::Key_F3)
            key = 0;
    });
    focus(nome);
    nome->setCursorPosition(3);
    QTest::keyClick(nome, Qt::Key_F3, Qt::ShiftModifier);
    QTest::keyClick(nome, Qt::Key_X);
    EXPECT_EQ((keys.value(0)), (std::pair{int(Qt::Key_F3), Qt::KeyboardModifiers(Qt::ShiftModifier)}));
    EXPECT_EQ(keys.value(1).first, int(Qt::Key_X));
    EXPECT_EQ(nome->text(), "Anax");
}

TEST_F(DbEditTest, UpperCaseEntry)
{
    nome->setCharCase(DbEdit::CharCase::Upper);
    focus(nome);
    nome->selectAll();
    typeText(nome, QStringLiteral("são joão"));
    EXPECT_EQ(nome->text(), QStringLiteral("SÃO JOÃO"));
    QTest::keyClick(nome, Qt::Key_Tab);
    EXPECT_EQ(value("NOME").toString(), QStringLiteral("SÃO JOÃO"));
}

TEST_F(DbEditTest, TheFieldsMaskShapesTheTextAndItsLiteralsAreNotStored)
{
    const struct {
        const char *mask, *typed, *shown, *stored;
    } cases[] = {
        {">ccc-999;0;_", "abc123", "ABC-123", "ABC123"},
        {">ccc-9c99;0;_", "abc1d23", "ABC-1D23", "ABC1D23"},
        {">ccc-9c99;0;_", "abcx123", "ABC-123_", "ABC123"}, // a letter where a digit belongs is refused
        {">ccc-999;0;_", "abc-1d23", "ABC-123", "ABC123"},  // the dash typed moves past the dash
        {"(99) 9999;1;_", "123456", "(12) 3456", "(12) 3456"},
    };
    for (const auto &c : cases) {
        // Set on the field after the control shows it: the control takes it when it gets the focus.
        query->fieldByName(QStringLiteral("NOME")).setEditMask(QString::fromUtf8(c.mask));
        focus(nome);
        nome->setCursorPosition(0);
        QTest::keyClicks(nome, QString::fromUtf8(c.typed));
        EXPECT_EQ(nome->displayText(), QString::fromUtf8(c.shown)) << c.mask;
        QTest::keyClick(nome, Qt::Key_Tab);
        EXPECT_EQ(value("NOME").toString(), QString::fromUtf8(c.stored)) << c.mask;
        EXPECT_EQ(nome->displayText(), QString::fromUtf8(c.shown)) << "shown again from the row";
        query->cancel();
    }
}

TEST_F(DbEditTest, InputStopsAtTheLengthLimit)
{
    nome->setMaxLength(5);
    focus(nome);
    nome->selectAll();
    QTest::keyClicks(nome, QStringLiteral("Alexandra"));
    QTest::keyClick(nome, Qt::Key_Tab);
    EXPECT_EQ(value("NOME").toString(), "Alexa");
}

TEST_F(DbEditTest, TypingStopsAtTheColumnsWidth)
{
    EXPECT_EQ(nome->maxLength(), 40) << "nome is VARCHAR(40)";
    focus(nome);
    nome->selectAll();
    QTest::keyClicks(nome, QString(45, QLatin1Char('n')));
    QTest::keyClick(nome, Qt::Key_Tab);
    EXPECT_EQ(value("NOME").toString(), QString(40, QLatin1Char('n')));
}

TEST_F(DbEditTest, AValueTheFieldRefusesIsReportedKeptAndStopsThePost)
{
    focus(valor);
    valor->selectAll();
    QTest::keyClicks(valor, QStringLiteral("12x"));
    QTest::keyClick(valor, Qt::Key_Tab);
    ASSERT_EQ(boxes.errors.size(), 1);
    EXPECT_TRUE(boxes.errors[0].contains("12x")) << boxes.errors[0].toStdString();
    EXPECT_EQ(valor->text(), "12x") << "the typed text stays for correction";
    EXPECT_THROW(query->post(), db::DbError);
    EXPECT_EQ(query->state(), db::Query::State::Edit);
    EXPECT_EQ(value("VALOR").toDouble(), 10.5);

    focus(valor);
    valor->selectAll();
    QTest::keyClicks(valor, QStringLiteral("12,25"));
    query->post();
    EXPECT_EQ(value("VALOR").toDouble(), 12.25);
}

TEST_F(DbEditTest, WithoutARowToEditKeysChangeNothing)
{
    query->close();
    focus(nome);
    QTest::keyClicks(nome, QStringLiteral("abc"));
    EXPECT_EQ(nome->text(), "");
    EXPECT_TRUE(boxes.errors.isEmpty());
}

TEST_F(DbEditTest, TypingIntoAnEmptyResultStartsANewRow)
{
    query->close();
    query->setSql(QStringLiteral("SELECT id, nome, valor, entrada, foto FROM visita WHERE id < 0"));
    query->open();
    focus(nome);
    QTest::keyClicks(nome, QStringLiteral("Nova"));
    EXPECT_EQ(query->state(), db::Query::State::Insert);
    EXPECT_EQ(nome->text(), "Nova");
    QTest::keyClick(nome, Qt::Key_Tab);
    EXPECT_EQ(value("NOME").toString(), "Nova");
}
