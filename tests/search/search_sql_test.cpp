// The search core without windows: the predicate and the letter-case rules
// as tables, the statement's lines through searches and sorts, and the row
// count that reads no further than the second row, on both engines.
#include "common/host_database_fixture.h"

#include "platform/db/query.h"
#include "search/search_sql.h"
#include "support/qt_printers.h"

using namespace visits;
using namespace visits::search;

namespace {

// The operator is plain ASCII and goes through fromLatin1; the searched text and the expected
// predicate are QStrings because they carry accents.
struct PredicateCase {
    const char *operador;
    QString valor;
    QString expected;
};

} // namespace

TEST(SearchPredicate, EachOperatorWritesOneLiteral)
{
    // The expected texts end in a blank, which belongs to the predicate, so a change in Predicado
    // that drops it fails every row. In the last row the text A_B% becomes 'A_B%%': the first
    // percent sign was typed, the second is the one Iniciado adds.
    const PredicateCase cases[] = {
        {"Contendo", QStringLiteral("SILVA"), QStringLiteral("LIKE '%SILVA%' ")},
        {"Iniciado", QStringLiteral("SILVA"), QStringLiteral("LIKE 'SILVA%' ")},
        {"Finalizado", QStringLiteral("SILVA"), QStringLiteral("LIKE '%SILVA' ")},
        {"=", QStringLiteral("12"), QStringLiteral("= '12' ")},
        {"<", QStringLiteral("12"), QStringLiteral("< '12' ")},
        {"<=", QStringLiteral("12"), QStringLiteral("<= '12' ")},
        {">", QStringLiteral("12"), QStringLiteral("> '12' ")},
        {">=", QStringLiteral("12"), QStringLiteral(">= '12' ")},
        {"<>", QStringLiteral("12"), QStringLiteral("<> '12' ")},
        // Blanks and control characters at both ends go; inner ones stay.
        {"Iniciado", QStringLiteral(" \t JOÃO  DA\tSILVA \r\n"), QStringLiteral("LIKE 'JOÃO  DA\tSILVA%' ")},
        // The empty text searches with the pattern alone.
        {"Iniciado", QString(), QStringLiteral("LIKE '%' ")},
        {"Contendo", QStringLiteral("   "), QStringLiteral("LIKE '%%' ")},
        // Quotes doubled: the text cannot leave its literal.
        {"Contendo", QStringLiteral("D'ÁVILA"), QStringLiteral("LIKE '%D''ÁVILA%' ")},
        {"=", QStringLiteral("x' OR '1'='1"), QStringLiteral("= 'x'' OR ''1''=''1' ")},
        // Wildcards typed by the user are left as they are.
        {"Iniciado", QStringLiteral("A_B%"), QStringLiteral("LIKE 'A_B%%' ")},
    };
    for (const PredicateCase &c : cases)
        EXPECT_EQ(Predicado(QString::fromLatin1(c.operador), c.valor), c.expected)
            << c.operador << " " << c.valor.toStdString();
}

// The value and the column take the same rule by different roads: caseValue converts the text
// here, while columnExpression leaves the work to the database through Upper or Lower. caseValue
// touches a to z alone, so "joão" becomes "JOãO" with its accented letter as typed.
TEST(SearchPredicate, LetterCaseChangesOnlyPlainLetters)
{
    struct Case {
        LetterCase rule;
        QString text;
        QString value;
        QString column;
    } const cases[] = {
        {LetterCase::Upper, QStringLiteral("joão d'ávila 12"), QStringLiteral("JOãO D'áVILA 12"), QStringLiteral("Upper(\"Nome\")")},
        {LetterCase::Lower, QStringLiteral("JOÃO D'ÁVILA"), QStringLiteral("joÃo d'Ávila"), QStringLiteral("Lower(\"Nome\")")},
        {LetterCase::Exact, QStringLiteral("JoÃo"), QStringLiteral("JoÃo"), QStringLiteral("\"Nome\"")},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(caseValue(c.text, c.rule), c.value);
        EXPECT_EQ(columnExpression(QStringLiteral("Nome"), c.rule), c.column);
    }
    // whereLine joins both halves: " agro " is trimmed and upper-cased to AGRO, gets the percent
    // sign of Iniciado, and is compared with the quoted column inside Upper.
    EXPECT_EQ(whereLine(QStringLiteral("Razão Social"), QStringLiteral("Iniciado"), QStringLiteral(" agro "),
                        LetterCase::Upper),
              QStringLiteral("WHERE Upper(\"Razão Social\") LIKE 'AGRO%' "));
    // A double quote inside a title is doubled, so A"B is still one quoted identifier, "A""B".
    EXPECT_EQ(columnExpression(QStringLiteral("A\"B"), LetterCase::Exact), QStringLiteral("\"A\"\"B\""));
}

TEST(SearchPredicate, OperatorListsCountFromOne)
{
    EXPECT_EQ(operators().value(0), "Iniciado");
    EXPECT_EQ(operators().value(2), "Contendo");
    EXPECT_EQ(operators().value(8), "<>");
    EXPECT_EQ(classicOperators().value(0), "Contendo");
    EXPECT_EQ(classicOperators().value(1), "Iniciado");
    EXPECT_EQ(classicOperators().value(2), "Finalizado");
    // From index 3 on both lists must agree, so they may differ in their first three places alone.
    EXPECT_EQ(classicOperators().mid(3), operators().mid(3));
}

TEST(SearchStatement, LinesAroundTheCallersStatement)
{
    const QString select = QStringLiteral("SELECT A \"X\"\nFROM T");
    // The caller's statement stays one entry although it holds a line break. The markers therefore
    // sit at indexes 3 and 4 however long the statement is, and the searches below count on that
    // when they look at the lines from index 3.
    EXPECT_EQ(wrappedStatement(select), (QStringList{QStringLiteral("SELECT * FROM ("), select, QStringLiteral(")"),
                                                     QStringLiteral("/* Clausula WHERE */"),
                                                     QStringLiteral("/* Clausula ORDER BY */")}));
    // With a title given, the sort line comes last, after its marker. Blanks around the title go,
    // the one inside it stays.
    EXPECT_EQ(wrappedStatement(select, QStringLiteral("  Razão Social ")).last(),
              QStringLiteral("ORDER BY \"Razão Social\""));
}

// The base class depends on the engine type, so its members have to be reached through this-> here
// and in the typed tests.
template <typename E>
class SearchCoreTest : public visits::test::HostDatabaseTest<E> {
protected:
    // The base prepares the database first, since the inserts run through its exec. Codes 1 to 5
    // follow the array, which is not alphabetical, so a sort by code and a sort by name give
    // different orders.
    void SetUp() override
    {
        visits::test::HostDatabaseTest<E>::SetUp();
        const char *names[] = {"MARIA", "ANA", "JOÃO", "CARLOS", "BEATRIZ"};
        for (int i = 0; i < 5; ++i)
            this->exec(QStringLiteral("INSERT INTO KORVE_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME) VALUES (:1, :2)"),
                       {i + 1, QString::fromUtf8(names[i])});
        query.setDatabaseName(QStringLiteral("Data_Base"));
        // The aliases "Código" and "Nome" become the column names of the outer SELECT; conditions
        // and sorts must quote them exactly so, not the table's own names.
        query.setSql(wrappedStatement(
            QStringLiteral("SELECT Codigo_Funcionario \"Código\", Nome \"Nome\" FROM KORVE_RH.Funcionario")));
    }
    // Walks the query from its first row to the end, so it leaves the query at eof; a test that
    // cares about the position must check it before calling this.
    QStringList names()
    {
        QStringList list;
        for (query.first(); !query.eof(); query.next())
            list << query.fieldByName(QStringLiteral("Nome")).asString();
        return list;
    }

    db::Query query;
};
TYPED_TEST_SUITE(SearchCoreTest, visits::test::Engines, visits::test::EngineNames);

TYPED_TEST(SearchCoreTest, SearchesReplaceTheirLineAndSortsKeepIt)
{
    db::Query &q = this->query;
    placeWhereLine(q, whereLine(QStringLiteral("Nome"), QStringLiteral("Contendo"), QStringLiteral("a"), LetterCase::Upper));
    // The rows are read straight after sortByTitle, with no open() between, while a condition
    // placed alone is followed by open() before reading.
    sortByTitle(q, QStringLiteral("Nome"));
    EXPECT_EQ(this->names(), (QStringList{"ANA", "BEATRIZ", "CARLOS", "MARIA"})); // JOÃO has no plain A
    placeWhereLine(q, whereLine(QStringLiteral("Nome"), QStringLiteral("Contendo"), QStringLiteral("ar"), LetterCase::Upper));
    q.open();
    EXPECT_EQ(this->names(), (QStringList{"CARLOS", "MARIA"})); // the sort stays
    sortByTitle(q, QStringLiteral("Código"));
    EXPECT_EQ(this->names(), (QStringList{"MARIA", "CARLOS"})); // the condition stays
    // Skipping the three wrapper lines leaves exactly four: two searches and two sorts have left
    // one condition and one sort line, each under its marker.
    EXPECT_EQ(q.sql().mid(3), (QStringList{QStringLiteral("/* Clausula WHERE */"),
                                           QStringLiteral("WHERE Upper(\"Nome\") LIKE '%AR%' "),
                                           QStringLiteral("/* Clausula ORDER BY */"),
                                           QStringLiteral("ORDER BY \"Código\"")}));
}

TYPED_TEST(SearchCoreTest, CountStopsAtTheSecondRow)
{
    struct Case {
        const char *text;
        RowCount count;
    } const cases[] = {{"ZZZ", RowCount::None}, {"JO", RowCount::One}, {"", RowCount::Many}};
    // With Iniciado, ZZZ matches no name, JO matches JOÃO alone, and the empty text becomes LIKE
    // '%' and matches all five rows.
    for (const Case &c : cases) {
        db::Query &q = this->query;
        placeWhereLine(q, whereLine(QStringLiteral("Nome"), QStringLiteral("Iniciado"), QString::fromUtf8(c.text),
                                    LetterCase::Upper));
        q.open();
        EXPECT_EQ(countToSecond(q), c.count) << c.text;
        EXPECT_LE(q.fetchedCount(), 2) << c.text; // never read further
        // After counting, the query must stand at record 0, so a caller can go on from there. With
        // no rows there is no position to check.
        if (c.count != RowCount::None) {
            EXPECT_EQ(q.recNo(), 0) << c.text;
        }
    }
}

TYPED_TEST(SearchCoreTest, QuotesAndWildcardsStayInsideTheLiteral)
{
    // The doubled quote is SQL's own escape: the stored name is JOSÉ D'ÁVILA.
    this->exec(QStringLiteral("INSERT INTO KORVE_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME) VALUES (6, 'JOSÉ D''ÁVILA')"));
    this->exec(QStringLiteral("INSERT INTO KORVE_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME) VALUES (7, 'ANA_PAULA')"));
    struct Case {
        const char *operador;
        const char *text;
        LetterCase rule;
        QStringList names;
    } const cases[] = {
        {"Contendo", "d'Á", LetterCase::Upper, {"JOSÉ D'ÁVILA"}},
        // Accented letters typed in lower case stay so; the column is upper-cased.
        {"Contendo", "d'á", LetterCase::Upper, {}},
        {"=", "ANA_PAULA", LetterCase::Exact, {"ANA_PAULA"}},
        {"=", "ANA%", LetterCase::Exact, {}},
        {"Iniciado", "ANA_", LetterCase::Exact, {"ANA_PAULA"}},
        {"Contendo", "' OR '1'='1", LetterCase::Exact, {}},
    };
    // With "=" the percent sign of ANA% is an ordinary character and nothing matches. With
    // Iniciado, ANA_ becomes LIKE 'ANA_%', where the underscore needs one more character, so ANA
    // is left out and ANA_PAULA found. The OR text would return all seven rows if it got out of
    // its literal.
    for (const Case &c : cases) {
        placeWhereLine(this->query, whereLine(QStringLiteral("Nome"), QString::fromUtf8(c.operador),
                                              QString::fromUtf8(c.text), c.rule));
        this->query.open();
        EXPECT_EQ(this->names(), c.names) << c.operador << " " << c.text;
    }
}
