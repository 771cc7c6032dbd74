#pragma once
// A statement in the module's dialect and the text each engine gets for it,
// written by hand.
#include "platform/sql/translator.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace visits::sql::test {

struct TextCase {
    const char *name;
    const char *oracle;
    const char *sqlite;
    const char *postgres;
    ParamTypes types = {};
};

inline std::ostream &operator<<(std::ostream &out, const TextCase &c) { return out << c.name; }

inline std::string engineText(const TextCase &c, Engine engine)
{
    return translate(QString::fromUtf8(c.oracle), engine, c.types)->text;
}

// Runs a table of cases on both engines.
class TextCases : public ::testing::TestWithParam<TextCase> {
protected:
    void check()
    {
        const TextCase &c = GetParam();
        EXPECT_EQ(engineText(c, Engine::SQLite), c.sqlite);
        EXPECT_EQ(engineText(c, Engine::PostgreSQL), c.postgres);
    }
};

inline std::string caseName(const ::testing::TestParamInfo<TextCase> &info) { return info.param.name; }

} // namespace visits::sql::test
