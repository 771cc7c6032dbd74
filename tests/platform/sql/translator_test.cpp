/*
 * Feeds Oracle statements to the translator and compares the complete text that comes back, so a
 * changed blank fails a case as surely as a changed function. Tables of cases go through
 * translateCase, which installs the host's catalogue and keeps one static translator per engine;
 * the TextCase suites check both engines through TextCases::check(). Statements that must be
 * refused go through refusalOf, which returns the error message to be searched. The tokenizer is
 * also tested by itself, because the rewrites depend on where it cuts literals, names and the (+)
 * mark. The installed catalogue is shared by the whole process, so the last test, which takes it
 * away, has to put it back.
 */
#include "cases.h"
#include "platform/sql/tokenizer.h"
#include "platform/sql/translator.h"

#include <gtest/gtest.h>

using namespace visits::sql;
using visits::sql::test::translateCase;
using visits::sql::test::TextCase;
using visits::sql::test::TextCases;

namespace {

// Names one engine per case, unlike TextCase, and adds the list of parameters, which is what the
// caller needs to bind values to the placeholders. The statement may be a fragment: one case
// starts at its WHERE.
struct BindCase {
    const char *statement;
    Engine engine;
    const char *expected;
    // The name at index i belongs to placeholder i + 1. Names come without the colon and in upper
    // case, so :Data_Final is listed as DATA_FINAL, second in the list, and is written ?2.
    std::vector<QString> params;
};

// The instantiation below passes no name generator, so googletest numbers the cases from 0. Adding
// one in the middle shifts the numbers of those after it, which matters to anyone who filters by
// test name.
class BindParameters : public ::testing::TestWithParam<BindCase> {};

// Oracle binds by name while the placeholders written here are numbered, so a name used twice has
// to share one number. Otherwise the caller would have to supply the same value twice.
TEST_P(BindParameters, OnePositionPerDistinctName)
{
    const BindCase &c = GetParam();
    auto t = translateCase(QString::fromUtf8(c.statement), c.engine);
    EXPECT_EQ(t->text, c.expected);
    // Comparing the whole list checks its length and order too: a name listed twice, or one picked
    // up from a comment or a literal, fails here even if the text is right.
    EXPECT_EQ(t->params, c.params);
}

// In the third case only :1 is a parameter: ':A' is a literal, ":B" a quoted name, :C stands in a
// block comment and :D in a line comment that ends at the line break. In the fourth, the colons of
// :: and := start no parameter. In the last, :D is written first, but the condition on :Y moves
// into the ON, ahead of WHERE. So :Y becomes $1 and :D becomes $2, and the list follows that
// order.
INSTANTIATE_TEST_SUITE_P(
    Cases, BindParameters,
    ::testing::Values(
        BindCase{"select * from t where a = :A and b = :a", Engine::PostgreSQL,
                 "select * from \"T\" where \"A\" = $1 and \"B\" = $1", {"A"}},
        BindCase{"where x = :RG_CPF or y = :Data_Final", Engine::SQLite, "where \"X\" = ?1 or \"Y\" = ?2",
                 {"RG_CPF", "DATA_FINAL"}},
        BindCase{"select ':A', \":B\" /* :C */ -- :D\n, :1 from dual", Engine::SQLite,
                 "select ':A' AS \"':A'\", \":B\" /* :C */ -- :D\n, ?1 AS \":1\"", {"1"}},
        BindCase{"select a::text, b := 1 from t", Engine::PostgreSQL,
                 "select \"A\"::text AS \"A::TEXT\", \"B\" := 1 AS \"B:=1\" from \"T\"", {}},
        BindCase{"select 'it''s :X' from t where n = :N", Engine::PostgreSQL,
                 "select 'it''s :X' AS \"'it''s :X'\" from \"T\" where \"N\" = $1", {"N"}},
        // Parameters are numbered where they stand after the rewrites.
        BindCase{"select f.a from v, f where v.d > :D and v.x = f.x(+) and f.y(+) = :Y", Engine::PostgreSQL,
                 "select \"F\".\"A\" from \"V\" LEFT JOIN \"F\" ON \"V\".\"X\" = \"F\".\"X\" AND \"F\".\"Y\" = $1 "
                 "where \"V\".\"D\" > $2",
                 {"Y", "D"}}));

// These flags let a caller decide how to handle a text without parsing it again: whether to expect
// rows, and whether there is anything to run at all.
TEST(Translator, TellsRowStatementsAndCommentOnlyTexts)
{
    // Leading blanks and comments must be skipped before the first word is judged, or a query that
    // opens with a comment would be taken for a statement without rows.
    EXPECT_TRUE(translateCase("  /* x */ SELECT 1", Engine::SQLite)->returnsRows);
    // A query may start with WITH as well, so testing for SELECT alone would not do.
    EXPECT_TRUE(translateCase("with a as (select 1) select * from a", Engine::SQLite)->returnsRows);
    EXPECT_FALSE(translateCase("insert into t values (1)", Engine::SQLite)->returnsRows);
    // The words inside the comment read like a sentence about inserting, but nothing in a comment
    // counts as a statement. Such a text still translates, without an error, and is only flagged.
    EXPECT_TRUE(translateCase("/* inserido para permitir inserir */", Engine::SQLite)->onlyComments);
    // Works on the raw text without a translator. The line comment ends at the line break, so the
    // block comment after it is read as a second comment and the blanks around them do not count.
    EXPECT_TRUE(isOnlyComments("  -- nada\n /* nada */ "));
    // A single word outside the comments is enough to make the text a statement.
    EXPECT_FALSE(isOnlyComments("/* a */ delete t"));
}

// The same text can need different SQL depending on what is bound, so a translation may be reused
// only for the same text and the same parameter types.
TEST(Translator, CachesPerParameterTypes)
{
    // The plus sign is what makes the type matter: added to a date, 1 means a day and needs the
    // helper, while added to a number it stays plain arithmetic.
    const QString statement = QStringLiteral("select :D + 1 x from dual");
    // Parameter types are keyed by the name as the translator lists it, in upper case and without
    // the colon.
    const ParamTypes asDate{{QStringLiteral("D"), DataType::DateTime}};
    const ParamTypes asNumber{{QStringLiteral("D"), DataType::Float}};
    EXPECT_EQ(translateCase(statement, Engine::SQLite, asDate)->text, "select ORA_ADD_DAYS(?1, 1) \"X\"");
    // Asked right after the date version of the identical text. A cache keyed by the text alone
    // would answer with ORA_ADD_DAYS here, and a number would then be treated as a date.
    EXPECT_EQ(translateCase(statement, Engine::SQLite, asNumber)->text, "select ?1 + 1 \"X\"");
    // Goes back to the first types, so the numeric translation must not have replaced the one for
    // dates. The texts are compared, not the pointers, so the check does not depend on whether the
    // answer came from the cache.
    EXPECT_EQ(translateCase(statement, Engine::SQLite, asDate)->text, "select ORA_ADD_DAYS(?1, 1) \"X\"");
}

TEST(Tokenizer, KeepsLiteralsWithDoubledQuotesWhole)
{
    // Without the C++ escapes the text reads x = 'a''b' || "Q""N". It is kept in a variable
    // because a token hands out its text from the source it is given, and that must be the same
    // string that was tokenized.
    const QString s = "x = 'a''b' || \"Q\"\"N\"";
    auto tokens = tokenize(s);
    std::vector<QString> texts;
    // Blanks are tokens of their own and are left out here, so the expected list holds only what
    // carries meaning.
    for (const auto &t : tokens)
        if (t.kind != Token::Kind::Blank)
            texts.push_back(t.text(s).toString());
    // Five tokens are expected. If a doubled quote ended the literal, 'a''b' would fall apart into
    // 'a' and 'b', and the quoted name would split in the same way. The parentheses around the
    // vector are needed because the preprocessor would otherwise take the commas in the braces as
    // separators of macro arguments.
    EXPECT_EQ(texts, (std::vector<QString>{"x", "=", "'a''b'", "||", "\"Q\"\"N\""}));
}

// The mark has to be a single token so that the join rewriting can find it and remove it in one
// piece, however it was typed.
TEST(Tokenizer, ReadsTheOuterJoinMarkWithOrWithoutBlanks)
{
    struct Case {
        const char *text;
        std::vector<Token::Kind> kinds;
    };
    using K = Token::Kind;
    // Blanks inside the brackets belong to the mark, but one before them stays a separate Blank
    // token, which is why it survives in the translated text after the mark is gone. In f(+1) a
    // number follows the plus sign, so bracket, sign and number remain separate tokens of an
    // ordinary call. Inside quotes the same three characters are part of a String.
    const Case cases[] = {
        {"f.x(+)", {K::Word, K::Symbol, K::Word, K::OuterJoin}},
        {"f.x ( + )", {K::Word, K::Symbol, K::Word, K::Blank, K::OuterJoin}},
        {"f.x(\n+\t)", {K::Word, K::Symbol, K::Word, K::OuterJoin}},
        {"f(+1)", {K::Word, K::Symbol, K::Symbol, K::Number, K::Symbol}},
        {"'(+)'", {K::String}},
    };
    for (const Case &c : cases) {
        std::vector<Token::Kind> kinds;
        // Only the kind is read. Before C++23 the temporary QString is already destroyed when the
        // loop body runs, so calling text() on a token here would need the source kept in a
        // variable first. Blanks are not filtered out, since their place is part of what is
        // tested.
        for (const Token &t : tokenize(QString::fromUtf8(c.text)))
            kinds.push_back(t.kind);
        EXPECT_EQ(kinds, c.kinds) << c.text;
    }
}

// Names fold to upper case and are quoted; schema-qualified names per engine.
class Names : public TextCases {};
// SQLite gets schema and table as one quoted name with a dot in it, "KORVE_PEC.VISITANTE", while
// PostgreSQL gets two names, "KORVE_PEC"."VISITANTE". The upper-case folding is the same on both,
// and quoting keeps PostgreSQL from folding the names to lower case.
TEST_P(Names, AreQuotedAsOracleFoldsThem) { check(); }
// Names that are already quoted keep their letters, so "Código" passes through unchanged. The FROM
// in trim(' ' from v.nome) belongs to the function: v.nome must be read as a column of V, not as
// table NOME in schema V. Its result goes through NULLIF because Oracle treats an empty text as
// NULL. SQLite gets GLOB in place of LIKE, since its LIKE ignores the case of ASCII letters by
// default, and so 'x%' becomes 'x*'.
INSTANTIATE_TEST_SUITE_P(
    Cases, Names,
    ::testing::Values(
        TextCase{"ColumnsAliasesAndSchemaTables",
                 "select nome, v.data from korve_pec.visitante v where v.id = :id",
                 "select \"NOME\", \"V\".\"DATA\" from \"KORVE_PEC.VISITANTE\" \"V\" where \"V\".\"ID\" = ?1",
                 "select \"NOME\", \"V\".\"DATA\" from \"KORVE_PEC\".\"VISITANTE\" \"V\" where \"V\".\"ID\" = $1"},
        TextCase{"QuotedNamesKeepTheirCase",
                 "SELECT Codigo_Funcionario \"Código\", Nome \"Nome\" FROM KORVE_RH.Funcionario",
                 "SELECT \"CODIGO_FUNCIONARIO\" \"Código\", \"NOME\" \"Nome\" FROM \"KORVE_RH.FUNCIONARIO\"",
                 "SELECT \"CODIGO_FUNCIONARIO\" \"Código\", \"NOME\" \"Nome\" FROM \"KORVE_RH\".\"FUNCIONARIO\""},
        TextCase{"ColumnOfASchemaTable", "select korve_pec.visitante.nome from korve_pec.visitante",
                 "select \"KORVE_PEC.VISITANTE\".\"NOME\" from \"KORVE_PEC.VISITANTE\"",
                 "select \"KORVE_PEC\".\"VISITANTE\".\"NOME\" from \"KORVE_PEC\".\"VISITANTE\""},
        TextCase{"StarOfAnAlias", "select v.*, f.nome from a.v v, a.f f",
                 "select \"V\".*, \"F\".\"NOME\" from \"A.V\" \"V\", \"A.F\" \"F\"",
                 "select \"V\".*, \"F\".\"NOME\" from \"A\".\"V\" \"V\", \"A\".\"F\" \"F\""},
        TextCase{"InsertAndUpdate",
                 "insert into KORVE.LOG_KORVE (USUARIO, FORM) values (:u, 'x')",
                 "insert into \"KORVE.LOG_KORVE\" (\"USUARIO\", \"FORM\") values (?1, 'x')",
                 "insert into \"KORVE\".\"LOG_KORVE\" (\"USUARIO\", \"FORM\") values ($1, 'x')"},
        TextCase{"UpdateFindsTheRowByItsOldKey",
                 "UPDATE KORVE_PEC.VISITANTE\n   SET NOME_VISITANTE = :NOME_VISITANTE\n WHERE ID_VISITANTE = :OLD_ID_VISITANTE",
                 "UPDATE \"KORVE_PEC.VISITANTE\"\n   SET \"NOME_VISITANTE\" = ?1\n WHERE \"ID_VISITANTE\" = ?2",
                 "UPDATE \"KORVE_PEC\".\"VISITANTE\"\n   SET \"NOME_VISITANTE\" = $1\n WHERE \"ID_VISITANTE\" = $2"},
        TextCase{"LiteralsAndCommentsStayAsWritten", "select 'nome' x /* nome */ from t -- nome",
                 "select 'nome' \"X\" /* nome */ from \"T\" -- nome",
                 "select 'nome' \"X\" /* nome */ from \"T\" -- nome"},
        TextCase{"KeywordsStayAsWritten",
                 "select distinct a from t where b is not null and c between 1 and 2 or d like 'x%'",
                 "select distinct \"A\" from \"T\" where \"B\" is not null and \"C\" between 1 and 2 or \"D\" GLOB 'x*'",
                 "select distinct \"A\" from \"T\" where \"B\" is not null and \"C\" between 1 and 2 or \"D\" like 'x%' "
                 "ESCAPE ''"},
        TextCase{"MinusIsExcept", "select a from t minus select a from u",
                 "select \"A\" from \"T\" EXCEPT select \"A\" from \"U\"",
                 "select \"A\" from \"T\" EXCEPT select \"A\" from \"U\""},
        TextCase{"SubqueriesAreNamedToo",
                 "WHERE CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM KORVE.EMPRESAS_PERMITIDAS)",
                 "WHERE \"CODIGO_EMPRESA\" IN (SELECT \"CODIGO_EMPRESA\" FROM \"KORVE.EMPRESAS_PERMITIDAS\")",
                 "WHERE \"CODIGO_EMPRESA\" IN (SELECT \"CODIGO_EMPRESA\" FROM \"KORVE\".\"EMPRESAS_PERMITIDAS\")"},
        TextCase{"TypedLiteralsKeepTheirLetter", "select x from t where b = X'0A' and c = N'ção'",
                 "select \"X\" from \"T\" where \"B\" = X'0A' and \"C\" = N'ção'",
                 "select \"X\" from \"T\" where \"B\" = X'0A' and \"C\" = N'ção'"},
        TextCase{"FromInsideAFunctionIsNoTable", "select trim(' ' from v.nome) n from k.v v",
                 "select NULLIF(trim(\"V\".\"NOME\", ' '), '') \"N\" from \"K.V\" \"V\"",
                 "select NULLIF(btrim(\"V\".\"NOME\", ' '), '') \"N\" from \"K\".\"V\" \"V\""},
        TextCase{"TableDefinitions",
                 "CREATE TABLE visita (id INTEGER PRIMARY KEY, nome VARCHAR2(40) NOT NULL, valor NUMBER(10,2))",
                 "CREATE TABLE \"VISITA\" (\"ID\" INTEGER PRIMARY KEY, \"NOME\" VARCHAR2(40) NOT NULL, \"VALOR\" "
                 "NUMBER(10,2))",
                 "CREATE TABLE \"VISITA\" (\"ID\" INTEGER PRIMARY KEY, \"NOME\" VARCHAR2(40) NOT NULL, \"VALOR\" "
                 "NUMBER(10,2))"}),
    test::caseName);

// FROM DUAL goes, DELETE gets its FROM, derived tables get an alias.
class Clauses : public TextCases {};
// Some of these rewrites shorten the text and others add to it, while line breaks and comments
// around them must stay in place. The expected strings spell those out, including the line break
// that remains after a removed FROM DUAL.
TEST_P(Clauses, AreRewrittenForBothEngines) { check(); }
// Derived tables are numbered from the outside in: the outer one is VQ_1, the one nested in it
// VQ_2, and one with an alias of its own, such as x, uses up no number. In UpdateThroughAnAlias,
// v.hora_saida loses its qualifier as the target of SET, where neither engine accepts one, but
// WHERE keeps it. In DeleteWithoutFrom, '*BDE*%' becomes '[*]BDE[*]*': the written stars are
// bracketed because GLOB would take them as wildcards, and only the percent sign turns into one.
INSTANTIATE_TEST_SUITE_P(
    Cases, Clauses,
    ::testing::Values(
        TextCase{"DualGoes", "SELECT SYSDATE \"Data\" FROM DUAL", "SELECT ORA_SYSDATE() \"Data\"",
                 "SELECT date_trunc('second', statement_timestamp())::timestamp \"Data\""},
        TextCase{"DualBeforeWhere",
                 "select  rpad(' ',2) conector, \n           rpad(' ',40) valor2\n    from dual\nwhere 1 = 0",
                 "select  ORA_RPAD(' ',2) \"CONECTOR\", \n           ORA_RPAD(' ',40) \"VALOR2\"\nwhere 1 = 0",
                 "select  \"ORA\".\"RPAD\"(' ',2) \"CONECTOR\", \n           \"ORA\".\"RPAD\"(' ',40) \"VALOR2\"\nwhere 1 = 0"},
        TextCase{"DualInsideASubquery", "select (select 1 from dual) x from t",
                 "select (select 1 AS \"1\") \"X\" from \"T\"", "select (select 1 AS \"1\") \"X\" from \"T\""},
        TextCase{"DeleteWithoutFrom", "delete korve.korve_session where name like '*BDE*%'",
                 "delete FROM \"KORVE.KORVE_SESSION\" where \"NAME\" GLOB '[*]BDE[*]*'",
                 "delete FROM \"KORVE\".\"KORVE_SESSION\" where \"NAME\" like '*BDE*%' ESCAPE ''"},
        TextCase{"UpdateThroughAnAlias", "update korve_pec.visitante v set v.hora_saida = null, nome_visitante = 'x' "
                 "where v.id_visitante = :id",
                 "update \"KORVE_PEC.VISITANTE\" AS \"V\" set \"HORA_SAIDA\" = null, \"NOME_VISITANTE\" = 'x' where "
                 "\"V\".\"ID_VISITANTE\" = ?1",
                 "update \"KORVE_PEC\".\"VISITANTE\" AS \"V\" set \"HORA_SAIDA\" = null, \"NOME_VISITANTE\" = 'x' where "
                 "\"V\".\"ID_VISITANTE\" = $1"},
        TextCase{"DeleteWithFrom", "delete from KORVE_PEC.VISITANTE\nwhere\n  ID_VISITANTE = :OLD_ID_VISITANTE",
                 "delete from \"KORVE_PEC.VISITANTE\"\nwhere\n  \"ID_VISITANTE\" = ?1",
                 "delete from \"KORVE_PEC\".\"VISITANTE\"\nwhere\n  \"ID_VISITANTE\" = $1"},
        TextCase{"DerivedTableGetsAnAlias", "SELECT * FROM (\nSELECT a FROM t\n)\n/* Clausula WHERE */",
                 "SELECT * FROM (\nSELECT \"A\" FROM \"T\"\n) AS \"VQ_1\"\n/* Clausula WHERE */",
                 "SELECT * FROM (\nSELECT \"A\" FROM \"T\"\n) AS \"VQ_1\"\n/* Clausula WHERE */"},
        TextCase{"DerivedTablesNumberedOutsideIn",
                 "select * from (select * from (select 1 a from dual)), (select 2 b from dual) x",
                 "select * from (select * from (select 1 \"A\") AS \"VQ_2\") AS \"VQ_1\", (select 2 \"B\") \"X\"",
                 "select * from (select * from (select 1 \"A\") AS \"VQ_2\") AS \"VQ_1\", (select 2 \"B\") \"X\""},
        TextCase{"DerivedTableInAJoin", "select * from t join (select a from u) on 1 = 1",
                 "select * from \"T\" join (select \"A\" from \"U\") AS \"VQ_1\" on 1 = 1",
                 "select * from \"T\" join (select \"A\" from \"U\") AS \"VQ_1\" on 1 = 1"},
        TextCase{"SearchDialogLines",
                 "SELECT * FROM (\nSELECT CODIGO_EMPRESA \"Codigo\" FROM KORVE_FIS.EMPRESA\n)\n/* Clausula WHERE */\n"
                 "WHERE Upper(\"Codigo\") LIKE 'A%' \n/* Clausula ORDER BY */\nORDER BY \"Codigo\"",
                 "SELECT * FROM (\nSELECT \"CODIGO_EMPRESA\" \"Codigo\" FROM \"KORVE_FIS.EMPRESA\"\n) AS \"VQ_1\"\n"
                 "/* Clausula WHERE */\nWHERE ORA_UPPER(\"Codigo\") GLOB 'A*' \n/* Clausula ORDER BY */\n"
                 "ORDER BY \"Codigo\" NULLS LAST",
                 "SELECT * FROM (\nSELECT \"CODIGO_EMPRESA\" \"Codigo\" FROM \"KORVE_FIS\".\"EMPRESA\"\n) AS \"VQ_1\"\n"
                 "/* Clausula WHERE */\nWHERE \"ORA\".\"UPPER\"(\"Codigo\") LIKE 'A%' ESCAPE '' \n/* Clausula ORDER BY */\n"
                 "ORDER BY \"Codigo\""}),
    test::caseName);

// NULLs sort last ascending and first descending, as in Oracle.
class NullOrder : public TextCases {};
// PostgreSQL already sorts NULLs as if they were larger than any value, as Oracle does, so its
// text needs no addition. SQLite sorts them as smaller, so each sort item without a NULLS clause
// has one written out.
TEST_P(NullOrder, FollowsOracle) { check(); }
// The clause depends on the item's own direction, so a, b desc gets LAST for the first and FIRST
// for the second, while an item that already says nulls first is left alone. It must go in before
// a trailing comment: placed after a line comment it would become part of it. Positions such as 2
// are treated like any other item.
INSTANTIATE_TEST_SUITE_P(
    Cases, NullOrder,
    ::testing::Values(
        TextCase{"EveryItemOfTheList", "select a from t order by a, b desc, c asc, d nulls first",
                 "select \"A\" from \"T\" order by \"A\" NULLS LAST, \"B\" desc NULLS FIRST, \"C\" asc NULLS LAST, "
                 "\"D\" nulls first",
                 "select \"A\" from \"T\" order by \"A\", \"B\" desc, \"C\" asc, \"D\" nulls first"},
        TextCase{"BeforeATrailingComment", "order by \"DATA\" DESC /* ORDER DESC */",
                 "order by \"DATA\" DESC NULLS FIRST /* ORDER DESC */", "order by \"DATA\" DESC /* ORDER DESC */"},
        TextCase{"InsideSubqueriesToo", "select * from (select a from t order by a desc) x order by x.a",
                 "select * from (select \"A\" from \"T\" order by \"A\" desc NULLS FIRST) \"X\" order by \"X\".\"A\" "
                 "NULLS LAST",
                 "select * from (select \"A\" from \"T\" order by \"A\" desc) \"X\" order by \"X\".\"A\""},
        TextCase{"ByExpression", "select a from t order by nvl(a, 0) desc, 2",
                 "select \"A\" from \"T\" order by COALESCE(\"A\", 0) desc NULLS FIRST, 2 NULLS LAST",
                 "select \"A\" from \"T\" order by COALESCE(\"A\", 0) desc, 2"}),
    test::caseName);

// A select-list expression without alias is labelled as Oracle labels it.
class Labels : public TextCases {};
// Code that looks a column up by the label Oracle gave it must still find it, so the label is
// built from the statement as written and not from its translation: nvl(a, 0) is written as
// COALESCE but is labelled NVL(A,0).
TEST_P(Labels, ComeBackAsOracleGivesThem) { check(); }
// Outside literals the label is the expression in upper case with its blanks removed, so a + b
// becomes A+B. The END that closes a CASE is not an alias, nor is the column at the end of y ||
// d.e, whereas the word after null in null placa is one. A concatenation wraps columns in COALESCE
// because Oracle treats NULL as empty text there; the NULLIF around it turns an empty result back
// into NULL.
INSTANTIATE_TEST_SUITE_P(
    Cases, Labels,
    ::testing::Values(
        TextCase{"ExpressionsWithoutAlias", "select count(*), nvl(a, 0), user from t",
                 "select count(*) AS \"COUNT(*)\", COALESCE(\"A\", 0) AS \"NVL(A,0)\", ORA_USER() AS \"USER\" from \"T\"",
                 "select count(*) AS \"COUNT(*)\", COALESCE(\"A\", 0) AS \"NVL(A,0)\", upper(session_user) AS \"USER\" "
                 "from \"T\""},
        TextCase{"AliasesAndColumnsNeedNone",
                 "select a, t.b, c + 1 as d, e || 'x' \"E\", null placa, korve.so_numero(e) g, case when h = 1 then 1 end i "
                 "from t",
                 "select \"A\", \"T\".\"B\", \"C\" + 1 as \"D\", NULLIF(COALESCE(\"E\", '') || 'x', '') \"E\", null \"PLACA\", "
                 "\"KORVE.SO_NUMERO\"(\"E\") \"G\", case when \"H\" = 1 then 1 end \"I\" from \"T\"",
                 "select \"A\", \"T\".\"B\", \"C\" + 1 as \"D\", NULLIF(COALESCE(\"E\", '') || 'x', '') \"E\", null \"PLACA\", "
                 "\"KORVE\".\"SO_NUMERO\"(\"E\") \"G\", case when \"H\" = 1 then 1 end \"I\" from \"T\""},
        TextCase{"AliasAfterAsEvenWhenItIsAKeyword", "select x'00ff' as raw, 1 + 1 as \"Two\" from dual",
                 "select x'00ff' as raw, 1 + 1 as \"Two\"", "select x'00ff' as raw, 1 + 1 as \"Two\""},
        TextCase{"ExpressionEndingInAColumn", "select a + b, y || d.e, case when x = 1 then 2 end from t, u d",
                 "select \"A\" + \"B\" AS \"A+B\", NULLIF(COALESCE(\"Y\", '') || COALESCE(\"D\".\"E\", ''), '') AS \"Y||D.E\", "
                 "case when \"X\" = 1 then 2 end AS \"CASEWHENX=1THEN2END\" from \"T\", \"U\" \"D\"",
                 "select \"A\" + \"B\" AS \"A+B\", NULLIF(COALESCE(\"Y\", '') || COALESCE(\"D\".\"E\", ''), '') AS \"Y||D.E\", "
                 "case when \"X\" = 1 then 2 end AS \"CASEWHENX=1THEN2END\" from \"T\", \"U\" \"D\""}),
    test::caseName);

// Oracle built-ins, sequences and the host's routines.
class Builtins : public TextCases {};
// Where the engine has no equivalent of its own, the call goes to a helper, written ORA_SUBSTR for
// SQLite and "ORA"."SUBSTR" for PostgreSQL. NVL needs none, as COALESCE exists on both.
TEST_P(Builtins, GetTheEnginesForm) { check(); }
// A catalogue function written without brackets gets an empty pair, since
// KORVE.PKG_KORVE.GET_EMPRESA would otherwise be read as a column. For PostgreSQL only the schema
// is split off: package and function stay together as "PKG_KORVE.GET_EMPRESA". The sequence name
// inside nextval carries its own double quotes, because PostgreSQL folds the unquoted name in that
// text to lower case.
INSTANTIATE_TEST_SUITE_P(
    Cases, Builtins,
    ::testing::Values(
        TextCase{"SubstrRpadNvl", "select substr(i.descricao_erro, 1, 250) descricao, rpad(' ',2) c, nvl(x, 0) n from i",
                 "select ORA_SUBSTR(\"I\".\"DESCRICAO_ERRO\", 1, 250) \"DESCRICAO\", ORA_RPAD(' ',2) \"C\", "
                 "COALESCE(\"X\", 0) \"N\" from \"I\"",
                 "select \"ORA\".\"SUBSTR\"(\"I\".\"DESCRICAO_ERRO\", 1, 250) \"DESCRICAO\", \"ORA\".\"RPAD\"(' ',2) "
                 "\"C\", COALESCE(\"X\", 0) \"N\" from \"I\""},
        TextCase{"ToDate", "where \"DATA\" = TO_DATE('05/03/2021', 'DD-MM-YYYY')",
                 "where \"DATA\" = ORA_TO_DATE('05/03/2021', 'DD-MM-YYYY')",
                 "where \"DATA\" = \"ORA\".\"TO_DATE\"('05/03/2021', 'DD-MM-YYYY')"},
        TextCase{"User", "select user \"USER\" from dual", "select ORA_USER() \"USER\"",
                 "select upper(session_user) \"USER\""},
        TextCase{"SequenceInAnyCase", "SELECT Korve_Pec.SQ_Visitante.NEXTVAL SEQUENCIAL FROM DUAL",
                 "SELECT ORA_NEXTVAL('KORVE_PEC.SQ_VISITANTE') \"SEQUENCIAL\"",
                 "SELECT nextval('\"KORVE_PEC\".\"SQ_VISITANTE\"') \"SEQUENCIAL\""},
        TextCase{"CatalogFunctionWithoutParentheses", "select KORVE.PKG_KORVE.Get_Empresa EMPRESA from dual",
                 "select \"KORVE.PKG_KORVE.GET_EMPRESA\"() \"EMPRESA\"",
                 "select \"KORVE\".\"PKG_KORVE.GET_EMPRESA\"() \"EMPRESA\""},
        TextCase{"CatalogFunctionsAsValues",
                 "SELECT NVL(korve.pkg_korve.get_NO_INSERT,0) NO_INSERT, NVL(korve.pkg_korve.get_NO_UPDATE,0) "
                 "NO_UPDATE from DUAL",
                 "SELECT COALESCE(\"KORVE.PKG_KORVE.GET_NO_INSERT\"(),0) \"NO_INSERT\", "
                 "COALESCE(\"KORVE.PKG_KORVE.GET_NO_UPDATE\"(),0) \"NO_UPDATE\"",
                 "SELECT COALESCE(\"KORVE\".\"PKG_KORVE.GET_NO_INSERT\"(),0) \"NO_INSERT\", "
                 "COALESCE(\"KORVE\".\"PKG_KORVE.GET_NO_UPDATE\"(),0) \"NO_UPDATE\""},
        TextCase{"CatalogFunctionInACondition",
                 "SELECT LOGOTIPO FROM KORVE_FIS.EMPRESA\n WHERE CODIGO_EMPRESA = KORVE.PKG_KORVE.GET_EMPRESA",
                 "SELECT \"LOGOTIPO\" FROM \"KORVE_FIS.EMPRESA\"\n WHERE \"CODIGO_EMPRESA\" = "
                 "\"KORVE.PKG_KORVE.GET_EMPRESA\"()",
                 "SELECT \"LOGOTIPO\" FROM \"KORVE_FIS\".\"EMPRESA\"\n WHERE \"CODIGO_EMPRESA\" = "
                 "\"KORVE\".\"PKG_KORVE.GET_EMPRESA\"()"},
        TextCase{"CallsWithArguments",
                 "select korve.pkg_erro.mensagem_erro(:1) mensagem, korve.so_numero ('1-2') o from dual",
                 "select \"KORVE.PKG_ERRO.MENSAGEM_ERRO\"(?1) \"MENSAGEM\", \"KORVE.SO_NUMERO\" ('1-2') \"O\"",
                 "select \"KORVE\".\"PKG_ERRO.MENSAGEM_ERRO\"($1) \"MENSAGEM\", \"KORVE\".\"SO_NUMERO\" ('1-2') \"O\""}),
    test::caseName);

// A literal reaches the engine holding what it holds in Oracle, whatever the
// session's settings: PostgreSQL gets E'...' where a backslash would start an
// escape with standard_conforming_strings off. LIKE takes no escape
// character unless ESCAPE names one.
class Literals : public TextCases {};
// The cases are raw strings, so a backslash in them is exactly one backslash in the SQL. Where a
// long raw string is split in two, the parts are joined with nothing between them, so a blank at
// the seam has to be typed inside one of them.
TEST_P(Literals, MeanWhatTheyMeanInOracle) { check(); }
// A pattern known only at run time is converted by nested replace calls, and their order matters.
// The opening bracket is handled first, because the later steps add brackets themselves, and stars
// are bracketed before percent signs turn into stars: a*% becomes a[*]% and then a[*]*. In 'a!%'
// escape '!' the percent sign is meant literally, so GLOB gets it unchanged and needs no escape
// character.
INSTANTIATE_TEST_SUITE_P(
    Cases, Literals,
    ::testing::Values(
        TextCase{"Backslashes", R"(select 'C:\dir' a, 'a\''b' b, 'x\' c, 'it''s' d from dual)",
                 R"(select 'C:\dir' "A", 'a\''b' "B", 'x\' "C", 'it''s' "D")",
                 R"(select E'C:\\dir' "A", E'a\\''b' "B", E'x\\' "C", 'it''s' "D")"},
        TextCase{"NationalLiteral", R"(select n'a\b' x from dual)", R"(select N'a\b' "X")",
                 R"(select NCHAR E'a\\b' "X")"},
        TextCase{"InDefinitionsToo", R"(create table t (e varchar(10) default 'a\b'))",
                 R"(create table "T" ("E" varchar(10) default 'a\b'))",
                 R"(create table "T" ("E" varchar(10) default E'a\\b'))"},
        TextCase{"LikeWithoutEscape", R"(select a from t where y like 'C:\%' or e not like :p or y like 'a!%' escape '!')",
                 R"(select "A" from "T" where "Y" GLOB 'C:\*' or "E" not GLOB replace(replace(replace(replace(replace()"
                 R"(?1, '[', '[[]'), '*', '[*]'), '?', '[?]'), '%', '*'), '_', '?') or "Y" GLOB 'a%')",
                 R"(select "A" from "T" where "Y" like E'C:\\%' ESCAPE '' or "E" not like $1 ESCAPE '' or "Y" like )"
                 R"('a!%' escape '!')"},
        TextCase{"LikeOfAConcatenatedPattern", "select a from t where y like '%' || :p || '%'",
                 R"(select "A" from "T" where "Y" GLOB replace(replace(replace(replace(replace(NULLIF('%' || )"
                 R"(COALESCE(?1, '') || '%', ''), '[', '[[]'), '*', '[*]'), '?', '[?]'), '%', '*'), '_', '?'))",
                 R"(select "A" from "T" where "Y" like NULLIF('%' || COALESCE($1, '') || '%', '') ESCAPE '')"}),
    test::caseName);

// Number literals become texts with every digit; NEXT_DAY is a helper and
// CONCAT is ||.
class MoreBuiltins : public TextCases {};
// These rewrites depend on whether an operand is a literal and on its type, so the same function
// can come out as a constant, as an operator or as a helper call.
TEST_P(MoreBuiltins, GetTheEnginesForm) { check(); }
// Oracle writes a number without its leading zero and without trailing zeros, so -0.50 as text is
// '-.5'. The twenty-digit number does not fit a double exactly, so SQLite's helper gets it as
// text, while PostgreSQL takes the number itself. The column A is numeric, so '07' in its list
// becomes 07 and '.2' goes through TO_NUMBER; E is a text column, so e = '4' keeps its quotes. In
// concat('x', 1) the number becomes '1', and literals need no COALESCE.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoreBuiltins,
    ::testing::Values(
        TextCase{"NumberLiteralsAsTexts",
                 "select to_char(12345678901234567890) a, to_char(7) b, cast(-0.50 as varchar2(5)) c, to_char(a) d "
                 "from t",
                 R"(select '12345678901234567890' "A", '7' "B", '-.5' "C", ORA_TO_CHAR_NUMBER("A") "D" from "T")",
                 R"(select '12345678901234567890' "A", '7' "B", '-.5' "C", "ORA"."TO_CHAR_NUMBER"("A") "D" from "T")"},
        TextCase{"FormattedBeyondADouble",
                 "select to_char(12345678901234567890, '99999999999999999999') a, to_char(1.5, '9.9') b from dual",
                 R"(select ORA_TO_CHAR_NUMBER('12345678901234567890', '99999999999999999999') "A", )"
                 R"(ORA_TO_CHAR_NUMBER(1.5, '9.9') "B")",
                 R"(select "ORA"."TO_CHAR_NUMBER"(12345678901234567890, '99999999999999999999') "A", )"
                 R"("ORA"."TO_CHAR_NUMBER"(1.5, '9.9') "B")"},
        // A text compared with a number is read as one: digits as they stand
        // (an index on the column still serves), anything else through TO_NUMBER.
        TextCase{"TextsComparedWithNumbers",
                 "select a from t where a in (1, '.2', '07') and b not between '1' and '2.5' and '3' < c and e = '4'",
                 R"(select "A" from "T" where "A" in (1, ORA_TO_NUMBER('.2'), 07) and "B" not between 1 and )"
                 R"(ORA_TO_NUMBER('2.5') and 3 < "C" and "E" = '4')",
                 R"(select "A" from "T" where "A" in (1, "ORA"."TO_NUMBER"('.2'), 07) and "B" not between 1 and )"
                 R"("ORA"."TO_NUMBER"('2.5') and 3 < "C" and "E" = '4')"},
        // SQLite reads "a" as the column A; PostgreSQL knows no column "a".
        TextCase{"ColumnTypedAsTheEngineFindsIt", "select e from t where \"a\" = '.2'",
                 R"(select "E" from "T" where "a" = ORA_TO_NUMBER('.2'))", R"(select "E" from "T" where "a" = '.2')"},
        TextCase{"NextDayAndConcat", "select next_day(d, 'FRIDAY') a, concat(e, y) b, concat('x', 1) c from t",
                 R"(select ORA_NEXT_DAY("D", 'FRIDAY') "A", NULLIF(COALESCE("E", '') || COALESCE("Y", ''), '') "B", )"
                 R"(NULLIF('x' || '1', '') "C" from "T")",
                 R"(select "ORA"."NEXT_DAY"("D", 'FRIDAY') "A", NULLIF(COALESCE("E", '') || COALESCE("Y", ''), '') )"
                 R"("B", NULLIF('x' || '1', '') "C" from "T")"}),
    test::caseName);

// No statement text can carry a NUL, and a literal never closed would make
// the engine read the rest of the statement as text.
TEST(Translator, RefusesLiteralsItCannotWrite)
{
    // The NUL is added as a QChar because a text passed through a C string would end there. The
    // literal around it is properly closed, so the NUL is the only reason left to refuse the
    // statement.
    const QString withNul = QStringLiteral("select 'a") + QChar(0) + QStringLiteral("b' x from dual");
    // In the second text the doubled quote is a quote character inside the literal and does not
    // end it, so everything up to the end of the statement still belongs to the literal.
    const QString unclosed[] = {QStringLiteral("select 'abc x from dual"), QStringLiteral("select 'a'' x from dual")};
    for (Engine engine : {Engine::SQLite, Engine::PostgreSQL}) {
        // The second argument is only the label printed if the statement does translate; a short
        // word is used because the statement itself would be cut at the NUL. The lambda captures
        // by reference, which holds because refusalOf calls it before returning.
        EXPECT_TRUE(test::refusalOf([&] { translateCase(withNul, engine); }, "NUL").contains(u"NUL"));
        for (const QString &statement : unclosed)
            EXPECT_TRUE(test::refusalOf([&] { translateCase(statement, engine); }, "unclosed").contains(u"never closed"));
    }
}

// Builds the parameter types for the cases below: the given names as dates, plus N as an integer
// in every list. Names must be given in upper case, as the translator lists them. A type for a
// parameter the statement does not use has no effect, as in the cases without :N.
ParamTypes dates(std::initializer_list<const char *> names)
{
    ParamTypes types;
    for (const char *name : names)
        types.emplace_back(QString::fromLatin1(name), DataType::DateTime);
    // Added after the loop whatever was passed in, so dates({}) still yields one entry. Chained
    // and NumbersStayNumbers rely on that to have :N known as a number.
    types.emplace_back(QStringLiteral("N"), DataType::Integer);
    return types;
}

// A date plus or minus days, and the days between two dates.
class DateArithmetic : public TextCases {};
// The plus and minus signs are rewritten according to the types of both sides, which come from the
// parameter list, from a function's result or from the columns that CaseSchema describes.
TEST_P(DateArithmetic, CountsInDays) { check(); }
// 0.99999 of a day is 86399.136 seconds, so a period's last date reaches 23:59:59. For 1/24, one
// hour, the operands are cast because integer division would give 0. Chained sums nest from the
// left: sysdate + 1 is the inner call and :N is added to its result. Two dates are subtracted in
// seconds and divided by 86400, so 36 hours give 129600 / 86400 = 1.5; SQLite needs the 86400.0,
// as two integers would give 1. :X has no type and is treated as a number beside the 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateArithmetic,
    ::testing::Values(
        TextCase{"EndOfThePeriod", "where v.data between :data_inicial and :data_final + 0.99999",
                 "where \"V\".\"DATA\" between ?1 and ORA_ADD_DAYS(?2, 0.99999)",
                 "where \"V\".\"DATA\" between $1 and \"ORA\".\"ADD_DAYS\"($2, 0.99999)",
                 dates({"DATA_INICIAL", "DATA_FINAL"})},
        TextCase{"MinusAFraction", "where d > :D - 1/24", "where \"D\" > ORA_ADD_DAYS(?1, -CAST(1 AS REAL) / 24)",
                 "where \"D\" > \"ORA\".\"ADD_DAYS\"($1, -CAST(1 AS numeric) / CAST(24 AS numeric))", dates({"D"})},
        TextCase{"NumberPlusDate", "where d > 1 + sysdate", "where \"D\" > ORA_ADD_DAYS(ORA_SYSDATE(), 1)",
                 "where \"D\" > \"ORA\".\"ADD_DAYS\"(date_trunc('second', statement_timestamp())::timestamp, 1)"},
        TextCase{"Chained", "where d < sysdate + 1 + :N",
                 "where \"D\" < ORA_ADD_DAYS(ORA_ADD_DAYS(ORA_SYSDATE(), 1), ?1)",
                 "where \"D\" < \"ORA\".\"ADD_DAYS\"(\"ORA\".\"ADD_DAYS\"(date_trunc('second', "
                 "statement_timestamp())::timestamp, 1), $1)",
                 dates({})},
        TextCase{"ToDatePlusDays", "where d = to_date('05/03/2021', 'DD-MM-YYYY') + 1",
                 "where \"D\" = ORA_ADD_DAYS(ORA_TO_DATE('05/03/2021', 'DD-MM-YYYY'), 1)",
                 "where \"D\" = \"ORA\".\"ADD_DAYS\"(\"ORA\".\"TO_DATE\"('05/03/2021', 'DD-MM-YYYY'), 1)"},
        TextCase{"DaysBetweenDates", "select sysdate - :D dias from dual",
                 "select ((strftime('%s', ORA_SYSDATE()) - strftime('%s', ?1)) / 86400.0) \"DIAS\"",
                 "select (EXTRACT(EPOCH FROM CAST(date_trunc('second', statement_timestamp())::timestamp AS timestamp) - "
                 "CAST($1 AS timestamp)) / 86400) \"DIAS\"",
                 dates({"D"})},
        TextCase{"NumbersStayNumbers", "where n = :N + 1 and m = :X + 1", "where \"N\" = ?1 + 1 and \"M\" = ?2 + 1",
                 "where \"N\" = $1 + 1 and \"M\" = $2 + 1", dates({})},
        TextCase{"ColumnsOfTheTablesInFrom",
                 "select v.data + 1 amanha, sysdate - v.data dias, hora_saida - hora_entrada permanencia, "
                 "trunc(sysdate) - 1 ontem from korve_pec.visitante v",
                 "select ORA_ADD_DAYS(\"V\".\"DATA\", 1) \"AMANHA\", ((strftime('%s', ORA_SYSDATE()) - strftime('%s', "
                 "\"V\".\"DATA\")) / 86400.0) \"DIAS\", ((strftime('%s', \"HORA_SAIDA\") - strftime('%s', \"HORA_ENTRADA\")) / "
                 "86400.0) \"PERMANENCIA\", ORA_ADD_DAYS(ORA_TRUNC_DATE(ORA_SYSDATE(), 'DD'), -1) \"ONTEM\" from "
                 "\"KORVE_PEC.VISITANTE\" \"V\"",
                 "select \"ORA\".\"ADD_DAYS\"(\"V\".\"DATA\", 1) \"AMANHA\", (EXTRACT(EPOCH FROM "
                 "CAST(date_trunc('second', statement_timestamp())::timestamp AS timestamp) - CAST(\"V\".\"DATA\" AS "
                 "timestamp)) / 86400) \"DIAS\", (EXTRACT(EPOCH FROM CAST(\"HORA_SAIDA\" AS timestamp) - "
                 "CAST(\"HORA_ENTRADA\" AS timestamp)) / 86400) \"PERMANENCIA\", "
                 "\"ORA\".\"ADD_DAYS\"(\"ORA\".\"TRUNC_DATE\"(date_trunc('second', statement_timestamp())::timestamp, "
                 "'DD'), -1) \"ONTEM\" from \"KORVE_PEC\".\"VISITANTE\" \"V\""},
        TextCase{"ColumnsOfADerivedTableAndOfTheBlockAround",
                 "select x.d - 1 from (select data d from korve_pec.visitante) x where exists (select 1 from t "
                 "where t.d > x.d + 1)",
                 "select ORA_ADD_DAYS(\"X\".\"D\", -1) AS \"X.D-1\" from (select \"DATA\" \"D\" from \"KORVE_PEC.VISITANTE\") "
                 "\"X\" where exists (select 1 AS \"1\" from \"T\" where \"T\".\"D\" > ORA_ADD_DAYS(\"X\".\"D\", 1))",
                 "select \"ORA\".\"ADD_DAYS\"(\"X\".\"D\", -1) AS \"X.D-1\" from (select \"DATA\" \"D\" from "
                 "\"KORVE_PEC\".\"VISITANTE\") \"X\" where exists (select 1 AS \"1\" from \"T\" where \"T\".\"D\" > "
                 "\"ORA\".\"ADD_DAYS\"(\"X\".\"D\", 1))"}),
    test::caseName);

// What Oracle would answer differently, or not at all, is refused at
// translation with a message that names the construct.
TEST(Translator, RefusesWhatItCannotWriteNamingIt)
{
    // Shared by the two cases with :D, where the refusal depends on the parameter being a date.
    const ParamTypes date{{QStringLiteral("D"), DataType::DateTime}};
    // The ROWNUM cases show where a row limit would not mean the same: Oracle numbers the rows
    // before it sorts or counts them, so with order by a it takes five rows and then sorts those,
    // whereas a limit applied at the end would sort first. The last case is a chain like
    // ChainWrittenBackwards, where V has to come first. With SELECT * the new order of tables
    // would change the order of the columns, so it is refused.
    const struct {
        const char *statement;
        // The part of the message that points at the construct. Depending on the rule it is a
        // folded name such as KORVE.OUTRA or a piece of the statement as it was typed, such as z +
        // 1, and the comparison respects case.
        const char *named;
        // Empty unless given. The other cases take their types from the columns of CaseSchema or
        // leave them unknown on purpose, like those that read from nowhere, a table the schema
        // does not hold.
        ParamTypes types = {};
    } refused[] = {
        {"select to_date('05/03/2021') from dual", "TO_DATE"},
        {"select 2 * :D + 1 from dual", "2 * :D", date},
        {"select -:D from dual", "-:D", date},
        {"select korve_pec.sq_visitante.currval from dual", "CURRVAL"},
        {"select a from t where (b = 1", "parenthesis"},
        {"select a from t where b = 1)", "parenthesis"},
        {"select f(1) from dual", "F is neither"},
        {"select korve.outra(a) from t", "KORVE.OUTRA"},
        {"select korve.so_numero(a, b) from t", "KORVE.SO_NUMERO takes 1"},
        {"select nvl(a) from t", "NVL takes 2"},
        {"select sysdate() from dual", "SYSDATE takes no arguments"},
        {"select z + 1 from nowhere", "z is a date or a number in z + 1"},
        {"select sysdate + d from t", "Two dates"},
        {"select 1 - sysdate from dual", "subtracted"},
        {"select 'Saída: ' || d from t", "TO_CHAR"},
        {"select substr(d, 1, 2) from t", "SUBSTR"},
        {"select to_char(d) from t", "TO_CHAR of a date needs a format"},
        {"select to_char(d, 'DD/MM/YYYY WW') from t", "WW"},
        {"select to_char(d, y) from t", "text literal"},
        {"select to_char(a, '9G999') from t", "G"},
        {"select trunc(d, 'XX') from t", "XX"},
        {"select trunc(z) from nowhere", "TRUNC cannot tell whether z is a date or a number"},
        {"select cast(a as blob) from t", "CAST"},
        {"select date '2021-13-01' from dual", "DATE '2021-13-01'"},
        {"select a from t where rownum <= 5 order by a", "ROWNUM"},
        {"select count(*) from t where rownum <= 5", "ROWNUM"},
        {"select a from t where rownum <= 5 or a = 1", "ROWNUM"},
        {"select a from t where rownum + 1 < 5", "ROWNUM"},
        {"select a from t order by rownum", "ROWNUM"},
        {"select a from t where rownum <= 5 union select a from u", "ROWNUM"},
        {"select * from en, f, v where f.id = en.id(+) and v.cf = f.cf(+)", "SELECT *"},
    };
    for (const auto &c : refused) {
        // Both engines have to refuse, even where one of them could run the construct, so that a
        // statement does not work on one database and fail on the other.
        for (Engine engine : {Engine::SQLite, Engine::PostgreSQL}) {
            // If the statement translates after all, refusalOf records a failure and returns an
            // empty message. The check below then fails as well, so one accepted statement shows
            // up as two failures.
            const QString message = test::refusalOf(
                [&] { translateCase(QString::fromUtf8(c.statement), engine, c.types); }, c.statement);
            EXPECT_TRUE(message.contains(QString::fromUtf8(c.named))) << message.toStdString();
        }
    }
}

// Without the database's catalogue the translator knows no routine and no
// helper: what needs them is refused, naming them; the rest translates.
TEST(Translator, NeedsTheDatabasesCatalogueForItsRoutinesAndHelpers)
{
    // Passing null takes away the catalogue for the whole process, not just for this test, so it
    // has to be installed again before the test ends.
    installCatalogue(nullptr);
    // A translator of its own is needed because translateCase installs the catalogue on every call
    // and would undo the line above. It is also given no schema, so column types are unknown to
    // it.
    Translator sqlite(Engine::SQLite);
    // NVL becomes COALESCE, which SQLite has itself, so it translates without any helper. This
    // shows that the missing catalogue does not block statements that have no need of it.
    EXPECT_EQ(sqlite.translate(QStringLiteral("select nvl(a, 0) x from t"))->text, "select COALESCE(\"A\", 0) \"X\" from \"T\"");
    // One case for each kind of dependency: a routine of the host, a helper with arguments, a
    // helper behind a word without brackets, and a SET ROLE statement.
    const struct {
        const char *statement;
        const char *named;
    } refused[] = {
        {"select korve.so_numero(a) x from t", "KORVE.SO_NUMERO"},
        {"select substr(a, 1, 2) x from t", "SUBSTR"},
        {"select sysdate x from dual", "SYSDATE"},
        {"set role korve_user identified by segredo", "SET ROLE"},
    };
    // The checks in this loop are EXPECTs, which let the test go on after a failure. An ASSERT
    // would return at once and skip the reinstalling below.
    for (const auto &c : refused) {
        const QString message = test::refusalOf([&] { sqlite.translate(QString::fromUtf8(c.statement)); }, c.statement);
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.named))) << message.toStdString();
    }
    // Restores the shared state for whatever runs next in the process. This overload takes no
    // argument and installs the host database's own catalogue, the same call that translateCase
    // makes.
    visits::hostdb::installCatalogue();
    // The same translator refused this statement a moment ago. That it now succeeds shows that the
    // catalogue is looked up at each translation, not stored when the translator is built, and
    // that a refusal is not remembered.
    EXPECT_EQ(sqlite.translate(QStringLiteral("select sysdate x from dual"))->text, "select ORA_SYSDATE() \"X\"");
}

} // namespace
