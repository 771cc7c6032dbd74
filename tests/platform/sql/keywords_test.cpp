// The closed list: its words are written as they stand, every other word is
// a name, folded to upper case and quoted.
#include "platform/sql/keywords.h"
#include "cases.h"
#include "platform/sql/translator.h"

#include <gtest/gtest.h>

using namespace visits::sql;
using visits::sql::test::translateCase;

namespace {

struct Word {
    const char *text;
    bool closed;
};

const Word words[] = {
    // keywords, in any case
    {"SELECT", true}, {"nulls", true}, {"Between", true}, {"ESCAPE", true}, {"interval", true},
    // Oracle's type names, for table definitions
    {"VARCHAR2", true}, {"number", true}, {"TIMESTAMP", true}, {"blob", true},
    // built-in functions
    {"COALESCE", true}, {"nvl", true}, {"Upper", true}, {"to_date", true}, {"count", true},
    // names the module's tables use, and words other engines know but Oracle's dialect does not
    {"NOME", false}, {"DATA", false}, {"ACTION", false}, {"FORM", false}, {"USUARIO", false}, {"NAME", false},
    {"VALUE", false}, {"DUAL", false}, {"LEVEL", false}, {"generate_series", false}, {"current_user", false},
    {"ILIKE", false},
};

TEST(ClosedWords, AreKnownWhateverTheirCase)
{
    for (const Word &word : words)
        EXPECT_EQ(isClosedWord(QString::fromUtf8(word.text)), word.closed) << word.text;
}

TEST(ClosedWords, StayUnquotedWhileNamesAreQuoted)
{
    for (const Word &word : words) {
        const QString text = QString::fromUtf8(word.text);
        const std::string translated =
            translateCase(QStringLiteral("select x from t where y = ") + text, Engine::PostgreSQL)->text;
        const std::string expected = word.closed ? word.text : '"' + text.toUpper().toStdString() + '"';
        EXPECT_EQ(translated, "select \"X\" from \"T\" where \"Y\" = " + expected) << word.text;
    }
}

} // namespace
