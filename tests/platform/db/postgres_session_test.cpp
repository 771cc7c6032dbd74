// A host's PostgreSQL session under the data layer, tried as a host uses it:
// between two calls the session is the host's (idle, its statements commit
// on their own, its rollback harms no list), and whatever DateStyle and
// client encoding the host chose, the layer reads and writes values right
// without changing them.
#include "pg_host_connection.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "support/pg_cluster.h"

#include <QDateTime>
#include <QTimeZone>
#include <chrono>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

using namespace visits;
using visits::test::HostConnection;
using visits::test::PgCluster;

namespace {

// Gives each test a database of its own and one host connection that a Database adopts. Queries
// reach that Database by the name "Data_Base" alone, so every query helper must set the same
// string that adoptHost() registers.
class PostgresSession : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must come first, because conninfo() builds its answer from database_.
        database_ = PgCluster::instance().createDatabase();
        HostConnection maker(conninfo());
        // The names are quoted and so stay upper case. PostgreSQL folds unquoted names to lower
        // case, so the host's raw statements must quote them, while the lists below write plain
        // items and id and count on the layer to find the table.
        maker.run("CREATE TABLE \"ITEMS\" (\"ID\" INTEGER PRIMARY KEY, \"LABEL\" TEXT NOT NULL)");
        // IDs run from 1 to 10000 without a gap, so in ID order a row's position equals its ID.
        // readTo() and expectEveryItemOnce() depend on that.
        maker.run("INSERT INTO \"ITEMS\" SELECT g, 'item ' || g FROM generate_series(1, 10000) g");
    }
    void TearDown() override
    {
        // The Database goes before the connection it was handed. Both go before the drop, since
        // PostgreSQL refuses to drop a database that still has sessions.
        db_.reset();
        host_.reset();
        PgCluster::instance().dropDatabase(database_);
    }

    std::string conninfo() const { return PgCluster::instance().conninfo(database_); }

    // The host's connection, handed to a Database as DBSync hands it over.
    HostConnection &adoptHost()
    {
        // Replacing host_ destroys the previous connection, so a Database still attached to it has
        // to go first. Tests that call this in a loop get a fresh session each round, and the
        // reference from the round before is then dangling.
        db_.reset();
        host_ = std::make_unique<HostConnection>(conninfo());
        db_ = std::make_unique<db::Database>();
        db_->setDatabaseName(QStringLiteral("Data_Base"));
        db_->adopt(db::Engine::PostgreSQL, host_->conn);
        return *host_;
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
    // Moves to row `row` (1-based) and checks it is item `row`.
    static void readTo(db::Query &q, int row)
    {
        // setRecNo() counts from 0 here: row 50 is asked for as 49 and must show ID 50. A failed
        // ASSERT leaves only this helper, and the calling test runs on.
        q.setRecNo(row - 1);
        ASSERT_EQ(q.fieldByName(QStringLiteral("ID")).asInteger(), row);
    }
    // Items 1..count in order, each once, then the item `last` when there is one.
    static void expectEveryItemOnce(db::Query &q, int count, int last = 0)
    {
        q.first();
        int expected = 0;
        // Stops on the count as well as on the end, which leaves the list standing on the row
        // after item `count`, where `last` is checked. A skipped row 3 shows as 4 against 3, a
        // repeated row 2 as 2 against 3.
        while (!q.eof() && expected < count) {
            ASSERT_EQ(q.field(0).asInteger(), ++expected);
            q.next();
        }
        EXPECT_EQ(expected, count);
        if (last) {
            ASSERT_FALSE(q.eof());
            EXPECT_EQ(q.field(0).asInteger(), last);
            q.next();
        }
        EXPECT_TRUE(q.eof());
    }
    QString stateOf(const HostConnection &host) const
    {
        // Asked from a second connection, because a session that queries its own row in
        // pg_stat_activity finds itself "active".
        const HostConnection observer(conninfo());
        return observer.scalar(
            QStringLiteral("SELECT state FROM pg_stat_activity WHERE pid = %1").arg(PQbackendPID(host.conn)));
    }

    QString database_;
    // Declared before db_, so that default destruction also ends the Database before the
    // connection.
    std::unique_ptr<HostConnection> host_;
    std::unique_ptr<db::Database> db_;
};

TEST_F(PostgresSession, AnOpenListLeavesTheHostsSessionIdle)
{
    HostConnection &host = adoptHost();
    auto q = list();
    readTo(*q, 50);
    // libpq's view of the session; the next line asks the server for its own. An open transaction
    // would read "idle in transaction" there.
    EXPECT_EQ(host.status(), PQTRANS_IDLE);
    EXPECT_EQ(stateOf(host), "idle");
    EXPECT_FALSE(db_->inTransaction());

    // A statement of the host between two fetches commits on its own.
    host.run("INSERT INTO \"ITEMS\" VALUES (20001, 'the host''s')");
    // A new connection sees committed rows only, so a count of 1 proves the insert did not wait in
    // some open transaction.
    EXPECT_EQ(HostConnection(conninfo()).scalar("SELECT count(*) FROM \"ITEMS\" WHERE \"ID\" = 20001"), "1");

    // The list reads on past its first batch and stays idle between fetches.
    readTo(*q, 250);
    EXPECT_EQ(host.status(), PQTRANS_IDLE);
    EXPECT_EQ(stateOf(host), "idle");

    // The host's rollback, with or without its own transaction, drops no list.
    host.run("ROLLBACK");
    // The ROLLBACK had no transaction to end, which the server answers with a mere warning. Had
    // the list kept a transaction open for its cursor, that ROLLBACK would have ended both.
    readTo(*q, 260);
    host.run("BEGIN");
    host.run("INSERT INTO \"ITEMS\" VALUES (20002, 'rolled back')");
    readTo(*q, 400); // read inside the host's transaction
    host.run("ROLLBACK");
    EXPECT_EQ(host.status(), PQTRANS_IDLE);
    // Each row once; the row the host committed before the list read past
    // its first screen is there, at its place (the end).
    expectEveryItemOnce(*q, 10000, 20001);
    EXPECT_EQ(host.status(), PQTRANS_IDLE);
    q->close();
    // pg_cursors shows the cursors of the asking session, so the question has to go through the
    // host's own connection.
    EXPECT_EQ(host.scalar("SELECT count(*) FROM pg_cursors"), "0");
}

TEST_F(PostgresSession, AListOutlivesTheServersIdleInTransactionTimeout)
{
    // A setting made with ALTER DATABASE reaches only sessions started later, so this runs before
    // adoptHost().
    HostConnection(conninfo()).run(
        QStringLiteral("ALTER DATABASE \"%1\" SET idle_in_transaction_session_timeout = '1s'").arg(database_));
    HostConnection &host = adoptHost();
    // Without the timeout in force the wait below would prove nothing, hence an ASSERT.
    ASSERT_EQ(host.scalar("SHOW idle_in_transaction_session_timeout"), "1s");
    auto q = list();
    readTo(*q, 50);
    // Waits for the server's timeout, which would end a session left in a transaction.
    std::this_thread::sleep_for(std::chrono::milliseconds(2200));
    expectEveryItemOnce(*q, 10000);
    EXPECT_EQ(PQstatus(host.conn), CONNECTION_OK);
    EXPECT_EQ(host.scalar("SELECT 1"), "1");
}

TEST_F(PostgresSession, TheCallersTransactionIsTheOnlyOneAndEndsAsTheCallerSays)
{
    HostConnection &host = adoptHost();
    // Started before the list opens, so that the list has to live inside the caller's transaction
    // and then survive its end.
    db_->startTransaction();
    auto q = list();
    readTo(*q, 150);
    EXPECT_EQ(host.status(), PQTRANS_INTRANS);
    db_->commit();
    EXPECT_EQ(host.status(), PQTRANS_IDLE);
    // The list stood at row 150 when the transaction ended, and still has to deliver all 10000
    // rows afterwards.
    expectEveryItemOnce(*q, 10000);

    db_->startTransaction();
    auto inside = list();
    readTo(*inside, 150);
    // The same with a rollback, which in PostgreSQL also discards cursors created inside the
    // transaction, even those declared WITH HOLD.
    db_->rollback();
    EXPECT_EQ(host.status(), PQTRANS_IDLE);
    expectEveryItemOnce(*inside, 10000);
}

// ---- DateStyle, TimeZone and client_encoding as the host left them ----------

struct SessionSettings {
    QString dateStyle, encoding, searchPath, role, timeZone, intervalStyle;
    // Compares field by field, so a single changed setting makes two snapshots differ.
    bool operator==(const SessionSettings &) const = default;
};

SessionSettings settingsOf(const HostConnection &host)
{
    // The values must follow the order of the struct's fields. All are QString, so the compiler
    // would accept a swap.
    return {host.scalar("SHOW DateStyle"),      host.scalar("SHOW client_encoding"), host.scalar("SHOW search_path"),
            host.scalar("SELECT current_role"), host.scalar("SHOW TimeZone"),        host.scalar("SHOW IntervalStyle")};
}

TEST_F(PostgresSession, DatesReadRightWhateverTheHostsDateStyleAndZone)
{
    HostConnection(conninfo()).run(
        "CREATE TABLE \"MOMENTS\" (\"AT\" TIMESTAMP, \"DAY\" DATE, \"STAMPED\" TIMESTAMPTZ, \"N\" INTEGER);"
        "INSERT INTO \"MOMENTS\" VALUES ('2021-03-05 08:07:06.5', '2021-03-05', '2021-03-05 08:07:06.123456+00', 1),"
        " ('0044-03-15 10:00:00 BC', '0171-11-07 BC', '1890-01-01 12:00:00+00', 2),"
        " ('2018-12-31 23:59:59', '2018-12-31', '2018-07-01 12:00:00+00', 3)");
    // Rows follow N, columns follow the SELECT: AT, DAY, STAMPED. QDate has no year 0, so 44 BC is
    // year -44. A DATE is expected as midnight, and .123456 seconds as 123 ms, since QTime holds
    // milliseconds. STAMPED is converted to the local time of the test process, not of the
    // session.
    const QDateTime expected[3][3] = {
        {QDateTime(QDate(2021, 3, 5), QTime(8, 7, 6, 500)), QDateTime(QDate(2021, 3, 5), QTime(0, 0)),
         QDateTime(QDate(2021, 3, 5), QTime(8, 7, 6, 123), QTimeZone::utc()).toLocalTime()},
        {QDateTime(QDate(-44, 3, 15), QTime(10, 0)), QDateTime(QDate(-171, 11, 7), QTime(0, 0)),
         QDateTime(QDate(1890, 1, 1), QTime(12, 0), QTimeZone::utc()).toLocalTime()},
        {QDateTime(QDate(2018, 12, 31), QTime(23, 59, 59)), QDateTime(QDate(2018, 12, 31), QTime(0, 0)),
         QDateTime(QDate(2018, 7, 1), QTime(12, 0), QTimeZone::utc()).toLocalTime()},
    };
    // 5 March 2021 is printed as 03/05/2021 under "SQL, MDY" and as 05/03/2021 under "SQL, DMY".
    // Both are valid dates either way round, so a misread order would give 3 May without an error.
    const char *styles[] = {"ISO, MDY", "ISO, DMY", "SQL, MDY", "SQL, DMY", "Postgres, MDY", "Postgres, DMY",
                            "Postgres, YMD", "German, DMY"};
    // The session's zone changes how the server prints STAMPED: 08:07:06 UTC appears as 05:07:06
    // in Sao Paulo and 09:07:06 in Berlin, yet the instant read must be the same.
    const char *zones[] = {"America/Sao_Paulo", "Europe/Berlin", "UTC"};
    for (const char *zone : zones) {
        for (const char *style : styles) {
            SCOPED_TRACE(std::string(style) + " in " + zone);
            HostConnection &host = adoptHost();
            host.run(QStringLiteral("SET DateStyle = '%1'").arg(QLatin1String(style)));
            host.run(QStringLiteral("SET TimeZone = '%1'").arg(QLatin1String(zone)));
            // Taken after the host's own SETs and before the layer's first statement, so any later
            // difference is the layer's doing.
            const SessionSettings before = settingsOf(host);
            auto q = list(QStringLiteral("SELECT at, day, stamped FROM moments ORDER BY n"));
            for (const auto &row : expected) {
                ASSERT_FALSE(q->eof());
                for (int c = 0; c < 3; ++c) {
                    const QVariant value = q->field(c).value();
                    ASSERT_EQ(value.typeId(), QMetaType::QDateTime) << c;
                    const QDateTime read = value.toDateTime();
                    SCOPED_TRACE(read.toString(Qt::ISODateWithMs).toStdString());
                    EXPECT_EQ(read.timeSpec(), Qt::LocalTime);
                    // TIMESTAMPTZ is compared as milliseconds since the epoch. The other two
                    // columns carry no zone, so their date and time parts are compared as written.
                    if (c == 2) { // an instant
                        EXPECT_EQ(read.toMSecsSinceEpoch(), row[c].toMSecsSinceEpoch());
                    } else {      // a wall-clock time
                        EXPECT_EQ(read.date(), row[c].date());
                        EXPECT_EQ(read.time(), row[c].time());
                    }
                }
                q->next();
            }
            // A date-time given as a parameter is stored as meant whatever the style.
            db::Query probe;
            probe.setDatabaseName(QStringLiteral("Data_Base"));
            probe.setSql(QStringLiteral("SELECT COUNT(*) FROM moments WHERE at = :AT"));
            probe.setParam(QStringLiteral("AT"), QDateTime(QDate(2018, 12, 31), QTime(23, 59, 59)));
            probe.open();
            // Only the row with N = 3 holds this moment, so a parameter read differently by the
            // server would count 0.
            EXPECT_EQ(probe.field(0).asInteger(), 1);
            probe.close();
            q->close();
            EXPECT_EQ(settingsOf(host), before);
        }
    }
}

TEST_F(PostgresSession, TextTravelsInTheHostsClientEncoding)
{
    HostConnection(conninfo()).run("CREATE TABLE \"PEOPLE\" (\"N\" INTEGER, \"NAME\" TEXT)");
    struct Case {
        const char *encoding;
        const char *name;  // UTF-8
        // Whether the encoding has every character of the name; if not, the write must be refused.
        bool representable;
    };
    const Case cases[] = {
        {"LATIN1", "São João", true},
        {"WIN1252", "Jo\xC3\xA3o \xE2\x82\xAC 5", true}, // the euro sign is in Windows-1252
        {"LATIN1", "\xE2\x82\xAC 5", false},             // but not in Latin-1
        {"UTF8", "Zoë ✓", true},
    };
    // Gives each case its own keys: the first writes rows 1 and 1001, the last 4 and 1004. The
    // refused third case uses up 3 without leaving a row.
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.encoding) + " " + c.name);
        const QString name = QString::fromUtf8(c.name);
        HostConnection &host = adoptHost();
        host.run(QStringLiteral("SET client_encoding = '%1'").arg(QLatin1String(c.encoding)));
        const SessionSettings before = settingsOf(host);
        ++n;
        db::Query write;
        write.setDatabaseName(QStringLiteral("Data_Base"));
        write.setSql(QStringLiteral("INSERT INTO people (n, name) VALUES (:N, :NAME)"));
        write.setParam(QStringLiteral("N"), n);
        write.setParam(QStringLiteral("NAME"), name);
        if (!c.representable) {
            try {
                write.execSql();
                ADD_FAILURE() << "a character the encoding cannot hold was accepted";
            } catch (const db::DbError &error) {
                EXPECT_EQ(error.kind(), db::DbError::Kind::Usage);
                EXPECT_TRUE(error.message().contains(QLatin1String(c.encoding))) << error.message().toStdString();
            }
            // The refusal must also leave nothing behind, such as a row with a replacement
            // character.
            EXPECT_EQ(HostConnection(conninfo()).scalar(QStringLiteral("SELECT count(*) FROM \"PEOPLE\" WHERE \"N\" = %1").arg(n)),
                      "0");
            continue;
        }
        write.execSql();
        // A literal in the statement's own text travels the same way.
        db::Query literal;
        literal.setDatabaseName(QStringLiteral("Data_Base"));
        // The name is pasted in unescaped, so a name added to the cases must not contain an
        // apostrophe.
        literal.setSql(QStringLiteral("INSERT INTO people (n, name) VALUES (%1, '%2')").arg(n + 1000).arg(name));
        literal.execSql();

        auto q = query(QStringLiteral("SELECT name FROM people WHERE n IN (:A, :B) AND name = :NAME"));
        q->setParam(QStringLiteral("A"), n);
        q->setParam(QStringLiteral("B"), n + 1000);
        q->setParam(QStringLiteral("NAME"), name);
        q->open();
        // The server itself compares NAME with the parameter, so 2 rows mean that the parameter
        // and the literal were stored as the same text.
        EXPECT_EQ(q->recordCount(), 2);
        EXPECT_EQ(q->field(0).asString(), name);
        q->close();
        // Stored as the text it is: another session in UTF-8 reads the same.
        EXPECT_EQ(HostConnection(conninfo()).scalar(QStringLiteral("SELECT \"NAME\" FROM \"PEOPLE\" WHERE \"N\" = %1").arg(n)),
                  name);
        EXPECT_EQ(settingsOf(host), before);
    }
}

TEST_F(PostgresSession, AdoptingAndReleasingChangesNothingOfTheSession)
{
    HostConnection(conninfo()).run("CREATE SCHEMA elsewhere");
    HostConnection &host = adoptHost();
    // The table lies in public, second in the path behind an empty schema. This and the settings
    // below differ from PostgreSQL's built-in defaults, so a layer that reset them to defaults
    // would be noticed.
    host.run("SET search_path = elsewhere, public");
    host.run("SET client_encoding = 'LATIN1'");
    host.run("SET DateStyle = 'SQL, DMY'");
    host.run("SET IntervalStyle = 'sql_standard'");
    const SessionSettings before = settingsOf(host);
    {
        // Never closed explicitly: the end of the block destroys it while the Database is still
        // attached, and the cursor count at the end of the test must still be 0.
        auto q = list(QStringLiteral("SELECT id FROM items ORDER BY id"));
        readTo(*q, 120);
        db::Query write;
        write.setDatabaseName(QStringLiteral("Data_Base"));
        write.setSql(QStringLiteral("UPDATE items SET label = :L WHERE id = 1"));
        write.setParam(QStringLiteral("L"), QStringLiteral("changed"));
        write.execSql();
        EXPECT_EQ(settingsOf(host), before);
    }
    // The host goes on using its connection after this, so releasing must detach from the session
    // without closing it.
    db_->releaseHandle();
    EXPECT_EQ(settingsOf(host), before);
    EXPECT_EQ(host.status(), PQTRANS_IDLE);
    EXPECT_EQ(host.scalar("SELECT count(*) FROM pg_cursors"), "0");
}

} // namespace
