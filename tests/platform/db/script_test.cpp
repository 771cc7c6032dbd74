// Anonymous blocks run as scripts on both engines: each block is one
// statement, protected regions swallow their errors, a commit inside a block
// ends whatever transaction is open, and SET ROLE passes its password only
// as a bound value.
#include "data_layer_fixture.h"
#include "platform/sql/catalogue.h"

#include <libpq-fe.h>
#include <sqlite3.h>

using namespace visits;
using namespace visits::test;
using db::DataType;
using db::DbError;
using db::Query;

namespace {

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
        if (q.hasParam(QStringLiteral("TEXTO")))
            q.setParam(QStringLiteral("TEXTO"), texto, DataType::Text);
        q.execSql();
    }

    // Whether another connection sees the row: only what was committed.
    bool committed(int id)
    {
        const QByteArray statement = QStringLiteral("SELECT COUNT(*) FROM \"AUDITORIA\" WHERE \"ID\" = %1").arg(id).toUtf8();
        return this->seen(statement.constData()) == u"1";
    }
};
TYPED_TEST_SUITE(ScriptTest, Engines, EngineNames);

struct RegionCase {
    const char *name;
    const char *block;
    QVariant texto;
    std::vector<int> kept;  // committed afterwards
    std::vector<int> undone; // never seen
};

TYPED_TEST(ScriptTest, ProtectedRegionsSwallowTheirErrorsAndUndoTheirWork)
{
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
        this->run(QStringLiteral("DELETE FROM AUDITORIA WHERE ID <> 1"));
        EXPECT_NO_THROW(this->block(QString::fromUtf8(c.block), c.texto));
        EXPECT_FALSE(this->db->inTransaction());
        for (int id : c.kept)
            EXPECT_TRUE(this->committed(id)) << id;
        for (int id : c.undone)
            EXPECT_FALSE(this->committed(id)) << id;
        EXPECT_EQ(this->seen("SELECT \"TEXTO\" FROM \"AUDITORIA\" WHERE \"ID\" = 1"), "primeira");
    }
}

TYPED_TEST(ScriptTest, ACommitInsideABlockEndsTheCallersTransaction)
{
    this->db->startTransaction();
    this->run(QStringLiteral("INSERT INTO AUDITORIA (ID, TEXTO) VALUES (20, 'caller')"));
    EXPECT_FALSE(this->committed(20));
    this->block(QStringLiteral("begin\n begin\n  insert into AUDITORIA (ID, TEXTO) values (21, :TEXTO);\n  commit;\n"
                               " EXCEPTION WHEN others THEN\n   null;\n end;\nend;"));
    EXPECT_FALSE(this->db->inTransaction());
    EXPECT_TRUE(this->committed(20));
    EXPECT_TRUE(this->committed(21));
}

TYPED_TEST(ScriptTest, AnUnprotectedErrorRollsTheBlockBackAndIsRaised)
{
    try {
        this->block(QStringLiteral("begin insert into AUDITORIA (ID, TEXTO) values (30, 'a'); "
                                   "insert into AUDITORIA (ID, TEXTO) values (1, 'dup'); end;"));
        ADD_FAILURE() << "the block did not fail";
    } catch (const DbError &error) {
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
    EXPECT_THROW(this->block(QStringLiteral("begin insert into AUDITORIA (ID, TEXTO) values (41, 'a'); "
                                            "insert into AUDITORIA (ID, TEXTO) values (1, 'dup'); end;")),
                 DbError);
    ASSERT_TRUE(this->db->inTransaction());
    this->block(QStringLiteral("begin begin insert into AUDITORIA (ID, TEXTO) values (1, 'dup'); "
                               "exception when others then null; end; "
                               "insert into AUDITORIA (ID, TEXTO) values (42, 'b'); end;"));
    ASSERT_TRUE(this->db->inTransaction());
    EXPECT_FALSE(this->committed(40));
    EXPECT_FALSE(this->committed(42));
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
        this->db->connection().execute(text, {});
        ADD_FAILURE() << "the block ran";
    } catch (const DbError &error) {
        EXPECT_EQ(error.kind(), DbError::Kind::Usage);
        EXPECT_TRUE(error.message().contains(QLatin1String("TEXTO")));
    }
    EXPECT_FALSE(this->db->inTransaction());
    EXPECT_FALSE(this->committed(50));
}

// The host's KORVE.SET_ROLE, as a test stands it in: it refuses any password
// but one, and carelessly quotes the refused one in its error.
constexpr const char *rightPassword = "R1GHTPASSWORD29";
constexpr const char *refusal = "ORA-01979: invalid password for role";

struct SetRoleCall {
    QString role;
    QString password;
};

// The database of this test names KORVE.SET_ROLE as the routine that checks a role's password.
class SetRoleCatalogue final : public sql::Catalogue {
public:
    const sql::Routine *routine(const QString &) const override { return nullptr; }
    QStringList setRoleRoutine() const override { return {QStringLiteral("KORVE"), QStringLiteral("SET_ROLE")}; }
    QString helper(sql::Engine, const QString &) const override { return {}; }
};

// Installs the catalogue for one test and goes back to none after it.
struct InstalledCatalogue {
    explicit InstalledCatalogue(std::shared_ptr<const sql::Catalogue> catalogue)
    {
        sql::installCatalogue(std::move(catalogue));
    }
    ~InstalledCatalogue() { sql::installCatalogue(nullptr); }
};

void sqliteSetRole(sqlite3_context *context, int, sqlite3_value **args)
{
    auto *call = static_cast<SetRoleCall *>(sqlite3_user_data(context));
    call->role = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(args[0])));
    call->password = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(args[1])));
    if (call->password != QLatin1String(rightPassword)) {
        const QByteArray message = QByteArray(refusal) + ": " + call->password.toUtf8();
        sqlite3_result_error(context, message.constData(), -1);
    }
    else
        sqlite3_result_null(context);
}

TYPED_TEST(ScriptTest, SetRoleSendsThePasswordOnlyAsABoundValue)
{
    const InstalledCatalogue catalogue(std::make_shared<SetRoleCatalogue>());
    SetRoleCall call;
    if constexpr (TypeParam::engine == db::Engine::SQLite) {
        auto *handle = static_cast<sqlite3 *>(this->db->handle());
        ASSERT_EQ(sqlite3_create_function_v2(handle, "KORVE.SET_ROLE", 2, SQLITE_UTF8, &call, sqliteSetRole, nullptr,
                                             nullptr, nullptr),
                  SQLITE_OK);
    } else {
        TypeParam::rawScalar(this->other, "CREATE SCHEMA \"KORVE\"");
        TypeParam::rawScalar(this->other,
                             "CREATE FUNCTION \"KORVE\".\"SET_ROLE\"(role text, password text) RETURNS void "
                             "LANGUAGE plpgsql AS $$ BEGIN IF password <> 'R1GHTPASSWORD29' THEN "
                             "RAISE EXCEPTION 'ORA-01979: invalid password for role: %', password; END IF; END $$");
        TypeParam::rawScalar(this->other, "DO $$ BEGIN CREATE ROLE \"KORVE_USER\" NOLOGIN; "
                                          "EXCEPTION WHEN duplicate_object THEN NULL; END $$");
    }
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
        EXPECT_FALSE(error.message().contains(wrong, Qt::CaseInsensitive));
    }
    EXPECT_EQ(roleOfSession(), before);
    EXPECT_FALSE(this->db->inTransaction());

    this->run(QStringLiteral("SET ROLE KORVE_USER IDENTIFIED BY ") + QLatin1String(rightPassword));
    EXPECT_FALSE(this->db->inTransaction());
    if constexpr (TypeParam::engine == db::Engine::SQLite) {
        EXPECT_EQ(call.role, "KORVE_USER");
        EXPECT_EQ(call.password, rightPassword);
    } else {
        EXPECT_EQ(roleOfSession(), "KORVE_USER");
    }
}

} // namespace
