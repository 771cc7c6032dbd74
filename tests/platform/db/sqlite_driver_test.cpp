// The SQLite driver against real database files.
#include "platform/db/driver.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sqlite3.h>

using namespace visits::db;

namespace {

// Bound in statements that are meant to fail, so that the tests can search the error texts for it.
const QString secret = QStringLiteral("Secret Visitor 4711");

// Puts the value before the type, unlike Param itself, so that the type can be left out. Unknown
// makes the driver bind by the value's own type.
Param param(const QString &name, const QVariant &value, DataType type = DataType::Unknown)
{
    return Param{name, type, value};
}

// Turns a thrown DbError into a value that a test can examine. Other exceptions pass through and
// fail the test, and nullopt means that the action finished.
std::optional<DbError> errorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const DbError &error) {
        return error;
    }
    return std::nullopt;
}

// Runs `sql` through the C API and returns the first column of the first row as text.
QString rawText(sqlite3 *db, const char *sql)
{
    // Reads around the driver, so a test can tell what is really stored from what the driver makes
    // of it.
    sqlite3_stmt *stmt = nullptr;
    // A failed prepare comes back as text, so the comparison in the test fails and shows SQLite's
    // own message.
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
        return QStringLiteral("prepare failed: ") + QString::fromUtf8(sqlite3_errmsg(db));
    QString text;
    // The column's text lives only until the statement is stepped again or finalized, so it is
    // copied into the QString first. No row, or a NULL, leaves a null string.
    if (sqlite3_step(stmt) == SQLITE_ROW)
        text = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
    // An unfinalized statement would stay on the handle, where the tests that walk the open
    // statements would find it and sqlite3_close() would refuse to close.
    sqlite3_finalize(stmt);
    return text;
}

// Lends the handle without passing on ownership. After close() it is null, so it must be fetched
// while the connection is open.
sqlite3 *handleOf(Connection &connection)
{
    return static_cast<sqlite3 *>(connection.nativeHandle());
}

// Gives each test a folder of its own. connect() opens the same file each time, so a test that
// calls it twice has two connections to one database.
class SqliteDriver : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    QString path(const QString &file = QStringLiteral("visits.db")) const { return dir_.filePath(file); }
    std::unique_ptr<Connection> connect() { return sqlite::open({{QStringLiteral("PATH"), path()}}); }

    // The cursor is destroyed on return, which frees its statement before the caller's next one. A
    // missing row gives an invalid QVariant, which isNull() can't tell from a stored NULL.
    static QVariant scalar(Connection &connection, const QString &sql, const ParamList &params = {})
    {
        auto cursor = connection.execute(sql, params);
        return cursor->next() ? cursor->value(0) : QVariant();
    }

    // The constraints are there to be violated: a duplicate badge, a badge of zero or less, and a
    // missing name each give their own error. The host may stay NULL.
    static void createVisitors(Connection &connection)
    {
        connection.execute(QStringLiteral("CREATE TABLE visitor (badge INTEGER PRIMARY KEY CHECK (badge > 0), "
                                          "name VARCHAR2(40) NOT NULL, host VARCHAR2(40))"),
                           {});
    }

    // The parameters carry no type, so they are bound by the types of their values. The host is
    // left NULL.
    static void addVisitor(Connection &connection, qint64 badge, const QString &name)
    {
        connection.execute(QStringLiteral("INSERT INTO visitor (badge, name) VALUES (:badge, :name)"),
                           {param(QStringLiteral("badge"), badge), param(QStringLiteral("name"), name)});
    }

private:
    // Deletes the folder with its contents when the fixture goes, which is after the connections
    // held in the test's own variables.
    QTemporaryDir dir_;
};

TEST_F(SqliteDriver, EveryTypeRoundTripsWithItsOwnQtType)
{
    auto db = connect();
    db->execute(QStringLiteral("CREATE TABLE visit (n INTEGER, amount NUMBER(10,2), name VARCHAR2(40), "
                               "arrived TIMESTAMP, photo BLOB, inside BOOLEAN)"),
                {});
    // Names, types and the values in each row share one index, the position of the column in the
    // table.
    const char *const names[] = {"N", "AMOUNT", "NAME", "ARRIVED", "PHOTO", "INSIDE"};
    const DataType types[] = {DataType::Integer,  DataType::Float, DataType::Text,
                              DataType::DateTime, DataType::Blob,  DataType::Boolean};
    // An ordinary row, a row of NULLs, and one of edge values: the smallest 64-bit integer, a
    // blank text, a time with milliseconds and an empty blob. The blank is a space because an
    // empty text would be bound as NULL.
    const std::vector<std::vector<QVariant>> rows = {
        {qint64(42), 12.5, QStringLiteral("Zoë Ünal ✓"), QDateTime(QDate(2021, 3, 5), QTime(10, 11, 12)),
         QByteArray("\x00\x01\xff", 3), true},
        {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
        {std::numeric_limits<qint64>::min(), -0.25, QStringLiteral(" "),
         QDateTime(QDate(1999, 12, 31), QTime(23, 59, 58, 345)), QByteArray(""), false},
    };
    for (const auto &row : rows) {
        ParamList params;
        for (int i = 0; i < 6; ++i)
            params.push_back(param(QLatin1String(names[i]), row[i], types[i]));
        db->execute(QStringLiteral("INSERT INTO visit VALUES (:n, :amount, :name, :arrived, :photo, :inside)"),
                    params);
    }

    // Rows are inserted in the order of `rows`, so ordering by rowid makes the row read at r
    // comparable with rows[r].
    auto cursor = db->execute(QStringLiteral("SELECT * FROM visit ORDER BY rowid"), {});
    ASSERT_EQ(cursor->columnCount(), 6);
    // The types are asked for before the first next(), so they have to be known as soon as the
    // statement has been executed.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(cursor->column(i).type, types[i]) << names[i];
    for (std::size_t r = 0; r < rows.size(); ++r) {
        ASSERT_TRUE(cursor->next()) << "row " << r;
        for (int i = 0; i < 6; ++i) {
            const QVariant expected = rows[r][i];
            const QVariant actual = cursor->value(i);
            SCOPED_TRACE(testing::Message() << "row " << r << " column " << names[i]);
            // For a NULL only the nullness counts; which Qt type the empty QVariant carries is not
            // fixed here.
            if (expected.isNull()) {
                EXPECT_TRUE(actual.isNull());
                continue;
            }
            EXPECT_FALSE(actual.isNull());
            // The type is compared on its own because QVariant treats numbers of different types
            // as equal: an integer 1 and a double 1.0 would pass the next check.
            EXPECT_EQ(actual.metaType(), expected.metaType());
            EXPECT_EQ(actual, expected);
        }
    }
    EXPECT_FALSE(cursor->next());
    cursor.reset();

    // Stored forms other programs read: plain date-time text, milliseconds
    // only when present, an empty blob rather than NULL.
    EXPECT_EQ(rawText(handleOf(*db), "SELECT arrived FROM visit WHERE rowid = 1"), "2021-03-05 10:11:12");
    EXPECT_EQ(rawText(handleOf(*db), "SELECT arrived FROM visit WHERE rowid = 3"), "1999-12-31 23:59:58.345");
    EXPECT_EQ(rawText(handleOf(*db), "SELECT typeof(photo) FROM visit WHERE rowid = 3"), "blob");
    // Type and value are joined into one text, so "integer1" says that true is stored as the
    // integer 1.
    EXPECT_EQ(rawText(handleOf(*db), "SELECT typeof(inside) || inside FROM visit WHERE rowid = 1"), "integer1");
}

TEST_F(SqliteDriver, ValuesWithoutANamedTypeBindByTheirOwnType)
{
    auto db = connect();
    const struct {
        QVariant value;
        const char *storedAs;
    } cases[] = {
        {qint64(7), "integer"},
        {2.5, "real"},
        {QStringLiteral("x"), "text"},
        {QByteArray("ab"), "blob"},
        {true, "integer"},
        {QDateTime(QDate(2021, 3, 5), QTime(8, 0)), "text"},
        {QDate(2021, 3, 5), "text"},
        {QVariant(), "null"},
    };
    // A column without a declared type keeps what is bound as it is; SQLite's typeof() tells it.
    db->execute(QStringLiteral("CREATE TABLE bound (v)"), {});
    for (const auto &c : cases) {
        // The table must hold just the current value, since rawText() reads the first row without
        // choosing one.
        db->execute(QStringLiteral("DELETE FROM bound"), {});
        db->execute(QStringLiteral("INSERT INTO bound (v) VALUES (:v)"), {param(QStringLiteral("v"), c.value)});
        EXPECT_EQ(rawText(handleOf(*db), "SELECT typeof(v) FROM bound"), QLatin1String(c.storedAs)) << c.value.typeName();
    }
    // A QDate is stored like a date-time at midnight, so 5 March 2021 gains " 00:00:00". It comes
    // back as text because a bare parameter has no declared column type to turn it into a date.
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT :d"), {param(QStringLiteral("d"), QDate(2021, 3, 5))}),
              QVariant(QStringLiteral("2021-03-05 00:00:00")));
}

TEST_F(SqliteDriver, DeclaredTypesMapToTheModulesTypes)
{
    // For NUMBER and NUMERIC the precision and scale decide: NUMBER(10) and NUMBER(10,0) hold
    // whole numbers and map to Integer, while a scale such as (10,2), or no precision at all, maps
    // to Float.
    const struct {
        const char *declared;
        DataType type;
    } cases[] = {
        {"INTEGER", DataType::Integer},     {"BIGINT", DataType::Integer},
        {"NUMBER(10)", DataType::Integer},  {"number(10, 0)", DataType::Integer},
        {"NUMERIC(12,0)", DataType::Integer}, {"BOOLEAN", DataType::Boolean},
        {"DATE", DataType::DateTime},       {"DATETIME", DataType::DateTime},
        {"TIMESTAMP", DataType::DateTime},  {"VARCHAR2(40)", DataType::Text},
        {"char(3)", DataType::Text},        {"CLOB", DataType::Text},
        {"TEXT", DataType::Text},           {"BLOB", DataType::Blob},
        {"RAW(16)", DataType::Blob},        {"LONG RAW", DataType::Blob},
        {"REAL", DataType::Float},          {"FLOAT", DataType::Float},
        {"DOUBLE PRECISION", DataType::Float}, {"NUMBER", DataType::Float},
        {"NUMBER(10,2)", DataType::Float},  {"NUMERIC", DataType::Float},
        {"NUMERIC(12,2)", DataType::Float}, {"DECIMAL(8,3)", DataType::Float},
    };
    auto db = connect();
    QString columns;
    // Builds one column per case, with the comma from the second one on: "c0 INTEGER, c1 BIGINT,
    // ...". The number in the name is the index of the case, which the loop below relies on.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        columns += QStringLiteral("%1c%2 %3").arg(i ? QStringLiteral(", ") : QString()).arg(i).arg(cases[i].declared);
    db->execute(QStringLiteral("CREATE TABLE typed (%1)").arg(columns), {});

    // The table has no rows, so the types can come from the declarations alone and not from a
    // first value.
    auto cursor = db->execute(QStringLiteral("SELECT * FROM typed"), {});
    ASSERT_EQ(cursor->columnCount(), int(std::size(cases)));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cursor->column(int(i)).type, cases[i].type) << cases[i].declared;
        // Unquoted names are folded to upper case.
        EXPECT_EQ(cursor->column(int(i)).name, QStringLiteral("C%1").arg(i));
    }
    EXPECT_FALSE(cursor->next());
}

TEST_F(SqliteDriver, ExpressionsTakeTheTypeOfTheirFirstValueAndKeepTheirLabel)
{
    auto db = connect();
    // None of these columns has a declared type, so the first row's values decide: 1 + 1 is an
    // integer and 2.5 * 2 a real. NULL tells nothing and counts as Text.
    auto cursor = db->execute(
        QStringLiteral("SELECT 1 + 1, 2.5 * 2 AS \"Half Five\", 'a' || 'b' AS Joined, x'00ff' AS raw_bytes, NULL AS empty_value"),
        {});
    // A quoted label keeps its case and an unquoted one is folded to upper case. An expression
    // without a label is named by its own text, here without the spaces.
    const struct {
        const char *name;
        DataType type;
    } expected[] = {{"1+1", DataType::Integer}, {"Half Five", DataType::Float}, {"JOINED", DataType::Text},
                    {"RAW_BYTES", DataType::Blob}, {"EMPTY_VALUE", DataType::Text}};
    ASSERT_EQ(cursor->columnCount(), int(std::size(expected)));
    for (int i = 0; i < cursor->columnCount(); ++i) {
        EXPECT_EQ(cursor->column(i).name, QLatin1String(expected[i].name));
        EXPECT_EQ(cursor->column(i).type, expected[i].type) << expected[i].name;
    }
    ASSERT_TRUE(cursor->next());
    // The length is given because the first byte is zero and would otherwise end the literal at
    // once.
    EXPECT_EQ(cursor->value(3), QVariant(QByteArray("\x00\xff", 2)));
}

TEST_F(SqliteDriver, StoredValuesAreReadAsTheColumnsType)
{
    const QDate day(2021, 3, 5);
    // Numbers in a date column are Julian days, which begin at noon: 2459279 is 12:00 on 5 March
    // 2021, and the .25 adds six hours to make 18:00. A value that doesn't fit its column is kept
    // as it is, so 12.34 in an INTEGER stays a double and 'not a date' stays text.
    const struct {
        const char *declared;
        const char *stored;
        QVariant expected;
    } cases[] = {
        {"TIMESTAMP", "'2021-03-05'", QDateTime(day, QTime(0, 0))},
        {"TIMESTAMP", "'2021-03-05 10:11:12'", QDateTime(day, QTime(10, 11, 12))},
        {"DATETIME", "'2021-03-05T10:11:12.345'", QDateTime(day, QTime(10, 11, 12, 345))},
        {"DATE", "'2021-03-05 10:11'", QDateTime(day, QTime(10, 11))},
        {"DATE", "2459279.25", QDateTime(day, QTime(18, 0))},
        {"DATE", "2459279", QDateTime(day, QTime(12, 0))},
        {"DATE", "'not a date'", QStringLiteral("not a date")},
        {"INTEGER", "12.34", 12.34},
        {"INTEGER", "'17'", qint64(17)},
        {"NUMBER(10)", "7.0", qint64(7)},
        {"NUMBER(10,2)", "7", 7.0},
        {"BOOLEAN", "0", false},
        {"BOOLEAN", "2", true},
        {"VARCHAR2(10)", "15", QStringLiteral("15")},
    };
    auto db = connect();
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.declared << " holding " << c.stored);
        // The declared type changes from case to case, so the table is made anew. SQLite refuses
        // to drop a table that is still being read, which is why scalar() must have let go of its
        // cursor by now.
        db->execute(QStringLiteral("DROP TABLE IF EXISTS held"), {});
        db->execute(QStringLiteral("CREATE TABLE held (v %1)").arg(c.declared), {});
        db->execute(QStringLiteral("INSERT INTO held VALUES (%1)").arg(c.stored), {});
        const QVariant actual = scalar(*db, QStringLiteral("SELECT v FROM held"));
        // Needed besides the value, because 7 and 7.0 compare as equal although NUMBER(10) must
        // give an integer and NUMBER(10,2) a double.
        EXPECT_EQ(actual.metaType(), c.expected.metaType());
        EXPECT_EQ(actual, c.expected);
    }
}

TEST_F(SqliteDriver, ParametersMatchByNameWhateverTheirCaseAndRepeat)
{
    auto db = connect();
    createVisitors(*db);
    addVisitor(*db, 1, QStringLiteral("Ada"));
    // SQLite takes :who and :Who for two parameters, so the driver has to fill both from the one
    // value named WHO. A value that the statement doesn't name is ignored.
    db->execute(QStringLiteral("INSERT INTO visitor (badge, name, host) VALUES (:badge, :who, :Who)"),
                {param(QStringLiteral("WHO"), QStringLiteral("Bob")), param(QStringLiteral("Badge"), 2),
                 param(QStringLiteral("unused"), 99)});
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT name || '/' || host FROM visitor WHERE badge = 2")),
              QVariant(QStringLiteral("Bob/Bob")));
    // Bob's row matches on both the name and the host but is one row; Ada's matches on neither.
    // Hence the count of 1.
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT count(*) FROM visitor WHERE name = :who OR host = :WHO"),
                     {param(QStringLiteral("who"), QStringLiteral("Bob"))}),
              QVariant(qint64(1)));
    // One value fills three places in two spellings: 3 * 3 + 3 = 12.
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT :n * :N + :n"), {param(QStringLiteral("n"), 3)}),
              QVariant(qint64(12)));
}

TEST_F(SqliteDriver, MissingOrUnfitParameterIsAUsageErrorAndWritesNothing)
{
    auto db = connect();
    createVisitors(*db);
    // The first two cases each leave out one value. The third gives a text for a parameter
    // declared as Integer, and the message must name the parameter without quoting the text.
    const struct {
        ParamList params;
        const char *message;
    } cases[] = {
        {{param(QStringLiteral("badge"), 1)}, "Parameter 'NAME' has no value"},
        {{param(QStringLiteral("name"), secret)}, "Parameter 'BADGE' has no value"},
        {{param(QStringLiteral("badge"), secret, DataType::Integer), param(QStringLiteral("name"), secret)},
         "Parameter 'BADGE' is not a number"},
    };
    for (const auto &c : cases) {
        const auto error = errorOf([&] {
            db->execute(QStringLiteral("INSERT INTO visitor (badge, name) VALUES (:badge, :name)"), c.params);
        });
        ASSERT_TRUE(error) << c.message;
        EXPECT_EQ(error->kind(), DbError::Kind::Usage);
        EXPECT_EQ(error->message(), QLatin1String(c.message));
    }
    // All three inserts had to stop before reaching the table, so it is still empty.
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT count(*) FROM visitor")), QVariant(qint64(0)));
}

TEST_F(SqliteDriver, RefusedStatementCarriesSqlitesTextAndNoBoundValue)
{
    auto db = connect();
    createVisitors(*db);
    addVisitor(*db, 1, QStringLiteral("Ada"));
    const QString insert = QStringLiteral("INSERT INTO visitor (badge, name) VALUES (:badge, :name)");
    // Badge 1 is taken, the second case has no name and -5 breaks the CHECK, so each insert meets
    // a different constraint. The doubled quotes around SELEC show that the word reached SQLite as
    // a quoted name.
    const struct {
        QString sql;
        ParamList params;
        const char *message;
    } cases[] = {
        // Names as the table really has them: upper case.
        {insert, {param("badge", 1), param("name", secret)}, "UNIQUE constraint failed: VISITOR.BADGE"},
        {insert, {param("badge", 2), param("name", QVariant(), DataType::Text)},
         "NOT NULL constraint failed: VISITOR.NAME"},
        {insert, {param("badge", -5), param("name", secret)}, "CHECK constraint failed: BADGE"},
        {QStringLiteral("SELEC * FROM visitor WHERE name = :name"), {param("name", secret)},
         "near \"\"SELEC\"\": syntax error"},
        {QStringLiteral("SELECT * FROM nowhere WHERE name = :name"), {param("name", secret)},
         "no such table: NOWHERE"},
    };
    for (const auto &c : cases) {
        const auto error = errorOf([&] { db->execute(c.sql, c.params); });
        ASSERT_TRUE(error) << c.message;
        EXPECT_EQ(error->kind(), DbError::Kind::Statement);
        EXPECT_EQ(error->message(), QLatin1String(c.message)) << error->message().toStdString();
        // what() is checked as well as message(), since it is a second way for the bound value to
        // get out.
        EXPECT_FALSE(QString::fromUtf8(error->what()).contains(secret));
    }
    // Only the row added before the loop is left, so no refused insert wrote anything.
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT count(*) FROM visitor")), QVariant(qint64(1)));
}

TEST_F(SqliteDriver, DoubleQuotedUnknownIdentifierIsAnErrorNotAString)
{
    auto db = connect();
    createVisitors(*db);
    addVisitor(*db, 1, QStringLiteral("Ada"));
    // SQLite can read an unknown name in double quotes as a string, which would turn the UPDATE
    // into storing the word nosuch. The first two statements fall under its setting for queries
    // and changes, the index under the separate one for definitions.
    const char *const statements[] = {
        "SELECT \"nosuch\" FROM visitor",
        "UPDATE visitor SET host = \"nosuch\"",
        "CREATE INDEX visitor_nosuch ON visitor (\"nosuch\")",
    };
    for (const char *sql : statements) {
        const auto error = errorOf([&] { db->execute(QString::fromUtf8(sql), {}); });
        ASSERT_TRUE(error) << sql;
        EXPECT_EQ(error->kind(), DbError::Kind::Statement);
        EXPECT_EQ(error->message(), QStringLiteral("no such column: nosuch"));
    }
    // The host is still NULL, so the UPDATE didn't store the name as a text before it failed.
    EXPECT_TRUE(scalar(*db, QStringLiteral("SELECT host FROM visitor")).isNull());
}

TEST_F(SqliteDriver, ForeignKeysAreEnforced)
{
    auto db = connect();
    createVisitors(*db);
    addVisitor(*db, 1, QStringLiteral("Ada"));
    db->execute(QStringLiteral("CREATE TABLE pass (id INTEGER PRIMARY KEY, badge INTEGER NOT NULL "
                               "REFERENCES visitor (badge))"),
                {});
    // No visitor has badge 99, so the reference leads nowhere. SQLite checks this only on
    // connections where foreign keys are switched on.
    const auto orphan = errorOf(
        [&] { db->execute(QStringLiteral("INSERT INTO pass (badge) VALUES (:b)"), {param("b", 99)}); });
    ASSERT_TRUE(orphan);
    EXPECT_EQ(orphan->message(), QStringLiteral("FOREIGN KEY constraint failed"));
    db->execute(QStringLiteral("INSERT INTO pass (badge) VALUES (:b)"), {param("b", 1)});
    // The other direction: the pass inserted just before refers to Ada, so she can't be deleted.
    const auto parent = errorOf([&] { db->execute(QStringLiteral("DELETE FROM visitor"), {}); });
    ASSERT_TRUE(parent);
    EXPECT_EQ(parent->kind(), DbError::Kind::Statement);
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT count(*) FROM pass")), QVariant(qint64(1)));
}

TEST_F(SqliteDriver, RowsAffectedCountsOnlyTheLastStatementsChanges)
{
    auto db = connect();
    createVisitors(*db);
    // The statements build on one another: three rows go in, two of them have a badge of 2 or
    // more, and badge 1 is still there for the last DELETE. CREATE TABLE must report 0 although
    // SQLite's own change counter still holds the 2 from the UPDATE.
    const struct {
        const char *sql;
        qint64 rows;
    } cases[] = {
        {"INSERT INTO visitor (badge, name) VALUES (1, 'a'), (2, 'b'), (3, 'c')", 3},
        {"UPDATE visitor SET host = 'Gate' WHERE badge >= 2", 2},
        {"CREATE TABLE other (x INTEGER)", 0},
        {"DELETE FROM visitor WHERE badge > 10", 0},
        {"-- nothing but a comment", 0},
        {"WITH gone AS (SELECT 1) DELETE FROM visitor WHERE badge = 1", 1},
    };
    for (const auto &c : cases) {
        auto cursor = db->execute(QString::fromUtf8(c.sql), {});
        EXPECT_EQ(cursor->rowsAffected(), c.rows) << c.sql;
        // Statements that return no rows still give a usable cursor, with no columns and nothing
        // to read. That holds for a text that is only a comment, too.
        EXPECT_EQ(cursor->columnCount(), 0) << c.sql;
        EXPECT_FALSE(cursor->next()) << c.sql;
    }
}

TEST_F(SqliteDriver, OneStatementAtATime)
{
    auto db = connect();
    createVisitors(*db);
    const auto error = errorOf([&] {
        // The whole text is refused before its first half runs, which the count of 0 below
        // confirms. Running just the INSERT would silently drop the DELETE.
        db->execute(QStringLiteral("INSERT INTO visitor (badge, name) VALUES (1, 'a'); DELETE FROM visitor"), {});
    });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), DbError::Kind::Usage);
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT count(*) FROM visitor")), QVariant(qint64(0)));
    // A closing semicolon or comment is still one statement.
    db->execute(QStringLiteral("INSERT INTO visitor (badge, name) VALUES (1, 'a'); -- done"), {});
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT count(*) FROM visitor;")), QVariant(qint64(1)));
}

TEST_F(SqliteDriver, OpenNamesTheFileByEitherParameterAndSetsItUp)
{
    const char *const keys[] = {"PATH", "DATABASE NAME", "SERVER NAME"};
    for (const char *key : keys) {
        SCOPED_TRACE(key);
        // The first four letters of the key give PATH.db, DATA.db and SERV.db, so each key must
        // create a file that wasn't there before.
        const QString file = path(QStringLiteral("%1.db").arg(QLatin1String(key).left(4)));
        ASSERT_FALSE(QFile::exists(file));
        auto db = sqlite::open({{QLatin1String(key), file}});
        EXPECT_TRUE(QFile::exists(file));
        EXPECT_TRUE(db->ownsHandle());
        EXPECT_EQ(db->engine(), Engine::SQLite);
        sqlite3 *handle = handleOf(*db);
        // The journal mode belongs to the file: a new one keeps SQLite's default.
        EXPECT_EQ(rawText(handle, "PRAGMA journal_mode"), "delete");
        // Foreign keys and the busy timeout belong to the connection and not to the file, so
        // open() has to set them each time.
        EXPECT_EQ(rawText(handle, "PRAGMA foreign_keys"), "1");
        EXPECT_EQ(rawText(handle, "PRAGMA busy_timeout"), "10000");
        // These are the two settings that let SQLite read unknown names in double quotes as
        // strings. Passing -1 asks for the current value without changing it, and `enabled` starts
        // at -1 so that an unanswered call can't look like "off".
        for (int option : {SQLITE_DBCONFIG_DQS_DML, SQLITE_DBCONFIG_DQS_DDL}) {
            int enabled = -1;
            sqlite3_db_config(handle, option, -1, &enabled);
            EXPECT_EQ(enabled, 0);
        }
        db->close();
        EXPECT_EQ(db->nativeHandle(), nullptr);
    }
    // SQLite's special name for a database in memory has to reach it unchanged, not be treated as
    // a path.
    auto memory = sqlite::open({{QStringLiteral("PATH"), QStringLiteral(":memory:")}});
    EXPECT_EQ(scalar(*memory, QStringLiteral("SELECT 6 * 7")), QVariant(qint64(42)));
}

TEST_F(SqliteDriver, OpenAndAdoptFailuresAreConnectionErrors)
{
    // No file named, a folder that doesn't exist, and a null handle. Each must fail when the
    // connection is made and not at the first statement.
    const std::function<void()> attempts[] = {
        [] { sqlite::open({}); },
        [this] { sqlite::open({{QStringLiteral("PATH"), path(QStringLiteral("missing/folder/visits.db"))}}); },
        [] { sqlite::adopt(nullptr); },
    };
    for (const auto &attempt : attempts) {
        const auto error = errorOf(attempt);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind(), DbError::Kind::Connection);
        EXPECT_FALSE(error->message().isEmpty());
    }
    QFile notADatabase(path(QStringLiteral("junk.db")));
    ASSERT_TRUE(notADatabase.open(QIODevice::WriteOnly));
    // SQLite opens a file without reading it and finds out that it is no database at the first
    // access. For the error to come from open(), the driver must touch the content there.
    notADatabase.write(QByteArray(4096, 'x'));
    notADatabase.close();
    const auto junk = errorOf([&] { sqlite::open({{QStringLiteral("PATH"), notADatabase.fileName()}}); });
    ASSERT_TRUE(junk);
    EXPECT_EQ(junk->kind(), DbError::Kind::Connection);
    EXPECT_EQ(junk->message(), QStringLiteral("file is not a database"));
}

TEST_F(SqliteDriver, AdoptedHandleStaysUsableByTheHost)
{
    // The connection ends in two ways, by close() and then the destructor, or by the destructor
    // alone. Neither may close the handle that the host opened.
    for (const bool closeFirst : {true, false}) {
        SCOPED_TRACE(closeFirst ? "closed, then destroyed" : "destroyed");
        sqlite3 *host = nullptr;
        // The bool is formatted as a number, so the two passes use host1.db and host0.db and the
        // second starts with an empty file.
        ASSERT_EQ(sqlite3_open_v2(path(QStringLiteral("host%1.db").arg(closeFirst)).toUtf8().constData(), &host,
                                  SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
                  SQLITE_OK);
        auto db = sqlite::adopt(host);
        EXPECT_FALSE(db->ownsHandle());
        EXPECT_EQ(db->nativeHandle(), host);
        // Adopting changes nothing of the host's set-up.
        EXPECT_EQ(rawText(host, "PRAGMA journal_mode"), "delete");
        // open() switches foreign keys on, but adopt() must leave this at the host's value, as the
        // host goes on using the handle.
        EXPECT_EQ(rawText(host, "PRAGMA foreign_keys"), "0");
        createVisitors(*db);
        addVisitor(*db, 1, QStringLiteral("Ada"));
        addVisitor(*db, 2, QStringLiteral("Bob"));
        // A cursor still open when the connection goes turns inert.
        auto cursor = db->execute(QStringLiteral("SELECT name FROM visitor ORDER BY badge"), {});
        ASSERT_TRUE(cursor->next());
        if (closeFirst) {
            db->close();
            EXPECT_EQ(db->nativeHandle(), nullptr);
            const auto closed = errorOf([&] { db->execute(QStringLiteral("SELECT 1"), {}); });
            ASSERT_TRUE(closed);
            EXPECT_EQ(closed->kind(), DbError::Kind::Connection);
        }
        db.reset();
        // The cursor keeps its current row itself, so the value can be read after the connection
        // has gone.
        EXPECT_EQ(cursor->value(0), QVariant(QStringLiteral("Ada")));
        // The second row was read with the first, at execute.
        ASSERT_TRUE(cursor->next());
        EXPECT_EQ(cursor->value(0), QVariant(QStringLiteral("Bob")));
        // Beyond the rows already read only the engine could tell whether more follow. The cursor
        // raises an error instead of returning false, which would pass for the normal end of the
        // result.
        const auto inert = errorOf([&] { cursor->next(); });
        ASSERT_TRUE(inert);
        EXPECT_EQ(inert->kind(), DbError::Kind::Connection);
        cursor.reset();

        EXPECT_EQ(rawText(host, "SELECT group_concat(name) FROM visitor"), "Ada,Bob");
        EXPECT_EQ(sqlite3_exec(host, "INSERT INTO visitor (badge, name) VALUES (3, 'Cy')", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // No statement of the driver is left behind on the host's handle.
        EXPECT_EQ(sqlite3_next_stmt(host, nullptr), nullptr);
        // SQLite refuses to close a handle that still has statements, so this succeeds only if the
        // driver has finalized its own, including that of the open cursor.
        EXPECT_EQ(sqlite3_close(host), SQLITE_OK);
    }
}

TEST_F(SqliteDriver, OwnConnectionDestroyedBeforeItsCursor)
{
    auto db = connect();
    createVisitors(*db);
    addVisitor(*db, 1, QStringLiteral("Ada"));
    addVisitor(*db, 2, QStringLiteral("Bob"));
    auto cursor = db->execute(QStringLiteral("SELECT name FROM visitor"), {});
    // The driver owns this handle and closes it here with the cursor still alive, so the cursor
    // must not touch its statement afterwards.
    db.reset();
    // The first row, and the second that tells there is more than one, were read at execute.
    EXPECT_TRUE(cursor->next());
    EXPECT_TRUE(cursor->next());
    const auto error = errorOf([&] { cursor->next(); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), DbError::Kind::Connection);
    // The error is raised once. After that the cursor counts as finished and returns false, so a
    // caller that carries on looping comes to an end.
    EXPECT_FALSE(cursor->next());
}

TEST_F(SqliteDriver, TransactionStateFollowsTheEngine)
{
    auto db = connect();
    createVisitors(*db);
    EXPECT_FALSE(db->inTransaction());
    // Ending a transaction that was never begun is a mistake of the caller, so both ways of ending
    // it give Usage.
    for (const auto &end : {std::function<void()>([&] { db->commit(); }), std::function<void()>([&] { db->rollback(); })}) {
        const auto error = errorOf(end);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind(), DbError::Kind::Usage);
    }

    db->begin();
    EXPECT_TRUE(db->inTransaction());
    const auto twice = errorOf([&] { db->begin(); });
    ASSERT_TRUE(twice);
    EXPECT_EQ(twice->kind(), DbError::Kind::Usage);
    EXPECT_EQ(twice->message(), QStringLiteral("A transaction is already active"));
    addVisitor(*db, 1, QStringLiteral("Ada"));
    // The transaction is ended by SQL text and not by commit(). inTransaction() must notice, so a
    // flag kept by begin() and commit() alone would not do.
    db->execute(QStringLiteral("COMMIT"), {});
    EXPECT_FALSE(db->inTransaction());
    EXPECT_TRUE(errorOf([&] { db->commit(); }));

    // The reverse: a transaction begun by SQL text must be open to rollback(), which takes Bob's
    // row back.
    db->execute(QStringLiteral("BEGIN"), {});
    EXPECT_TRUE(db->inTransaction());
    addVisitor(*db, 2, QStringLiteral("Bob"));
    db->rollback();
    EXPECT_FALSE(db->inTransaction());
    db->begin();
    addVisitor(*db, 3, QStringLiteral("Cy"));
    db->commit();
    // Badge 1 was committed by SQL text and 3 by commit(), while 2 was rolled back, which leaves
    // "1,3".
    EXPECT_EQ(rawText(handleOf(*db), "SELECT group_concat(badge) FROM visitor"), QStringLiteral("1,3"));
}

TEST_F(SqliteDriver, InsertWhileACursorIsHalfReadIsVisibleToAnotherConnectionAtOnce)
{
    auto writer = connect();
    auto reader = connect();
    createVisitors(*writer);
    for (int badge = 1; badge <= 10; ++badge)
        addVisitor(*writer, badge, QStringLiteral("Visitor %1").arg(badge));

    auto cursor = writer->execute(QStringLiteral("SELECT badge FROM visitor ORDER BY badge"), {});
    ASSERT_TRUE(cursor->next());
    ASSERT_TRUE(cursor->next());
    // The cursor has read two of the ten rows when this insert runs. Outside a transaction it must
    // be committed at once, so the other connection counts 10 + 1 = 11 rows.
    addVisitor(*writer, 100, QStringLiteral("Late"));
    EXPECT_FALSE(writer->inTransaction());
    EXPECT_EQ(scalar(*reader, QStringLiteral("SELECT count(*) FROM visitor")), QVariant(qint64(11)));

    int read = 2;
    while (cursor->next())
        ++read;
    // Whether the running cursor also meets the late row is left open, so 10 and 11 are both
    // accepted. What it may not do is lose one of the first ten.
    EXPECT_GE(read, 10);
}

TEST_F(SqliteDriver, CursorsOfTheSameStatementReadIndependently)
{
    auto db = connect();
    createVisitors(*db);
    for (int badge = 1; badge <= 4; ++badge)
        addVisitor(*db, badge, QStringLiteral("V%1").arg(badge));
    const QString sql = QStringLiteral("SELECT badge FROM visitor WHERE badge >= :first ORDER BY badge");
    auto low = db->execute(sql, {param("first", 1)});
    ASSERT_TRUE(low->next());
    // Same text, other value, while `low` stands on its first row. Sharing one SQLite statement
    // would rebind and restart the first cursor, so the two need statements of their own.
    auto high = db->execute(sql, {param("first", 3)});
    QList<qint64> lows, highs;
    // A do loop, because `low` already stands on row 1 from the check above; a plain while would
    // skip it.
    do
        lows << low->value(0).toLongLong();
    while (low->next());
    while (high->next())
        highs << high->value(0).toLongLong();
    EXPECT_EQ(lows, (QList<qint64>{1, 2, 3, 4}));
    EXPECT_EQ(highs, (QList<qint64>{3, 4}));
    // Read to the end, the statement is free again for the next run.
    low.reset();
    high.reset();
    EXPECT_EQ(scalar(*db, sql, {param("first", 2)}), QVariant(qint64(2)));
}

TEST_F(SqliteDriver, ACursorReadValueByValueKeepsItsRowWhenAnotherStatementRuns)
{
    auto db = connect();
    createVisitors(*db);
    for (int badge = 1; badge <= 5; ++badge)
        addVisitor(*db, badge, QStringLiteral("Visitor %1").arg(badge));
    auto cursor = db->execute(QStringLiteral("SELECT badge, name FROM visitor ORDER BY badge"), {});
    ASSERT_TRUE(cursor->next());
    ASSERT_TRUE(cursor->next());
    // The insert makes the cursor read its rest into memory first.
    addVisitor(*db, 6, QStringLiteral("Late"));
    // Nothing of row 2 was read before the insert, so its values must have been kept when the
    // cursor gave up its statement.
    EXPECT_EQ(cursor->value(0), QVariant(qint64(2)));
    EXPECT_EQ(cursor->value(1), QVariant(QStringLiteral("Visitor 2")));
    QList<qint64> rest;
    while (cursor->next())
        rest << cursor->value(0).toLongLong();
    // Row 6 is missing because the rest was read before the insert ran.
    EXPECT_EQ(rest, (QList<qint64>{3, 4, 5}));
    EXPECT_FALSE(cursor->value(0).isValid()); // past the end there is no row
}

TEST_F(SqliteDriver, RowsHandedOverOutliveTheirCursorAndConnection)
{
    auto db = connect();
    createVisitors(*db);
    // Text that is ASCII, UTF-8 from the first byte, and UTF-8 after a long ASCII start.
    const QStringList names{QStringLiteral("Visitor One"), QStringLiteral("Ãngela"),
                            QStringLiteral("Maria José da Conceição"), QStringLiteral("")};
    // The name column is NOT NULL and an empty text would be bound as NULL, so the last row gets
    // "x" as its name. The host column takes the text as it is.
    for (int i = 0; i < names.size(); ++i)
        db->execute(QStringLiteral("INSERT INTO visitor (badge, name, host) VALUES (:badge, :name, :host)"),
                    {param("badge", i + 1), param("name", names[i].isEmpty() ? QStringLiteral("x") : names[i]),
                     param("host", names[i])});
    auto cursor = db->execute(QStringLiteral("SELECT badge, host, name FROM visitor ORDER BY badge"), {});
    // The store is shared, so holding this pointer keeps the rows alive when the cursor and the
    // connection are destroyed.
    const std::shared_ptr<const RowStore> store = cursor->rowStore();
    ASSERT_TRUE(store);
    std::vector<std::size_t> places;
    // takeKeptRow() hands over the current row and returns its place in the store, so it is called
    // once after each next(). Those places are what value() takes later.
    while (cursor->next())
        places.push_back(cursor->takeKeptRow());
    cursor.reset();
    db.reset();
    ASSERT_EQ(places.size(), std::size_t(names.size()));
    for (std::size_t i = 0; i < places.size(); ++i) {
        SCOPED_TRACE(names[qsizetype(i)].toStdString());
        EXPECT_EQ(store->value(places[i], 0), QVariant(qint64(i + 1)));
        // An empty text binds NULL, as in the module's dialect.
        EXPECT_EQ(store->value(places[i], 1),
                  names[qsizetype(i)].isEmpty() ? QVariant() : QVariant(names[qsizetype(i)]));
        // The SELECT has columns 0 to 2, so 3 and -1 lie just outside on either side and must give
        // an invalid QVariant instead of reading past the row.
        EXPECT_FALSE(store->value(places[i], 3).isValid());
        EXPECT_FALSE(store->value(places[i], -1).isValid());
    }
}

TEST_F(SqliteDriver, LargeResultIsReadLazily)
{
    auto db = connect();
    db->execute(QStringLiteral("CREATE TABLE big (id INTEGER PRIMARY KEY, label VARCHAR2(20))"), {});
    // A recursive query makes the 200000 rows inside the engine, in one statement, so the test
    // needs no loop of inserts.
    auto filled = db->execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                             "WHERE i < 200000) INSERT INTO big SELECT i, 'row ' || i FROM n"),
                              {});
    EXPECT_EQ(filled->rowsAffected(), 200000);

    auto cursor = db->execute(QStringLiteral("SELECT id, label FROM big ORDER BY id"), {});
    for (int i = 1; i <= 50; ++i) {
        ASSERT_TRUE(cursor->next());
        EXPECT_EQ(cursor->value(0), QVariant(qint64(i)));
        EXPECT_EQ(cursor->value(1), QVariant(QStringLiteral("row %1").arg(i)));
    }
    // The engine has stepped about as far as the cursor, not through the table.
    sqlite3 *handle = handleOf(*db);
    int busy = 0;
    // Walks the statements on the handle. Those that aren't in the middle of a run are passed
    // over, which leaves the one behind the half-read cursor.
    for (sqlite3_stmt *stmt = sqlite3_next_stmt(handle, nullptr); stmt; stmt = sqlite3_next_stmt(handle, stmt)) {
        if (!sqlite3_stmt_busy(stmt))
            continue;
        ++busy;
        // Reading the whole table takes at least one step per row, so more than 200000. Fewer than
        // 10000 after 50 rows shows that the engine stopped early. The final 0 leaves the counter
        // as it is.
        EXPECT_LT(sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_VM_STEP, 0), 10000);
    }
    // Without this the loop could pass by finding nothing to measure. Zero would mean that the
    // result had already been read to its end.
    EXPECT_EQ(busy, 1);
    // Dropping a half-read cursor must stop its statement, because one still running would keep
    // its read lock on the database.
    cursor.reset();
    for (sqlite3_stmt *stmt = sqlite3_next_stmt(handle, nullptr); stmt; stmt = sqlite3_next_stmt(handle, stmt))
        EXPECT_FALSE(sqlite3_stmt_busy(stmt));
}

} // namespace
