// The PostgreSQL driver against a real server (the throwaway test cluster):
// values, type mapping, parameters, errors, adopted handles, lazy cursors
// beside autocommitted statements, and transactions.
#include "platform/db/driver.h"
#include "pg_host_connection.h"
#include "support/pg_cluster.h"

#include <libpq-fe.h>

#include <QDateTime>
#include <QTimeZone>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

using namespace visits::db;
using visits::test::HostConnection;
using visits::test::PgCluster;

namespace {

Param param(const char *name, DataType type, const QVariant &value)
{
    return Param{QString::fromLatin1(name), type, value};
}

// Runs the action and returns a copy of the DbError it throws, or nullopt when it ends normally.
// Other exceptions pass through and fail the test.
template <typename F>
std::optional<DbError> dbErrorOf(F &&action)
{
    try {
        action();
    } catch (const DbError &error) {
        return error;
    }
    return std::nullopt;
}

template <typename F>
QString errorText(F &&action)
{
    const auto error = dbErrorOf(action);
    return error ? error->message() : QStringLiteral("<no error>");
}

// An action that throws nothing gives nullopt, which equals no Kind, so EXPECT_EQ against a kind
// also checks that there was an error.
template <typename F>
std::optional<DbError::Kind> errorKind(F &&action)
{
    const auto error = dbErrorOf(action);
    return error ? std::optional(error->kind()) : std::nullopt;
}

// Reads from the cursor's present position to its end, so rows taken before the call are not in
// the result. An error from next() passes to the caller and the rows gathered so far are lost.
std::vector<QVariantList> readAll(Cursor &cursor)
{
    std::vector<QVariantList> rows;
    while (cursor.next()) {
        QVariantList row;
        for (int i = 0; i < cursor.columnCount(); ++i)
            row.append(cursor.value(i));
        rows.push_back(row);
    }
    return rows;
}

// Gives a test its own database, made in SetUp and dropped in TearDown, so tables and session
// settings do not carry over from one test to the next. conn_ is the connection under test;
// seenByOther and HostConnection look at the same database from separate sessions.
class PostgresDriver : public ::testing::Test {
protected:
    void SetUp() override
    {
        database_ = PgCluster::instance().createDatabase();
        conn_ = connect();
    }
    void TearDown() override
    {
        // PostgreSQL normally refuses to drop a database while sessions are connected to it, so
        // the connection goes first. A test may already have reset conn_; a second reset does
        // nothing.
        conn_.reset();
        PgCluster::instance().dropDatabase(database_);
    }

    std::unique_ptr<Connection> connect() const { return postgres::open(PgCluster::instance().params(database_)); }
    std::string conninfo() const { return PgCluster::instance().conninfo(database_); }

    // The returned cursor is dropped unread. Errors raised by execute itself still reach the
    // caller, which covers SELECT 1 / 0: the tests expect its failure without a call of next().
    void run(const QString &statement, const ParamList &params = {}) { conn_->execute(statement, params); }
    std::vector<QVariantList> rows(const QString &statement, const ParamList &params = {})
    {
        auto cursor = conn_->execute(statement, params);
        return readAll(*cursor);
    }
    // What a second connection sees: the first column of the first row.
    QVariant seenByOther(const QString &statement)
    {
        // A fresh session for the call, so it sees what is committed by now and nothing of an open
        // transaction on conn_. No row gives an invalid QVariant, which toLongLong() reads as 0.
        auto other = connect();
        auto cursor = other->execute(statement, {});
        return cursor->next() ? cursor->value(0) : QVariant();
    }
    // The view SERIES (column G) counts from 1 to 200000, as generate_series
    // does: a query over it computes its rows one by one as they are read.
    void makeSeries()
    {
        // The view is made in PostgreSQL's own SQL on a connection of its own. Its names are
        // quoted in upper case because the dialect turns unquoted names such as series and g into
        // SERIES and G. The flag spares a second CREATE VIEW, which would fail.
        if (!seriesMade_)
            HostConnection(conninfo()).run(
                R"(CREATE VIEW "SERIES" AS SELECT g AS "G" FROM generate_series(1, 200000) g)");
        seriesMade_ = true;
    }
    // Fills items with ids 1 to count and labels 'item 1', 'item 2' and so on. The view ends at
    // 200000, the largest count that can be asked for. A second call in a test would fail on
    // CREATE TABLE.
    void makeItems(int count)
    {
        makeSeries();
        run("CREATE TABLE items (id INTEGER PRIMARY KEY, label TEXT NOT NULL)");
        run("INSERT INTO items SELECT g, 'item ' || g FROM series WHERE g <= :N",
            {param("N", DataType::Integer, count)});
    }
    // Reads `count` rows and checks they are the items that follow `after`.
    static void readItems(Cursor &cursor, int after, int count)
    {
        // With after 5 and count 245 this expects the ids 6 to 250 in order. A failed ASSERT
        // returns from this helper alone; the calling test goes on.
        for (int i = 1; i <= count; ++i) {
            ASSERT_TRUE(cursor.next()) << "row " << after + i;
            ASSERT_EQ(cursor.value(0).toLongLong(), after + i);
        }
    }

    QString database_;
    std::unique_ptr<Connection> conn_;
    bool seriesMade_ = false;
};

// The QVariant type in which a value of this module type must arrive. Text and Unknown fall to the
// default and arrive as QString.
QMetaType::Type metaTypeOf(DataType type)
{
    switch (type) {
    case DataType::Integer: return QMetaType::LongLong;
    case DataType::Float: return QMetaType::Double;
    case DataType::DateTime: return QMetaType::QDateTime;
    case DataType::Blob: return QMetaType::QByteArray;
    case DataType::Boolean: return QMetaType::Bool;
    default: return QMetaType::QString;
    }
}

// Holds the bytes 0 to 255 in order, among them zero, the backslash, the quote and bytes that are
// not valid UTF-8, which would not survive being handled as text.
QByteArray everyByte()
{
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes.append(char(i));
    return bytes;
}

TEST_F(PostgresDriver, EveryTypeRoundTripsThroughATable)
{
    // Built without a zone, so it is local time. The UTC case below binds the same instant
    // expressed in UTC and must read back as this local time.
    const QDateTime moment(QDate(2024, 3, 5), QTime(13, 45, 30, 123));
    struct Case {
        const char *label;
        const char *columnType;
        DataType columnKind;
        Param given;
        QVariant expected;
    };
    // The largest integer, 2^63 - 1, has no exact double, so it must not pass through one. 1.0 /
    // 3.0 comes back equal only if enough digits are sent; 15 are too few. An empty text becomes
    // null for text and integer columns, whereas a bytea of zero bytes stays a value.
    const Case cases[] = {
        {"integer zero", "BIGINT", DataType::Integer, param("V", DataType::Integer, qint64(0)), qint64(0)},
        {"integer max", "BIGINT", DataType::Integer, param("V", DataType::Integer, std::numeric_limits<qint64>::max()),
         std::numeric_limits<qint64>::max()},
        {"integer min", "BIGINT", DataType::Integer, param("V", DataType::Integer, std::numeric_limits<qint64>::min()),
         std::numeric_limits<qint64>::min()},
        {"integer from text", "BIGINT", DataType::Integer, param("V", DataType::Integer, QString("-17")), qint64(-17)},
        {"untyped text into an integer column", "BIGINT", DataType::Integer, param("V", DataType::Unknown, QString("77")),
         qint64(77)},
        {"float third", "DOUBLE PRECISION", DataType::Float, param("V", DataType::Float, 1.0 / 3.0), 1.0 / 3.0},
        {"float huge", "DOUBLE PRECISION", DataType::Float, param("V", DataType::Float, -1.5e300), -1.5e300},
        {"text unicode and quotes", "TEXT", DataType::Text,
         param("V", DataType::Text, QString::fromUtf8("Grüße ✓ 'single' \"double\" \\")),
         QString::fromUtf8("Grüße ✓ 'single' \"double\" \\")},
        {"text empty is null, as in Oracle", "TEXT", DataType::Text, param("V", DataType::Text, QString("")),
         QVariant()},
        {"text of one blank stays", "TEXT", DataType::Text, param("V", DataType::Text, QString(" ")), QString(" ")},
        {"timestamp with milliseconds", "TIMESTAMP", DataType::DateTime, param("V", DataType::DateTime, moment), moment},
        {"timestamp given in UTC", "TIMESTAMP", DataType::DateTime,
         param("V", DataType::DateTime, moment.toTimeZone(QTimeZone::utc())), moment},
        {"date only", "TIMESTAMP", DataType::DateTime, param("V", DataType::DateTime, QDate(1999, 12, 31)),
         QDateTime(QDate(1999, 12, 31), QTime(0, 0))},
        {"bytea of zero bytes", "BYTEA", DataType::Blob, param("V", DataType::Blob, QByteArray("")), QByteArray("")},
        {"bytea 00 ff", "BYTEA", DataType::Blob, param("V", DataType::Blob, QByteArray("\x00\xff\x00", 3)),
         QByteArray("\x00\xff\x00", 3)},
        {"bytea of every byte", "BYTEA", DataType::Blob, param("V", DataType::Blob, everyByte()), everyByte()},
        {"bytea untyped", "BYTEA", DataType::Blob, param("V", DataType::Unknown, QByteArray("\x01\x00", 2)),
         QByteArray("\x01\x00", 2)},
        {"boolean true", "BOOLEAN", DataType::Boolean, param("V", DataType::Boolean, true), true},
        {"boolean false", "BOOLEAN", DataType::Boolean, param("V", DataType::Boolean, false), false},
        {"null integer", "BIGINT", DataType::Integer, param("V", DataType::Integer, QVariant()), QVariant()},
        {"empty string for an integer is null", "BIGINT", DataType::Integer, param("V", DataType::Integer, QString()),
         QVariant()},
        {"null float", "DOUBLE PRECISION", DataType::Float, param("V", DataType::Float, QVariant()), QVariant()},
        {"null text", "TEXT", DataType::Text, param("V", DataType::Text, QVariant()), QVariant()},
        {"null timestamp", "TIMESTAMP", DataType::DateTime, param("V", DataType::DateTime, QVariant()), QVariant()},
        {"null bytea", "BYTEA", DataType::Blob, param("V", DataType::Blob, QVariant()), QVariant()},
        {"null boolean", "BOOLEAN", DataType::Boolean, param("V", DataType::Boolean, QVariant()), QVariant()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        run("DROP TABLE IF EXISTS round_trip");
        run(QStringLiteral("CREATE TABLE round_trip (v %1)").arg(QLatin1String(c.columnType)));
        EXPECT_EQ(conn_->execute("INSERT INTO round_trip (v) VALUES (:V)", {c.given})->rowsAffected(), 1);
        auto cursor = conn_->execute("SELECT v FROM round_trip", {});
        EXPECT_EQ(cursor->column(0).type, c.columnKind);
        ASSERT_TRUE(cursor->next());
        const QVariant value = cursor->value(0);
        // A zero-length QByteArray in a QVariant is not null, so the case of zero bytes takes the
        // other branch and must come back as a value.
        if (c.expected.isNull()) {
            EXPECT_TRUE(value.isNull()) << value.toString().toStdString();
        } else {
            EXPECT_FALSE(value.isNull());
            // QVariant equality converts between numeric types, so the type is checked apart from
            // the value.
            EXPECT_EQ(value.typeId(), metaTypeOf(c.columnKind));
            EXPECT_EQ(value, c.expected) << value.toString().toStdString();
        }
        // QDateTime compares instants, whatever the time spec, so local time needs a check of its
        // own.
        if (c.columnKind == DataType::DateTime && !value.isNull()) {
            EXPECT_EQ(value.toDateTime().timeSpec(), Qt::LocalTime);
        }
        EXPECT_FALSE(cursor->next());
    }
}

TEST_F(PostgresDriver, ColumnTypesMapToTheModulesTypes)
{
    // The session's zone differs from UTC so that a timestamptz comes with an offset to undo.
    run("SET TIME ZONE 'Asia/Kolkata'");
    struct Case {
        const char *sqlType;
        const char *literal;
        DataType type;
        QVariant expected;
    };
    // NUMERIC is Integer when declared with scale 0, as NUMERIC(10) is, and Float otherwise, also
    // for a plain NUMERIC holding 7. CHAR(4) keeps its padding, giving 'ab' and two blanks. The
    // TIMESTAMPTZ, 12:00 UTC, is 17:30 +05:30 in this session and must still be the same instant.
    // The literals are SQL text and so carry their own quotes.
    const Case cases[] = {
        {"NUMERIC(10)", "1234567890", DataType::Integer, qint64(1234567890)},
        {"NUMERIC(10,0)", "-5", DataType::Integer, qint64(-5)},
        {"NUMERIC(10,2)", "12.25", DataType::Float, 12.25},
        {"NUMERIC", "7", DataType::Float, 7.0},
        {"SMALLINT", "-3", DataType::Integer, qint64(-3)},
        {"INTEGER", "2147483647", DataType::Integer, qint64(2147483647)},
        {"BIGINT", "9000000000", DataType::Integer, qint64(9000000000)},
        {"REAL", "0.5", DataType::Float, 0.5},
        {"DOUBLE PRECISION", "'NaN'", DataType::Float, std::numeric_limits<double>::quiet_NaN()},
        {"TEXT", "'plain'", DataType::Text, QString("plain")},
        {"VARCHAR(20)", "'Größe'", DataType::Text, QString::fromUtf8("Größe")},
        {"CHAR(4)", "'ab'", DataType::Text, QString("ab  ")},
        {"TIMESTAMP", "'2024-02-29 23:59:58.5'", DataType::DateTime,
         QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58, 500))},
        {"TIMESTAMPTZ", "'2024-03-05 12:00:00+00'", DataType::DateTime,
         QDateTime(QDate(2024, 3, 5), QTime(12, 0), QTimeZone::utc())},
        {"DATE", "'2024-02-29'", DataType::DateTime, QDateTime(QDate(2024, 2, 29), QTime(0, 0))},
        {"BOOLEAN", "true", DataType::Boolean, true},
        {"BYTEA", "'\\x00ff41'", DataType::Blob, QByteArray("\x00\xff\x41", 3)},
        {"UUID", "'a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11'", DataType::Text,
         QString("a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11")},
    };
    // PostgreSQL's own types: the table is made through libpq, named as the
    // dialect names it (upper case), and read through the driver.
    QStringList columns, literals;
    // Column Ci and the value at position i both come from cases[i]; the reading loop relies on
    // that order.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        columns << QStringLiteral("\"C%1\" %2").arg(i).arg(QLatin1String(cases[i].sqlType));
        literals << QString::fromUtf8(cases[i].literal);
    }
    const HostConnection host(conninfo());
    host.run(QStringLiteral("CREATE TABLE \"MAPPED\" (%1)").arg(columns.join(", ")).toUtf8().constData());
    host.run(QStringLiteral("INSERT INTO \"MAPPED\" VALUES (%1)").arg(literals.join(", ")).toUtf8().constData());

    auto cursor = conn_->execute("SELECT * FROM mapped", {});
    ASSERT_EQ(cursor->columnCount(), int(std::size(cases)));
    ASSERT_TRUE(cursor->next());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.sqlType);
        EXPECT_EQ(cursor->column(int(i)).name, QStringLiteral("C%1").arg(i));
        EXPECT_EQ(cursor->column(int(i)).type, c.type);
        const QVariant value = cursor->value(int(i));
        EXPECT_EQ(value.typeId(), metaTypeOf(c.type));
        // NaN is unequal to itself, so EXPECT_EQ could not confirm it.
        if (c.expected.typeId() == QMetaType::Double && std::isnan(c.expected.toDouble())) {
            EXPECT_TRUE(std::isnan(value.toDouble()));
        } else {
            EXPECT_EQ(value, c.expected) << value.toString().toStdString();
        }
        if (c.type == DataType::DateTime) {
            EXPECT_EQ(value.toDateTime().timeSpec(), Qt::LocalTime);
        }
    }
}

TEST_F(PostgresDriver, ParametersBindByNameWithoutRegardToCase)
{
    run("CREATE TABLE people (id INTEGER PRIMARY KEY, name TEXT)");
    run("INSERT INTO people VALUES (42, 'Ada'), (7, 'Bob')");

    // A text key compares with a number column, as the module's dialect converts it.
    for (DataType type : {DataType::Text, DataType::Unknown}) {
        // The value is named id and the statement says :ID: names match without regard to case.
        // The text '42' has to meet an INTEGER column, whether declared as Text or left Unknown.
        const auto found = rows("SELECT name FROM people WHERE id = :ID", {param("id", type, QString("42"))});
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0][0].toString(), "Ada");
    }

    // One name used twice is one value.
    const auto twice = rows("SELECT :N + 1 AS a, :n * 2 AS b", {param("N", DataType::Integer, 5)});
    ASSERT_EQ(twice.size(), 1u);
    EXPECT_EQ(twice[0][0].toLongLong(), 6);
    EXPECT_EQ(twice[0][1].toLongLong(), 10);
    run("INSERT INTO people VALUES (:K, 'name ' || :k)", {param("k", DataType::Integer, 9)});
    EXPECT_EQ(rows("SELECT name FROM people WHERE id = 9")[0][0].toString(), "name 9");

    // A parameter the statement does not use is ignored.
    EXPECT_EQ(rows("SELECT count(*) FROM people", {param("UNUSED", DataType::Text, QString("x"))})[0][0].toLongLong(), 3);
}

TEST_F(PostgresDriver, BadParametersAreRefusedBeforeAnythingRuns)
{
    run("CREATE TABLE sink (a BIGINT, b TEXT, c TIMESTAMP)");
    struct Case {
        const char *label;
        ParamList params;
        QString message;
    };
    // Messages name the parameter but not its value, hence the texts marked secret. The length 10
    // given to fromUtf8 covers 6 letters, the zero and 3 letters; without it the text would end at
    // the zero and be valid.
    const Case cases[] = {
        {"missing value",
         {param("A", DataType::Integer, 1), param("C", DataType::DateTime, QDateTime::currentDateTime())},
         "Parameter 'B' has no value"},
        {"not a whole number",
         {param("A", DataType::Integer, QString("secret-abc")), param("B", DataType::Text, QString("x")),
          param("C", DataType::DateTime, QVariant())},
         "Parameter 'A' is not a whole number"},
        {"not a date",
         {param("A", DataType::Integer, 1), param("B", DataType::Text, QString("x")),
          param("C", DataType::DateTime, QString("secret-abc"))},
         "Parameter 'C' is not a valid date and time"},
        {"zero character in text",
         {param("A", DataType::Integer, 1), param("B", DataType::Text, QString::fromUtf8("secret\0abc", 10)),
          param("C", DataType::DateTime, QVariant())},
         "Parameter 'B' holds a zero character, which text values cannot store"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const auto error = dbErrorOf([&] { run("INSERT INTO sink VALUES (:A, :B, :C)", c.params); });
        ASSERT_TRUE(error);
        // Usage, not Statement: the fault is found in the parameters, not reported by the server.
        // The empty table confirms that nothing was inserted.
        EXPECT_EQ(error->kind(), DbError::Kind::Usage);
        EXPECT_EQ(error->message(), c.message);
        EXPECT_EQ(rows("SELECT count(*) FROM sink")[0][0].toLongLong(), 0);
    }
}

TEST_F(PostgresDriver, ErrorsCarryTheEnginesTextWithoutBoundValues)
{
    run("CREATE TABLE uv (id INTEGER PRIMARY KEY, name TEXT NOT NULL)");
    // The first case collides with this row, and at the end it must still be the one row in the
    // table.
    run("INSERT INTO uv VALUES (:ID, :NAME)",
        {param("ID", DataType::Integer, 4242), param("NAME", DataType::Text, QString("secret-name"))});
    struct Case {
        const char *label;
        QString statement;
        ParamList params;
        QString message;
        QString hidden;
    };
    // For violations the server adds a detail line quoting key or row values, such as 4242; the
    // expected messages hold the primary line alone. Text that is no number appears in the primary
    // line itself, so there it is replaced by ?. The syntax error shows doubled quotes because
    // SELEC reached the server as a quoted name.
    const Case cases[] = {
        {"unique violation", "INSERT INTO uv VALUES (:ID, :NAME)",
         {param("ID", DataType::Integer, 4242), param("NAME", DataType::Text, QString("secret-name"))},
         R"(ERROR:  duplicate key value violates unique constraint "UV_pkey")", "4242"},
        {"not null violation", "INSERT INTO uv VALUES (:ID, :NAME)",
         {param("ID", DataType::Integer, 4343), param("NAME", DataType::Text, QVariant())},
         R"(ERROR:  null value in column "NAME" of relation "UV" violates not-null constraint)", "4343"},
        {"text that is no number", "SELECT name FROM uv WHERE id = :ID",
         {param("ID", DataType::Text, QString("secret-abc"))},
         R"(ERROR:  invalid input syntax for type integer: "?")", "secret-abc"},
        {"unknown table in a query", "SELECT * FROM nowhere WHERE id = :ID",
         {param("ID", DataType::Integer, 5)}, R"(ERROR:  relation "NOWHERE" does not exist)", ""},
        {"failure on the first row", "SELECT 1 / 0", {}, "ERROR:  division by zero", ""},
        {"syntax error", "SELEC 1", {}, R"(ERROR:  syntax error at or near ""SELEC"")", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const auto error = dbErrorOf([&] { run(c.statement, c.params); });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind(), DbError::Kind::Statement);
        EXPECT_EQ(error->message(), c.message) << error->message().toStdString();
        // contains() is true for an empty text, so cases without a value to hide are left out
        // here.
        if (!c.hidden.isEmpty()) {
            EXPECT_FALSE(error->message().contains(c.hidden));
        }
        EXPECT_FALSE(error->message().contains("secret"));
        EXPECT_FALSE(QString::fromUtf8(error->what()).contains("secret"));
    }
    // Nothing was left half done and the connection goes on.
    EXPECT_EQ(rows("SELECT count(*) FROM uv")[0][0].toLongLong(), 1);
    EXPECT_FALSE(conn_->inTransaction());
}

TEST_F(PostgresDriver, OpenFailuresAreConnectionErrorsWithoutThePassword)
{
    const QString password = "pa55-secret-word";
    // One attempt reaches the test server and asks for a database that does not exist; the other
    // goes to a port where no server is expected. Both carry a password, so that its absence from
    // the errors means something.
    ConnectionParams missingDatabase = PgCluster::instance().params("no_such_database");
    missingDatabase.insert("PASSWORD", password);
    ConnectionParams refused;
    refused.insert("SERVER NAME", "127.0.0.1:1");
    refused.insert("DATABASE NAME", "x");
    refused.insert("USER NAME", "someone");
    refused.insert("PASSWORD", password);
    for (const ConnectionParams &params : {missingDatabase, refused}) {
        SCOPED_TRACE(params.value("SERVER NAME").toStdString());
        const auto error = dbErrorOf([&] { postgres::open(params); });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind(), DbError::Kind::Connection);
        EXPECT_FALSE(error->message().isEmpty());
        EXPECT_FALSE(error->message().contains(password));
        EXPECT_FALSE(QString::fromUtf8(error->what()).contains(password));
    }
    // Keeping the password out must not cost the useful part: the database name is still in the
    // text.
    EXPECT_TRUE(errorText([&] { postgres::open(missingDatabase); }).contains("no_such_database"));
}

TEST_F(PostgresDriver, AdoptedHandleStaysTheHostsAndUsable)
{
    makeSeries();
    run("CREATE TABLE adopted (n INTEGER)");
    // Both ways of giving up the connection are tried: an explicit close() before destruction, and
    // destruction alone. The table is emptied in each pass so that the final count is 300 both
    // times.
    for (bool closeFirst : {true, false}) {
        SCOPED_TRACE(closeFirst ? "closed, then destroyed" : "destroyed");
        HostConnection host(conninfo());
        ASSERT_EQ(PQstatus(host.conn), CONNECTION_OK);
        run("DELETE FROM adopted");
        auto adopted = postgres::adopt(host.conn);
        EXPECT_FALSE(adopted->ownsHandle());
        EXPECT_EQ(adopted->nativeHandle(), host.conn);
        adopted->execute("INSERT INTO adopted SELECT g FROM series WHERE g <= 300", {});
        // A cursor still open when the connection goes: the driver's
        // transaction and cursor must not be left on the host's handle.
        auto cursor = adopted->execute("SELECT n FROM adopted ORDER BY n", {});
        // Ten of 300 rows are read, so the query is still unfinished when the connection goes.
        readItems(*cursor, 0, 10);
        if (closeFirst) {
            adopted->close();
            EXPECT_EQ(adopted->nativeHandle(), nullptr);
            EXPECT_EQ(errorKind([&] { adopted->execute("SELECT 1", {}); }), DbError::Kind::Connection);
        }
        // The connection goes before its cursor on purpose; the cursor's own destruction must then
        // leave the host's handle alone.
        adopted.reset();
        cursor.reset();

        EXPECT_EQ(PQstatus(host.conn), CONNECTION_OK);
        // PQTRANS_IDLE means no transaction is open on the host's session, and pg_cursors lists
        // the cursors of the session that asks, so it is queried through the host's own handle.
        EXPECT_EQ(PQtransactionStatus(host.conn), PQTRANS_IDLE);
        EXPECT_EQ(host.scalar("SELECT count(*) FROM pg_cursors"), "0");
        EXPECT_EQ(host.scalar(R"(SELECT count(*) FROM "ADOPTED")"), "300");
    }
}

TEST_F(PostgresDriver, AdoptingNoHandleIsAConnectionError)
{
    const auto error = dbErrorOf([] { postgres::adopt(nullptr); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), DbError::Kind::Connection);
    EXPECT_FALSE(error->message().isEmpty());
}

TEST_F(PostgresDriver, OwnConnectionClosesAndRefusesWork)
{
    EXPECT_TRUE(conn_->ownsHandle());
    EXPECT_NE(conn_->nativeHandle(), nullptr);
    conn_->close();
    EXPECT_EQ(conn_->nativeHandle(), nullptr);
    EXPECT_FALSE(conn_->inTransaction());
    // std::function lets four lambdas of different types share one loop. On a closed connection
    // commit() and rollback() also report Connection, although without a transaction on an open
    // one they report Usage.
    for (auto action : std::vector<std::function<void()>>{[&] { conn_->execute("SELECT 1", {}); },
                                                          [&] { conn_->begin(); }, [&] { conn_->commit(); },
                                                          [&] { conn_->rollback(); }}) {
        const auto error = dbErrorOf(action);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind(), DbError::Kind::Connection);
    }
    conn_->close(); // a second close does nothing
}

TEST_F(PostgresDriver, CursorOutlivingItsConnectionStaysHarmless)
{
    // 500 rows are more than the driver has fetched after 10 reads; EXPECT_LT below checks this.
    makeItems(500);
    auto cursor = conn_->execute("SELECT id FROM items ORDER BY id", {});
    readItems(*cursor, 0, 10);
    conn_.reset();
    // The rows already fetched are still there; then the closed connection shows.
    int read = 10;
    // read lives outside the lambda, so it keeps its count when next() throws.
    const auto error = dbErrorOf([&] {
        while (cursor->next())
            ++read;
    });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), DbError::Kind::Connection);
    EXPECT_LT(read, 500);
    // The error is reported once; after it the cursor is simply at its end.
    EXPECT_FALSE(cursor->next());
    cursor.reset();
}

TEST_F(PostgresDriver, LostConnectionIsAnErrorNotACrash)
{
    makeItems(1000);
    // The process id of the server backend behind conn_, which the admin session needs to end it.
    const int pid = PQbackendPID(static_cast<PGconn *>(conn_->nativeHandle()));
    auto cursor = conn_->execute("SELECT id FROM items ORDER BY id", {});
    readItems(*cursor, 0, 5);

    const HostConnection admin(conninfo());
    // The second argument makes the server wait until the backend is gone.
    ASSERT_EQ(admin.scalar(QStringLiteral("SELECT pg_terminate_backend(%1, 60000)").arg(pid).toUtf8().constData()),
              "t");

    // A loss may show as a failed statement or as a connection error, so both kinds count. Usage
    // does not, as it would blame the caller.
    auto isLostConnection = [](const std::optional<DbError> &error) {
        return error && (error->kind() == DbError::Kind::Connection || error->kind() == DbError::Kind::Statement);
    };
    EXPECT_TRUE(isLostConnection(dbErrorOf([&] { run("SELECT 1"); })));
    EXPECT_TRUE(isLostConnection(dbErrorOf([&] { run("INSERT INTO items VALUES (5000, 'x')"); })));
    EXPECT_TRUE(isLostConnection(dbErrorOf([&] {
        while (cursor->next()) {
        }
    })));
    EXPECT_TRUE(isLostConnection(dbErrorOf([&] { conn_->begin(); })));
    // begin() has failed, so no transaction may be reported; destroying the cursor and closing
    // must then work without a server.
    EXPECT_FALSE(conn_->inTransaction());
    cursor.reset();
    conn_->close();
}

TEST_F(PostgresDriver, CursorReadsLazilyWhileOtherStatementsCommitAtOnce)
{
    makeItems(200000);
    auto cursor = conn_->execute("SELECT id, label FROM items ORDER BY id", {});
    readItems(*cursor, 0, 50);
    // An open cursor may need a transaction inside the driver, but that is not the caller's and
    // must not be reported.
    EXPECT_FALSE(conn_->inTransaction());

    EXPECT_EQ(conn_->execute("INSERT INTO items VALUES (:ID, 'late')", {param("ID", DataType::Integer, 900000)})
                  ->rowsAffected(),
              1);
    // Seen from another session, the row proves that the INSERT was committed while the cursor was
    // still open.
    EXPECT_EQ(seenByOther("SELECT count(*) FROM items WHERE id = 900000").toLongLong(), 1);
    EXPECT_FALSE(conn_->inTransaction());

    // The cursor goes on from where it was, with the rows of its own snapshot.
    qint64 expected = 50, read = 50;
    // Id 900000 sorts after the others: if the cursor saw it, it would come as row 200001 and fail
    // the comparison with expected.
    while (cursor->next()) {
        ++expected;
        ++read;
        ASSERT_EQ(cursor->value(0).toLongLong(), expected);
        ASSERT_EQ(cursor->value(1).toString(), QStringLiteral("item %1").arg(expected));
    }
    EXPECT_EQ(read, 200000);
}

TEST_F(PostgresDriver, AnErrorInALaterRowSurfacesWhenThatRowIsRead)
{
    // Only a cursor that has not computed row 150 yet can return the rows before it.
    makeSeries();
    // g - 150 is 0 in row 150, so the division fails there and nowhere else.
    auto cursor = conn_->execute("SELECT g, 1 / (g - 150) FROM series WHERE g <= 1000", {});
    int read = 0;
    const auto error = dbErrorOf([&] {
        while (cursor->next())
            ++read;
    });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message(), "ERROR:  division by zero");
    // The count is a range because rows fetched together with the failing one may be lost with it:
    // 1 to 149 are allowed.
    EXPECT_GE(read, 1);
    EXPECT_LT(read, 150);
    // A failed cursor stays at its end, and the session must be free of leftovers: no transaction
    // reported, and a new query works.
    EXPECT_FALSE(cursor->next());
    cursor.reset();
    EXPECT_FALSE(conn_->inTransaction());
    EXPECT_EQ(rows("SELECT 2")[0][0].toLongLong(), 2);
}

// A list's first screen (from its third row) comes from a cursor of its own
// in a short transaction, or behind a savepoint in the caller's: a failure
// there reaches the reader and leaves the session as it was.
TEST_F(PostgresDriver, AFailureInTheFirstScreenLeavesTheSessionAsItWas)
{
    makeSeries();
    run("CREATE TABLE t (n INTEGER)");
    for (const bool callersTransaction : {false, true}) {
        SCOPED_TRACE(callersTransaction ? "in the caller's transaction" : "outside a transaction");
        if (callersTransaction)
            conn_->begin();
        auto cursor = conn_->execute("SELECT g, 1 / (g - 50) FROM series WHERE g <= 1000", {});
        int read = 0;
        const auto error = dbErrorOf([&] {
            while (cursor->next())
                ++read;
        });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->message(), "ERROR:  division by zero");
        EXPECT_GE(read, 2); // the first two rows came before the screen
        EXPECT_LT(read, 50);
        cursor.reset();
        // An error normally makes PostgreSQL refuse further statements until the transaction ends.
        // The caller's transaction must survive, so its INSERT and commit below work; outside one,
        // nothing may stay open.
        EXPECT_EQ(conn_->inTransaction(), callersTransaction);
        // The caller's transaction is still usable, and commits its own work.
        run("INSERT INTO t VALUES (1)");
        if (callersTransaction)
            conn_->commit();
        EXPECT_FALSE(conn_->inTransaction());
    }
    // One row from each pass: the first committed on its own, the second with the caller's
    // transaction.
    EXPECT_EQ(seenByOther("SELECT count(*) FROM t").toLongLong(), 2);
}

TEST_F(PostgresDriver, ACursorFailingWhenHeldKeepsItsFailureToItself)
{
    makeSeries();
    run("CREATE TABLE t (n INTEGER)");
    auto cursor = conn_->execute("SELECT g, 1 / (g - 150) FROM series WHERE g <= 1000", {});
    readItems(*cursor, 0, 10);
    // The statement commits on its own, which makes the server run the
    // cursor's query to its end; that fails, but not the statement.
    run("INSERT INTO t VALUES (1)");
    EXPECT_EQ(seenByOther("SELECT count(*) FROM t").toLongLong(), 1);
    int read = 10;
    // The kept error comes out once the reader has used up the rows fetched before, short of row
    // 150.
    const auto error = dbErrorOf([&] {
        while (cursor->next())
            ++read;
    });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message(), "ERROR:  division by zero");
    EXPECT_LT(read, 150);
    EXPECT_FALSE(conn_->inTransaction());
}

TEST_F(PostgresDriver, AFailingQueryLeavesOtherOpenCursorsReadable)
{
    makeItems(250);
    // These fail in different ways: an unknown table, the first row, a value that is no number,
    // and a duplicate key. Left to itself an error would abort the transaction holding the open
    // cursors and take them along.
    const QString failing[] = {"SELECT * FROM nowhere", "SELECT 1 / 0", "SELECT id FROM items WHERE id = 'x'",
                               "INSERT INTO items VALUES (1, 'duplicate')"};
    auto first = conn_->execute("SELECT id FROM items ORDER BY id", {});
    readItems(*first, 0, 10);
    auto second = conn_->execute("SELECT id FROM items ORDER BY id DESC", {});
    // Takes id 250 from the descending cursor, which leaves the 249 rows counted at the end.
    ASSERT_TRUE(second->next());
    // A cursor failing half way does not take the others with it.
    {
        auto failingLater = conn_->execute("SELECT g, 1 / (g - 150) FROM series WHERE g <= 1000", {});
        EXPECT_EQ(errorKind([&] {
                      while (failingLater->next()) {
                      }
                  }),
                  DbError::Kind::Statement);
    }
    for (const QString &statement : failing) {
        SCOPED_TRACE(statement.toStdString());
        EXPECT_EQ(errorKind([&] { run(statement); }), DbError::Kind::Statement);
    }
    readItems(*first, 10, 240);
    EXPECT_FALSE(first->next());
    EXPECT_EQ(readAll(*second).size(), 249u);
    EXPECT_FALSE(conn_->inTransaction());
}

TEST_F(PostgresDriver, TransactionStateFollowsTheServer)
{
    run("CREATE TABLE t (n INTEGER)");
    EXPECT_FALSE(conn_->inTransaction());
    conn_->begin();
    EXPECT_TRUE(conn_->inTransaction());
    // PostgreSQL itself answers a second BEGIN with a mere warning, so the refusal has to come
    // from the driver.
    EXPECT_EQ(errorText([&] { conn_->begin(); }), "A transaction is already active");
    run("INSERT INTO t VALUES (1)");
    // The other session sees 0 until commit(), which shows that begin() has switched off the
    // committing of single statements.
    EXPECT_EQ(seenByOther("SELECT count(*) FROM t").toLongLong(), 0);
    conn_->commit();
    EXPECT_FALSE(conn_->inTransaction());
    EXPECT_EQ(seenByOther("SELECT count(*) FROM t").toLongLong(), 1);

    conn_->begin();
    run("INSERT INTO t VALUES (2)");
    conn_->rollback();
    EXPECT_FALSE(conn_->inTransaction());
    EXPECT_EQ(seenByOther("SELECT count(*) FROM t").toLongLong(), 1);

    for (auto end : std::vector<std::function<void()>>{[&] { conn_->commit(); }, [&] { conn_->rollback(); }}) {
        const auto error = dbErrorOf(end);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind(), DbError::Kind::Usage);
        EXPECT_EQ(error->message(), "No transaction is active");
    }
}

TEST_F(PostgresDriver, TransactionStatementsCountLikeTheCalls)
{
    run("CREATE TABLE t (n INTEGER)");
    // begin and end are each a call of the Connection or a statement as text, so the driver has to
    // notice transactions started or ended in SQL as well; kept tells whether the row survives.
    struct Case {
        const char *label;
        std::function<void(Connection &)> begin;
        std::function<void(Connection &)> end;
        bool kept;
    };
    // The inner lambda copies the pointer, not the text; this holds because string literals live
    // as long as the program.
    auto statement = [](const char *text) { return [text](Connection &c) { c.execute(text, {}); }; };
    const Case cases[] = {
        {"begin() then COMMIT", [](Connection &c) { c.begin(); }, statement("COMMIT"), true},
        {"BEGIN then commit()", statement("BEGIN"), [](Connection &c) { c.commit(); }, true},
        {"BEGIN then COMMIT", statement("BEGIN"), statement("COMMIT"), true},
        {"START TRANSACTION then END", statement("START TRANSACTION"), statement("END"), true},
        {"BEGIN then rollback()", statement("BEGIN"), [](Connection &c) { c.rollback(); }, false},
        {"begin() then ROLLBACK", [](Connection &c) { c.begin(); }, statement("ROLLBACK"), false},
        {"BEGIN then ROLLBACK WORK", statement("BEGIN"), statement("ROLLBACK WORK"), false},
    };
    qint64 kept = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        c.begin(*conn_);
        EXPECT_TRUE(conn_->inTransaction());
        run("INSERT INTO t VALUES (1)");
        c.end(*conn_);
        EXPECT_FALSE(conn_->inTransaction());
        // Rows of earlier cases stay in the table, so the expected count grows with each commit
        // and ends at 4 after seven cases.
        kept += c.kept ? 1 : 0;
        EXPECT_EQ(seenByOther("SELECT count(*) FROM t").toLongLong(), kept);
        // The transaction is over even if it was ended by a statement, so a further commit() finds
        // none.
        EXPECT_EQ(errorKind([&] { conn_->commit(); }), DbError::Kind::Usage);
        // And a new transaction begins as usual.
        conn_->begin();
        conn_->rollback();
    }
}

TEST_F(PostgresDriver, CommitOfAFailedTransactionReportsTheRollback)
{
    run("CREATE TABLE t (n INTEGER PRIMARY KEY)");
    conn_->begin();
    run("INSERT INTO t VALUES (1)");
    // The duplicate key aborts the transaction, but it stays open until it is ended.
    EXPECT_TRUE(dbErrorOf([&] { run("INSERT INTO t VALUES (1)"); }));
    EXPECT_TRUE(conn_->inTransaction());
    // PostgreSQL answers COMMIT of an aborted transaction with a rollback and no error. The driver
    // has to turn this into one, or the caller would believe the first row was stored.
    const auto error = dbErrorOf([&] { conn_->commit(); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), DbError::Kind::Statement);
    EXPECT_FALSE(conn_->inTransaction());
    EXPECT_EQ(seenByOther("SELECT count(*) FROM t").toLongLong(), 0);
}

TEST_F(PostgresDriver, CursorsSurviveTheEndOfTransactions)
{
    makeItems(250);
    // Opened outside a transaction: the driver's own transaction is not reported...
    auto outside = conn_->execute("SELECT id FROM items ORDER BY id", {});
    readItems(*outside, 0, 5);
    EXPECT_FALSE(conn_->inTransaction());
    // ...and gives way to an explicit one.
    conn_->begin();
    EXPECT_TRUE(conn_->inTransaction());
    // A plain PostgreSQL cursor closes with its transaction, so the driver has to keep this one
    // readable past the commit: ids 6 to 250 follow after it.
    auto committed = conn_->execute("SELECT id FROM items ORDER BY id", {});
    readItems(*committed, 0, 5);
    conn_->commit();
    readItems(*committed, 5, 245);
    EXPECT_FALSE(committed->next());
    readItems(*outside, 5, 245);
    EXPECT_FALSE(outside->next());
}

TEST_F(PostgresDriver, RollbackKeepsACursorDeclaredInsideReadable)
{
    // items is made empty here, not by makeItems, because its rows must be inserted inside the
    // transaction that is rolled back.
    makeSeries();
    run("CREATE TABLE items (id INTEGER PRIMARY KEY, label TEXT NOT NULL)");
    const std::pair<const char *, std::function<void(Connection &)>> rollbacks[] = {
        {"rollback()", [](Connection &c) { c.rollback(); }},
        {"ROLLBACK statement", [](Connection &c) { c.execute("ROLLBACK", {}); }},
    };
    for (const auto &[label, rollback] : rollbacks) {
        SCOPED_TRACE(label);
        // One cursor from before the transaction, read on inside it.
        auto before = conn_->execute("SELECT g FROM series WHERE g <= 250", {});
        readItems(*before, 0, 5);
        conn_->begin();
        // Reads the numbers 6 to 105 inside the transaction; the remaining 145, up to 250, follow
        // after the rollback.
        readItems(*before, 5, 100);
        // These rows exist in this transaction alone. Since the rollback removes them, the second
        // pass can insert the same ids.
        run("INSERT INTO items SELECT g, 'item ' || g FROM series WHERE g <= 250");
        auto cursor = conn_->execute("SELECT id FROM items ORDER BY id", {});
        readItems(*cursor, 0, 5);
        rollback(*conn_);
        EXPECT_FALSE(conn_->inTransaction());
        // The rows it was declared over are still read, though no longer stored.
        readItems(*cursor, 5, 245);
        EXPECT_FALSE(cursor->next());
        readItems(*before, 105, 145);
        EXPECT_FALSE(before->next());
        EXPECT_EQ(seenByOther("SELECT count(*) FROM items").toLongLong(), 0);
        EXPECT_EQ(rows("SELECT count(*) FROM items")[0][0].toLongLong(), 0);
    }
}

TEST_F(PostgresDriver, NestedReadingAndWritingOnOneConnection)
{
    makeItems(150);
    run("CREATE TABLE notes (item INTEGER, note TEXT)");
    auto outer = conn_->execute("SELECT id FROM items ORDER BY id", {});
    qint64 visited = 0;
    while (outer->next()) {
        const qint64 id = outer->value(0).toLongLong();
        // The inner cursor is still open when the INSERT below commits, and so is the outer one;
        // neither may lose its place.
        auto inner = conn_->execute("SELECT label FROM items WHERE id = :ID", {param("ID", DataType::Integer, id)});
        ASSERT_TRUE(inner->next());
        run("INSERT INTO notes VALUES (:ID, :NOTE)",
            {param("ID", DataType::Integer, id), param("NOTE", DataType::Text, inner->value(0))});
        ++visited;
    }
    EXPECT_EQ(visited, 150);
    EXPECT_EQ(seenByOther("SELECT count(*) FROM notes WHERE note = 'item ' || item").toLongLong(), 150);
    EXPECT_FALSE(conn_->inTransaction());
}

TEST_F(PostgresDriver, StatementsThatRunDirectly)
{
    makeItems(5);
    struct Case {
        const char *statement;
        qint64 affected;
        std::vector<qint64> firstColumn;
    };
    // The cases build on one another, so their order matters: from ids 1 to 5, 5 is deleted, 6 and
    // 7 are added and 7 is deleted, which leaves 1, 2, 3, 4 and 6, the 5 rows counted at the end.
    // DELETE without FROM is Oracle's form. A text of comments alone runs as nothing and gives an
    // empty cursor.
    const Case cases[] = {
        {"UPDATE items SET label = 'changed' WHERE id <= 3", 3, {}},
        {"DELETE FROM items WHERE id = 5", 1, {}},
        {"INSERT INTO items SELECT 6, 'six' FROM dual UNION ALL SELECT 7, 'seven' FROM dual", 2, {}},
        {"SELECT id FROM items WHERE id = 1 FOR UPDATE", 0, {1}},
        {"SELECT id FROM items WHERE id >= 6 ORDER BY id FOR UPDATE NOWAIT", 0, {6, 7}},
        {"WITH newest AS (SELECT id FROM items WHERE id = 7) SELECT id FROM newest", 0, {7}},
        {"DELETE items WHERE id = 7", 1, {}},
        {"CREATE INDEX items_label ON items (label)", 0, {}},
        {"-- only a comment\n/* and another */", 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.statement);
        auto cursor = conn_->execute(c.statement, {});
        std::vector<qint64> firstColumn;
        while (cursor->next())
            firstColumn.push_back(cursor->value(0).toLongLong());
        EXPECT_EQ(cursor->rowsAffected(), c.affected);
        EXPECT_EQ(firstColumn, c.firstColumn);
    }
    EXPECT_FALSE(conn_->inTransaction());
    EXPECT_EQ(seenByOther("SELECT count(*) FROM items").toLongLong(), 5);
}

} // namespace
