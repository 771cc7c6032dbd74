// The other data-aware controls over a real SQLite table: the date, time and
// date-and-time edits (typed through their masks, keeping the part of the
// value they do not show, empty values, refused dates), the memo, the read-
// only text, the check box and the combo box; and the plain date field.
#include "control_fixture.h"

#include "platform/db/field.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/db_check_box.h"
#include "platform/ui/db_combo_box.h"
#include "platform/ui/db_date_edits.h"
#include "platform/ui/db_memo.h"
#include "platform/ui/db_text.h"

#include <QClipboard>
#include <QLineEdit>

using namespace visits;
using namespace visits::test;

namespace {

// Ana entered at 05/03/2021 08:00; Bruno at 05/03/2021 00:00; Carla without a date.
class DateControls : public ControlWindow {
protected:
    // The three edits are bound to one field, so each test can compare what they make of the same
    // value. The plain line edit comes last so that Tab has somewhere to go from the third edit,
    // and the window is shown only when all four are in it, because focus() asserts that the
    // widget really took the focus.
    void SetUp() override
    {
        ControlWindow::SetUp();
        date = add<ui::DbDateEdit>("Data", "ENTRADA");
        time = add<ui::DbTimeEdit>("Hora", "ENTRADA");
        both = add<ui::DbDateTimeEdit>("Saida", "ENTRADA");
        add<QLineEdit>("Outro");
        showWindow();
    }
    // Types into the control from its first position and leaves it.
    void type(ui::DbEdit *edit, const QString &keys)
    {
        focus(edit);
        // Selecting and deleting blanks every position of the mask, and the cursor goes back to 0
        // because the keys fill the mask from wherever the cursor stands. With empty keys the
        // Delete alone is the user's change.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        edit->setCursorPosition(0);
        QTest::keyClicks(edit, keys);
        // Leaving is what makes the control write, so the field can be checked only after this
        // Tab. The row is not posted by it.
        QTest::keyClick(edit, Qt::Key_Tab);
    }
    // Reads the field and not a control, so it gives what was really written, including a change
    // that is not yet posted.
    QDateTime entrada() { return query->fieldByName(QStringLiteral("ENTRADA")).asDateTime(); }

    // Plain pointers: the window is the parent of the controls and deletes them when TearDown
    // resets it.
    ui::DbDateEdit *date = nullptr;
    ui::DbTimeEdit *time = nullptr;
    ui::DbDateTimeEdit *both = nullptr;
};

} // namespace

TEST_F(DateControls, ShowTheirPartOfTheValue)
{
    EXPECT_EQ(date->displayText(), "05/03/2021");
    EXPECT_EQ(time->displayText(), "08:00");
    EXPECT_EQ(both->displayText(), "05/03/2021 08:00");
    // Carla's row has a null date.
    query->last();
    EXPECT_EQ(date->displayText(), "__/__/____") << "an empty value shows only the mask";
    EXPECT_EQ(both->displayText(), "__/__/____ __:__");
}

TEST_F(DateControls, TypedValuesKeepThePartTheControlDoesNotShow)
{
    // Only digits are typed, as the mask supplies the separators. "07042022" typed over 05/03/2021
    // 08:00 must give 07/04/2022 08:00, and "1745" over the same value 05/03/2021 17:45.
    const struct {
        int row;
        const char *control, *typed;
        QDateTime expected;
    } cases[] = {
        {0, "Data", "07042022", QDateTime(QDate(2022, 4, 7), QTime(8, 0))},    // the time stays
        {0, "Hora", "1745", QDateTime(QDate(2021, 3, 5), QTime(17, 45))},      // the date stays
        {2, "Hora", "0930", QDateTime(QDate(1899, 12, 30), QTime(9, 30))},     // no date: day zero
        {2, "Data", "01012020", QDateTime(QDate(2020, 1, 1), QTime(0, 0))},
        {0, "Saida", "060320212215", QDateTime(QDate(2021, 3, 6), QTime(22, 15))},
        {1, "Saida", "06032021", QDateTime(QDate(2021, 3, 6), QTime(0, 0))},   // the time left untyped
    };
    for (const auto &c : cases) {
        // Positions count from zero: 0 is Ana, 1 Bruno and 2 Carla.
        query->setRecNo(c.row);
        type(control<ui::DbEdit>(c.control), QString::fromLatin1(c.typed));
        EXPECT_EQ(entrada(), c.expected) << c.control << " " << c.typed;
        EXPECT_TRUE(boxes.errors.isEmpty()) << boxes.errors.join(' ').toStdString();
        // Leaving the control wrote the value but left the query in edit. Without the cancel the
        // second case would start from 07/04/2022 and fail, since it expects the date to be still
        // 05/03/2021.
        query->cancel();
    }
}

TEST_F(DateControls, ClearingEveryPositionEmptiesTheValue)
{
    // The casts give the list one element type, as the three pointers are of different classes.
    for (ui::DbEdit *edit : {static_cast<ui::DbEdit *>(date), static_cast<ui::DbEdit *>(time),
                             static_cast<ui::DbEdit *>(both)}) {
        type(edit, QString());
        EXPECT_TRUE(query->fieldByName(QStringLiteral("ENTRADA")).isNull()) << edit->objectName().toStdString();
        // Brings back Ana's date and time, so that the next control has something to clear.
        query->cancel();
    }
}

TEST_F(DateControls, ATextThatIsNoDateOrTimeIsRefusedAndKept)
{
    // A partly filled group is refused: "0503" lacks the year, and "050320219" has one digit of
    // the hour. The test above shows the contrast, where a time left wholly blank is taken as
    // midnight.
    const struct {
        const char *control, *typed, *kept;
    } cases[] = {
        {"Data", "31022021", "31/02/2021"},
        {"Data", "0503", "05/03/____"},
        {"Hora", "2560", "25:60"},
        {"Saida", "050320219", "05/03/2021 9_:__"},
    };
    for (const auto &c : cases) {
        boxes.errors.clear();
        auto *edit = control<ui::DbEdit>(c.control);
        type(edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(boxes.errors.size(), 1) << c.control << " " << c.typed;
        EXPECT_EQ(edit->displayText(), QString::fromLatin1(c.kept));
        EXPECT_EQ(entrada(), QDateTime(QDate(2021, 3, 5), QTime(8, 0))) << "the row keeps its value";
        // The refused text is still in the control, so posting must fail instead of silently
        // storing the old value.
        EXPECT_THROW(query->post(), db::DbError) << "nor can it be posted with the text pending";
        // Ends the edit, so that no refused text is pending when the next case types.
        query->cancel();
    }
}

TEST_F(ControlWindow, MemoKeepsEnterAndWritesWhenLeft)
{
    auto *memo = add<ui::DbMemo>("DBMemo1", "NOME");
    add<QLineEdit>("Outro");
    showWindow();
    focus(memo);
    // Typing has to follow "Ana", which the expected text keeps as its first line.
    memo->moveCursor(QTextCursor::End);
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, QStringLiteral("Maria"));
    EXPECT_EQ(memo->toPlainText(), "Ana\nMaria");
    EXPECT_EQ(query->state(), db::Query::State::Edit);
    EXPECT_EQ(value("NOME").toString(), "Ana");
    // A Qt text edit by default inserts a tab character. Here Tab must move the focus instead,
    // since leaving the memo is what writes it.
    QTest::keyClick(memo, Qt::Key_Tab);
    EXPECT_EQ(value("NOME").toString(), "Ana\nMaria");
}

TEST_F(ControlWindow, MemoTakesNoMoreThanTheColumnHolds)
{
    auto *memo = add<ui::DbMemo>("DBMemo1", "NOME"); // VARCHAR(40), holding "Ana"
    showWindow();
    focus(memo);
    memo->moveCursor(QTextCursor::End);
    // Three characters are there already, so 37 of the 40 typed fit.
    QTest::keyClicks(memo, QString(40, QLatin1Char('x')));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Ana") + QString(37, QLatin1Char('x')));
    QApplication::clipboard()->setText(QStringLiteral("colado"));
    memo->moveCursor(QTextCursor::Start);
    memo->paste();
    EXPECT_EQ(memo->toPlainText().size(), 40) << "a paste is cut to what still fits";
    // Selected text is replaced and so does not count against the limit: with all 40 characters
    // selected, the six of "colado" fit whole.
    memo->selectAll();
    memo->paste();
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("colado"));
}

TEST_F(ControlWindow, ReadOnlyTextShowsTheDisplayFormat)
{
    query->fieldByName(QStringLiteral("ENTRADA")).setDisplayFormat(QStringLiteral("hh:nn"));
    auto *text = add<ui::DbText>("DBText1", "ENTRADA");
    EXPECT_EQ(text->text(), "08:00");
    // Bruno's time is midnight, and an explicit time format still prints it.
    query->next();
    EXPECT_EQ(text->text(), "00:00");
}

TEST_F(ControlWindow, CheckBoxAndComboWriteTheirChoiceAtOnce)
{
    // Both boxes are unlike: this one compares the field with two texts, and "Ana" is neither, so
    // it starts unchecked. The second is given no texts and goes by whether the number is zero.
    auto *check = add<ui::DbCheckBox>("DBCheckBox1", "NOME");
    check->setValueChecked(QStringLiteral("S"));
    check->setValueUnchecked(QStringLiteral("N"));
    auto *combo = add<ui::DbComboBox>("DBComboBox1", "NOME");
    combo->setItems({QStringLiteral("Ana"), QStringLiteral("Bruno"), QStringLiteral("S")});
    auto *number = add<ui::DbCheckBox>("DBCheckBox2", "VALOR");
    showWindow();
    EXPECT_FALSE(check->isChecked());
    EXPECT_EQ(combo->currentText(), "Ana");
    EXPECT_TRUE(number->isChecked()) << "10,5 is not zero";

    // The click goes near the left edge, where the box is drawn. The layout can stretch the widget
    // so far that its centre lies outside the part that reacts.
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(5, check->height() / 2));
    EXPECT_EQ(value("NOME").toString(), "S");
    EXPECT_EQ(combo->currentText(), "S") << "the combo follows the field";

    focus(combo);
    QTest::keyClick(combo, Qt::Key_Up); // the item before "S"
    EXPECT_EQ(value("NOME").toString(), "Bruno");
    EXPECT_FALSE(check->isChecked());

    QTest::mouseClick(number, Qt::LeftButton, {}, QPoint(5, number->height() / 2));
    EXPECT_EQ(value("VALOR").toDouble(), 0.0);
    // Posted before moving on, so the "Bruno" read next is the second row's own name and not the
    // choice made above.
    query->post();
    query->next();
    EXPECT_EQ(combo->currentText(), "Bruno");
    EXPECT_FALSE(number->isChecked()) << "a null number is unchecked";
}

TEST_F(ControlWindow, APlainDateFieldReadsItsDateAndRunsItsExitOnlyForAValidOne)
{
    auto *start = add<ui::DateEdit>("Data1");
    add<QLineEdit>("Outro");
    showWindow();
    QList<QDate> exits;
    // Records the date the control reports while the handler runs, which shows that it is already
    // up to date by then.
    start->setExitHandler([&](QObject *sender) { exits << static_cast<ui::DateEdit *>(sender)->date(); });
    start->setDate(QDate(2021, 3, 5));
    EXPECT_EQ(start->displayText(), "05/03/2021");

    const struct {
        const char *typed;
        QDate date;
        bool valid;
    } cases[] = {
        {"07042022", QDate(2022, 4, 7), true},
        {"31022021", QDate(), false}, // no such day: a warning, the text kept, no exit
        {"", QDate(), true},          // empty is allowed
    };
    for (const auto &c : cases) {
        exits.clear();
        boxes.warnings.clear();
        focus(start);
        start->selectAll();
        QTest::keyClick(start, Qt::Key_Delete);
        start->setCursorPosition(0);
        QTest::keyClicks(start, QString::fromLatin1(c.typed));
        QTest::keyClick(start, Qt::Key_Tab);
        // A refused text and an empty field both give a null date; only isValidInput() tells them
        // apart. The empty one still runs the exit handler, with that null date.
        EXPECT_EQ(start->date(), c.date) << c.typed;
        EXPECT_EQ(start->isValidInput(), c.valid) << c.typed;
        EXPECT_EQ(boxes.warnings.size(), c.valid ? 0 : 1) << c.typed;
        EXPECT_EQ(exits, c.valid ? QList<QDate>{c.date} : QList<QDate>{}) << c.typed;
    }
}
