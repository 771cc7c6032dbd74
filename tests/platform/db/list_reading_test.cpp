// Lists at plant scale, on both engines, over the host's own handle: a list's
// first screen costs about one screen of rows whatever the table's size, a
// list scrolled to its end reads every row once, reading to the end (fetch
// all, a print's stream) goes in one short transaction of the driver's own or
// the host's, and after every call the host's session is idle (or in the
// host's own transaction). The row counter of the driver tells what a read
// cost.
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "support/engines.h"
#include "support/pg_cluster.h"

#include <QFileInfo>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <memory>
#include <sqlite3.h>

using namespace visits;
using namespace visits::test;

namespace {

template <typename E>
class ListReading : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = engine.openRaw();
        database.setDatabaseName(QStringLiteral("Data_Base"));
    }
    void TearDown() override
    {
        database.releaseHandle();
        E::closeRaw(host);
    }

    // The table ITEMS with `rows` rows (ID 1..rows, LABEL 'item ID'), made
    // on the host's handle in one statement; then the handle is handed over.
    void items(long rows)
    {
        E::rawScalar(host, "CREATE TABLE \"ITEMS\" (\"ID\" INTEGER PRIMARY KEY, \"LABEL\" VARCHAR(20))");
        const std::string count = std::to_string(rows);
        if constexpr (E::engine == db::Engine::SQLite)
            E::rawScalar(host, ("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + count +
                                ") INSERT INTO \"ITEMS\" SELECT i, 'item ' || i FROM n")
                                   .c_str());
        else
            E::rawScalar(host, ("INSERT INTO \"ITEMS\" SELECT g, 'item ' || g FROM generate_series(1, " + count +
                                ") g; ANALYZE \"ITEMS\"")
                                   .c_str());
        database.adopt(E::engine, host);
    }

    static std::unique_ptr<db::Query> query(const QString &sql)
    {
        auto q = std::make_unique<db::Query>();
        q->setDatabaseName(QStringLiteral("Data_Base"));
        q->setSql(sql);
        return q;
    }
    static std::unique_ptr<db::Query> list(const QString &sql = QStringLiteral("SELECT id, label FROM items ORDER BY id"))
    {
        auto q = query(sql);
        q->open();
        return q;
    }
    static qint64 count(const QString &sql, const std::vector<std::pair<QString, QVariant>> &params = {},
                        db::DataType type = db::DataType::Unknown)
    {
        auto q = query(sql);
        for (const auto &[name, value] : params)
            q->setParam(name, value, type);
        q->open();
        return q->field(0).asInteger();
    }

    // No transaction is open on the host's handle that the host did not begin.
    bool hostIdle() const
    {
        if constexpr (E::engine == db::Engine::SQLite)
            return sqlite3_get_autocommit(static_cast<sqlite3 *>(host)) != 0;
        else
            return PQtransactionStatus(static_cast<PGconn *>(host)) == PQTRANS_IDLE;
    }
    // The same as the server sees it (PostgreSQL): the session is idle.
    void expectHostIdleOnServer() const
    {
        EXPECT_TRUE(hostIdle());
        if constexpr (E::engine == db::Engine::PostgreSQL) {
            void *observer = engine.openRaw();
            const std::string pid = std::to_string(PQbackendPID(static_cast<PGconn *>(host)));
            EXPECT_EQ(E::rawScalar(observer, ("SELECT state FROM pg_stat_activity WHERE pid = " + pid).c_str()),
                      QStringLiteral("idle"));
            EXPECT_EQ(E::rawScalar(host, "SELECT count(*) FROM pg_cursors"), QStringLiteral("0"));
            E::closeRaw(observer);
        }
    }
    void hostBegins() { E::rawScalar(host, "BEGIN"); }
    void hostRollsBack() { E::rawScalar(host, "ROLLBACK"); }

    E engine;
    void *host = nullptr;
    db::Database database;
};

TYPED_TEST_SUITE(ListReading, Engines, EngineNames);

TYPED_TEST(ListReading, AMillionRowListShowsItsFirstScreenForOneScreenOfRowsAndScrollsToItsEndReadingEachRowOnce)
{
    constexpr long rows = 1000000;
    this->items(rows);
    const qint64 before = this->database.rowsRead();
    // As a grid shows a list: the open, then a screenful.
    auto q = this->list(QStringLiteral("SELECT id FROM items ORDER BY id"));
    q->fetchMore(255);
    EXPECT_EQ(q->fetchedCount(), 256);
    // The first row, whether there is a second, then the screen and one row
    // that tells whether there are more.
    EXPECT_LE(this->database.rowsRead() - before, 256 + 2);
    this->expectHostIdleOnServer();

    while (!q->allFetched()) {
        q->fetchMore(256);
        ASSERT_TRUE(this->hostIdle()) << "after row " << q->fetchedCount();
    }
    EXPECT_EQ(q->fetchedCount(), rows);
    EXPECT_EQ(this->database.rowsRead() - before, rows);
    for (int row : {0, 1, 255, 256, 257, 500000, 999999})
        EXPECT_EQ(q->valueAt(row, 0).toLongLong(), row + 1) << row;
    this->expectHostIdleOnServer();
}

TYPED_TEST(ListReading, ACountThatStopsAtTheSecondRowReadsTwoRows)
{
    this->items(10000);
    for (const char *where : {"", "WHERE id IN (3, 9000, 9999)"}) {
        SCOPED_TRACE(where);
        const qint64 before = this->database.rowsRead();
        auto q = this->list(QStringLiteral("SELECT id, label FROM items %1 ORDER BY id").arg(QLatin1String(where)));
        q->first();
        q->next();
        EXPECT_FALSE(q->eof());
        q->first();
        EXPECT_EQ(this->database.rowsRead() - before, 2);
        EXPECT_TRUE(this->hostIdle());
    }
    // One row: known to be the only one at once.
    auto single = this->list(QStringLiteral("SELECT label FROM items WHERE id = 7"));
    EXPECT_TRUE(single->allFetched());
}

TYPED_TEST(ListReading, FetchAllReadsTheRestOnceInOneShortTransactionOrTheHosts)
{
    this->items(5000);
    for (bool inHostTransaction : {false, true}) {
        SCOPED_TRACE(inHostTransaction ? "in the host's transaction" : "in none");
        if (inHostTransaction)
            this->hostBegins();
        const qint64 before = this->database.rowsRead();
        auto q = this->list();
        q->fetchMore(100);
        EXPECT_EQ(q->recordCount(), 5000);
        EXPECT_EQ(this->database.rowsRead() - before, 5000);
        EXPECT_TRUE(q->allFetched());
        EXPECT_EQ(q->valueAt(4999, 0).toLongLong(), 5000);
        if (inHostTransaction) {
            EXPECT_FALSE(this->hostIdle()) << "the host's transaction stays the host's";
            this->hostRollsBack();
        }
        this->expectHostIdleOnServer();
        // Going to the last row reads the same way.
        auto other = this->list();
        other->last();
        EXPECT_EQ(other->field(0).asInteger(), 5000);
        this->expectHostIdleOnServer();
    }
}

TYPED_TEST(ListReading, AStreamReadsEveryRowOnceAndEndsItsTransactionAtTheEndOrWhenDropped)
{
    this->items(3000);
    const QString statement = QStringLiteral("SELECT id, label FROM items WHERE id > :LOWEST ORDER BY id");
    const db::ParamList params{{QStringLiteral("LOWEST"), db::DataType::Integer, qint64(500)}};
    for (bool inHostTransaction : {false, true}) {
        SCOPED_TRACE(inHostTransaction ? "in the host's transaction" : "in none");
        if (inHostTransaction)
            this->hostBegins();
        const qint64 before = this->database.rowsRead();
        std::unique_ptr<db::Cursor> stream = this->database.stream(statement, params);
        qint64 expected = 500;
        while (stream->next())
            ASSERT_EQ(stream->value(0).toLongLong(), ++expected);
        EXPECT_EQ(expected, 3000);
        EXPECT_EQ(this->database.rowsRead() - before, 2500);
        EXPECT_EQ(this->hostIdle(), !inHostTransaction);

        // Dropped halfway: what it opened goes with it.
        stream = this->database.stream(statement, params);
        ASSERT_TRUE(stream->next());
        stream.reset();
        EXPECT_EQ(this->hostIdle(), !inHostTransaction);
        if (inHostTransaction)
            this->hostRollsBack();
        this->expectHostIdleOnServer();
    }
}

TYPED_TEST(ListReading, TheOptionalFilterIdiomWorksWithAnEmptyANullAndASetValue)
{
    this->items(3);
    const QString byLabel = QStringLiteral("SELECT COUNT(*) FROM items WHERE :P IS NULL OR label = :P");
    const QString byId = QStringLiteral("SELECT COUNT(*) FROM items WHERE :P IS NULL OR id = :P");
    const QString onDual = QStringLiteral("SELECT COUNT(*) FROM DUAL WHERE :P IS NULL");
    struct Case {
        const char *label;
        QString statement;
        QVariant value;
        db::DataType type;
        qint64 expected;
    };
    const Case cases[] = {
        {"an empty text", byLabel, QString(QLatin1String("")), db::DataType::Text, 3},
        {"a text set to NULL", byLabel, QVariant(), db::DataType::Text, 3},
        {"a NULL of no type", byLabel, QVariant(), db::DataType::Unknown, 3},
        {"a text", byLabel, QStringLiteral("item 2"), db::DataType::Text, 1},
        {"an untyped text", byLabel, QStringLiteral("item 3"), db::DataType::Unknown, 1},
        {"a number set to NULL", byId, QVariant(), db::DataType::Integer, 3},
        {"a number", byId, qint64(2), db::DataType::Integer, 1},
        {"an empty text on DUAL", onDual, QString(QLatin1String("")), db::DataType::Text, 1},
        {"a text on DUAL", onDual, QStringLiteral("x"), db::DataType::Text, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(this->count(c.statement, {{QStringLiteral("P"), c.value}}, c.type), c.expected);
        // The same read to its end (a declared cursor on PostgreSQL).
        auto q = this->query(c.statement);
        q->setParam(QStringLiteral("P"), c.value, c.type);
        std::unique_ptr<db::Cursor> stream = this->database.stream(q->sqlText(), q->params());
        ASSERT_TRUE(stream->next());
        EXPECT_EQ(stream->value(0).toLongLong(), c.expected);
    }
    // A text compared with a number column is converted, as Oracle converts it.
    EXPECT_EQ(this->count(QStringLiteral("SELECT COUNT(*) FROM items WHERE id = :P"), {{QStringLiteral("P"), QStringLiteral("2")}},
                          db::DataType::Text),
              1);
    EXPECT_TRUE(this->hostIdle());
}

TYPED_TEST(ListReading, TheIdentityOfTheConnectionComesFromItsHandle)
{
    EXPECT_FALSE(this->database.identity().has_value());
    this->items(1);
    const std::optional<db::ConnectionIdentity> identity = this->database.identity();
    ASSERT_TRUE(identity.has_value());
    EXPECT_EQ(identity->engine, TypeParam::engine);
    if constexpr (TypeParam::engine == db::Engine::SQLite) {
        EXPECT_EQ(identity->database, QFileInfo(this->engine.path).absoluteFilePath());
        EXPECT_TRUE(identity->server.isEmpty());
    } else {
        const db::ConnectionParams params = PgCluster::instance().params(this->engine.database);
        EXPECT_EQ(identity->database, this->engine.database);
        EXPECT_EQ(identity->server, params.value(QStringLiteral("SERVER NAME")) + u':' + params.value(QStringLiteral("PORT")));
        EXPECT_EQ(identity->user, params.value(QStringLiteral("USER NAME")));
    }
    this->database.releaseHandle();
    EXPECT_FALSE(this->database.identity().has_value());
}

// ---- PostgreSQL: a read to the end in the host's transaction --------------

using PostgresListReading = ListReading<PostgresEngine>;

// A stream inside the host's transaction stands behind a savepoint: one that
// fails goes back to it, and the host's transaction is still the host's to go
// on with, its work kept.
TEST_F(PostgresListReading, AStreamThatFailsInTheHostsTransactionGoesBackToItsSavepoint)
{
    items(1000);
    hostBegins();
    PostgresEngine::rawScalar(host, "UPDATE \"ITEMS\" SET \"LABEL\" = 'kept' WHERE \"ID\" = 1");
    const QString failing = QStringLiteral("SELECT 100 / (500 - id) FROM items ORDER BY id");
    EXPECT_THROW(
        {
            std::unique_ptr<db::Cursor> stream = database.stream(failing, {});
            while (stream->next()) {
            }
        },
        db::DbError);
    EXPECT_EQ(PQtransactionStatus(static_cast<PGconn *>(host)), PQTRANS_INTRANS);
    EXPECT_EQ(PostgresEngine::rawScalar(host, "SELECT \"LABEL\" FROM \"ITEMS\" WHERE \"ID\" = 1"), QStringLiteral("kept"));
    EXPECT_EQ(PostgresEngine::rawScalar(host, "SELECT count(*) FROM pg_cursors"), QStringLiteral("0"));
    hostRollsBack();
    expectHostIdleOnServer();
}

// ---- SQLite: lists keep their snapshot until a statement needs it ------------

using SqliteListReading = ListReading<SqliteEngine>;

TEST_F(SqliteListReading, QueriesAndStreamsLeaveAnOpenListsRowsUnreadAndAWriteMakesItReadThem)
{
    items(10000);
    auto open = list();
    open->setRecNo(49);
    const int shown = open->fetchedCount();
    const qint64 before = database.rowsRead();

    // A lookup, then a print's stream of another list, while the list is open.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM items WHERE id < 100")), 99);
    std::unique_ptr<db::Cursor> stream = database.stream(QStringLiteral("SELECT id FROM items ORDER BY id"), {});
    qint64 streamed = 0;
    while (stream->next())
        ++streamed;
    EXPECT_EQ(streamed, 10000);
    EXPECT_EQ(database.rowsRead() - before, 1 + 10000);
    EXPECT_EQ(open->fetchedCount(), shown);
    EXPECT_FALSE(open->allFetched());

    // A write needs the list out of the way: it reads its rest first.
    query(QStringLiteral("UPDATE items SET label = 'changed' WHERE id = 1"))->execSql();
    EXPECT_EQ(database.rowsRead() - before, 1 + 10000 + (10000 - shown));
    EXPECT_EQ(open->recordCount(), 10000);
    EXPECT_EQ(open->valueAt(0, 1).toString(), QStringLiteral("item 1")) << "the list keeps the rows it started with";
}

} // namespace
