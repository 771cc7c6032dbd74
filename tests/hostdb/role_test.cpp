// KORVE.SET_ROLE checks the role's password against its stored hash; on
// PostgreSQL the application's login reaches the module's tables only
// through the role.
#include "hostdb_fixture.h"
#include "platform/db/query.h"
#include "support/pg_cluster.h"

namespace visits::test {
namespace {

template <typename E>
class RoleTest : public HostDbTest<E> {
protected:
    QString setRole(db::Database &on, const QVariant &role, const QVariant &password)
    {
        try {
            this->value(on, QStringLiteral("SELECT %1(:ROLE, :PASSWORD)").arg(this->routine(QStringLiteral("KORVE.SET_ROLE"))),
                        {text("ROLE", role), text("PASSWORD", password)});
            return QStringLiteral("ok");
        } catch (const db::DbError &error) {
            return error.message();
        }
    }
};
TYPED_TEST_SUITE(RoleTest, Engines, EngineNames);

TYPED_TEST(RoleTest, RightPasswordOnlyAndNeverInTheMessage)
{
    this->createHost();
    const QString right = QString::fromLatin1(testRolePassword);
    const struct {
        QVariant role;
        QVariant password;
        const char *outcome; // "ok" or the start of the error, after any severity
    } cases[] = {
        {QStringLiteral("KORVE_USER"), right, "ok"},
        {QStringLiteral("korve_user"), right, "ok"},
        {QStringLiteral("KORVE_USER"), right.toLower(), "ORA-01979: invalid password for role"},
        {QStringLiteral("KORVE_USER"), right + u' ', "ORA-01979: invalid password for role"},
        {QStringLiteral("KORVE_USER"), QStringLiteral("SENHA-ERRADA-123"), "ORA-01979: invalid password for role"},
        {QStringLiteral("KORVE_USER"), QVariant(), "ORA-01979: invalid password for role"},
        {QStringLiteral("KORVE_ADMIN"), right, "ORA-01919: role 'KORVE_ADMIN' does not exist"},
    };
    for (const auto &c : cases) {
        QString outcome = this->setRole(*this->db, c.role, c.password);
        outcome.remove(QStringLiteral("ERROR:  "));
        EXPECT_EQ(outcome, QLatin1String(c.outcome)) << c.role.toString().toStdString();
        if (!c.password.toString().isEmpty()) {
            EXPECT_FALSE(outcome.contains(c.password.toString())) << "the password is in the message";
        }
    }
}

TYPED_TEST(RoleTest, PasswordIsStoredOnlyAsASaltedHash)
{
    this->createHost();
    const QString stored = this->sqlite ? QStringLiteral("\"KORVE.SENHA_PAPEL\"") : QStringLiteral("\"KORVE_INTERNO\".\"SENHA_PAPEL\"");
    std::unique_ptr<db::Cursor> cursor =
        this->db->connection().execute(QStringLiteral("SELECT \"PAPEL\", \"SAL\", \"HASH\" FROM %1").arg(stored), {});
    ASSERT_TRUE(cursor->next());
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(cursor->value(i).toString().contains(QString::fromLatin1(testRolePassword), Qt::CaseInsensitive));
    EXPECT_EQ(cursor->value(2).toString().size(), 64); // SHA-256 in hex
    EXPECT_FALSE(cursor->value(1).toString().isEmpty());
}

TYPED_TEST(RoleTest, SetRoleTakesAPasswordOfAnyCharactersThroughTheModulesStatement)
{
    // The module's own statement, as its after-connect handler writes it:
    // "SET ROLE KORVE_USER IDENTIFIED BY" and the password.
    const char *passwords[] = {"Senha:Com:Dois:Pontos", "d'Ávila \"aspas\"", "tres palavras aqui", ":PRIMEIRA"};
    for (const char *password : passwords) {
        SCOPED_TRACE(password);
        const QString right = QString::fromUtf8(password);
        TypeParam fresh;
        db::Database host;
        host.setDatabaseName(QStringLiteral("role_host"));
        host.setParams(fresh.params());
        hostdb::CreateOptions options;
        options.rolePassword = right;
        hostdb::create(host, options);
        const auto setRole = [&host](const QString &given) {
            db::Query q;
            q.setDatabaseName(QStringLiteral("role_host"));
            q.setSql(QStringLiteral("SET ROLE KORVE_USER IDENTIFIED BY ") + given);
            EXPECT_TRUE(q.params().empty()) << "the password is no parameter";
            try {
                q.execSql();
                return QStringLiteral("ok");
            } catch (const db::DbError &error) {
                return error.message();
            }
        };
        const QString refused = setRole(right + QStringLiteral("x"));
        EXPECT_TRUE(refused.contains(QStringLiteral("ORA-01979"))) << refused.toStdString();
        EXPECT_FALSE(refused.contains(right)) << refused.toStdString();
        EXPECT_EQ(setRole(right), "ok");
        host.close();
    }
}

// PostgreSQL: a NOINHERIT member of KORVE_USER sees nothing of the module
// until SET_ROLE accepts the password and SET ROLE runs.
class ApplicationUser : public HostDbTest<PostgresEngine> {
protected:
    void SetUp() override
    {
        HostDbTest<PostgresEngine>::SetUp();
        static int serial = 0;
        user = QStringLiteral("visitas_app_%1").arg(++serial);
        nativeExec(QStringLiteral("CREATE ROLE \"%1\" LOGIN").arg(user));
        createHost(false, user);
        app = openDatabase({QStringLiteral("USER NAME=") + user});
    }

    QString attempt(const QString &statement)
    {
        try {
            app->connection().execute(statement, {});
            return QStringLiteral("ok");
        } catch (const db::DbError &error) {
            return error.message();
        }
    }

    QString user;
    std::unique_ptr<db::Database> app;
};

TEST_F(ApplicationUser, ReachesTheTablesOnlyThroughTheRole)
{
    const QString visits = QStringLiteral("SELECT count(*) FROM \"KORVE_PEC\".\"VISITANTE\"");
    const QString denied = attempt(visits);
    EXPECT_TRUE(denied.contains(QLatin1String("permission denied"))) << denied.toStdString();
    // The error window's message function works before the role is enabled.
    const QString readable =
        value(*app, QStringLiteral("SELECT \"KORVE\".\"PKG_ERRO.MENSAGEM_ERRO\"(:M)"), {text("M", denied)}).toString();
    EXPECT_TRUE(readable.startsWith(QStringLiteral("Permissão negada"))) << readable.toStdString();

    // The module's own statement: a wrong password is refused, opens nothing
    // and does not appear in the message.
    const QString wrong = attempt(QStringLiteral("SET ROLE KORVE_USER IDENTIFIED BY SENHAERRADA123"));
    EXPECT_TRUE(wrong.contains(QLatin1String("ORA-01979"))) << wrong.toStdString();
    EXPECT_FALSE(wrong.contains(QLatin1String("SENHAERRADA123")));
    EXPECT_TRUE(attempt(visits).contains(QLatin1String("permission denied")));
    // The password is checked before SET ROLE runs.
    EXPECT_THROW(app->connection().execute(QStringLiteral("SELECT \"KORVE\".\"SET_ROLE\"('KORVE_USER', :P)"),
                                           {text("P", QStringLiteral("ERRADA"))}),
                 db::DbError);

    EXPECT_EQ(attempt(QStringLiteral("SET ROLE KORVE_USER IDENTIFIED BY ") + QString::fromLatin1(testRolePassword)),
              QStringLiteral("ok"));
    EXPECT_EQ(attempt(visits), QStringLiteral("ok"));
    const struct {
        const char *statement;
        bool allowed;
    } cases[] = {
        {"INSERT INTO \"KORVE\".\"LOG_KORVE\" (\"USUARIO\", \"FORM\") VALUES ('APP', 'F_Visita')", true},
        {"SELECT count(*) FROM \"KORVE\".\"LOG_KORVE\"", true},
        {"DELETE FROM \"KORVE\".\"LOG_KORVE\"", false},
        {"INSERT INTO \"KORVE_PEC\".\"VISITANTE\" (\"ID_VISITANTE\") VALUES (1)", true},
        {"UPDATE \"KORVE_PEC\".\"VISITANTE\" SET \"PLACA\" = 'ABC1D23'", true},
        {"DELETE FROM \"KORVE_PEC\".\"VISITANTE\"", true},
        {"SELECT count(*) FROM \"KORVE_FIS\".\"EMPRESA\"", true},
        {"DELETE FROM \"KORVE_FIS\".\"EMPRESA\"", false},
        {"UPDATE \"KORVE\".\"DIREITOS_USUARIO\" SET \"NO_DELETE\" = 0", false},
        {"INSERT INTO \"KORVE\".\"KORVE_SESSION\" (\"NAME\") VALUES ('*BDE*X')", true},
        {"SELECT count(*) FROM \"KORVE_INTERNO\".\"SENHA_PAPEL\"", false},
        {"SELECT count(*) FROM \"KORVE_INTERNO\".\"KORVE_SESSION\"", false},
    };
    for (const auto &c : cases) {
        const QString outcome = attempt(QString::fromLatin1(c.statement));
        if (c.allowed) {
            EXPECT_EQ(outcome, QStringLiteral("ok")) << c.statement;
        } else {
            EXPECT_TRUE(outcome.contains(QLatin1String("permission denied"))) << c.statement << ": " << outcome.toStdString();
        }
    }
    EXPECT_EQ(native(*app, QStringLiteral("SELECT nextval('\"KORVE_PEC\".\"SQ_VISITANTE\"')")), QStringLiteral("1"));
}

TEST_F(ApplicationUser, IsANoInheritMemberOfTheRole)
{
    EXPECT_EQ(native(QStringLiteral("SELECT rolinherit::text FROM pg_roles WHERE rolname = '%1'").arg(user)),
              QStringLiteral("false"));
    EXPECT_EQ(native(QStringLiteral("SELECT pg_has_role('%1', 'KORVE_USER', 'MEMBER')::text").arg(user)),
              QStringLiteral("true"));
    EXPECT_EQ(native(QStringLiteral("SELECT rolcanlogin::text FROM pg_roles WHERE rolname = 'KORVE_USER'")),
              QStringLiteral("false"));
}

} // namespace
} // namespace visits::test
