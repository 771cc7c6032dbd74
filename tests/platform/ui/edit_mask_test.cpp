// The module's edit masks: the same mask for a Qt line edit, the value kept
// without the literals (or with them), and the text shown for a stored
// value; typed into a real line edit, a position refuses what it does not take.
#include "platform/ui/edit_mask.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using visits::ui::EditMask;

TEST(EditMask, ReadsPatternStorageAndBlank)
{
    const struct {
        const char *mask, *qt;
        bool storesLiterals;
        char blank;
    } cases[] = {
        {">ccc-999;0;_", ">xxx-000;_", false, '_'},
        {">ccc-9c99;0;_", ">xxx-0x00;_", false, '_'},
        {"00/00/0000;1;_", "99/99/9999;_", true, '_'},
        {"LlAaCc09#", "AaNnXx90#;_", true, '_'},
        {"<ll>LL<>c;0; ", "<aa>AA!x; ", false, ' '},
        {"\\X9", "\\X0;_", true, '_'},    // an escaped mask character is a literal
        {"(99)", "(00);_", true, '_'},
    };
    for (const auto &c : cases) {
        const EditMask mask{QString::fromUtf8(c.mask)};
        EXPECT_EQ(mask.qtMask(), QString::fromUtf8(c.qt)) << c.mask;
        EXPECT_EQ(mask.storesLiterals(), c.storesLiterals) << c.mask;
        EXPECT_EQ(mask.blank(), QChar::fromLatin1(c.blank)) << c.mask;
    }
    EXPECT_TRUE(EditMask(QString()).isEmpty());
    EXPECT_EQ(EditMask(QString()).qtMask(), QString());
}

TEST(EditMask, StoresTypedCharactersAndShowsStoredValues)
{
    const struct {
        const char *mask, *shown, *stored, *display;
    } cases[] = {
        {">ccc-999;0;_", "ABC-123", "ABC123", "ABC-123"},
        {">ccc-999;0;_", "abc-123", "ABC123", "ABC-123"},  // the case of the mask
        {">ccc-9c99;0;_", "ABC-1D23", "ABC1D23", "ABC-1D23"},
        {">ccc-9c99;0;_", "ABC-1___", "ABC1", "ABC-1___"}, // optional positions left blank
        {">ccc-9c99;0;_", "___-____", "", ""},             // nothing typed: no value
        {"00/00/0000;1;_", "05/03/2021", "05/03/2021", "05/03/2021"},
        {"00/00/0000;1;_", "__/__/____", "", ""},
    };
    for (const auto &c : cases) {
        const EditMask mask{QString::fromUtf8(c.mask)};
        EXPECT_EQ(mask.stored(QString::fromUtf8(c.shown)), QString::fromUtf8(c.stored)) << c.mask << " " << c.shown;
        EXPECT_EQ(mask.display(QString::fromUtf8(c.stored)), QString::fromUtf8(c.display)) << c.mask << " " << c.stored;
    }
}

TEST(EditMask, ALineEditTakesOnlyWhatEachPositionAllows)
{
    const struct {
        const char *mask, *typed, *stored;
    } cases[] = {
        {">ccc-999;0;_", "abc123", "ABC123"},
        {">ccc-999;0;_", "abcd123", "ABC123"},   // a letter where a digit belongs is refused
        {">ccc-9c99;0;_", "abc1d23", "ABC1D23"}, // the fifth position takes a letter
        {">ccc-9c99;0;_", "abc1223", "ABC1223"}, // or a digit
        {">ccc-9c99;0;_", "abcx123", "ABC123"},  // the fourth only a digit
    };
    for (const auto &c : cases) {
        const EditMask mask{QString::fromUtf8(c.mask)};
        QLineEdit edit;
        edit.setInputMask(mask.qtMask());
        edit.show();
        edit.setFocus();
        edit.setCursorPosition(0);
        QTest::keyClicks(&edit, QString::fromUtf8(c.typed));
        EXPECT_EQ(mask.stored(edit.displayText()), QString::fromUtf8(c.stored)) << c.mask << " " << c.typed;
    }
}
