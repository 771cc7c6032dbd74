// Anonymous blocks run as scripts on both engines: each block is one
// statement, protected regions swallow their errors, a commit inside a block
// ends whatever transaction is open, and SET ROLE passes its password only
// as a bound value.
#include "data_layer_fixture.h"
#include "set_role_catalogue.h"

#include <libpq-fe.h>
#include <sqlite3.h>

using namespace visits;
using namespace visits::test;
using db::DataType;
using db::DbError;
using db::Query;

namespace {

// A typed fixture for blocks run on both engines. The table starts with row 1 in place, so an
// insert of ID 1 is a ready-made primary key violation, which the tests use to make a block fail
// at a chosen step. Because the base depends on E, inherited members must be reached through
// this->.
template <typename E>
class ScriptTest : public DataLayerTest<E> {
protected:
    void SetUp() override
    {
        DataLayerTest<E>::SetUp();
        this->run(QStringLiteral("CREATE TABLE AUDITORIA (ID INTEGER PRIMARY KEY, TEXTO VARCHAR(20) NOT NULL)"));
        this->run(QStringLiteral("INSERT INTO AUDITORIA (ID, TEXTO) VALUES (1, 'primeira')"));
    }

    // Runs a block through a query, with :TEXTO when the block names it.
    void block(const QString &text, const QVariant &texto = QStringLiteral("ok"))
    {
        Query q;
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.setSql(text);
        // A value is set only when the parsed text names :TEXTO, so blocks with literal values run
        // without parameters. The explicit Text type matters for an empty QVariant, which carries
        // no type of its own to bind a NULL with.
        if (q.hasParam(QStringLiteral("TEXTO")))
            q.setParam(QStringLiteral("TEXTO"), texto, DataType::Text);
        q.execSql();
    }

    // Whether another connection sees the row: only what was committed.
    bool committed(int id)
    {
        // The names are quoted in upper case because PostgreSQL folds unquoted names to lower
        // case, and this text goes straight to seen() as a C string instead of through a Query.
        const QByteArray statement = QStringLiteral("SELECT COUNT(*) FROM \"AUDITORIA\" WHERE \"ID\" = %1").arg(id).toUtf8();
        // seen() gives the count as text. ID is the primary key, so the answer can only be "1" for
        // a committed row or "0" for a missing one.
        return this->seen(statement.constData()) == u"1";
    }
};
TYPED_TEST_SUITE(ScriptTest, Engines, EngineNames);

// One block with the value for :TEXTO and the IDs to look for afterwards. An empty QVariant serves
// both for blocks that don't name :TEXTO and for the case that binds NULL on purpose.
struct RegionCase {
    const char *name;
    const char *block;
    QVariant texto;
    std::vector<int> kept;  // committed afterwards
    std::vector<int> undone; // never seen
};

TYPED_TEST(ScriptTest, ProtectedRegionsSwallowTheirErrorsAndUndoTheirWork)
{
    // In the first case row 5 goes in, ID 1 collides, the commit is skipped and the handler undoes
    // the region, so 5 is expected in `undone`. In the case with rows 6 and 7, the commit stands
    // between them: 6 is already permanent when ID 1 collides, and only 7 is taken back.
    const RegionCase cases[] = {
        {"duplicate key",
         "begin\n begin\n  insert into AUDITORIA (ID, TEXTO)\n    values (5, 'x');\n"
         "  insert into AUDITORIA (ID, TEXTO) values (1, :TEXTO);\n  commit;\n"
         " EXCEPTION WHEN others THEN\n   null;\n end;\nend;",
         QStringLiteral("dup"), {}, {5}},
        {"null into a required column",
         "begin begin insert into AUDITORIA (ID, TEXTO) values (2, :TEXTO); commit; "
         "exception when others then null; end; end;",
         QVariant(), {}, {2}},
        {"a good row is committed",
         "begin begin insert into AUDITORIA (ID, TEXTO) values (2, :TEXTO); commit; "
         "exception when others then null; end; end;",
         QStringLiteral("ok"), {2}, {}},
        {"work around the region stays",
         "begin insert into AUDITORIA (ID, TEXTO) values (3, 'a'); "
         "begin insert into AUDITORIA (ID, TEXTO) values (1, 'dup'); exception when others then null; end; "
         "insert into AUDITORIA (ID, TEXTO) values (4, 'b'); end;",
         {}, {3, 4}, {}},
        {"a commit inside the region keeps what came before it",
         "begin begin insert into AUDITORIA (ID, TEXTO) values (6, 'a'); commit; "
         "insert into AUDITORIA (ID, TEXTO) values (7, 'b'); insert into AUDITORIA (ID, TEXTO) values (1, 'dup'); "
         "exception when others then null; end; end;",
         {}, {6}, {7}},
        {"an inner region's error leaves the outer region's work",
         "begin begin insert into AUDITORIA (ID, TEXTO) values (8, 'a'); "
         "begin insert into AUDITORIA (ID, TEXTO) values (1, 'dup'); exception when others then null; end; "
         "insert into AUDITORIA (ID, TEXTO) values (9, 'b'); exception when others then null; end; end;",
         {}, {8, 9}, {}},
    };
    for (const RegionCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Row 1 must survive the reset, as the blocks collide with it. The others must go: ID 2 is
        // used by two cases, and a row kept by one case would falsify the checks of the next.
        this->run(QStringLiteral("DELETE FROM AUDITORIA WHERE ID <> 1"));
        EXPECT_NO_THROW(this->block(QString::fromUtf8(c.block), c.texto));
        // Some blocks commit by themselves and others don't, but outside a caller's transaction
        // none may leave one open. Rows 3 and 4 come from a block without a commit and must still
        // be seen by the other connection.
        EXPECT_FALSE(this->db->inTransaction());
        for (int id : c.kept)
            EXPECT_TRUE(this->committed(id)) << id;
        for (int id : c.undone)
            EXPECT_FALSE(this->committed(id)) << id;
        // The colliding inserts carry other texts, so the old text shows that row 1 was neither
        // replaced nor changed by them.
        EXPECT_EQ(this->seen("SELECT \"TEXTO\" FROM \"AUDITORIA\" WHERE \"ID\" = 1"), "primeira");
    }
}

TYPED_TEST(ScriptTest, ACommitInsideABlockEndsTheCallersTransaction)
{
    this->db->startTransaction();
    this->run(QStringLiteral("INSERT INTO AUDITORIA (ID, TEXTO) VALUES (20, 'caller')"));
    // Without this check the later one on row 20 would prove nothing: the row has to be invisible
    // before the block runs for its commit to be what made it visible.
    EXPECT_FALSE(this->committed(20));
    // Row 21 collides with nothing, so the block reaches its commit and the handler is not
    // entered. That commit takes the caller's row 20 along with the block's own row.
    this->block(QStringLiteral("begin\n begin\n  insert into AUDITORIA (ID, TEXTO) values (21, :TEXTO);\n  commit;\n"
                               " EXCEPTION WHEN others THEN\n   null;\n end;\nend;"));
    EXPECT_FALSE(this->db->inTransaction());
    EXPECT_TRUE(this->committed(20));
    EXPECT_TRUE(this->committed(21));
}

TYPED_TEST(ScriptTest, AnUnprotectedErrorRollsTheBlockBackAndIsRaised)
{
    try {
        // Row 30 is accepted before the second insert collides with row 1. With no handler around
        // them, the error has to undo row 30 as well and then reach the caller.
        this->block(QStringLiteral("begin insert into AUDITORIA (ID, TEXTO) values (30, 'a'); "
                                   "insert into AUDITORIA (ID, TEXTO) values (1, 'dup'); end;"));
        ADD_FAILURE() << "the block did not fail";
    } catch (const DbError &error) {
        // Statement is the kind for an error the engine reports while running, as opposed to
        // Usage, which the missing value test below expects for a mistake found beforehand.
        EXPECT_EQ(error.kind(), DbError::Kind::Statement);
    }
    EXPECT_FALSE(this->db->inTransaction());
    EXPECT_FALSE(this->committed(30));
    // The connection goes on working.
    this->block(QStringLiteral("begin insert into AUDITORIA (ID, TEXTO) values (31, 'b'); end;"));
    EXPECT_TRUE(this->committed(31));
}

TYPED_TEST(ScriptTest, InsideTheCallersTransactionABlockIsOneStatement)
{
    this->db->startTransaction();
    this->run(QStringLiteral("INSERT INTO AUDITORIA (ID, TEXTO) VALUES (40, 'caller')"));
    // The failed block must undo its own row 41 and nothing else. The caller's row 40 stays
    // pending, just as it would after a single failed statement.
    EXPECT_THROW(this->block(QStringLiteral("begin insert into AUDITORIA (ID, TEXTO) values (41, 'a'); "
                                            "insert into AUDITORIA (ID, TEXTO) values (1, 'dup'); end;")),
                 DbError);
    // The rest of the test relies on the transaction still being open, so it stops here if the
    // failed block ended it.
    ASSERT_TRUE(this->db->inTransaction());
    this->block(QStringLiteral("begin begin insert into AUDITORIA (ID, TEXTO) values (1, 'dup'); "
                               "exception when others then null; end; "
                               "insert into AUDITORIA (ID, TEXTO) values (42, 'b'); end;"));
    ASSERT_TRUE(this->db->inTransaction());
    // A block that succeeds without a commit of its own must not commit for the caller: rows 40
    // and 42 are both still hidden from the other connection.
    EXPECT_FALSE(this->committed(40));
    EXPECT_FALSE(this->committed(42));
    // PostgreSQL refuses further statements in a transaction after an error unless the work goes
    // back to a savepoint. This insert shows that the transaction still accepts work after the
    // failed block and the swallowed error.
    this->run(QStringLiteral("INSERT INTO AUDITORIA (ID, TEXTO) VALUES (43, 'caller')"));
    this->db->commit();
    EXPECT_TRUE(this->committed(40));
    EXPECT_FALSE(this->committed(41));
    EXPECT_TRUE(this->committed(42));
    EXPECT_TRUE(this->committed(43));
}

TYPED_TEST(ScriptTest, AMissingValueStopsTheBlockBeforeAnythingRuns)
{
    const QString text = QStringLiteral("begin insert into AUDITORIA (ID, TEXTO) values (50, 'a'); "
                                        "insert into AUDITORIA (ID, TEXTO) values (51, :TEXTO); end;");
    try {
        // The text goes directly to the connection with an empty parameter list, so the check
        // under test is the one made in execute(), not one made by Query.
        this->db->connection().execute(text, {});
        ADD_FAILURE() << "the block ran";
    } catch (const DbError &error) {
        EXPECT_EQ(error.kind(), DbError::Kind::Usage);
        EXPECT_TRUE(error.message().contains(QLatin1String("TEXTO")));
    }
    EXPECT_FALSE(this->db->inTransaction());
    // The insert of row 50 names no parameter and could have run alone. Its absence shows that the
    // values are checked for the whole block before its first step.
    EXPECT_FALSE(this->committed(50));
}

// The host's KORVE.SET_ROLE, as a test stands it in: it refuses any password
// but one, and carelessly quotes the refused one in its error.
constexpr const char *rightPassword = "R1GHTPASSWORD29";
// The test routines of both engines begin their error with this text and then quote the password.
// Finding the text without the password shows that the error was cleaned and not simply replaced.
constexpr const char *refusal = "ORA-01979: invalid password for role";

// Receives the arguments of the SQLite function. SQLite holds just a pointer to it as user data,
// so it must outlive every statement that may call the function.
struct SetRoleCall {
    QString role;
    QString password;
};

void sqliteSetRole(sqlite3_context *context, int, sqlite3_value **args)
{
    auto *call = static_cast<SetRoleCall *>(sqlite3_user_data(context));
    // The text pointers belong to SQLite and aren't guaranteed after the function returns, so both
    // arguments are copied into QStrings for the test to look at later.
    call->role = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(args[0])));
    call->password = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(args[1])));
    if (call->password != QLatin1String(rightPassword)) {
        const QByteArray message = QByteArray(refusal) + ": " + call->password.toUtf8();
        // A length of -1 makes SQLite read up to the terminating zero. It copies the message, so
        // the local byte array may go out of scope.
        sqlite3_result_error(context, message.constData(), -1);
    }
    else
        sqlite3_result_null(context);
}

TYPED_TEST(ScriptTest, SetRoleSendsThePasswordOnlyAsABoundValue)
{
    // The catalogue has to be in place before the first SET ROLE is translated. Its destructor
    // removes it at the end of the test, also when an ASSERT leaves early.
    const InstalledCatalogue catalogue(std::make_shared<SetRoleCatalogue>());
    SetRoleCall call;
    if constexpr (TypeParam::engine == db::Engine::SQLite) {
        auto *handle = static_cast<sqlite3 *>(this->db->handle());
        // SQLite functions belong to one connection, so it is registered on the handle the
        // statements will use. The dot is part of a single function name here, whereas PostgreSQL
        // below gets a real schema.
        ASSERT_EQ(sqlite3_create_function_v2(handle, "KORVE.SET_ROLE", 2, SQLITE_UTF8, &call, sqliteSetRole, nullptr,
                                             nullptr, nullptr),
                  SQLITE_OK);
    } else {
        TypeParam::rawScalar(this->other, "CREATE SCHEMA \"KORVE\"");
        TypeParam::rawScalar(this->other,
                             "CREATE FUNCTION \"KORVE\".\"SET_ROLE\"(role text, password text) RETURNS void "
                             "LANGUAGE plpgsql AS $$ BEGIN IF password <> 'R1GHTPASSWORD29' THEN "
                             "RAISE EXCEPTION 'ORA-01979: invalid password for role: %', password; END IF; END $$");
        // Roles belong to the whole PostgreSQL server and not to one database, so an earlier run
        // may have left this one behind. The duplicate is swallowed for that reason.
        TypeParam::rawScalar(this->other, "DO $$ BEGIN CREATE ROLE \"KORVE_USER\" NOLOGIN; "
                                          "EXCEPTION WHEN duplicate_object THEN NULL; END $$");
    }
    // SQLite has no roles, so it gives an empty string both times and the comparison after the
    // refusal holds trivially. On PostgreSQL the comparison shows that the session kept its role.
    const auto roleOfSession = [this]() -> QString {
        if constexpr (TypeParam::engine == db::Engine::SQLite)
            return QString();
        else
            return TypeParam::rawScalar(this->db->handle(), "SELECT current_user");
    };
    const QString before = roleOfSession();

    const QString wrong = QStringLiteral("WR0NGPASSWORD");
    try {
        this->run(QStringLiteral("SET ROLE KORVE_USER IDENTIFIED BY ") + wrong);
        ADD_FAILURE() << "a wrong password was taken";
    } catch (const DbError &error) {
        EXPECT_EQ(error.kind(), DbError::Kind::Statement);
        EXPECT_TRUE(error.message().contains(QLatin1String(refusal))) << error.message().toStdString();
        // Case is ignored so that a copy of the password folded to upper or lower case along the
        // way would be found too.
        EXPECT_FALSE(error.message().contains(wrong, Qt::CaseInsensitive));
    }
    EXPECT_EQ(roleOfSession(), before);
    EXPECT_FALSE(this->db->inTransaction());

    this->run(QStringLiteral("SET ROLE KORVE_USER IDENTIFIED BY ") + QLatin1String(rightPassword));
    EXPECT_FALSE(this->db->inTransaction());
    // Success shows differently on each engine: SQLite can only report which arguments its
    // function received, while PostgreSQL has really changed the role of the session.
    if constexpr (TypeParam::engine == db::Engine::SQLite) {
        EXPECT_EQ(call.role, "KORVE_USER");
        EXPECT_EQ(call.password, rightPassword);
    } else {
        EXPECT_EQ(roleOfSession(), "KORVE_USER");
    }
}

} // namespace

namespace {

// The host's KORVE.SET_ROLE again, now taking the password it is told to
// take (the SQLite stand-in from `call.expected`, the PostgreSQL one from a
// table), and still quoting a refused one in its error.
struct ExpectedRoleCall {
    // Set by the test before the statements run; the function reads it through the user data
    // pointer, so one registration serves the whole list of passwords.
    QString expected;
    QString received;
};

void sqliteSetRoleExpecting(sqlite3_context *context, int, sqlite3_value **args)
{
    auto *call = static_cast<ExpectedRoleCall *>(sqlite3_user_data(context));
    // Only the password is kept. The role in args[0] plays no part in this test.
    call->received = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(args[1])));
    if (call->received != call->expected) {
        const QByteArray message = QByteArray(refusal) + ": " + call->received.toUtf8();
        sqlite3_result_error(context, message.constData(), -1);
    } else {
        sqlite3_result_null(context);
    }
}

} // namespace

TYPED_TEST(ScriptTest, SetRoleTakesAPasswordOfAnyCharactersAndShowsItNowhere)
{
    const InstalledCatalogue catalogue(std::make_shared<SetRoleCatalogue>());
    ExpectedRoleCall call;
    if constexpr (TypeParam::engine == db::Engine::SQLite) {
        auto *handle = static_cast<sqlite3 *>(this->db->handle());
        ASSERT_EQ(sqlite3_create_function_v2(handle, "KORVE.SET_ROLE", 2, SQLITE_UTF8, &call, sqliteSetRoleExpecting,
                                             nullptr, nullptr, nullptr),
                  SQLITE_OK);
    } else {
        TypeParam::rawScalar(this->other, "CREATE SCHEMA \"KORVE\"");
        // The PostgreSQL function can't see the test's variables, so the password to accept is
        // handed to it through this table.
        TypeParam::rawScalar(this->other, "CREATE TABLE \"KORVE\".\"ROLE_PASSWORD\" (p text)");
        // IS DISTINCT FROM also refuses when the table is empty and the subquery gives NULL. With
        // <> the comparison would be NULL, the IF would not fire and a wrong password would pass.
        TypeParam::rawScalar(this->other,
                             "CREATE FUNCTION \"KORVE\".\"SET_ROLE\"(role text, password text) RETURNS void "
                             "LANGUAGE plpgsql AS $$ BEGIN IF password IS DISTINCT FROM (SELECT p FROM "
                             "\"KORVE\".\"ROLE_PASSWORD\") THEN "
                             "RAISE EXCEPTION 'ORA-01979: invalid password for role: %', password; END IF; END $$");
        TypeParam::rawScalar(this->other, "DO $$ BEGIN CREATE ROLE \"KORVE_USER\" NOLOGIN; "
                                          "EXCEPTION WHEN duplicate_object THEN NULL; END $$");
    }
    // The colons, quotes and spaces would mean a parameter, a literal or the end of a word
    // elsewhere in SQL. Here they must arrive unchanged as part of the password.
    const char *passwords[] = {"ab:cd", ":CD", "it's", "say \"hi\"", "two words here", "A1:b2 'c3' \"d4\"",
                               "Segredo-Da-Portaria-2026"};
    for (const char *password : passwords) {
        SCOPED_TRACE(password);
        const QString right = QString::fromUtf8(password);
        if constexpr (TypeParam::engine == db::Engine::SQLite) {
            call.expected = right;
        } else {
            PGconn *admin = static_cast<PGconn *>(this->other);
            // The byte array needs a name of its own, because values[] keeps just a pointer into
            // it until PQexecParams has run.
            const QByteArray value = right.toUtf8();
            const char *values[] = {value.constData()};
            // The old row goes first, since the function's subquery fails when the table holds
            // more than one. The new one is bound as $1, so its quotes need no escaping.
            PQclear(PQexec(admin, "DELETE FROM \"KORVE\".\"ROLE_PASSWORD\""));
            PQclear(PQexecParams(admin, "INSERT INTO \"KORVE\".\"ROLE_PASSWORD\" VALUES ($1)", 1, nullptr, values,
                                 nullptr, nullptr, 0));
        }
        Query q;
        q.setDatabaseName(QStringLiteral("Data_Base"));
        // The password is no parameter, however it looks.
        q.setSql(QStringLiteral("SET ROLE KORVE_USER IDENTIFIED BY ") + right + QStringLiteral("x"));
        EXPECT_TRUE(q.params().empty());
        try {
            q.execSql();
            ADD_FAILURE() << "a wrong password was taken";
        } catch (const DbError &error) {
            EXPECT_TRUE(error.message().contains(QLatin1String(refusal))) << error.message().toStdString();
            // The refused password is the right one with an "x" added, so searching for the right
            // one also finds the refused one whole.
            EXPECT_FALSE(error.message().contains(right)) << error.message().toStdString();
            EXPECT_FALSE(QString::fromUtf8(error.what()).contains(right));
        }
        // The same Query is used again, so a refused SET ROLE must leave it able to take new text
        // and run.
        q.setSql(QStringLiteral("SET ROLE KORVE_USER IDENTIFIED BY ") + right);
        EXPECT_TRUE(q.params().empty());
        EXPECT_NO_THROW(q.execSql());
        if constexpr (TypeParam::engine == db::Engine::SQLite)
            EXPECT_EQ(call.received, right);
        else
            TypeParam::rawScalar(this->db->handle(), "RESET ROLE");
        EXPECT_FALSE(this->db->inTransaction());
    }
}
