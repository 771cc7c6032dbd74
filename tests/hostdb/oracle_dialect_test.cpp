// Statements in Oracle's dialect and the rows Oracle returns for them, run on
// both engines through the data layer: the translation must give the same
// rows, or refuse the statement. The translator's own tests compare texts;
// these compare answers, so a wrong expected text cannot lock in a wrong answer.
#include "hostdb/oracle_functions.h"
#include "hostdb_fixture.h"

#include <cmath>

namespace visits::test {
namespace {

// One case for expectRows, filled by position, so the order of the fields matters. The rows hold
// what shown makes of the values. An UPDATE has an empty list, because no row comes back, and
// params can be left out when the statement binds nothing.
struct Executed {
    const char *name;
    const char *statement;
    std::vector<const char *> rows; // the columns joined by '|', NULL as "NULL"
    db::ParamList params = {};
};

// A value as Oracle's client shows it: dates as yyyy-mm-dd hh:mm:ss, numbers
// with up to 15 significant digits and no trailing zeros.
QString shown(const QVariant &value)
{
    // This test has to come before the switch: a null variant that carries a number or date type
    // would otherwise be shown as 0 or as an empty text.
    if (value.isNull() || !value.isValid())
        return QStringLiteral("NULL");
    switch (value.typeId()) {
    case QMetaType::QDateTime: return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::Double: {
        const double number = value.toDouble();
        // A whole number is written without point or exponent, so 2.0 reads 2. The limit of 1e15
        // is tested before the cast, so neither a huge value nor an infinity reaches qint64.
        if (number == std::trunc(number) && std::fabs(number) < 1e15)
            return QString::number(qint64(number));
        // Fifteen digits round away the binary remainder: 1/24 reads 0.0416666666666667. The
        // leading zero stays, so a quarter returned as a number reads 0.25, while a quarter that
        // the statement itself turned into text must read .25. The expected rows keep the two
        // apart.
        return QString::number(number, 'g', 15);
    }
    default: return value.toString();
    }
}

// The visits the statements read: one that ended, one still inside, one across midnight.
template <typename E>
class OracleDialectTest : public HostDbTest<E> {
protected:
    // The tables have to exist before the rows go in, so the base set-up and createHost run first.
    // The dates, differences and NULLs expected in the tests below come from these three visits.
    void SetUp() override
    {
        HostDbTest<E>::SetUp();
        this->createHost();
        this->exec(QStringLiteral("INSERT INTO KORVE_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'FRIGORÍFICO BOA VISTA LTDA')"));
        this->exec(QStringLiteral("INSERT INTO KORVE_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (3, 'AGROPECUÁRIA SANTA LUZIA')"));
        this->exec(QStringLiteral("INSERT INTO KORVE_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME) VALUES (1001, 'CARLOS DIAS')"));
        // From 09:00 to 10:30 is an hour and a half, which is 0.0625 of a day in the date
        // arithmetic below.
        visit(1, at(2024, 3, 10), QStringLiteral("ANA SOUZA"), 1001, 1, at(2024, 3, 10, 9, 0), at(2024, 3, 10, 10, 30),
              QStringLiteral("ABC1D23"));
        // This visit supplies the missing employee and exit. Its entry at 14:30:45 lies past noon,
        // past the half hour and past the half minute, so rounding to a day, an hour or a minute
        // goes up.
        visit(2, at(2024, 3, 13), QStringLiteral("João Silva"), QVariant(), 3, at(2024, 3, 13, 14, 30, 45), QVariant(),
              QStringLiteral("XYZ9K88"));
        // The visit lasts 60 seconds but ends on another day and in another month. It has no
        // company and no plate, which the outer join and the concatenation tests rely on.
        visit(3, at(2024, 1, 31), QStringLiteral("Ñandu Pérez"), 1001, QVariant(), at(2024, 1, 31, 23, 59, 59),
              at(2024, 2, 1, 0, 0, 59), QVariant());
    }

    static QDateTime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
    {
        return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
    }

    // Employee, company, exit and plate are variants so that an empty one can store NULL; the
    // entry time is a plain QDateTime and is given for each visit.
    void visit(int id, const QDateTime &day, const QString &name, const QVariant &employee, const QVariant &company,
               const QDateTime &in, const QVariant &out, const QVariant &plate)
    {
        this->exec(QStringLiteral("INSERT INTO KORVE_PEC.VISITANTE (ID_VISITANTE, DATA, NOME_VISITANTE, CODIGO_FUNCIONARIO, "
                                  "CODIGO_EMPRESA, HORA_ENTRADA, HORA_SAIDA, PLACA) VALUES (:ID, :DATA, :NOME, :FUNCIONARIO, "
                                  ":EMPRESA, :ENTRADA, :SAIDA, :PLACA)"),
                   {integer("ID", id), moment("DATA", day), text("NOME", name), number("FUNCIONARIO", employee),
                    number("EMPRESA", company), moment("ENTRADA", in), moment("SAIDA", out), text("PLACA", plate)});
    }

    // The cursor is read to its end, so an error that an engine raises only while fetching still
    // leaves this method as an exception. Both the statement and the expected rows are read as
    // UTF-8, which the accented names need.
    std::vector<QString> rows(const Executed &c)
    {
        std::vector<QString> result;
        std::unique_ptr<db::Cursor> cursor = this->db->connection().execute(QString::fromUtf8(c.statement), c.params);
        while (cursor->next()) {
            QStringList columns;
            for (int i = 0; i < cursor->columnCount(); ++i)
                columns << shown(cursor->value(i));
            result.push_back(columns.join(u'|'));
        }
        return result;
    }

    // The cases run in the order of the list against the same database, so an UPDATE changes what
    // the cases after it read. The comparison includes the order of the rows, so a statement that
    // returns several needs a sort to give a fixed answer.
    void expectRows(std::initializer_list<Executed> cases)
    {
        for (const Executed &c : cases) {
            SCOPED_TRACE(c.name);
            std::vector<QString> expected;
            for (const char *row : c.rows)
                expected.push_back(QString::fromUtf8(row));
            // A refused statement is recorded as a failure of its own case, and the loop goes on
            // with the next one. Without the catch, the first error would hide the results of the
            // remaining cases.
            try {
                EXPECT_EQ(rows(c), expected) << c.statement;
            } catch (const db::DbError &error) {
                ADD_FAILURE() << c.statement << ": " << error.message().toStdString();
            }
        }
    }
};
// PostgreSQL runs them also in a session with standard_conforming_strings off,
// as an older host may leave it: the statements' literals and the helpers'
// own must read the same there.
TYPED_TEST_SUITE(OracleDialectTest, EnginesWithLegacyStrings, EngineNames);

// Division is exact; || reads NULL as an empty text and writes numbers as
// Oracle does; the empty text is NULL.
TYPED_TEST(OracleDialectTest, NumbersAndTexts)
{
    // 7/2 must give 3.5, where integer division gives 3. Halves round away from zero: ROUND(2.5)
    // is 3 and ROUND(-2.5) is -3. In NumbersUnderLike, visit 2 matches '2%' and visit 3 matches
    // because 3/4 becomes the text .75; visit 2's NULL employee would not match NOT LIKE. In
    // number formats a place is kept for the sign, hence the blank before 1,234.50, unless FM
    // drops it, and a number too wide for its format gives only # signs.
    this->expectRows({
        {"DivisionIsExact", "SELECT 1/24 A, 7/2 B, 6/3 C, -7/2 D FROM DUAL", {"0.0416666666666667|3.5|2|-3.5"}},
        {"DivisionOfColumns", "SELECT ID_VISITANTE / 4 FROM KORVE_PEC.VISITANTE WHERE ID_VISITANTE < 3 ORDER BY 1",
         {"0.25", "0.5"}},
        {"DivisionByAParameter", "SELECT 10 / :N X FROM DUAL", {"2.5"}, {integer("N", 4)}},
        {"ConcatenationSkipsNull", "SELECT 'a' || NULL || 'b' X, NULL || NULL Y FROM DUAL", {"ab|NULL"}},
        {"ConcatenatedNumbers", "SELECT 'n' || 1.50 || '/' || 0.5 || '/' || (1/4) || '/' || -0.25 X FROM DUAL",
         {"n1.5/.5/.25/-.25"}},
        {"ConcatenatedColumns",
         "SELECT NOME_VISITANTE || ' (' || ID_VISITANTE || ') ' || PLACA X FROM KORVE_PEC.VISITANTE ORDER BY ID_VISITANTE",
         {"ANA SOUZA (1) ABC1D23", "João Silva (2) XYZ9K88", "Ñandu Pérez (3) "}},
        {"NumbersUnderLike",
         "SELECT ID_VISITANTE FROM KORVE_PEC.VISITANTE WHERE ID_VISITANTE LIKE '2%' OR ID_VISITANTE / 4 LIKE '.75' "
         "OR CODIGO_FUNCIONARIO NOT LIKE '1%' ORDER BY 1",
         {"2", "3"}},
        {"DerivedNumberUnderLike",
         "SELECT * FROM (SELECT ID_VISITANTE \"Número\" FROM KORVE_PEC.VISITANTE) WHERE \"Número\" LIKE '1%'", {"1"}},
        {"EmptyTextIsNull", "SELECT LENGTH('') A, NVL('', 'vazio') B FROM DUAL WHERE '' IS NULL", {"NULL|vazio"}},
        {"ComparedWithEmptyText", "SELECT COUNT(*) FROM KORVE_PEC.VISITANTE WHERE PLACA <> ''", {"0"}},
        {"TextsAsNumbers", "SELECT '5' + 1 A, '2.5' * 2 B, TO_NUMBER('12.5') + 1 C, TO_NUMBER('1,234.50', '9,999.99') D, "
                           "TO_NUMBER(' 7 ') E FROM DUAL",
         {"6|5|13.5|1234.5|7"}},
        {"Casts", "SELECT CAST('12.5' AS NUMBER) + 1 A, CAST(2.5 AS INTEGER) B, CAST(0.5 AS VARCHAR2(10)) C, "
                  "CAST(2.567 AS NUMBER(5,2)) D FROM DUAL",
         {"13.5|3|.5|2.57"}},
        {"RoundAndTruncNumbers", "SELECT TRUNC(2.567, 2) A, ROUND(2.345, 2) B, ROUND(-2.5) C, ROUND(1234.5, -2) D, "
                                 "TRUNC(-2.7) E, ROUND(2.5) F, TRUNC(1999, -3) G FROM DUAL",
         {"2.56|2.35|-3|1200|-2|3|1000"}},
        {"NumberFormats", "SELECT TO_CHAR(1234.5, '9,999.99') A, TO_CHAR(0.5, '0.99') B, TO_CHAR(-5, '999') C, "
                          "TO_CHAR(12345, '999') D, TO_CHAR(1.5, 'FM999.99') E, TO_CHAR(7) F, TO_CHAR(0.25) G, "
                          "TO_CHAR(-0.5, '9.9') H, TO_CHAR(0, 'FM9.99') I, TO_CHAR(1, 'FM9.99') J, TO_CHAR(5, '000') K, "
                          "TO_CHAR(-1234, '9,999') L FROM DUAL",
         {" 1,234.50| 0.50|  -5|####|1.5|7|.25| -.5|0.|1.| 005|-1,234"}},
    });
}

// Oracle reads a text compared with a number as a number, whatever the
// number's own type: on an integer column PostgreSQL would read '1.5' as an
// integer, and fail.
TYPED_TEST(OracleDialectTest, TextsComparedWithNumbers)
{
    // The table holds an integer and a decimal column, so the same kind of text is compared with
    // both types.
    this->exec(QStringLiteral("CREATE TABLE NUMEROS (INTEIRO INTEGER, VALOR NUMERIC(10,2))"));
    // arg replaces both places of %1 at once, so the rows are (1, 1.5), (2, 2.5) and (3, 3.5).
    for (int n : {1, 2, 3})
        this->exec(QStringLiteral("INSERT INTO NUMEROS (INTEIRO, VALOR) VALUES (%1, %1.5)").arg(n));
    // In the first case '.2' is read as 0.2 and matches nothing, while ' 3 ' matches 3 despite its
    // blanks. In Comparisons each row passes by a different condition: 1 because its VALOR is 1.5,
    // 2 because '2.0' equals it, 3 because 2.5 is below it. Rounding '1.5' to an integer first
    // would change the answers: NOT IN ('1.5', '2') has to keep both 1 and 3.
    this->expectRows({
        {"InAList", "SELECT INTEIRO FROM NUMEROS WHERE INTEIRO IN (1, '.2', ' 3 ') ORDER BY 1", {"1", "3"}},
        {"NotInAList", "SELECT INTEIRO FROM NUMEROS WHERE INTEIRO NOT IN ('1.5', '2') ORDER BY 1", {"1", "3"}},
        {"Comparisons", "SELECT INTEIRO FROM NUMEROS WHERE INTEIRO = '2.0' OR '2.5' < INTEIRO OR VALOR <= '1.5' ORDER BY 1",
         {"1", "2", "3"}},
        {"Between", "SELECT INTEIRO FROM NUMEROS WHERE INTEIRO BETWEEN '1.5' AND '2.5' AND INTEIRO <> '7'", {"2"}},
        {"NotBetween", "SELECT COUNT(*) FROM NUMEROS WHERE INTEIRO NOT BETWEEN '1.5' AND 3", {"1"}},
        {"InsideACase", "SELECT SUM(CASE WHEN INTEIRO >= '2.5' THEN 1 ELSE 0 END) FROM NUMEROS", {"1"}},
        {"Exponent", "SELECT INTEIRO FROM NUMEROS WHERE INTEIRO = '3e0'", {"3"}},
    });
}

// An empty result counts as NULL: TRIM of blanks, and REPLACE that removes each letter of 'aaa',
// both give NULL. DECODE treats two NULLs as equal, so visit 2 without an employee yields SEM,
// which a plain = would miss. GREATEST gives NULL as soon as one argument is NULL.
TYPED_TEST(OracleDialectTest, TextFunctions)
{
    // Positions count from 1, and negative ones from the end: SUBSTR('abcdef', -3, 2) starts at d
    // and gives de. INSTR from position 3 skips the match at 2 and finds 5, and from -1 it
    // searches backwards and also finds 5. The upper-case cases need letters beyond ASCII to
    // change too, or João would not match 'JOÃO%'.
    this->expectRows({
        {"Pads", "SELECT LPAD('7', 3, '0') A, LPAD('hello', 3) B, RPAD('ab', 4, '*') C, LPAD(5, 3, '0') D, "
                 "SUBSTR('abcdef', -3, 2) E FROM DUAL",
         {"007|hel|ab**|005|de"}},
        {"Instr", "SELECT INSTR('abcabc', 'bc') A, INSTR('abcabc', 'bc', 3) B, INSTR('abcabc', 'bc', -1) C, "
                  "INSTR('abcabc', 'bc', 1, 2) D, INSTR('abc', 'z') E FROM DUAL",
         {"2|5|5|5|0"}},
        {"UnicodeCase", "SELECT UPPER('ação') A, LOWER('ÁGUA') B, UPPER(NOME_VISITANTE) C FROM KORVE_PEC.VISITANTE "
                        "WHERE ID_VISITANTE = 3",
         {"AÇÃO|água|ÑANDU PÉREZ"}},
        {"SearchDialogMatchesUpperCase",
         "SELECT * FROM (\nSELECT NOME_VISITANTE \"Nome\" FROM KORVE_PEC.VISITANTE\n)\n/* Clausula WHERE */\n"
         "WHERE Upper(\"Nome\") LIKE 'JOÃO%' \n/* Clausula ORDER BY */\nORDER BY \"Nome\"",
         {"João Silva"}},
        {"Trims", "SELECT TRIM('  a  ') A, TRIM('   ') B, LTRIM('xxa', 'x') C, TRIM(BOTH 'x' FROM 'xxaxx') D, "
                  "TRIM(LEADING '0' FROM '007') E, REPLACE('abc', 'b') F, REPLACE('aaa', 'a', '') G FROM DUAL",
         {"a|NULL|a|a|7|ac|NULL"}},
        {"DecodeMatchesNullWithNull",
         "SELECT ID_VISITANTE, DECODE(CODIGO_EMPRESA, 1, 'UM', 3, 'TRES', 'OUTRA') E, "
         "DECODE(CODIGO_FUNCIONARIO, NULL, 'SEM', 'COM') F, NVL2(HORA_SAIDA, 'SAIU', 'DENTRO') S "
         "FROM KORVE_PEC.VISITANTE ORDER BY ID_VISITANTE",
         {"1|UM|COM|SAIU", "2|TRES|SEM|DENTRO", "3|OUTRA|COM|SAIU"}},
        {"GreatestAndLeast", "SELECT GREATEST(1, 3, 2) A, LEAST('b', 'a', 'c') B, GREATEST(1, NULL) C, "
                             "LEAST(HORA_ENTRADA, HORA_SAIDA) D FROM KORVE_PEC.VISITANTE WHERE ID_VISITANTE = 1",
         {"3|a|NULL|2024-03-10 09:00:00"}},
    });
}

// CONCAT is ||; LPAD and RPAD count display columns, where an East Asian
// wide character takes two; a number beyond a double's digits keeps them all.
TYPED_TEST(OracleDialectTest, MoreTextFunctions)
{
    // 'あbcd' fills five columns, two for the first letter and one for each of the others, so LPAD
    // to 10 adds five blanks and RPAD to 7 adds two stars. LPAD to 4 keeps two of the three wide
    // letters. The first column holds bars of its own beside the separator, which is why two stand
    // together in the expected row. The 20-digit numbers would lose their last digits if they
    // passed through a double.
    this->expectRows({
        {"ConcatReadsNullAsEmpty", "SELECT CONCAT('a', NULL) A, CONCAT(NULL, NULL) B, CONCAT('x', 1.50) C, "
                                   "CONCAT(CONCAT(NOME_VISITANTE, '/'), PLACA) D FROM KORVE_PEC.VISITANTE "
                                   "WHERE ID_VISITANTE = 3",
         {"a|NULL|x1.5|Ñandu Pérez/"}},
        {"PadsCountColumns", "SELECT '|' || LPAD('あbcd', 10) || '|' A, RPAD('あbcd', 5) B, RPAD('あbcd', 7, '*') C, "
                             "LPAD('x', 5, 'あ') D, RPAD('ab', 6, 'あい') E, LPAD('あいう', 4) F FROM DUAL",
         {"|     あbcd||あbcd|あbcd**|ああx|abあい|あい"}},
        {"NumbersKeepEveryDigit",
         "SELECT TO_CHAR(12345678901234567890) A, TO_CHAR(-12345678901234567890.5) B, "
         "'n' || 123456789012345678901234 C, TO_CHAR(12345678901234567890, '99999999999999999999') D, "
         "TO_CHAR(12345678901234567890, 'FM99,999,999,999,999,999,999') E, "
         "CAST(0.1234567890123456789 AS VARCHAR2(30)) F FROM DUAL",
         {"12345678901234567890|-12345678901234567890.5|n123456789012345678901234| 12345678901234567890|"
          "12,345,678,901,234,567,890|.1234567890123456789"}},
    });
}

// The day after which NEXT_DAY looks is the date's own; 2024-03-13 14:30:45
// is a Wednesday, 2024-01-31 too. A name is read up to its abbreviation's
// end, as Oracle reads it: "FRIDAYS" names Friday, "FR" nothing.
TYPED_TEST(OracleDialectTest, NextDay)
{
    // The result lies strictly after the date: asked for a Wednesday on Wednesday the 13th, the
    // answer is the 20th, and for Sunday on Sunday the 10th it is the 17th. The time of day is
    // carried over, and a NULL date gives NULL. Case, blanks around the name and the accents of
    // the Portuguese and Spanish names must not stop a match.
    this->expectRows({
        {"FullAndAbbreviatedNamesKeepTheTime",
         "SELECT NEXT_DAY(HORA_ENTRADA, 'FRIDAY') A, NEXT_DAY(HORA_ENTRADA, 'fri') B, "
         "NEXT_DAY(HORA_ENTRADA, 'Wednesday') C, NEXT_DAY(HORA_ENTRADA, ' TUE ') D, NEXT_DAY(HORA_SAIDA, 'MON') E, "
         "NEXT_DAY(HORA_ENTRADA, 'FRIDAYS') F, NEXT_DAY(HORA_ENTRADA, 'Thurs') G "
         "FROM KORVE_PEC.VISITANTE WHERE ID_VISITANTE = 2",
         {"2024-03-15 14:30:45|2024-03-15 14:30:45|2024-03-20 14:30:45|2024-03-19 14:30:45|NULL|"
          "2024-03-15 14:30:45|2024-03-14 14:30:45"}},
        {"TheModulesLanguages",
         "SELECT NEXT_DAY(DATA, 'Sexta-feira') A, NEXT_DAY(DATA, 'sáb') B, NEXT_DAY(DATA, 'DOMINGO') C, "
         "NEXT_DAY(DATA, 'lunes') D, NEXT_DAY(DATA, 'MIÉ') E FROM KORVE_PEC.VISITANTE WHERE ID_VISITANTE = 3",
         {"2024-02-02 00:00:00|2024-02-03 00:00:00|2024-02-04 00:00:00|2024-02-05 00:00:00|2024-02-07 00:00:00"}},
        {"ByAParameter", "SELECT NEXT_DAY(:D, :DIA) FROM DUAL", {"2024-03-17 08:00:00"},
         {moment("D", QDateTime(QDate(2024, 3, 10), QTime(8, 0))), text("DIA", QStringLiteral("SUNDAY"))}},
    });
}

// A text is what its literal holds, a backslash included, and LIKE has
// Oracle's meaning: % and _ are wildcards, and nothing escapes anything
// unless ESCAPE says so. The same with the pattern as a parameter.
TYPED_TEST(OracleDialectTest, LiteralsAndLike)
{
    // For this engine the test first makes sure that the setting really is off; otherwise the run
    // would repeat the ordinary PostgreSQL one and prove nothing about such a session.
    if constexpr (std::is_same_v<TypeParam, PostgresLegacyStringsEngine>) {
        ASSERT_EQ(this->native(QStringLiteral("SHOW standard_conforming_strings")), QStringLiteral("off"));
    }
    this->exec(QStringLiteral("CREATE TABLE TEXTOS (ID INTEGER, X VARCHAR(20))"));
    // The ID of a text is its place in this list, counted from 1, and the expected rows below name
    // these numbers. A text inserted in the middle would shift them, so new ones belong at the
    // end.
    const char *values[] = {R"(C:\dir)", "C:dir", "a'b", R"(a\'b)", "100%", "1000", "a_b", "axb", R"(a\xb)", R"(x\)"};
    // The texts go in as parameters, so what the table holds does not depend on how the engine
    // reads a backslash in a literal, which is the thing under test.
    for (int i = 0; i < int(std::size(values)); ++i)
        this->exec(QStringLiteral("INSERT INTO TEXTOS (ID, X) VALUES (:ID, :X)"),
                   {integer("ID", i + 1), text("X", QString::fromUtf8(values[i]))});
    // 'a\_b' asks for an a, a backslash, one character of whatever kind and a b, so it finds 4 and
    // 9 but not a_b; if the backslash escaped the underscore, it would find 7 instead. '%\' finds
    // 10, the text that ends in a backslash. With ESCAPE '\', the pattern '%\%%' asks for a real
    // percent sign and finds 5. The last two cases show that a pattern from a parameter, or built
    // around one, gets the same reading.
    this->expectRows({
        {"LiteralsHoldTheirBackslashes", R"(SELECT 'C:\dir' A, 'a\''b' B, 'x\' C, '\\' D, LENGTH('\n') E FROM DUAL)",
         {R"(C:\dir|a\'b|x\|\\|2)"}},
        {"EqualToALiteral", R"(SELECT ID FROM TEXTOS WHERE X = 'C:\dir' OR X = 'a\''b' OR X = 'x\' ORDER BY ID)",
         {"1", "4", "10"}},
        {"ABackslashInAPattern", R"(SELECT ID FROM TEXTOS WHERE X LIKE '%C:\dir%' ORDER BY ID)", {"1"}},
        {"ABackslashBeforeAWildcard", R"(SELECT ID FROM TEXTOS WHERE X LIKE 'a\_b' ORDER BY ID)", {"4", "9"}},
        {"APatternEndingInABackslash", R"(SELECT ID FROM TEXTOS WHERE X LIKE '%\' ORDER BY ID)", {"10"}},
        {"ABackslashAndAQuote", R"(SELECT ID FROM TEXTOS WHERE X LIKE '%\''%' ORDER BY ID)", {"4"}},
        {"PercentIsAWildcard", "SELECT ID FROM TEXTOS WHERE X LIKE '100%' ORDER BY ID", {"5", "6"}},
        {"UnderscoreIsAWildcard", "SELECT ID FROM TEXTOS WHERE X LIKE 'a_b' ORDER BY ID", {"3", "7", "8"}},
        {"NotLike", R"(SELECT ID FROM TEXTOS WHERE X NOT LIKE '%\%' ORDER BY ID)", {"2", "3", "5", "6", "7", "8"}},
        {"AnEscapeNamed", R"(SELECT ID FROM TEXTOS WHERE X LIKE '%\%%' ESCAPE '\' ORDER BY ID)", {"5"}},
        {"AnotherEscapeNamed", "SELECT ID FROM TEXTOS WHERE X LIKE 'a!_b' ESCAPE '!' ORDER BY ID", {"7"}},
        {"APatternAsAParameter", "SELECT ID FROM TEXTOS WHERE X LIKE :P ORDER BY ID", {"1"},
         {text("P", QString::fromUtf8(R"(C:\dir)"))}},
        {"APatternBuiltAroundAParameter", "SELECT ID FROM TEXTOS WHERE X LIKE '%' || :P || '%' ORDER BY ID",
         {"1", "4", "9", "10"}, {text("P", QStringLiteral("\\"))}},
    });
}

// Date arithmetic on columns, parameters and built-ins counts in days.
TYPED_TEST(OracleDialectTest, DateArithmetic)
{
    // A difference of dates is a number of days: 08:00 on the 10th minus 20:00 on the 9th is 0.5,
    // and half of visit 1's 0.0625 added to 09:00 gives 09:45. Subtracting SYSDATE from itself
    // gives 0 only if the clock is read once for the statement. The period case finds visits 1 and
    // 2; without the 0.99999 the second, at 14:30:45 on the last day, would be lost. TheUpdatedRow
    // must stay after the UPDATE, whose two hours it reads back.
    this->expectRows({
        {"PlusAndMinusDays", "SELECT DATA + 1 A, DATA - 0.5 B, 2 + DATA C FROM KORVE_PEC.VISITANTE WHERE ID_VISITANTE = 1",
         {"2024-03-11 00:00:00|2024-03-09 12:00:00|2024-03-12 00:00:00"}},
        {"DaysBetweenColumns", "SELECT V.HORA_SAIDA - V.HORA_ENTRADA DIAS FROM KORVE_PEC.VISITANTE V WHERE V.ID_VISITANTE = 1",
         {"0.0625"}},
        {"MinutesAcrossMidnight",
         "SELECT ROUND((HORA_SAIDA - HORA_ENTRADA) * 24 * 60) MINUTOS FROM KORVE_PEC.VISITANTE WHERE ID_VISITANTE = 3",
         {"1"}},
        {"TruncMinusADayAndAnHour", "SELECT TRUNC(HORA_ENTRADA) - 1 A, HORA_ENTRADA + 1/24 B FROM KORVE_PEC.VISITANTE "
                                    "WHERE ID_VISITANTE = 2",
         {"2024-03-12 00:00:00|2024-03-13 15:30:45"}},
        {"HalfwayThroughTheVisit",
         "SELECT HORA_ENTRADA + (HORA_SAIDA - HORA_ENTRADA) / 2 MEIO FROM KORVE_PEC.VISITANTE WHERE ID_VISITANTE = 1",
         {"2024-03-10 09:45:00"}},
        {"Sysdate", "SELECT TRUNC(SYSDATE) - TRUNC(SYSDATE - 3) A, SYSDATE - SYSDATE B FROM DUAL", {"3|0"}},
        {"Parameters", "SELECT :D + 1 A, :D - :E B FROM DUAL", {"2024-03-11 08:00:00|0.5"},
         {moment("D", QDateTime(QDate(2024, 3, 10), QTime(8, 0))), moment("E", QDateTime(QDate(2024, 3, 9), QTime(20, 0)))}},
        {"ThePeriodOfTheVisitList",
         "SELECT COUNT(*) FROM KORVE_PEC.VISITANTE WHERE HORA_ENTRADA BETWEEN :INICIO AND :FIM + 0.99999", {"2"},
         {moment("INICIO", QDateTime(QDate(2024, 3, 10), QTime(0, 0))),
          moment("FIM", QDateTime(QDate(2024, 3, 13), QTime(0, 0)))}},
        {"ColumnOfADerivedTable", "SELECT X.D - 1 FROM (SELECT DATA D FROM KORVE_PEC.VISITANTE WHERE ID_VISITANTE = 3) X",
         {"2024-01-30 00:00:00"}},
        {"DateLiteral", "SELECT DATE '2024-03-10' + 1 X FROM DUAL", {"2024-03-11 00:00:00"}},
        {"UpdateWithDateArithmetic",
         "UPDATE KORVE_PEC.VISITANTE V SET V.HORA_SAIDA = V.HORA_ENTRADA + 2/24 WHERE V.ID_VISITANTE = 2", {}},
        {"TheUpdatedRow", "SELECT HORA_SAIDA - HORA_ENTRADA FROM KORVE_PEC.VISITANTE WHERE ID_VISITANTE = 2",
         {"0.0833333333333333"}},
    });
}

// 2024-03-13 14:30:45 is a Wednesday.
TYPED_TEST(OracleDialectTest, DateFunctions)
{
    // In TRUNC, D goes back to Sunday the 10th and IW to Monday the 11th. ADD_MONTHS keeps month
    // ends: 31 January plus one is 29 February, and 30 April plus one is 31 May. MONTHS_BETWEEN
    // gives a whole number for equal days or two month ends; otherwise days count as 31sts, so 16
    // March less 1 March is 15/31. For visits 2 and 3 it is 2 + (13 - 31)/31, or 1.419. Without
    // FM, Month is padded to nine letters, which leaves two blanks after January.
    this->expectRows({
        {"TruncToUnits",
         "SELECT TRUNC(HORA_ENTRADA, 'MM') A, TRUNC(HORA_ENTRADA, 'YYYY') B, TRUNC(HORA_ENTRADA, 'HH24') C, "
         "TRUNC(HORA_ENTRADA, 'MI') D, TRUNC(HORA_ENTRADA, 'D') E, TRUNC(HORA_ENTRADA, 'IW') F, TRUNC(HORA_ENTRADA, 'Q') G "
         "FROM KORVE_PEC.VISITANTE WHERE ID_VISITANTE = 2",
         {"2024-03-01 00:00:00|2024-01-01 00:00:00|2024-03-13 14:00:00|2024-03-13 14:30:00|2024-03-10 00:00:00|"
          "2024-03-11 00:00:00|2024-01-01 00:00:00"}},
        {"RoundToUnits",
         "SELECT ROUND(HORA_ENTRADA) A, ROUND(HORA_ENTRADA, 'MM') B, ROUND(HORA_ENTRADA, 'YYYY') C, "
         "ROUND(HORA_ENTRADA, 'HH') D, ROUND(HORA_ENTRADA, 'MI') E FROM KORVE_PEC.VISITANTE WHERE ID_VISITANTE = 2",
         {"2024-03-14 00:00:00|2024-03-01 00:00:00|2024-01-01 00:00:00|2024-03-13 15:00:00|2024-03-13 14:31:00"}},
        {"DateFormats",
         "SELECT TO_CHAR(HORA_ENTRADA, 'DD/MM/YYYY HH24:MI:SS') A, TO_CHAR(HORA_ENTRADA, 'DY DD MON YY') B, "
         "TO_CHAR(HORA_ENTRADA, 'FMDD/MM/YY HH:MI AM D') C FROM KORVE_PEC.VISITANTE WHERE ID_VISITANTE = 2",
         {"13/03/2024 14:30:45|WED 13 MAR 24|13/3/24 2:30 PM 4"}},
        {"NamesInTheirCase",
         "SELECT TO_CHAR(DATA, 'Day, DD \"de\" Month') A, TO_CHAR(DATA, 'FMMonth') B FROM KORVE_PEC.VISITANTE "
         "WHERE ID_VISITANTE = 3",
         {"Wednesday, 31 de January  |January"}},
        {"ReadWithAFormat",
         "SELECT TO_DATE('13/03/2024 14:30', 'DD/MM/YYYY HH24:MI') A, TO_DATE('WED 13-MAR-24', 'DY DD-MON-RR') B FROM DUAL",
         {"2024-03-13 14:30:00|2024-03-13 00:00:00"}},
        {"AddMonths",
         "SELECT ADD_MONTHS(TO_DATE('31/01/2024', 'DD/MM/YYYY'), 1) A, ADD_MONTHS(TO_DATE('29/02/2024', 'DD/MM/YYYY'), 12) B, "
         "ADD_MONTHS(TO_DATE('30/04/2024 10:00', 'DD/MM/YYYY HH24:MI'), 1) C, "
         "ADD_MONTHS(TO_DATE('15/03/2024', 'DD/MM/YYYY'), -1) D FROM DUAL",
         {"2024-02-29 00:00:00|2025-02-28 00:00:00|2024-05-31 10:00:00|2024-02-15 00:00:00"}},
        {"LastDayAndMonthsBetween",
         "SELECT LAST_DAY(TO_DATE('10/02/2024 08:15', 'DD/MM/YYYY HH24:MI')) A, "
         "MONTHS_BETWEEN(TO_DATE('15/03/2024', 'DD/MM/YYYY'), TO_DATE('15/01/2024', 'DD/MM/YYYY')) B, "
         "MONTHS_BETWEEN(TO_DATE('31/03/2024', 'DD/MM/YYYY'), TO_DATE('29/02/2024', 'DD/MM/YYYY')) C, "
         "MONTHS_BETWEEN(TO_DATE('16/03/2024', 'DD/MM/YYYY'), TO_DATE('01/03/2024', 'DD/MM/YYYY')) D FROM DUAL",
         {"2024-02-29 08:15:00|2|1|0.483870967741935"}},
        {"MonthsBetweenColumns",
         "SELECT MONTHS_BETWEEN(V2.DATA, V3.DATA) M FROM KORVE_PEC.VISITANTE V2, KORVE_PEC.VISITANTE V3 "
         "WHERE V2.ID_VISITANTE = 2 AND V3.ID_VISITANTE = 3",
         {"1.41935483870968"}},
    });
}

// TO_DATE reads what the format names and gives the rest Oracle's defaults:
// this year, this month, day 1, midnight.
TYPED_TEST(OracleDialectTest, ReadsDatesAsOracleDoes)
{
    // The defaults in the expected texts come from this one reading of the local clock, so the
    // engine's current month has to be the same when the statements run.
    const QDate today = QDate::currentDate();
    const QString thisMonth = today.toString(QStringLiteral("yyyy-MM"));
    const QString thisYear = today.toString(QStringLiteral("yyyy"));
    // A two-digit YY takes the current century: the first two digits of this year are put before
    // 21.
    const QString century = QString::number(today.year() / 100);
    // 12 AM is hour 0. The case "05/03" ends before its format does, and the year is then filled
    // in like a part that the format never named. The weekday cases agree with their date: 5 March
    // 2021 is a Friday, which is day 6 when Sunday is 1.
    const struct {
        const char *text;
        const char *format;
        QString expected;
    } cases[] = {
        {"05/03/2021", "DD/MM/YYYY", QStringLiteral("2021-03-05 00:00:00")},
        {"5-3-2021 7:08:09 PM", "DD-MM-YYYY HH:MI:SS AM", QStringLiteral("2021-03-05 19:08:09")},
        {"12:00 AM", "HH12:MI AM", thisMonth + QStringLiteral("-01 00:00:00")},
        {"14:30", "HH24:MI", thisMonth + QStringLiteral("-01 14:30:00")},
        {"2019", "YYYY", QStringLiteral("2019-") + today.toString(QStringLiteral("MM")) + QStringLiteral("-01 00:00:00")},
        {"07/1999", "MM/YYYY", QStringLiteral("1999-07-01 00:00:00")},
        {"15", "DD", thisMonth + QStringLiteral("-15 00:00:00")},
        {"  15", "DD", thisMonth + QStringLiteral("-15 00:00:00")},
        {"05/03/21", "DD/MM/YY", century + QStringLiteral("21-03-05 00:00:00")},
        {"05 de março de 2021", "DD \"de\" MONTH \"de\" YYYY", QStringLiteral("2021-03-05 00:00:00")},
        {"5-DEC-2020", "DD-MON-YYYY", QStringLiteral("2020-12-05 00:00:00")},
        {"Friday 05/03/2021", "Day DD/MM/YYYY", QStringLiteral("2021-03-05 00:00:00")},
        {"6 05/03/2021", "D DD/MM/YYYY", QStringLiteral("2021-03-05 00:00:00")},
        {"05/03", "DD/MM/YYYY", thisYear + QStringLiteral("-03-05 00:00:00")},
    };
    for (const auto &c : cases) {
        const QVariant read = this->value(QStringLiteral("SELECT TO_DATE(:T, :F) D FROM DUAL"),
                                          {text("T", QString::fromUtf8(c.text)), text("F", QString::fromUtf8(c.format))});
        // With two bare parameters, an engine may hand the date back as a text. It is then parsed
        // first, because shown formats real date values and would pass a text through unchanged.
        EXPECT_EQ(shown(read.typeId() == QMetaType::QString ? QVariant(hostdb::parseStoredDateTime(read.toString())) : read),
                  c.expected)
            << c.text << " / " << c.format;
    }
    // These must be refused, not corrected: 31 February may not roll over into March, nor text
    // left after the date be ignored, and 13 is no hour on a 12-hour clock. Inside the loop the
    // name text means the bound string, so the parameter helper is called by its full name.
    for (const auto &[text, format] : {std::pair{"31/02/2021", "DD/MM/YYYY"}, std::pair{"05/03/2021 x", "DD/MM/YYYY"},
                                       std::pair{"13/13/2021", "DD/MM/YYYY"}, std::pair{"25:00", "HH24:MI"},
                                       std::pair{"13:00 PM", "HH:MI AM"}, std::pair{"05/xyz/2021", "DD/MON/YYYY"}})
        EXPECT_THROW(this->value(QStringLiteral("SELECT TO_DATE(:T, :F) D FROM DUAL"),
                                 {visits::test::text("T", QString::fromUtf8(text)),
                                  visits::test::text("F", QString::fromUtf8(format))}),
                     db::DbError)
            << text;
}

// ROWNUM in WHERE limits the rows before any outer query sorts them; in a select list it numbers them.
TYPED_TEST(OracleDialectTest, Rownum)
{
    // A row gets its number only when it passes the condition. ROWNUM = 2 therefore finds nothing:
    // the first candidate is number 1, it is rejected, and the next one is number 1 again. ROWNUM
    // < 3 lets two rows through. In TopOfASortedSubquery the sort is inside and the limit outside,
    // so the two highest numbers come back, 3 and 2. A NULL limit is not true for a row, so none
    // passes.
    this->expectRows({
        {"Limit", "SELECT COUNT(*) FROM (SELECT ID_VISITANTE FROM KORVE_PEC.VISITANTE WHERE ROWNUM <= 2)", {"2"}},
        {"TopOfASortedSubquery",
         "SELECT ID FROM (SELECT ID_VISITANTE ID FROM KORVE_PEC.VISITANTE ORDER BY ID_VISITANTE DESC) WHERE ROWNUM <= 2",
         {"3", "2"}},
        {"NumbersTheRows",
         "SELECT ROWNUM, NOME FROM (SELECT NOME_VISITANTE NOME FROM KORVE_PEC.VISITANTE ORDER BY ID_VISITANTE)",
         {"1|ANA SOUZA", "2|João Silva", "3|Ñandu Pérez"}},
        {"FirstRowOnly", "SELECT COUNT(*) FROM (SELECT 1 FROM KORVE_PEC.VISITANTE WHERE ROWNUM = 1)", {"1"}},
        {"NeverASecondRow", "SELECT COUNT(*) FROM (SELECT 1 FROM KORVE_PEC.VISITANTE WHERE ROWNUM = 2)", {"0"}},
        {"LimitByAParameter",
         "SELECT COUNT(*) FROM (SELECT 1 FROM KORVE_PEC.VISITANTE WHERE ROWNUM < :N AND ID_VISITANTE > 0)", {"2"},
         {integer("N", 3)}},
        {"NullLimitIsNoRow", "SELECT COUNT(*) FROM (SELECT 1 FROM KORVE_PEC.VISITANTE WHERE ROWNUM <= :N)", {"0"},
         {integer("N", QVariant())}},
    });
}

// SELECT * over an outer join returns the columns in the order of the FROM
// list, whichever table carries the (+), and keeps every visit.
TYPED_TEST(OracleDialectTest, OuterJoinKeepsTheOrderOfTheFromList)
{
    // EMPRESA stands first in the FROM list but is the optional side. An engine's own outer join
    // may need the tables the other way round, and * would then list the visit's columns first.
    const QString statement = QStringLiteral(
        "SELECT * FROM KORVE_FIS.EMPRESA E, KORVE_PEC.VISITANTE V WHERE E.CODIGO_EMPRESA(+) = V.CODIGO_EMPRESA "
        "ORDER BY V.ID_VISITANTE");
    std::unique_ptr<db::Cursor> cursor = this->db->connection().execute(statement, {});
    QStringList labels;
    for (int i = 0; i < cursor->columnCount(); ++i)
        labels << cursor->column(i).name;
    // The test stops here if the list is too short; fewer than nine columns could not hold both
    // tables.
    ASSERT_GE(labels.size(), 9);
    EXPECT_EQ(labels.mid(0, 2), (QStringList{QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("RAZAO_SOCIAL")}));
    // LOGOTIPO is the last column of EMPRESA, so the visit's columns must start right behind it.
    // The position is looked up by name and then used below to read the visit's number.
    const qsizetype visit = labels.indexOf(QStringLiteral("ID_VISITANTE"));
    EXPECT_EQ(visit, labels.indexOf(QStringLiteral("LOGOTIPO")) + 1) << labels.join(u',').toStdString();
    QStringList companies;
    while (cursor->next())
        companies << shown(cursor->value(1)) + u'/' + shown(cursor->value(int(visit)));
    // Visit 3 has no company and has to appear with a NULL name; an inner join would return two
    // rows.
    EXPECT_EQ(companies, (QStringList{QStringLiteral("FRIGORÍFICO BOA VISTA LTDA/1"),
                                      QStringLiteral("AGROPECUÁRIA SANTA LUZIA/2"), QStringLiteral("NULL/3")}));
}

// What Oracle refuses when it runs, the engines refuse too.
TYPED_TEST(OracleDialectTest, ErrorsStayErrors)
{
    // The second statement fails through its data: visit 1 makes the divisor 0. The last two
    // compare a number with 'um', which has to be an error and not just a comparison that matches
    // nothing. 'FR' and 'DIA' are too short or unknown as names of a day.
    for (const char *statement : {"SELECT 1/0 FROM DUAL", "SELECT ID_VISITANTE / (ID_VISITANTE - 1) FROM KORVE_PEC.VISITANTE",
                                  "SELECT TO_NUMBER('abc') FROM DUAL", "SELECT TO_DATE('31/02/2024', 'DD/MM/YYYY') FROM DUAL",
                                  "SELECT 'x' + 1 FROM DUAL", "SELECT NEXT_DAY(SYSDATE, 'FR') FROM DUAL",
                                  "SELECT NEXT_DAY(SYSDATE, 'DIA') FROM DUAL",
                                  "SELECT ID_VISITANTE FROM KORVE_PEC.VISITANTE WHERE ID_VISITANTE IN (1, 'um')",
                                  "SELECT ID_VISITANTE FROM KORVE_PEC.VISITANTE WHERE ID_VISITANTE = 'um'"}) {
        // rows also fetches the result, so it counts as a refusal whether the engine fails on
        // execute or only when it reaches the bad row. A quiet NULL in place of an error makes the
        // test fail.
        EXPECT_THROW(this->rows({"", statement, {}}), db::DbError) << statement;
    }
}

} // namespace
} // namespace visits::test
