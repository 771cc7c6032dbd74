#include "platform/sql/tokenizer.h"
#include "platform/sql/translator.h"

#include <gtest/gtest.h>

using namespace visits::sql;

namespace {

struct BindCase {
    const char *statement;
    Engine engine;
    const char *expected;
    std::vector<QString> params;
};

class BindParameters : public ::testing::TestWithParam<BindCase> {};

TEST_P(BindParameters, OnePositionPerDistinctName)
{
    const BindCase &c = GetParam();
    auto t = translate(QString::fromUtf8(c.statement), c.engine);
    EXPECT_EQ(t->text, c.expected);
    EXPECT_EQ(t->params, c.params);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BindParameters,
    ::testing::Values(
        BindCase{"select * from t where a = :A and b = :a", Engine::PostgreSQL,
                 "select * from t where a = $1 and b = $1", {"A"}},
        BindCase{"where x = :RG_CPF or y = :Data_Final", Engine::SQLite, "where x = ?1 or y = ?2",
                 {"RG_CPF", "DATA_FINAL"}},
        BindCase{"select ':A', \":B\" /* :C */ -- :D\n, :1 from dual", Engine::SQLite,
                 "select ':A', \":B\" /* :C */ -- :D\n, ?1 from dual", {"1"}},
        BindCase{"select a::text, b := 1 from t", Engine::PostgreSQL, "select a::text, b := 1 from t", {}},
        BindCase{"select 'it''s :X' from t where n = :N", Engine::PostgreSQL,
                 "select 'it''s :X' from t where n = $1", {"N"}}));

TEST(Translator, TellsRowStatementsAndCommentOnlyTexts)
{
    EXPECT_TRUE(translate("  /* x */ SELECT 1", Engine::SQLite)->returnsRows);
    EXPECT_TRUE(translate("with a as (select 1) select * from a", Engine::SQLite)->returnsRows);
    EXPECT_FALSE(translate("insert into t values (1)", Engine::SQLite)->returnsRows);
    EXPECT_TRUE(translate("/* inserido para permitir inserir */", Engine::SQLite)->onlyComments);
    EXPECT_TRUE(isOnlyComments("  -- nada\n /* nada */ "));
    EXPECT_FALSE(isOnlyComments("/* a */ delete t"));
}

TEST(Tokenizer, KeepsLiteralsWithDoubledQuotesWhole)
{
    const QString s = "x = 'a''b' || \"Q\"\"N\"";
    auto tokens = tokenize(s);
    std::vector<QString> texts;
    for (const auto &t : tokens)
        if (t.kind != Token::Kind::Blank)
            texts.push_back(t.text(s).toString());
    EXPECT_EQ(texts, (std::vector<QString>{"x", "=", "'a''b'", "||", "\"Q\"\"N\""}));
}

} // namespace
