// The filter's criteria-to-WHERE building and its marker handling, without
// windows or a database. The filter dialog's tests run the result on both
// engines; here each case pins the exact text.
#include "templates/filter/criteria_where.h"
#include "templates/filter/where_shape.h"

#include <gtest/gtest.h>

namespace visits::templates {
namespace {

using Status = WhereLines::Status;

// The field lookup that buildWhere() is given in these tests. It returns nullopt for a name it
// does not hold, which is how the "unknown field" and "empty field" cases reach their
// InvalidCriterion.
std::optional<FieldKind> visitFields(const QString &name)
{
    static const QHash<QString, FieldKind> kinds{{QStringLiteral("NOME_VISITANTE"), FieldKind::Text},
                                                 {QStringLiteral("DATA"), FieldKind::DateTime},
                                                 {QStringLiteral("ID_VISITANTE"), FieldKind::Number},
                                                 {QStringLiteral("Cód \"x\""), FieldKind::Number}};
    // Hash lookup is case-sensitive, so folding is done here and just for DATA: "data" becomes the
    // key "DATA", while "nome_visitante" would not be found. The generated line keeps the name as
    // it was typed, hence the expected "data" in lower case.
    const auto it = kinds.find(name.toUpper() == QStringLiteral("DATA") ? QStringLiteral("DATA") : name);
    return it == kinds.end() ? std::nullopt : std::optional<FieldKind>(*it);
}

// One criterion built on its own. For a refused criterion the line is "" and is not compared,
// because the test reads it only when the status is Ok.
struct OneCase {
    const char *what;
    Criterion criterion;
    Status status;
    const char *line; // the criterion's line when accepted
};

class OneCriterion : public ::testing::TestWithParam<OneCase> {};

// The shape check runs for refused criteria as well as accepted ones, so whereShapeProblem() must
// also accept a result without lines. An empty text from it means it found no problem.
TEST_P(OneCriterion, BuildsTheLineOrRefuses)
{
    const OneCase &c = GetParam();
    const std::vector<Criterion> criteria{c.criterion};
    const WhereLines result = buildWhere(criteria, visitFields);
    ASSERT_EQ(result.status, c.status) << c.what;
    EXPECT_EQ(test::whereShapeProblem(criteria, result), QString()) << c.what;
    if (c.status == Status::Ok) {
        // Fatal on purpose, since the indexed reads below need exactly three lines: the marker,
        // the bare WHERE and the one criterion.
        ASSERT_EQ(result.lines.size(), 3);
        EXPECT_EQ(result.lines[0], QStringLiteral("/* Clausula WHERE */"));
        EXPECT_EQ(result.lines[1], QStringLiteral("WHERE "));
        // The expected text is decoded as UTF-8 because some lines hold accented letters, such as
        // 'D''ÁVILA'.
        EXPECT_EQ(result.lines[2], QString::fromUtf8(c.line)) << c.what;
    }
}

// Builds a Criterion in its member order: connector, field, operator, first and second value. The
// texts arrive as C strings and so end at the first NUL, which is why the case "a value with a
// NUL" fills its Criterion by hand from QStrings.
Criterion row(const char *conector, const char *campo, const char *operador, const char *v1, const char *v2 = "")
{
    return {QString::fromUtf8(conector), QString::fromUtf8(campo), QString::fromUtf8(operador), QString::fromUtf8(v1),
            QString::fromUtf8(v2)};
}

// Accepted cases come first, then dates that are refused, then other refusals; the last entry is a
// date again. Values are trimmed before quoting (" M " gives 'M') and quotes are doubled. Dates
// are read day first and rewritten, so 5/3/2021 gives 05/03/2021 and the year 21 gives 2021. A
// DENTRO list of numbers keeps its typed spacing, "1, 2,3", while a list of dates is rebuilt item
// by item. Tests are named by index because the descriptions hold blanks, which gtest names may
// not; a case inserted in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, OneCriterion,
    ::testing::Values(
        OneCase{"first connector OU is dropped", row("OU", "NOME_VISITANTE", "IGUAL", "ANA"), Status::Ok,
                "  \"NOME_VISITANTE\" = 'ANA'"},
        OneCase{"blanks around field and value are removed", row("E ", "  NOME_VISITANTE  ", "IGUAL ", "  ANA  "),
                Status::Ok, "  \"NOME_VISITANTE\" = 'ANA'"},
        OneCase{"CONTENDO", row("E", "NOME_VISITANTE", "CONTENDO", "ab"), Status::Ok,
                "  \"NOME_VISITANTE\" LIKE '%ab%'"},
        OneCase{"INICIADO", row("E", "NOME_VISITANTE", "INICIADO", "ab"), Status::Ok,
                "  \"NOME_VISITANTE\" LIKE 'ab%'"},
        OneCase{"FINALIZADO", row("E", "NOME_VISITANTE", "FINALIZADO", "ab"), Status::Ok,
                "  \"NOME_VISITANTE\" LIKE '%ab'"},
        OneCase{"a quote stays inside one literal", row("E", "NOME_VISITANTE", "IGUAL", "D'ÁVILA"), Status::Ok,
                "  \"NOME_VISITANTE\" = 'D''ÁVILA'"},
        OneCase{"an attempt to close the literal", row("E", "NOME_VISITANTE", "IGUAL", "x' OR '1'='1"), Status::Ok,
                "  \"NOME_VISITANTE\" = 'x'' OR ''1''=''1'"},
        OneCase{"NULO ignores both values", row("E", "NOME_VISITANTE", "NULO", "a", "b"), Status::Ok,
                "  \"NOME_VISITANTE\" IS NULL "},
        OneCase{"ENTRE on text quotes each value", row("E", "NOME_VISITANTE", "ENTRE", "A", " M "), Status::Ok,
                "  \"NOME_VISITANTE\" BETWEEN 'A' AND 'M'"},
        OneCase{"DIFERENTE", row("E", "ID_VISITANTE", "DIFERENTE", "7"), Status::Ok, "  \"ID_VISITANTE\" <> 7"},
        OneCase{"MAIOR", row("E", "ID_VISITANTE", "MAIOR", "-7.5"), Status::Ok, "  \"ID_VISITANTE\" > -7.5"},
        OneCase{"MAIOR IGUAL", row("E", "ID_VISITANTE", "MAIOR IGUAL", "+7"), Status::Ok, "  \"ID_VISITANTE\" >= +7"},
        OneCase{"MENOR", row("E", "ID_VISITANTE", "MENOR", "7"), Status::Ok, "  \"ID_VISITANTE\" < 7"},
        OneCase{"MENOR IGUAL", row("E", "ID_VISITANTE", "MENOR IGUAL", "7"), Status::Ok, "  \"ID_VISITANTE\" <= 7"},
        OneCase{"date typed short is written with two digits", row("E", "DATA", "IGUAL", "5/3/2021"), Status::Ok,
                "  \"DATA\" = TO_DATE('05/03/2021', 'DD-MM-YYYY')"},
        OneCase{"two-digit year", row("E", "DATA", "MAIOR", "05/03/21"), Status::Ok,
                "  \"DATA\" > TO_DATE('05/03/2021', 'DD-MM-YYYY')"},
        OneCase{"ENTRE on dates", row("E", "DATA", "ENTRE", "1/3/2021", "31/3/2021"), Status::Ok,
                "  \"DATA\" BETWEEN TO_DATE('01/03/2021', 'DD-MM-YYYY') AND TO_DATE('31/03/2021', 'DD-MM-YYYY')"},
        OneCase{"DENTRO with numbers", row("E", "ID_VISITANTE", "DENTRO", "1, 2,3"), Status::Ok,
                "  \"ID_VISITANTE\" IN (1, 2,3)"},
        OneCase{"DENTRO with literals", row("E", "NOME_VISITANTE", "DENTRO", "'A','B''C'"), Status::Ok,
                "  \"NOME_VISITANTE\" IN ('A','B''C')"},
        OneCase{"DENTRO on dates writes each as a date", row("E", "DATA", "DENTRO", "'5/3/2021', 1/1/20"), Status::Ok,
                "  \"DATA\" IN (TO_DATE('05/03/2021', 'DD-MM-YYYY'), TO_DATE('01/01/2020', 'DD-MM-YYYY'))"},
        OneCase{"backslashes stay in the literal", row("E", "NOME_VISITANTE", "CONTENDO", "\\' OR 1=1 --"), Status::Ok,
                "  \"NOME_VISITANTE\" LIKE '%\\'' OR 1=1 --%'"},
        OneCase{"field name with a double quote", row("E", "Cód \"x\"", "IGUAL", "1"), Status::Ok,
                "  \"Cód \"\"x\"\"\" = 1"},
        OneCase{"field name compared without regard to case", row("E", "data", "IGUAL", "1/1/2020"), Status::Ok,
                "  \"data\" = TO_DATE('01/01/2020', 'DD-MM-YYYY')"},
        // Dates that are not dates end the call with the date message.
        OneCase{"invalid day", row("E", "DATA", "IGUAL", "31/02/2021"), Status::InvalidDate, ""},
        OneCase{"text on a date", row("E", "DATA", "IGUAL", "ontem"), Status::InvalidDate, ""},
        OneCase{"LIKE operators on a date", row("E", "DATA", "CONTENDO", "1/1/2020"), Status::InvalidDate, ""},
        OneCase{"empty date", row("E", "DATA", "IGUAL", ""), Status::InvalidDate, ""},
        OneCase{"second date of ENTRE", row("E", "DATA", "ENTRE", "1/1/2020", "x"), Status::InvalidDate, ""},
        // Everything else that cannot be a condition fails the filter.
        OneCase{"number with text", row("E", "ID_VISITANTE", "IGUAL", "1 OR 1=1"), Status::InvalidCriterion, ""},
        OneCase{"number with a comma", row("E", "ID_VISITANTE", "IGUAL", "1,5"), Status::InvalidCriterion, ""},
        OneCase{"empty number", row("E", "ID_VISITANTE", "IGUAL", ""), Status::InvalidCriterion, ""},
        OneCase{"number in exponent form", row("E", "ID_VISITANTE", "IGUAL", "1e3"), Status::InvalidCriterion, ""},
        OneCase{"LIKE on a number", row("E", "ID_VISITANTE", "INICIADO", "1"), Status::InvalidCriterion, ""},
        OneCase{"DENTRO with a subquery", row("E", "ID_VISITANTE", "DENTRO", "SELECT 1 FROM DUAL"),
                Status::InvalidCriterion, ""},
        OneCase{"DENTRO closing its parenthesis", row("E", "ID_VISITANTE", "DENTRO", "1) OR (1=1"),
                Status::InvalidCriterion, ""},
        OneCase{"DENTRO with an open literal", row("E", "NOME_VISITANTE", "DENTRO", "'A,'B"), Status::InvalidCriterion,
                ""},
        OneCase{"DENTRO empty", row("E", "NOME_VISITANTE", "DENTRO", ""), Status::InvalidCriterion, ""},
        OneCase{"DENTRO with an empty item", row("E", "ID_VISITANTE", "DENTRO", "1,,2"), Status::InvalidCriterion, ""},
        OneCase{"unknown operator", row("E", "ID_VISITANTE", "PARECIDO", "1"), Status::InvalidCriterion, ""},
        OneCase{"unknown field", row("E", "SENHA", "IGUAL", "1"), Status::InvalidCriterion, ""},
        OneCase{"empty field", row("E", "", "IGUAL", "1"), Status::InvalidCriterion, ""},
        OneCase{"a value that carries a marker", row("E", "NOME_VISITANTE", "IGUAL", "a/* Clausula ORDER BY */"),
                Status::InvalidCriterion, ""},
        OneCase{"a value with a line break", row("E", "NOME_VISITANTE", "IGUAL", "a\nb"), Status::InvalidCriterion,
                ""},
        OneCase{"a value with a NUL", {QStringLiteral("E"), QStringLiteral("NOME_VISITANTE"), QStringLiteral("IGUAL"),
                                       QStringLiteral("a") + QChar(0) + QStringLiteral("' OR 1=1"), {}},
                Status::InvalidCriterion, ""},
        OneCase{"DENTRO on dates with an item that is no date", row("E", "DATA", "DENTRO", "'5/3/2021', 7"),
                Status::InvalidDate, ""}),
    [](const ::testing::TestParamInfo<OneCase> &info) { return "case" + std::to_string(info.index); });

// The first row's OU disappears, while later rows turn E into AND and OU into OR in front of the
// two blanks that start a criterion. With no parentheses the database applies its own precedence,
// so these three rows mean (name = 'A' AND id > 1) OR date IS NULL.
TEST(CriteriaWhere, ConnectorsJoinLaterRowsWithoutParentheses)
{
    const std::vector<Criterion> criteria{row("OU", "NOME_VISITANTE", "IGUAL", "A"),
                                          row("E", "ID_VISITANTE", "MAIOR", "1"),
                                          row("OU", "DATA", "NULO", "")};
    const WhereLines result = buildWhere(criteria, visitFields);
    ASSERT_EQ(result.status, Status::Ok);
    // The comparison is exact down to blanks: "WHERE " and "IS NULL " both end in one.
    EXPECT_EQ(result.lines, (QStringList{QStringLiteral("/* Clausula WHERE */"), QStringLiteral("WHERE "),
                                         QStringLiteral("  \"NOME_VISITANTE\" = 'A'"),
                                         QStringLiteral("AND  \"ID_VISITANTE\" > 1"),
                                         QStringLiteral("OR  \"DATA\" IS NULL ")}));
}

TEST(CriteriaWhere, RefusalsOfLaterRows)
{
    // A later row without a known connector, and a bad row after a good one:
    // the whole filter is refused and no line is returned.
    for (const Criterion &second : {row("", "ID_VISITANTE", "IGUAL", "1"), row("Y", "ID_VISITANTE", "IGUAL", "1"),
                                    row("E", "ID_VISITANTE", "IGUAL", "x")}) {
        // The first row is valid by itself, so the refusal can come only from the second: an empty
        // connector, the unknown connector Y, or text on a number field.
        const WhereLines result = buildWhere({row("E", "ID_VISITANTE", "IGUAL", "1"), second}, visitFields);
        EXPECT_EQ(result.status, Status::InvalidCriterion);
        // The good first row must not leave its line behind, as a caller could otherwise apply
        // half a filter.
        EXPECT_TRUE(result.lines.isEmpty());
    }
    // The date message wins, wherever its row is.
    EXPECT_EQ(buildWhere({row("E", "DATA", "IGUAL", "x"), row("E", "ID_VISITANTE", "IGUAL", "x")}, visitFields).status,
              Status::InvalidDate);
    // Here the bad number stands before the bad date and the date status still wins. buildWhere()
    // therefore cannot return at the first bad row; it has to look at the later ones for a bad
    // date.
    EXPECT_EQ(buildWhere({row("E", "ID_VISITANTE", "IGUAL", "x"), row("E", "DATA", "IGUAL", "x")}, visitFields).status,
              Status::InvalidDate);
}

// The test copy must return no row whatever the criteria are. AND binds tighter than OR, so
// without the parentheses the text would read name = 'A' OR (id > 1 AND 1 = 0) and could still
// return the rows named A.
TEST(CriteriaWhere, TheTestCopyHasTheCriteriaInParentheses)
{
    const WhereLines where =
        buildWhere({row("E", "NOME_VISITANTE", "IGUAL", "A"), row("OU", "ID_VISITANTE", "MAIOR", "1")}, visitFields);
    EXPECT_EQ(testLines(where), (QStringList{QStringLiteral("/* Clausula WHERE */"), QStringLiteral("WHERE ("),
                                             QStringLiteral("  \"NOME_VISITANTE\" = 'A'"),
                                             QStringLiteral("OR  \"ID_VISITANTE\" > 1"), QStringLiteral(") AND 1 = 0")}));
    // With no criteria there is nothing to put in parentheses, and an empty pair would not be
    // valid SQL, so a single line without the marker is expected.
    EXPECT_EQ(testLines(buildWhere({}, visitFields)), QStringList{QStringLiteral("WHERE 1 = 0")});
}

// An empty filter is a success without lines. Refusals have no lines either, so callers must tell
// the two apart by the status and not by whether lines is empty.
TEST(CriteriaWhere, NoCriteriaGiveNoLines)
{
    const WhereLines result = buildWhere({}, visitFields);
    EXPECT_EQ(result.status, Status::Ok);
    EXPECT_TRUE(result.lines.isEmpty());
}

// The order matters as well as the names: the dialog's operator list is expected to show the same
// sequence, with MAIOR before MAIOR IGUAL and MENOR before MENOR IGUAL.
TEST(CriteriaWhere, OperatorNamesAreTheTwelveInAlphabeticalOrder)
{
    const QStringList expected{"CONTENDO", "DENTRO", "DIFERENTE", "ENTRE", "FINALIZADO", "IGUAL", "INICIADO",
                               "MAIOR", "MAIOR IGUAL", "MENOR", "MENOR IGUAL", "NULO"};
    EXPECT_EQ(operatorNames(), expected);
}

// A statement and the two parts expected from it. The orderBy part starts with its marker line and
// is empty when the statement has no such marker.
struct SplitCase {
    const char *what;
    QStringList sql;
    QStringList body;
    QStringList orderBy;
};

// The body ends before the last WHERE marker line, and what stands between that line and the ORDER
// BY marker is dropped, so a new filter replaces the old one instead of adding to it. A marker
// counts even inside a longer line: in the case with "x " and "z ", the cut is at the "z " line,
// which goes as a whole, while the "x " line stays in the body. A WHERE marker found after the
// ORDER BY marker does not cut; it stays in the ORDER BY part.
TEST(SplitAtMarkers, KeepsTheBodyAndTheOrderByPart)
{
    // Held as QString so that the cases can both list a marker as a line of its own and append it
    // to other text with +.
    const QString w = whereMarker, o = orderByMarker;
    const std::vector<SplitCase> cases{
        {"no markers", {"SELECT *", "FROM T"}, {"SELECT *", "FROM T"}, {}},
        {"an earlier filter is dropped with its marker", {"SELECT *", "FROM T", w, "WHERE ", "  \"A\" = 1"},
         {"SELECT *", "FROM T"}, {}},
        {"sorted, not filtered", {"SELECT *", "FROM T", w, o, "ORDER BY \"A\""}, {"SELECT *", "FROM T"},
         {o, "ORDER BY \"A\""}},
        {"filtered and sorted", {"SELECT *", "FROM T", w, "WHERE ", "  \"A\" = 1", o, "ORDER BY \"A\" DESC"},
         {"SELECT *", "FROM T"}, {o, "ORDER BY \"A\" DESC"}},
        {"the last marker line counts, marker inside a line", {"SELECT *", "x " + w, "y", "z " + w, "WHERE 1=1"},
         {"SELECT *", "x " + w, "y"}, {}},
        {"a WHERE marker after the ORDER BY marker stays in the ORDER BY part", {"SELECT *", o, "ORDER BY 1", w},
         {"SELECT *"}, {o, "ORDER BY 1", w}},
    };
    // The checks in this loop are not fatal, so one wrong case does not hide the results of those
    // after it.
    for (const SplitCase &c : cases) {
        const SplitStatement split = splitAtMarkers(c.sql);
        EXPECT_EQ(split.body, c.body) << c.what;
        EXPECT_EQ(split.orderBy, c.orderBy) << c.what;
    }
}

} // namespace
} // namespace visits::templates
