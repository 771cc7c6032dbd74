// Oracle's (+) outer joins written as LEFT JOIN ... ON.
#include "cases.h"

#include <gtest/gtest.h>

using namespace visits::sql;
using visits::sql::test::translateCase;
using visits::sql::test::TextCase;
using visits::sql::test::TextCases;

namespace {

// The same text on both engines, but for schema-qualified names and NULL ordering.
class OuterJoins : public TextCases {};
TEST_P(OuterJoins, BecomeLeftJoins) { check(); }
// A condition with a mark moves from WHERE into the ON of the marked table, and WHERE vanishes
// once nothing is left in it. With e.id = en.id(+) and en.ativa(+) = 1 and e.x = 2, the first two
// become the ON of EN and e.x = 2 stays in WHERE. Left there, the test on ATIVA would drop the
// rows of E that found no partner. Unmarked tables are added with CROSS JOIN, and their own
// conditions stay in WHERE. The AND inside a BETWEEN does not split a condition, as VisitList and
// TableNamesAsQualifiers show.
INSTANTIATE_TEST_SUITE_P(
    Cases, OuterJoins,
    ::testing::Values(
        TextCase{"TwoTables", "select v.a, f.b from v, f where v.x = f.x(+)",
                 "select \"V\".\"A\", \"F\".\"B\" from \"V\" LEFT JOIN \"F\" ON \"V\".\"X\" = \"F\".\"X\"",
                 "select \"V\".\"A\", \"F\".\"B\" from \"V\" LEFT JOIN \"F\" ON \"V\".\"X\" = \"F\".\"X\""},
        TextCase{"MarkWithBlanksAndTheMarkedSideFirst", "select 1 n from v, f where f.x ( + ) = v.x and v.y = 2",
                 "select 1 \"N\" from \"V\" LEFT JOIN \"F\" ON \"F\".\"X\"  = \"V\".\"X\" where \"V\".\"Y\" = 2",
                 "select 1 \"N\" from \"V\" LEFT JOIN \"F\" ON \"F\".\"X\"  = \"V\".\"X\" where \"V\".\"Y\" = 2"},
        TextCase{"MarkedFirstTableIsRightJoinedByTheSecond", "select * from c, a, b where a.id = c.id(+) and a.x = b.x",
                 "select * from \"C\" RIGHT JOIN \"A\" ON \"A\".\"ID\" = \"C\".\"ID\" CROSS JOIN \"B\" where "
                 "\"A\".\"X\" = \"B\".\"X\"",
                 "select * from \"C\" RIGHT JOIN \"A\" ON \"A\".\"ID\" = \"C\".\"ID\" CROSS JOIN \"B\" where "
                 "\"A\".\"X\" = \"B\".\"X\""},
        TextCase{"UnmarkedTablesInTheirOrderAroundAMarkedOne",
                 "select * from a, c, b where a.id = c.id(+) and a.x = b.x",
                 "select * from \"A\" LEFT JOIN \"C\" ON \"A\".\"ID\" = \"C\".\"ID\" CROSS JOIN \"B\" where "
                 "\"A\".\"X\" = \"B\".\"X\"",
                 "select * from \"A\" LEFT JOIN \"C\" ON \"A\".\"ID\" = \"C\".\"ID\" CROSS JOIN \"B\" where "
                 "\"A\".\"X\" = \"B\".\"X\""},
        // The FROM order cannot be kept: the columns are named, so another order does no harm.
        TextCase{"ChainWrittenBackwards",
                 "select 1 n from en, f, v where f.id_entidade = en.id_entidade(+) and v.cf = f.cf(+)",
                 "select 1 \"N\" from \"V\" LEFT JOIN \"F\" ON \"V\".\"CF\" = \"F\".\"CF\" LEFT JOIN \"EN\" ON "
                 "\"F\".\"ID_ENTIDADE\" = \"EN\".\"ID_ENTIDADE\"",
                 "select 1 \"N\" from \"V\" LEFT JOIN \"F\" ON \"V\".\"CF\" = \"F\".\"CF\" LEFT JOIN \"EN\" ON "
                 "\"F\".\"ID_ENTIDADE\" = \"EN\".\"ID_ENTIDADE\""},
        TextCase{"ConstantConditionsJoinTheirTable",
                 "select 1 n from e, en where e.id = en.id(+) and en.ativa(+) = 1 and e.x = 2",
                 "select 1 \"N\" from \"E\" LEFT JOIN \"EN\" ON \"E\".\"ID\" = \"EN\".\"ID\" AND \"EN\".\"ATIVA\" = 1 "
                 "where \"E\".\"X\" = 2",
                 "select 1 \"N\" from \"E\" LEFT JOIN \"EN\" ON \"E\".\"ID\" = \"EN\".\"ID\" AND \"EN\".\"ATIVA\" = 1 "
                 "where \"E\".\"X\" = 2"},
        TextCase{"ParenthesisedConditionsOpenUp", "select 1 n from v, f where (v.x = f.x(+) and f.y(+) = 1) and v.z = 0",
                 "select 1 \"N\" from \"V\" LEFT JOIN \"F\" ON \"V\".\"X\" = \"F\".\"X\" AND \"F\".\"Y\" = 1 where "
                 "\"V\".\"Z\" = 0",
                 "select 1 \"N\" from \"V\" LEFT JOIN \"F\" ON \"V\".\"X\" = \"F\".\"X\" AND \"F\".\"Y\" = 1 where "
                 "\"V\".\"Z\" = 0"},
        TextCase{"MarkInsideAnExpression", "select 1 n from v, f where nvl(f.x(+), 0) = v.x",
                 "select 1 \"N\" from \"V\" LEFT JOIN \"F\" ON COALESCE(\"F\".\"X\", 0) = \"V\".\"X\"",
                 "select 1 \"N\" from \"V\" LEFT JOIN \"F\" ON COALESCE(\"F\".\"X\", 0) = \"V\".\"X\""},
        TextCase{"DerivedTableMarked", "select t.n from v, (select id, n from u) t where v.id = t.id(+)",
                 "select \"T\".\"N\" from \"V\" LEFT JOIN (select \"ID\", \"N\" from \"U\") \"T\" ON \"V\".\"ID\" = "
                 "\"T\".\"ID\"",
                 "select \"T\".\"N\" from \"V\" LEFT JOIN (select \"ID\", \"N\" from \"U\") \"T\" ON \"V\".\"ID\" = "
                 "\"T\".\"ID\""},
        TextCase{"TableNamesAsQualifiers", "select 1 n from k.v, k.f where v.x = k.f.x(+) and v.y between 1 and 2",
                 "select 1 \"N\" from \"K.V\" LEFT JOIN \"K.F\" ON \"V\".\"X\" = \"K.F\".\"X\" where \"V\".\"Y\" "
                 "between 1 and 2",
                 "select 1 \"N\" from \"K\".\"V\" LEFT JOIN \"K\".\"F\" ON \"V\".\"X\" = \"K\".\"F\".\"X\" where "
                 "\"V\".\"Y\" between 1 and 2"},
        TextCase{"ClausesAfterWhereStay", "select v.a from v, f where v.x = f.x(+) group by v.a order by v.a",
                 "select \"V\".\"A\" from \"V\" LEFT JOIN \"F\" ON \"V\".\"X\" = \"F\".\"X\" group by \"V\".\"A\" order "
                 "by \"V\".\"A\" NULLS LAST",
                 "select \"V\".\"A\" from \"V\" LEFT JOIN \"F\" ON \"V\".\"X\" = \"F\".\"X\" group by \"V\".\"A\" order "
                 "by \"V\".\"A\""},
        TextCase{"EachBranchOfAUnionAndEachSubquery",
                 "select a.x from a, b where a.id = b.id(+) union select c.x from c where c.y in (select d.y from d, e "
                 "where d.k = e.k(+))",
                 "select \"A\".\"X\" from \"A\" LEFT JOIN \"B\" ON \"A\".\"ID\" = \"B\".\"ID\" union select \"C\".\"X\" "
                 "from \"C\" where \"C\".\"Y\" in (select \"D\".\"Y\" from \"D\" LEFT JOIN \"E\" ON \"D\".\"K\" = "
                 "\"E\".\"K\")",
                 "select \"A\".\"X\" from \"A\" LEFT JOIN \"B\" ON \"A\".\"ID\" = \"B\".\"ID\" union select \"C\".\"X\" "
                 "from \"C\" where \"C\".\"Y\" in (select \"D\".\"Y\" from \"D\" LEFT JOIN \"E\" ON \"D\".\"K\" = "
                 "\"E\".\"K\")"},
        TextCase{"VisitList",
                 "SELECT /*PRG #3438*/ *\n"
                 "  FROM (SELECT V.*,\n"
                 "                             F.NOME NOME_FUNCIONARIO,\n"
                 "                            E.RAZAO_SOCIAL\n"
                 "                 FROM KORVE_PEC.VISITANTE V,\n"
                 "                            KORVE_RH.FUNCIONARIO F,\n"
                 "                            KORVE_FIS.EMPRESA E\n"
                 "         WHERE V.CODIGO_FUNCIONARIO = F.CODIGO_FUNCIONARIO(+)\n"
                 "               AND V.CODIGO_EMPRESA = E.CODIGO_EMPRESA(+)\n"
                 "               AND V.DATA               BETWEEN :DATA_INICIAL AND :DATA_FINAL + 0.99999\n"
                 "           AND hora_saida IS NULL \n"
                 "        ORDER BY V.ID_VISITANTE\n"
                 "       )\n \n ",
                 "SELECT /*PRG #3438*/ *\n"
                 "  FROM (SELECT \"V\".*,\n"
                 "                             \"F\".\"NOME\" \"NOME_FUNCIONARIO\",\n"
                 "                            \"E\".\"RAZAO_SOCIAL\"\n"
                 "                 FROM \"KORVE_PEC.VISITANTE\" \"V\" LEFT JOIN \"KORVE_RH.FUNCIONARIO\" \"F\" ON "
                 "\"V\".\"CODIGO_FUNCIONARIO\" = \"F\".\"CODIGO_FUNCIONARIO\" LEFT JOIN \"KORVE_FIS.EMPRESA\" \"E\" ON "
                 "\"V\".\"CODIGO_EMPRESA\" = \"E\".\"CODIGO_EMPRESA\" WHERE \"V\".\"DATA\"               BETWEEN ?1 "
                 "AND ORA_ADD_DAYS(?2, 0.99999) AND \"HORA_SAIDA\" IS NULL \n"
                 "        ORDER BY \"V\".\"ID_VISITANTE\" NULLS LAST\n"
                 "       ) AS \"VQ_1\"\n \n ",
                 "SELECT /*PRG #3438*/ *\n"
                 "  FROM (SELECT \"V\".*,\n"
                 "                             \"F\".\"NOME\" \"NOME_FUNCIONARIO\",\n"
                 "                            \"E\".\"RAZAO_SOCIAL\"\n"
                 "                 FROM \"KORVE_PEC\".\"VISITANTE\" \"V\" LEFT JOIN \"KORVE_RH\".\"FUNCIONARIO\" \"F\" ON "
                 "\"V\".\"CODIGO_FUNCIONARIO\" = \"F\".\"CODIGO_FUNCIONARIO\" LEFT JOIN \"KORVE_FIS\".\"EMPRESA\" \"E\" "
                 "ON \"V\".\"CODIGO_EMPRESA\" = \"E\".\"CODIGO_EMPRESA\" WHERE \"V\".\"DATA\"               BETWEEN $1 "
                 "AND \"ORA\".\"ADD_DAYS\"($2, 0.99999) AND \"HORA_SAIDA\" IS NULL \n"
                 "        ORDER BY \"V\".\"ID_VISITANTE\"\n"
                 "       ) AS \"VQ_1\"\n \n ",
                 {{"DATA_INICIAL", DataType::DateTime}, {"DATA_FINAL", DataType::DateTime}}},
        TextCase{"PendingMarkerStaysWithItsCondition",
                 "select v.a from v, f where v.x = f.x(+)\n and v.d > 0\n /* FILTRO */\n order by v.a",
                 "select \"V\".\"A\" from \"V\" LEFT JOIN \"F\" ON \"V\".\"X\" = \"F\".\"X\" where \"V\".\"D\" > 0\n /* "
                 "FILTRO */\n order by \"V\".\"A\" NULLS LAST",
                 "select \"V\".\"A\" from \"V\" LEFT JOIN \"F\" ON \"V\".\"X\" = \"F\".\"X\" where \"V\".\"D\" > 0\n /* "
                 "FILTRO */\n order by \"V\".\"A\""},
        TextCase{"VisitorFillIn",
                 " SELECT TMP.*\n"
                 "   FROM (\n"
                 "          SELECT V.NOME_VISITANTE,\n"
                 "                 F.NOME NOME_FUNCIONARIO,\n"
                 "                 E.RAZAO_SOCIAL,\n"
                 "                 V.ID_VISITANTE\n"
                 "            FROM KORVE_PEC.VISITANTE  V,\n"
                 "                 KORVE_RH.FUNCIONARIO F,\n"
                 "                 KORVE_VEN.ENTIDADE   EN,\n"
                 "                 KORVE_FIS.EMPRESA    E\n"
                 "           WHERE V.CODIGO_FUNCIONARIO = F.CODIGO_FUNCIONARIO(+)\n"
                 "             AND F.ID_ENTIDADE = EN.ID_ENTIDADE(+)\n"
                 "             AND V.CODIGO_EMPRESA = E.CODIGO_EMPRESA(+)\n"
                 "             AND KORVE.SO_NUMERO(NVL(V.RG_CPF, EN.CPF_CNPJ)) = KORVE.SO_NUMERO(:RG_CPF)\n"
                 "           UNION\n"
                 "          SELECT EN.NOME NOME_VISITANTE,\n"
                 "                 F.NOME NOME_FUNCIONARIO,\n"
                 "                 NULL RAZAO_SOCIAL,\n"
                 "                 0 ID_VISITANTE\n"
                 "            FROM KORVE_VEN.ENTIDADE EN,\n"
                 "                 KORVE_RH.FUNCIONARIO F\n"
                 "           WHERE EN.ID_ENTIDADE = F.ID_ENTIDADE(+)\n"
                 "             AND KORVE.SO_NUMERO(EN.CPF_CNPJ) = KORVE.SO_NUMERO(:RG_CPF)) TMP\n"
                 "    ORDER BY TMP.ID_VISITANTE DESC",
                 " SELECT \"TMP\".*\n"
                 "   FROM (\n"
                 "          SELECT \"V\".\"NOME_VISITANTE\",\n"
                 "                 \"F\".\"NOME\" \"NOME_FUNCIONARIO\",\n"
                 "                 \"E\".\"RAZAO_SOCIAL\",\n"
                 "                 \"V\".\"ID_VISITANTE\"\n"
                 "            FROM \"KORVE_PEC.VISITANTE\"  \"V\" LEFT JOIN \"KORVE_RH.FUNCIONARIO\" \"F\" ON "
                 "\"V\".\"CODIGO_FUNCIONARIO\" = \"F\".\"CODIGO_FUNCIONARIO\" LEFT JOIN \"KORVE_VEN.ENTIDADE\"   \"EN\" "
                 "ON \"F\".\"ID_ENTIDADE\" = \"EN\".\"ID_ENTIDADE\" LEFT JOIN \"KORVE_FIS.EMPRESA\"    \"E\" ON "
                 "\"V\".\"CODIGO_EMPRESA\" = \"E\".\"CODIGO_EMPRESA\" WHERE "
                 "\"KORVE.SO_NUMERO\"(COALESCE(\"V\".\"RG_CPF\", \"EN\".\"CPF_CNPJ\")) = \"KORVE.SO_NUMERO\"(?1)\n"
                 "           UNION\n"
                 "          SELECT \"EN\".\"NOME\" \"NOME_VISITANTE\",\n"
                 "                 \"F\".\"NOME\" \"NOME_FUNCIONARIO\",\n"
                 "                 NULL \"RAZAO_SOCIAL\",\n"
                 "                 0 \"ID_VISITANTE\"\n"
                 "            FROM \"KORVE_VEN.ENTIDADE\" \"EN\" LEFT JOIN \"KORVE_RH.FUNCIONARIO\" \"F\" ON "
                 "\"EN\".\"ID_ENTIDADE\" = \"F\".\"ID_ENTIDADE\" WHERE \"KORVE.SO_NUMERO\"(\"EN\".\"CPF_CNPJ\") = "
                 "\"KORVE.SO_NUMERO\"(?1)) \"TMP\"\n"
                 "    ORDER BY \"TMP\".\"ID_VISITANTE\" DESC NULLS FIRST",
                 " SELECT \"TMP\".*\n"
                 "   FROM (\n"
                 "          SELECT \"V\".\"NOME_VISITANTE\",\n"
                 "                 \"F\".\"NOME\" \"NOME_FUNCIONARIO\",\n"
                 "                 \"E\".\"RAZAO_SOCIAL\",\n"
                 "                 \"V\".\"ID_VISITANTE\"\n"
                 "            FROM \"KORVE_PEC\".\"VISITANTE\"  \"V\" LEFT JOIN \"KORVE_RH\".\"FUNCIONARIO\" \"F\" ON "
                 "\"V\".\"CODIGO_FUNCIONARIO\" = \"F\".\"CODIGO_FUNCIONARIO\" LEFT JOIN \"KORVE_VEN\".\"ENTIDADE\"   "
                 "\"EN\" ON \"F\".\"ID_ENTIDADE\" = \"EN\".\"ID_ENTIDADE\" LEFT JOIN \"KORVE_FIS\".\"EMPRESA\"    \"E\" ON "
                 "\"V\".\"CODIGO_EMPRESA\" = \"E\".\"CODIGO_EMPRESA\" WHERE "
                 "\"KORVE\".\"SO_NUMERO\"(COALESCE(\"V\".\"RG_CPF\", \"EN\".\"CPF_CNPJ\")) = \"KORVE\".\"SO_NUMERO\"($1)\n"
                 "           UNION\n"
                 "          SELECT \"EN\".\"NOME\" \"NOME_VISITANTE\",\n"
                 "                 \"F\".\"NOME\" \"NOME_FUNCIONARIO\",\n"
                 "                 NULL \"RAZAO_SOCIAL\",\n"
                 "                 0 \"ID_VISITANTE\"\n"
                 "            FROM \"KORVE_VEN\".\"ENTIDADE\" \"EN\" LEFT JOIN \"KORVE_RH\".\"FUNCIONARIO\" \"F\" ON "
                 "\"EN\".\"ID_ENTIDADE\" = \"F\".\"ID_ENTIDADE\" WHERE \"KORVE\".\"SO_NUMERO\"(\"EN\".\"CPF_CNPJ\") = "
                 "\"KORVE\".\"SO_NUMERO\"($1)) \"TMP\"\n"
                 "    ORDER BY \"TMP\".\"ID_VISITANTE\" DESC"}),
    visits::sql::test::caseName);

// One statement that the rewriting of (+) must reject on both engines. The members are plain
// pointers to string literals, which live as long as the program, so copying a case into
// googletest's parameter list leaves nothing dangling.
struct Refused {
    // The lambda at the end of the instantiation turns this into the last part of the test's name.
    // googletest wants such names unique within the instantiation and made of letters and digits,
    // so a blank or a hyphen here stops the run before the tests start.
    const char *name;
    // Oracle text, decoded as UTF-8 by the test. Each case should hold a single mistake: with two,
    // the translator could stop at the other one and the text looked for would be missing from the
    // message.
    const char *statement;
    // Compared with case, so "OR" is not satisfied by the word "or" in the message. Keep it long
    // enough to tell one refusal from another, yet short enough to survive a rewording around it.
    const char *says; // part of the error text
};

// Holds no state of its own and serves only to hand the case over through GetParam(). It does not
// derive from TextCases, whose check() compares two translated texts, while a refused statement
// has none.
class OuterJoinErrors : public ::testing::TestWithParam<Refused> {};

// A refusal has to be a TranslationError, raised while translating, before any engine sees the
// statement. An exception of another type is not caught here, so it leaves the test body and
// googletest reports it as a failure.
TEST_P(OuterJoinErrors, AreClearTranslationErrors)
{
    const Refused &c = GetParam();
    // Both engines are tried within one test, because the joins are rewritten alike for them and a
    // statement refused for one must not slip through for the other. The message is checked each
    // time, so it has to carry the same key words on both.
    for (Engine engine : {Engine::SQLite, Engine::PostgreSQL}) {
        try {
            // The result is dropped, as only the exception matters. translateCase keeps one static
            // translator per engine, so within a run the next case uses the same object that has
            // just thrown; a refusal must leave it fit for further statements.
            translateCase(QString::fromUtf8(c.statement), engine);
            // Reached only when nothing was thrown. ADD_FAILURE records the failure without
            // leaving the function, so a statement wrongly accepted for SQLite is still tried for
            // PostgreSQL, and the report shows whether one engine or both let it through.
            ADD_FAILURE() << "translated: " << c.statement;
        } catch (const TranslationError &error) {
            // Looks for a part of the message, which leaves its wording free to change around the
            // key words. When the part is missing the whole message is printed, since the usual
            // cause is that another rule refused the statement first.
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.says))) << error.message().toStdString();
        }
    }
}

// Brackets around conditions tied by AND are opened, as ParenthesisedConditionsOpenUp shows, but a
// mark under an OR cannot move into an ON by itself and is refused. In Circle, B is marked against
// A and against C, while C is marked against B: B would have to wait for C and C for B, so no
// order of joins exists. In EveryTableMarked the only table is marked, which leaves none to start
// the FROM with. MixedWithJoin refuses a mark in a block that already uses JOIN, and OutsideWhere
// one that stands in the select list.
INSTANTIATE_TEST_SUITE_P(
    Cases, OuterJoinErrors,
    ::testing::Values(
        Refused{"InsideAnOr", "select 1 from v, f where v.x = f.x(+) or v.y = 1", "OR"},
        Refused{"InsideAParenthesisedOr", "select 1 from v, f where (v.x = f.x(+) or v.y = 1) and v.z = 2", "OR"},
        Refused{"TwoTablesInOneCondition", "select 1 from v, f where v.x(+) = f.x(+)", "two different tables"},
        Refused{"ColumnWithoutAlias", "select 1 from v, f where v.x = y(+)", "needs the alias"},
        Refused{"UnknownAlias", "select 1 from v, f where v.x = z.x(+)", "not in the FROM list"},
        Refused{"Circle", "select 1 from a, b, c where a.x = b.x(+) and b.y = c.y(+) and c.z = b.z(+)", "circle"},
        Refused{"EveryTableMarked", "select 1 from a where a.x(+) = 1", "one must not be"},
        Refused{"MixedWithJoin", "select 1 from a join b on a.id = b.id, c where a.x = c.x(+)", "JOIN"},
        Refused{"OutsideWhere", "select a.x(+) from a", "WHERE"}),
    [](const ::testing::TestParamInfo<Refused> &info) { return std::string(info.param.name); });

} // namespace
