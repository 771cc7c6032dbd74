// The module's edit masks: the same mask for a Qt line edit, the value kept
// without the literals (or with them), the text shown for a stored value,
// and what each position takes.
#include "platform/ui/edit_mask.h"
#include "support/qt_printers.h"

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

TEST(EditMask, EachPositionTakesOnlyItsKindOfCharacter)
{
    const struct {
        const char *mask;
        int position;
        char c;
        bool accepted;
    } cases[] = {
        {">ccc-9c99;0;_", 0, 'a', true},
        {">ccc-9c99;0;_", 0, '1', true},
        {">ccc-9c99;0;_", 3, '-', true},  // the literal itself
        {">ccc-9c99;0;_", 3, '1', true},  // at the literal the next position decides
        {">ccc-9c99;0;_", 3, 'x', false},
        {">ccc-9c99;0;_", 4, 'x', false}, // a digit
        {">ccc-9c99;0;_", 5, 'x', true},  // a letter or a digit
        {">ccc-9c99;0;_", 5, '7', true},
        {">ccc-9c99;0;_", 8, '1', false}, // past the end
        {"LA#", 0, '1', false},
        {"LA#", 1, '1', true},
        {"LA#", 2, '-', true},
        {"LA#", 2, 'a', false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(EditMask(QString::fromUtf8(c.mask)).accepts(c.position, QChar::fromLatin1(c.c)), c.accepted)
            << c.mask << " at " << c.position << " " << c.c;
}
