// Open lists on a SQLite connection hold no old snapshot against a statement
// that needs a current one: writes and transactions succeed after another
// connection committed, and each list keeps exactly the rows it started
// with, each once. A query shares the open lists' snapshot: it sees what
// another connection committed once no list holds the snapshot any more.
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/sql/catalogue.h"
#include "set_role_catalogue.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>

using namespace visits;

namespace {

class SqliteSnapshot : public ::testing::Test {
public:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        path_ = dir_.filePath(QStringLiteral("snapshot.db"));
        other_ = openRaw();
        // The host database's file is in WAL mode, as its creator leaves it.
        exec(other_, "PRAGMA journal_mode=WAL");
        exec(other_, "CREATE TABLE \"ITEMS\" (\"ID\" INTEGER PRIMARY KEY, \"LABEL\" TEXT)");
        exec(other_, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) "
                     "INSERT INTO \"ITEMS\" SELECT i, 'item ' || i FROM n");
        db_.setDatabaseName(QStringLiteral("Data_Base"));
        db_.setParams({QStringLiteral("ENGINE=SQLITE"), QStringLiteral("PATH=") + path_});
    }
    void TearDown() override
    {
        db_.close();
        sqlite3_close_v2(other_);
    }

    sqlite3 *openRaw() const
    {
        sqlite3 *handle = nullptr;
        sqlite3_open_v2(path_.toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        return handle;
    }
    static void exec(sqlite3 *handle, const char *sql)
    {
        char *error = nullptr;
        const int rc = sqlite3_exec(handle, sql, nullptr, nullptr, &error);
        const std::string message = error ? error : "";
        sqlite3_free(error);
        ASSERT_EQ(rc, SQLITE_OK) << sql << ": " << message;
    }

    static std::unique_ptr<db::Query> query(const QString &sql)
    {
        auto q = std::make_unique<db::Query>();
        q->setDatabaseName(QStringLiteral("Data_Base"));
        q->setSql(sql);
        return q;
    }
    std::unique_ptr<db::Query> list()
    {
        auto q = query(QStringLiteral("SELECT id, label FROM items ORDER BY id"));
        q->open();
        return q;
    }
    void run(const QString &sql)
    {
        auto q = query(sql);
        q->execSql();
    }
    qint64 count(const QString &where = QString())
    {
        auto q = query(QStringLiteral("SELECT COUNT(*) FROM items ") + where);
        q->open();
        return q->field(0).asInteger();
    }
    static void readTo(db::Query &q, int row)
    {
        q.setRecNo(row - 1);
        ASSERT_EQ(q.field(0).asInteger(), row);
    }
    // From the first row on: the items 1..count, each once, in order.
    static void expectItems(db::Query &q, int count)
    {
        q.first();
        int expected = 0;
        while (!q.eof()) {
            ASSERT_EQ(q.field(0).asInteger(), ++expected);
            q.next();
        }
        EXPECT_EQ(expected, count);
    }
    int busyStatements()
    {
        auto *handle = static_cast<sqlite3 *>(db_.handle());
        int busy = 0;
        for (sqlite3_stmt *stmt = sqlite3_next_stmt(handle, nullptr); stmt; stmt = sqlite3_next_stmt(handle, stmt))
            busy += sqlite3_stmt_busy(stmt) ? 1 : 0;
        return busy;
    }

    QTemporaryDir dir_;
    QString path_;
    sqlite3 *other_ = nullptr;
    db::Database db_;
};

TEST_F(SqliteSnapshot, WritesAndTransactionsSucceedAfterAnotherConnectionCommitted)
{
    struct Case {
        const char *label;
        std::function<void(SqliteSnapshot &)> write;
    };
    const Case cases[] = {
        {"a statement on its own", [](SqliteSnapshot &t) { t.run("INSERT INTO items VALUES (30001, 'mine')"); }},
        {"a transaction",
         [](SqliteSnapshot &t) {
             t.db_.startTransaction();
             t.run("INSERT INTO items VALUES (30001, 'mine')");
             t.db_.commit();
         }},
        {"BEGIN as a statement",
         [](SqliteSnapshot &t) {
             t.run("BEGIN");
             t.run("INSERT INTO items VALUES (30001, 'mine')");
             t.run("COMMIT");
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        exec(other_, "DELETE FROM \"ITEMS\" WHERE \"ID\" > 10000");
        auto first = list();
        readTo(*first, 50);
        auto second = list();
        readTo(*second, 3);
        // Another workstation commits while both lists are open.
        exec(other_, "INSERT INTO \"ITEMS\" VALUES (20001, 'theirs')");
        ASSERT_NO_THROW(c.write(*this));
        EXPECT_FALSE(db_.inTransaction());
        expectItems(*first, 10000);
        expectItems(*second, 10000);
        EXPECT_EQ(count(QStringLiteral("WHERE id IN (20001, 30001)")), 2);
    }
}

TEST_F(SqliteSnapshot, AQueryReadsTheOpenListsSnapshotUntilAWriteMakesThemLetGo)
{
    auto open = list();
    readTo(*open, 20);
    const int shown = open->fetchedCount();
    exec(other_, "INSERT INTO \"ITEMS\" VALUES (20001, 'theirs')");
    EXPECT_EQ(count(), 10000);
    EXPECT_EQ(open->fetchedCount(), shown) << "a query reads none of the list's rows";
    run("UPDATE items SET label = label WHERE id = 1");
    EXPECT_EQ(count(), 10001);
    auto again = list();
    EXPECT_EQ(again->recordCount(), 10001);
    expectItems(*open, 10000);
}

TEST_F(SqliteSnapshot, NewStatementsSeeWhatAnotherConnectionCommittedOnceNoListIsOpen)
{
    auto open = list();
    readTo(*open, 20);
    exec(other_, "INSERT INTO \"ITEMS\" VALUES (20001, 'theirs')");
    open.reset();
    EXPECT_EQ(count(), 10001);
}

// A database whose sequences' next numbers come from the function BUMP.
class BumpCatalogue final : public sql::Catalogue {
public:
    const sql::Routine *routine(const QString &) const override { return nullptr; }
    QStringList setRoleRoutine() const override { return {}; }
    QString helper(sql::Engine, const QString &helper) const override
    {
        return helper == u"NEXTVAL" ? QStringLiteral("BUMP") : QString();
    }
};

// Draws a number as a sequence does on SQLite: an update made from inside the query.
void bump(sqlite3_context *context, int, sqlite3_value **)
{
    sqlite3 *handle = sqlite3_context_db_handle(context);
    sqlite3_stmt *update = nullptr;
    sqlite3_prepare_v2(handle, "UPDATE \"COUNTER\" SET \"N\" = \"N\" + 1 RETURNING \"N\"", -1, &update, nullptr);
    const int rc = sqlite3_step(update);
    if (rc == SQLITE_ROW)
        sqlite3_result_int64(context, sqlite3_column_int64(update, 0));
    else
        sqlite3_result_error(context, sqlite3_errmsg(handle), -1);
    while (sqlite3_step(update) == SQLITE_ROW) {
    }
    sqlite3_finalize(update);
}

TEST_F(SqliteSnapshot, ASequencesNextNumberIsDrawnWhileAListHoldsAnOldSnapshot)
{
    const test::InstalledCatalogue catalogue(std::make_shared<BumpCatalogue>());
    exec(other_, "CREATE TABLE \"COUNTER\" (\"N\" INTEGER)");
    exec(other_, "INSERT INTO \"COUNTER\" VALUES (0)");
    auto open = list();
    readTo(*open, 20);
    sqlite3_create_function_v2(static_cast<sqlite3 *>(db_.handle()), "BUMP", 1, SQLITE_UTF8 | SQLITE_DIRECTONLY,
                               nullptr, bump, nullptr, nullptr, nullptr);
    // Another workstation commits after the list's snapshot.
    exec(other_, "INSERT INTO \"ITEMS\" VALUES (20001, 'theirs')");
    auto next = query(QStringLiteral("SELECT SQ_ITEMS.NEXTVAL N FROM DUAL"));
    ASSERT_NO_THROW(next->open());
    EXPECT_EQ(next->field(0).asInteger(), 1);
    expectItems(*open, 10000);
}

TEST_F(SqliteSnapshot, AListDoesNotSeeRowsWrittenWhileItIsRead)
{
    auto q = list();
    readTo(*q, 100);
    // Rows after the ones read, written through the same connection.
    for (int id = 10001; id <= 10100; ++id)
        run(QStringLiteral("INSERT INTO items VALUES (%1, 'late')").arg(id));
    run(QStringLiteral("DELETE FROM items WHERE id BETWEEN 5000 AND 5100"));
    expectItems(*q, 10000);
}

TEST_F(SqliteSnapshot, AListLetsGoOfItsStatementWhenAReadReachesItsEnd)
{
    // Read as a grid reads: the end is seen within the screenful asked for.
    auto screen = query(QStringLiteral("SELECT id FROM items WHERE id <= 3 ORDER BY id"));
    screen->open();
    EXPECT_FALSE(screen->allFetched());
    EXPECT_EQ(busyStatements(), 1);
    EXPECT_EQ(screen->fetchMore(256), 2);
    EXPECT_TRUE(screen->allFetched());
    EXPECT_EQ(busyStatements(), 0);

    // Read row by row: the end is seen by the step past the last row.
    auto q = query(QStringLiteral("SELECT id FROM items WHERE id <= 3 ORDER BY id"));
    q->open();
    q->next();
    q->next();
    EXPECT_EQ(q->field(0).asInteger(), 3);
    EXPECT_FALSE(q->eof());
    q->next();
    EXPECT_TRUE(q->eof());
    EXPECT_TRUE(q->allFetched());
    EXPECT_EQ(busyStatements(), 0);

    // One row: known at once to be the only one.
    auto single = query(QStringLiteral("SELECT label FROM items WHERE id = 7"));
    single->open();
    EXPECT_TRUE(single->allFetched());
    EXPECT_EQ(busyStatements(), 0);
}

TEST_F(SqliteSnapshot, AnErrorInALaterRowComesWhenThatRowIsReached)
{
    // abs() of the smallest integer overflows: row 150 fails.
    auto q = query(QStringLiteral(
        "SELECT id, CASE WHEN id = 150 THEN abs(-9223372036854775807 - 1 + id * 0) ELSE id END AS v FROM items "
        "ORDER BY id"));
    q->open();
    readTo(*q, 149);
    try {
        q->next();
        ADD_FAILURE() << "row 150 gave no error";
    } catch (const db::DbError &error) {
        EXPECT_EQ(error.message(), QStringLiteral("integer overflow"));
    }
    // The same after the rest was read into memory by another statement.
    auto drained = query(q->sqlText());
    drained->open();
    readTo(*drained, 10);
    run("UPDATE items SET label = label WHERE id = 1");
    readTo(*drained, 149);
    EXPECT_THROW(drained->next(), db::DbError);
}

} // namespace
