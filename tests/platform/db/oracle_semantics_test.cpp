// What the module's statements mean, as an Oracle session means it, on both
// engines: an empty text is NULL, and LIKE tells capitals from small
// letters (without changing LIKE for the host's own statements).
#include "data_layer_fixture.h"

#include <sqlite3.h>

using namespace visits;
using namespace visits::test;
using db::DataType;
using db::Query;

namespace {

template <typename E>
class OracleSemantics : public DataLayerTest<E> {
protected:
    // The value is the first column of the first row. No row gives an invalid QVariant, which
    // toLongLong() reads as 0. A null value is bound as Text, since it carries no type of its own
    // for typeOfValue to go by; a zero-length text is not null here and takes the other branch.
    QVariant scalar(const QString &sql, const std::vector<std::pair<const char *, QVariant>> &params = {})
    {
        Query q;
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.setSql(sql);
        for (const auto &[name, value] : params)
            q.setParam(QString::fromLatin1(name), value, value.isNull() ? DataType::Text : db::typeOfValue(value));
        q.open();
        return q.isEmpty() ? QVariant() : q.field(0).value();
    }
};
// Instantiates the tests below for the engine types in Engines. Their bodies reach fixture members
// through this->, because the base class depends on the type parameter.
TYPED_TEST_SUITE(OracleSemantics, Engines, EngineNames);

TYPED_TEST(OracleSemantics, AnEmptyTextIsNull)
{
    // A QString of length zero but not a null one, so the data layer itself has to turn it into
    // NULL. Row 4 binds a real null for comparison.
    const QString empty = QStringLiteral("");
    this->run(QStringLiteral("CREATE TABLE notes (id INTEGER, note VARCHAR(20))"));
    Query insert;
    insert.setDatabaseName(QStringLiteral("Data_Base"));
    insert.setSql(QStringLiteral("INSERT INTO notes (id, note) VALUES (:ID, :NOTE)"));
    const std::pair<int, QVariant> rows[] = {{1, empty}, {2, QStringLiteral(" ")}, {3, QStringLiteral("x")}, {4, QVariant()}};
    for (const auto &[id, note] : rows) {
        insert.setParam(QStringLiteral("ID"), id);
        insert.setParam(QStringLiteral("NOTE"), note, DataType::Text);
        insert.execSql();
    }
    // Rows 1 and 4 make 2. Had '' been stored as it is, both engines would count it as a value and
    // the result would be 1.
    EXPECT_EQ(this->seen("SELECT COUNT(*) FROM \"NOTES\" WHERE \"NOTE\" IS NULL"), "2");
    // This 2 is the id of the row with one blank, not a count: a blank is text and must not be
    // trimmed away.
    EXPECT_EQ(this->seen("SELECT \"ID\" FROM \"NOTES\" WHERE \"NOTE\" = ' '"), "2");

    struct Case {
        const char *sql;
        QVariant given;
        qint64 expected;
    };
    // With the empty text bound as NULL, = and LIKE are unknown for all four rows and count 0,
    // while :P IS NULL holds for all 4. NVL turns the notes of rows 1 and 4 and the parameter into
    // 'nada', giving 2; a blank stays itself and finds row 2 alone.
    const Case cases[] = {
        {"SELECT COUNT(*) FROM notes WHERE note = :P", empty, 0},
        {"SELECT COUNT(*) FROM notes WHERE note = :P OR :P IS NULL", empty, 4},
        {"SELECT COUNT(*) FROM notes WHERE NVL(note, 'nada') = NVL(:P, 'nada')", empty, 2},
        {"SELECT COUNT(*) FROM notes WHERE NVL(note, 'nada') = NVL(:P, 'nada')", QStringLiteral(" "), 1},
        {"SELECT COUNT(*) FROM notes WHERE note LIKE :P", empty, 0},
        {"SELECT COUNT(*) FROM notes WHERE id = :P", empty, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(this->scalar(QString::fromLatin1(c.sql), {{"P", c.given}}).toLongLong(), c.expected);
    }
    // A column that must hold a value refuses an empty text, as Oracle does.
    Query required;
    required.setDatabaseName(QStringLiteral("Data_Base"));
    required.setSql(QStringLiteral("INSERT INTO visita (id, nome) VALUES (9, :NOME)"));
    required.setParam(QStringLiteral("NOME"), empty, DataType::Text);
    EXPECT_THROW(required.execSql(), db::DbError);
    EXPECT_EQ(this->seen("SELECT COUNT(*) FROM \"VISITA\" WHERE \"ID\" = 9"), "0");
}

TYPED_TEST(OracleSemantics, LikeTellsCapitalsFromSmallLetters)
{
    struct Case {
        const char *text;
        const char *pattern;
        bool matches;
    };
    // In SQLite's GLOB, *, ? and [ ] are wildcards; in LIKE they stand for themselves, so 'axb'
    // must not match 'a*b'. 'São' LIKE 'S_o' holds if _ takes a whole character, as ã is two bytes
    // in UTF-8.
    const Case cases[] = {
        {"Ana", "A%", true},       {"Ana", "a%", false},     {"ANA", "_NA", true},    {"ana", "_NA", false},
        {"São", "S_o", true},      {"São", "s%", false},     {"Ação", "%ÇÃO", false}, {"AÇÃO", "%ÇÃO", true},
        {"a*b", "a*b", true},      {"axb", "a*b", false},    {"a?b", "a?b", true},    {"axb", "a?b", false},
        {"[x]", "[x]", true},      {"x", "[x]", false},      {"50%", "50%", true},    {"abc", "%", true},
        {"*BDE*LANGUAGE", "*BDE*%", true}, {"*bde*LANGUAGE", "*BDE*%", false}, {"X*BDE*", "*BDE*%", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.text) + " LIKE " + c.pattern);
        const QString text = QString::fromUtf8(c.text);
        const QString pattern = QString::fromUtf8(c.pattern);
        // The pattern as a parameter, as an expression, and as a literal.
        EXPECT_EQ(this->scalar(QStringLiteral("SELECT CASE WHEN :T LIKE :P THEN 1 ELSE 0 END FROM DUAL"),
                               {{"T", text}, {"P", pattern}})
                      .toLongLong(),
                  c.matches ? 1 : 0);
        // NOT LIKE turns the expectation round. Joining empty texts to the pattern must leave it
        // unchanged even though they count as NULL, because Oracle's || ignores a NULL operand.
        EXPECT_EQ(this->scalar(QStringLiteral("SELECT CASE WHEN :T NOT LIKE '' || :P || '' THEN 1 ELSE 0 END FROM DUAL"),
                               {{"T", text}, {"P", pattern}})
                      .toLongLong(),
                  c.matches ? 0 : 1);
        QString literal = pattern;
        literal.replace(QLatin1Char('\''), QLatin1String("''"));
        EXPECT_EQ(this->scalar(QStringLiteral("SELECT CASE WHEN :T LIKE '%1' THEN 1 ELSE 0 END FROM DUAL").arg(literal),
                               {{"T", text}})
                      .toLongLong(),
                  c.matches ? 1 : 0);
    }
    // ESCAPE with a literal pattern; a NULL on either side matches nothing.
    EXPECT_EQ(this->scalar(QStringLiteral("SELECT CASE WHEN :T LIKE '50\\%' ESCAPE '\\' THEN 1 ELSE 0 END FROM DUAL"),
                           {{"T", QStringLiteral("50%")}})
                  .toLongLong(),
              1);
    // The backslash makes % an ordinary character; as a wildcard it would also match '500'.
    EXPECT_EQ(this->scalar(QStringLiteral("SELECT CASE WHEN :T LIKE '50\\%' ESCAPE '\\' THEN 1 ELSE 0 END FROM DUAL"),
                           {{"T", QStringLiteral("500")}})
                  .toLongLong(),
              0);
    EXPECT_EQ(this->scalar(QStringLiteral("SELECT COUNT(*) FROM visita WHERE nome LIKE :P"), {{"P", QVariant()}})
                  .toLongLong(),
              0);
    EXPECT_EQ(this->scalar(QStringLiteral("SELECT COUNT(*) FROM visita WHERE NVL(nome, 'x') LIKE 'A%' OR nome LIKE 'c%'"))
                  .toLongLong(),
              1);
}

TYPED_TEST(OracleSemantics, TheHostsOwnLikeStaysAsTheHostHasIt)
{
    // What a host's statement on its handle gives before the module uses it, and after.
    void *host = this->engine.openRaw();
    // Kept as a reading and not a constant because the engines differ: SQLite's LIKE ignores the
    // case of ASCII letters by default, PostgreSQL's does not.
    const QString before = TypeParam::rawScalar(host, "SELECT CASE WHEN 'abc' LIKE 'A%' THEN 1 ELSE 0 END");
    {
        db::Database adopted;
        adopted.setDatabaseName(QStringLiteral("host_handle"));
        adopted.adopt(TypeParam::engine, host);
        Query q;
        q.setDatabaseName(QStringLiteral("host_handle"));
        q.setSql(QStringLiteral("SELECT CASE WHEN 'abc' LIKE 'A%' THEN 1 ELSE 0 END FROM DUAL"));
        q.open();
        EXPECT_EQ(q.field(0).asInteger(), 0); // the module's LIKE is Oracle's
        EXPECT_EQ(TypeParam::rawScalar(host, "SELECT CASE WHEN 'abc' LIKE 'A%' THEN 1 ELSE 0 END"), before);
        q.close();
        // The host still needs its handle after this scope: it queries it once more and then
        // closes it itself.
        adopted.releaseHandle();
    }
    EXPECT_EQ(TypeParam::rawScalar(host, "SELECT CASE WHEN 'abc' LIKE 'A%' THEN 1 ELSE 0 END"), before);
    TypeParam::closeRaw(host);
}

} // namespace
