// Database states, aliases, transactions and bad input, on both engines.
#include "data_layer_fixture.h"

#include <functional>

using namespace visits;
using namespace visits::test;
using db::Database;
using db::DbError;
using db::Query;

// Runs each test below once per engine in Engines, on the three committed rows that DataLayerTest
// inserts. The fixture's set-up runs its statements through Data_Base, so the connection is
// already open when a test body starts; tests that need a closed database or a countable open
// close it first.
template <typename E>
class DatabaseTest : public DataLayerTest<E> {};
TYPED_TEST_SUITE(DatabaseTest, Engines, EngineNames);

TYPED_TEST(DatabaseTest, OwnConnectionOpensOnFirstQueryRunsHookOnceAndClosesItsQueries)
{
    // The set-up opened the connection before a hook was attached. Closing it makes the list's
    // open below the first one the counter can see.
    this->db->close();
    int hooks = 0;
    this->db->afterConnect.connect([&](Database &) { ++hooks; });
    EXPECT_EQ(this->db->state(), Database::State::Closed);

    auto list = this->visitList();
    list->open();
    EXPECT_EQ(this->db->state(), Database::State::Own);
    Query second;
    // Three spellings of the alias are in play: Data_Base in the fixture, data_base in visitList
    // and DATA_BASE here. They have to resolve to one connection, or the hook count would not stay
    // at 1 and one close would not deactivate both queries.
    second.setDatabaseName(QStringLiteral("DATA_BASE"));
    second.setSql(QStringLiteral("SELECT COUNT(*) AS n FROM visita"));
    second.open();
    EXPECT_EQ(hooks, 1);
    EXPECT_EQ(second.field(0).asInteger(), 3);

    this->db->close();
    EXPECT_EQ(this->db->state(), Database::State::Closed);
    EXPECT_FALSE(list->isActive());
    EXPECT_FALSE(second.isActive());
}

TYPED_TEST(DatabaseTest, FailingAfterConnectHookReachesTheOpenerAndKeepsTheConnection)
{
    this->db->close();
    int calls = 0;
    // The count goes up before the throw, so the failed run is included. A second run would
    // succeed silently; only the final check that calls is still 1 would reveal it.
    this->db->afterConnect.connect([&](Database &) {
        if (++calls == 1)
            throw DbError(DbError::Kind::Statement, "role refused");
    });
    auto list = this->visitList();
    EXPECT_THROW(list->open(), DbError);
    EXPECT_EQ(this->db->state(), Database::State::Own);
    EXPECT_FALSE(list->isActive());
    list->open(); // the connection is there; no second set-up runs
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(list->isActive());
}

// Adopts the same raw handle three times and ends each adoption differently: releaseHandle, close,
// then destruction of the Database. After each, a query straight on the handle must still answer
// 3, which it could not do had the Database closed it.
TYPED_TEST(DatabaseTest, AdoptedHandleStaysTheHostsAfterReleaseCloseAndDestruction)
{
    this->db->close();
    void *host = this->engine.openRaw();
    int hooks = 0, adoptions = 0;
    this->db->afterConnect.connect([&](Database &) { ++hooks; });
    this->db->afterAdopt.connect([&](Database &db) {
        ++adoptions;
        EXPECT_EQ(db.handle(), host) << "the handle is held when the event runs";
    });
    this->db->adopt(TypeParam::engine, host);
    EXPECT_EQ(adoptions, 1);
    EXPECT_EQ(this->db->state(), Database::State::Adopted);
    EXPECT_EQ(this->db->handle(), host);

    auto list = this->visitList();
    list->open();
    EXPECT_EQ(hooks, 0) << "adopting runs no session set-up";
    this->db->releaseHandle();
    EXPECT_EQ(this->db->state(), Database::State::Closed);
    EXPECT_FALSE(list->isActive());
    // Raw statements bypass the query layer, so they quote the upper-case name: PostgreSQL matches
    // quoted names exactly, and the table created as visita is stored there as VISITA.
    EXPECT_EQ(TypeParam::rawScalar(host, "SELECT COUNT(*) FROM \"VISITA\""), "3");

    this->db->adopt(TypeParam::engine, host);
    list->open();
    this->db->close();
    EXPECT_EQ(TypeParam::rawScalar(host, "SELECT COUNT(*) FROM \"VISITA\""), "3");

    this->db->adopt(TypeParam::engine, host);
    list->open();
    // The list outlives its Database here. Destruction has to deactivate it, so that it does not
    // go on using a connection object that is gone.
    this->db.reset();
    EXPECT_EQ(TypeParam::rawScalar(host, "SELECT COUNT(*) FROM \"VISITA\""), "3");
    EXPECT_FALSE(list->isActive());
    // The fixture's TearDown closes just its own second connection, so this handle must be closed
    // here, after the last check that uses it.
    TypeParam::closeRaw(host);
}

TYPED_TEST(DatabaseTest, ParameterListCannotChangeWhileAHandleIsHeld)
{
    this->run(QStringLiteral("SELECT 1")); // opens Own
    EXPECT_THROW(this->db->setParams({QStringLiteral("PATH=elsewhere")}), DbError);
    this->db->close();
    EXPECT_NO_THROW(this->db->setParams(this->engine.params()));
}

TYPED_TEST(DatabaseTest, TheHostsParameterListReplacesTheListUnlessTheConnectionIsOwn)
{
    void *host = this->engine.openRaw();
    const QStringList hostParams{QStringLiteral("LANGUAGE=3"), QStringLiteral("USER NAME=PORTARIA")};
    // The cases share one database and run in order, each reach starting from what the previous
    // case left. That is why "own" first closes the adopted handle and puts the engine's
    // parameters back: the earlier cases left the host's two entries, which name no database to
    // open.
    const struct {
        const char *state;
        std::function<void(Database &)> reach;
        bool accepted;
    } cases[] = {
        {"closed", [](Database &db) { db.close(); }, true},
        {"adopted", [&](Database &db) { db.adopt(TypeParam::engine, host); }, true},
        {"own", [&](Database &db) { db.close(); db.setParams(this->engine.params()); db.open(); }, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.state);
        c.reach(*this->db);
        // State, handle and parameters are recorded after reach and before the call, so the checks
        // below compare against the exact situation setHostParams met.
        const Database::State state = this->db->state();
        void *handle = this->db->handle();
        const QStringList before = this->db->params();
        if (c.accepted) {
            EXPECT_NO_THROW(this->db->setHostParams(hostParams));
            // Equality with the two-entry list shows that the old parameters are replaced and not
            // merged with the new ones.
            EXPECT_EQ(this->db->params(), hostParams);
        } else {
            EXPECT_THROW(this->db->setHostParams(hostParams), DbError);
            EXPECT_EQ(this->db->params(), before);
        }
        // The connection held is the same one, still usable.
        EXPECT_EQ(this->db->state(), state);
        EXPECT_EQ(this->db->handle(), handle);
        // The closed case is skipped because a query would itself open a connection, using the
        // host's entries just stored.
        if (state != Database::State::Closed) {
            Query count;
            count.setDatabaseName(QStringLiteral("Data_Base"));
            count.setSql(QStringLiteral("SELECT COUNT(*) FROM visita"));
            count.open();
            EXPECT_EQ(count.field(0).asInteger(), 3);
        }
    }
    // The last case leaves an own connection, so the Database no longer holds the host's handle
    // and it can be closed separately.
    this->db->close();
    TypeParam::closeRaw(host);
}

TYPED_TEST(DatabaseTest, AliasIsOneConnectionWhateverTheCase)
{
    EXPECT_EQ(Database::find(QStringLiteral("data_base")), this->db.get());
    EXPECT_EQ(Database::find(QStringLiteral("DATA_BASE")), this->db.get());
    Database twin;
    EXPECT_THROW(twin.setDatabaseName(QStringLiteral("data_BASE")), DbError);

    // A change made in a transaction through one spelling is seen through the other.
    this->db->startTransaction();
    Query writer;
    writer.setDatabaseName(QStringLiteral("data_base"));
    writer.setSql(QStringLiteral("UPDATE visita SET nome = 'Ana Maria' WHERE id = 1"));
    writer.execSql();
    Query reader;
    reader.setDatabaseName(QStringLiteral("Data_Base"));
    reader.setSql(QStringLiteral("SELECT nome FROM visita WHERE id = 1"));
    reader.open();
    EXPECT_EQ(reader.field(0).asString(), "Ana Maria");
    // The second connection still reads the old name, so the reader above saw the change by
    // sharing the writer's transaction and not because it had been committed.
    EXPECT_EQ(this->seen("SELECT \"NOME\" FROM \"VISITA\" WHERE \"ID\" = 1"), "Ana");
    this->db->rollback();
}

TYPED_TEST(DatabaseTest, TransactionStateFollowsTheEngine)
{
    EXPECT_FALSE(this->db->inTransaction());
    this->db->startTransaction();
    EXPECT_TRUE(this->db->inTransaction());
    // The refused second start must leave the first transaction running: the insert that follows
    // stays invisible to the other connection, which still counts 3 rows.
    EXPECT_THROW(this->db->startTransaction(), DbError);
    this->run(QStringLiteral("INSERT INTO visita (id, nome) VALUES (10, 'Davi')"));
    EXPECT_EQ(this->seen("SELECT COUNT(*) FROM \"VISITA\""), "3");
    // A COMMIT run as a statement ends the transaction too.
    this->run(QStringLiteral("COMMIT"));
    // Neither commit nor rollback was called on the Database, so a flag changed just by those
    // calls would still report a transaction. The answer has to follow the engine's own state.
    EXPECT_FALSE(this->db->inTransaction());
    EXPECT_EQ(this->seen("SELECT COUNT(*) FROM \"VISITA\""), "4");
    EXPECT_THROW(this->db->commit(), DbError);

    this->db->startTransaction();
    this->run(QStringLiteral("DELETE FROM visita WHERE id = 10"));
    this->db->rollback();
    EXPECT_FALSE(this->db->inTransaction());
    EXPECT_EQ(this->seen("SELECT COUNT(*) FROM \"VISITA\""), "4");
}

TYPED_TEST(DatabaseTest, OutsideATransactionEachStatementCommitsEvenWithAListOpen)
{
    // The list is left open on its first row while another query writes through the same
    // connection. The insert has to be visible outside at once, without waiting for the list to be
    // closed.
    auto list = this->visitList();
    list->open();
    this->run(QStringLiteral("INSERT INTO visita (id, nome) VALUES (11, 'Elza')"));
    EXPECT_EQ(this->seen("SELECT \"NOME\" FROM \"VISITA\" WHERE \"ID\" = 11"), "Elza");
    EXPECT_FALSE(this->db->inTransaction());
    // The rows are ordered by id, so two steps from Ana pass Bruno and reach Carla. The write has
    // neither closed the list nor moved its position.
    list->next();
    list->next();
    EXPECT_EQ(list->fieldByName(QStringLiteral("nome")).asString(), "Carla");
}

TYPED_TEST(DatabaseTest, BadInputGivesAClearErrorAndChangesNothing)
{
    // A refused statement carries the engine's raw text and never a bound value.
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSql(QStringLiteral("INSERT INTO visita (id, nome) VALUES (:ID, :NOME)"));
    // Id 1 already belongs to Ana, so the insert breaks the primary key while the statement itself
    // is well formed.
    q.setParam(QStringLiteral("ID"), 1);
    q.setParam(QStringLiteral("NOME"), QStringLiteral("s3cr3t-value"));
    try {
        q.execSql();
        FAIL() << "a duplicate key was accepted";
    } catch (const DbError &e) {
        EXPECT_EQ(e.kind(), DbError::Kind::Statement);
        EXPECT_FALSE(e.message().isEmpty());
        EXPECT_FALSE(e.message().contains(QStringLiteral("s3cr3t-value"))) << e.message().toStdString();
    }
    EXPECT_EQ(this->seen("SELECT COUNT(*) FROM \"VISITA\""), "3");

    // A syntax error leaves the query closed and the connection usable.
    Query broken;
    broken.setDatabaseName(QStringLiteral("Data_Base"));
    broken.setSql(QStringLiteral("SELEC nome FROM visita"));
    EXPECT_THROW(broken.open(), DbError);
    EXPECT_FALSE(broken.isActive());
    // On PostgreSQL an error inside an open transaction makes the following statements fail until
    // a rollback. This update would throw if the syntax error had left one behind.
    this->run(QStringLiteral("UPDATE visita SET nome = 'Ana' WHERE id = 1"));

    // A parameter never given a value, an unknown database, a null handle.
    Query unbound;
    unbound.setDatabaseName(QStringLiteral("Data_Base"));
    unbound.setSql(QStringLiteral("SELECT nome FROM visita WHERE id = :ID"));
    EXPECT_THROW(unbound.open(), DbError);
    Query nowhere;
    nowhere.setDatabaseName(QStringLiteral("no_such_alias"));
    // The statement is valid by itself, so the unknown alias is what makes the open fail.
    nowhere.setSql(QStringLiteral("SELECT 1"));
    EXPECT_THROW(nowhere.open(), DbError);
    Database spare;
    try {
        spare.adopt(TypeParam::engine, nullptr);
        FAIL() << "a null handle was adopted";
    } catch (const DbError &e) {
        EXPECT_EQ(e.kind(), DbError::Kind::Connection);
    }
    EXPECT_EQ(spare.state(), Database::State::Closed);
}

TYPED_TEST(DatabaseTest, ThePasswordInTheParameterListIsMaskedForAnyoneReadingItByName)
{
    this->db->close();
    QStringList params = this->engine.params();
    // The entries cover a value with a colon, space and quotes, a lower-case key with spaces
    // around the equals sign, and an empty value.
    params << QStringLiteral("PASSWORD=S3cr:et 'x'") << QStringLiteral("password = other") << QStringLiteral("PASSWORD=");
    this->db->setParams(params);
    // Reading through Qt's property system gives the masked copy, while params() and paramValue()
    // below return the real text.
    const QStringList shown = this->db->property("params").toStringList();
    ASSERT_EQ(shown.size(), params.size());
    for (const QString &line : shown) {
        EXPECT_FALSE(line.contains(QStringLiteral("S3cr"))) << line.toStdString();
        EXPECT_FALSE(line.contains(QStringLiteral("other"))) << line.toStdString();
    }
    // The mask is eight asterisks whatever the value's length. It replaces everything after the
    // equals sign, so the second entry loses the space there but keeps the one before it, along
    // with its key's spelling.
    EXPECT_TRUE(shown.contains(QStringLiteral("PASSWORD=********")));
    EXPECT_TRUE(shown.contains(QStringLiteral("password =********")));
    EXPECT_TRUE(shown.contains(QStringLiteral("PASSWORD="))) << "an empty one shows as empty";
    // The layer itself still reads it.
    EXPECT_EQ(this->db->paramValue(QStringLiteral("PASSWORD")), "S3cr:et 'x'");
    EXPECT_EQ(this->db->params(), params);
}
