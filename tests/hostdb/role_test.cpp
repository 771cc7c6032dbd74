// KORVE.SET_ROLE checks the role's password against its stored hash; on
// PostgreSQL the application's login reaches the module's tables only
// through the role.
#include "hostdb_fixture.h"
#include "platform/db/query.h"
#include "support/pg_cluster.h"
#include "hostdb/role_password.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <sqlite3.h>

namespace visits::test {
namespace {

using PostgresHostDbTest = HostDbTest<PostgresEngine>;

// Runs the password tests on each engine of the Engines list. The SQL differs between engines in
// how tables and routines are named, so the tests ask the fixture for those names.
template <typename E>
class RoleTest : public HostDbTest<E> {
protected:
    // Calls the routine with both values bound and turns the outcome into text: "ok", or the
    // message of the DbError. Accepted and refused calls can then be compared in the same way. An
    // exception of another type isn't caught and fails the test.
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

// The role name is matched without regard to case, the password exactly: a lower-cased password or
// one with a trailing space is refused. A null password gets the same error as a wrong one.
TYPED_TEST(RoleTest, RightPasswordOnlyAndNeverInTheMessage)
{
    this->createHost();
    const QString right = QString::fromLatin1(testRolePassword);
    const struct {
        QVariant role;
        // A QVariant, so that a case can bind a null password.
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
        // Takes out the severity PostgreSQL puts before the message, so one expected text serves
        // both engines. What remains is compared whole, not just its beginning.
        outcome.remove(QStringLiteral("ERROR:  "));
        EXPECT_EQ(outcome, QLatin1String(c.outcome)) << c.role.toString().toStdString();
        // A null password reads as an empty string, and each string contains the empty string, so
        // the check below would fail for that case without this condition.
        if (!c.password.toString().isEmpty()) {
            EXPECT_FALSE(outcome.contains(c.password.toString())) << "the password is in the message";
        }
    }
}

TYPED_TEST(RoleTest, PasswordIsStoredOnlyDerived)
{
    this->createHost();
    // SQLite keeps the schema as part of the table's name; PostgreSQL has a real schema, a
    // different one from that of the module's tables.
    const QString stored = this->sqlite ? QStringLiteral("\"KORVE.SENHA_PAPEL\"") : QStringLiteral("\"KORVE_INTERNO\".\"SENHA_PAPEL\"");
    std::unique_ptr<db::Cursor> cursor = this->db->connection().execute(
        QStringLiteral("SELECT \"PAPEL\", \"SAL\", \"HASH\", \"ITERACOES\" FROM %1").arg(stored), {});
    // Fatal on purpose: the reads below need a current row.
    ASSERT_TRUE(cursor->next());
    // Covers role, salt and hash. The case is ignored, so a password stored in upper or lower case
    // would be found too.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(cursor->value(i).toString().contains(QString::fromLatin1(testRolePassword), Qt::CaseInsensitive));
    // The columns are selected in the order of this initialiser: salt, hash, iterations. Changing
    // one order means changing the other.
    const hostdb::PasswordHash hash{cursor->value(1).toString(), cursor->value(2).toString(), cursor->value(3).toInt()};
    EXPECT_EQ(hash.iterations, hostdb::rolePasswordIterations);
    // Derives the key again from the stored salt and count, which shows that the row alone is
    // enough to check a password later.
    EXPECT_EQ(hash.hash, hostdb::derivedKey(QString::fromLatin1(testRolePassword), hash.salt, hash.iterations));
    // A key of 32 bytes written as two hex digits each gives 64 characters.
    EXPECT_EQ(hash.hash.size(), 64);
}

// A database made before key derivation keeps its one salted SHA-256 until
// the right password comes: then it is derived anew, and the old password
// still works.
TYPED_TEST(RoleTest, AHashMadeBeforeKeyDerivationStillOpensAndIsDerivedAnew)
{
    this->createHost();
    const QString right = QString::fromLatin1(testRolePassword);
    const QString stored = this->table(this->sqlite ? QStringLiteral("KORVE.SENHA_PAPEL") : QStringLiteral("KORVE_INTERNO.SENHA_PAPEL"));
    // The old form is one SHA-256 over the salt followed by the password, in hex.
    const QString legacy = QString::fromLatin1(
        QCryptographicHash::hash((QStringLiteral("0a1b2c") + right).toUtf8(), QCryptographicHash::Sha256).toHex());
    // Puts the row back into its old state. The iteration count is NULL, since the old form has
    // none.
    this->exec(QStringLiteral("UPDATE %1 SET \"SAL\" = '0a1b2c', \"HASH\" = '%2', \"ITERACOES\" = NULL").arg(stored, legacy));

    // The wrong password has to come first: the right one replaces the row, and the old hash would
    // no longer be there to test.
    EXPECT_TRUE(this->setRole(*this->db, QStringLiteral("KORVE_USER"), right + u'x').contains(QLatin1String("ORA-01979")));
    EXPECT_EQ(this->native(QStringLiteral("SELECT \"HASH\" FROM %1").arg(stored)), legacy) << "a wrong password changes nothing";
    EXPECT_EQ(this->setRole(*this->db, QStringLiteral("KORVE_USER"), right), "ok");
    const QString salt = this->native(QStringLiteral("SELECT \"SAL\" FROM %1").arg(stored));
    // The old salt isn't reused, so the key below is computed with the salt read back from the
    // row.
    EXPECT_NE(salt, QStringLiteral("0a1b2c"));
    EXPECT_EQ(this->native(QStringLiteral("SELECT \"ITERACOES\" FROM %1").arg(stored)),
              QString::number(hostdb::rolePasswordIterations));
    EXPECT_EQ(this->native(QStringLiteral("SELECT \"HASH\" FROM %1").arg(stored)),
              hostdb::derivedKey(right, salt, hostdb::rolePasswordIterations));
    // The first successful call was checked against the old hash, this one against the derived key
    // that replaced it. Both have to accept the same password.
    EXPECT_EQ(this->setRole(*this->db, QStringLiteral("KORVE_USER"), right), "ok");
}

TEST(RolePassword, DerivationIsPbkdf2HmacSha256)
{
    // Published vectors of PBKDF2-HMAC-SHA256 (32-byte keys).
    EXPECT_EQ(hostdb::derivedKey(QStringLiteral("password"), QStringLiteral("salt"), 1),
              "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b");
    // With one iteration there is nothing to combine. From two on, each round's HMAC is fed into
    // the next and XORed into the result, so this vector and the one with 4096 cover the chaining.
    EXPECT_EQ(hostdb::derivedKey(QStringLiteral("password"), QStringLiteral("salt"), 2),
              "ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43");
    EXPECT_EQ(hostdb::derivedKey(QStringLiteral("password"), QStringLiteral("salt"), 4096),
              "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a");
}

// PostgreSQL derives in PL/pgSQL what the creating program derives in C++.
TEST_F(PostgresHostDbTest, TheServersDerivationIsTheSameAsTheProgramsOne)
{
    createHost();
    // The third password has quotes and letters outside ASCII, so both sides must agree on its
    // bytes. The last is 78 bytes long: HMAC first hashes a key longer than its 64-byte block,
    // which is a path the shorter passwords don't take.
    const struct {
        const char *password;
        const char *salt;
        int iterations;
    } cases[] = {{"password", "salt", 1}, {"password", "salt", 4096}, {"d'Ávila \"aspas\" e ç", "00ff", 3},
                 {"uma senha bem mais longa que os sessenta e quatro bytes de um bloco do SHA-256", "ab", 2}};
    for (const auto &c : cases) {
        const QString password = QString::fromUtf8(c.password);
        // Writes the text as an SQL literal by doubling its single quotes: d'Ávila becomes
        // 'd''Ávila'. The argument is taken by value because replace changes it in place.
        const auto literal = [](QString text) { return u'\'' + text.replace(u'\'', QStringLiteral("''")) + u'\''; };
        EXPECT_EQ(native(QStringLiteral("SELECT \"KORVE_INTERNO\".\"PBKDF2_SHA256\"(%1, %2, %3)")
                             .arg(literal(password), literal(QString::fromLatin1(c.salt)))
                             .arg(c.iterations)),
                  hostdb::derivedKey(password, QString::fromLatin1(c.salt), c.iterations))
            << c.password;
    }
}

TYPED_TEST(RoleTest, SetRoleTakesAPasswordOfAnyCharactersThroughTheModulesStatement)
{
    // The module's own statement, as its after-connect handler writes it:
    // "SET ROLE KORVE_USER IDENTIFIED BY" and the password.
    const char *passwords[] = {"Senha:Com:Dois:Pontos", "d'Ávila \"aspas\"", "tres palavras aqui", ":PRIMEIRA"};
    for (const char *password : passwords) {
        SCOPED_TRACE(password);
        const QString right = QString::fromUtf8(password);
        // The role's password is set when the host is created, so each password needs a host of
        // its own. The engine is declared before the database and is therefore destroyed after it.
        TypeParam fresh;
        db::Database host;
        host.setDatabaseName(QStringLiteral("role_host"));
        host.setParams(fresh.params());
        hostdb::CreateOptions options;
        options.rolePassword = right;
        hostdb::create(host, options);
        const auto setRole = [&host](const QString &given) {
            db::Query q;
            // The query finds its database by this name, which must match the one given to host
            // above.
            q.setDatabaseName(QStringLiteral("role_host"));
            q.setSql(QStringLiteral("SET ROLE KORVE_USER IDENTIFIED BY ") + given);
            // In other statements a colon starts a parameter. Here ":PRIMEIRA" has to stay in the
            // text, or the password would be cut out of the statement and left waiting for a
            // value.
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
        // The next pass registers another database under the same name, so this one is closed
        // first.
        host.close();
    }
}

// PostgreSQL: a NOINHERIT member of KORVE_USER sees nothing of the module
// until SET_ROLE accepts the password and SET ROLE runs.
class ApplicationUser : public HostDbTest<PostgresEngine> {
protected:
    // The order matters: the login must exist before createHost is given its name, and the host
    // must exist before the application connects to it.
    void SetUp() override
    {
        HostDbTest<PostgresEngine>::SetUp();
        // Roles belong to the whole PostgreSQL cluster, not to one database, so a fixed name would
        // collide with the login of an earlier test. The counter gives visitas_app_1,
        // visitas_app_2 and so on.
        static int serial = 0;
        user = QStringLiteral("visitas_app_%1").arg(++serial);
        nativeExec(QStringLiteral("CREATE ROLE \"%1\" LOGIN").arg(user));
        createHost(false, user);
        app = openDatabase({QStringLiteral("USER NAME=") + user});
    }

    // Goes through the module's own connection and its translation of statements, so "SET ROLE ...
    // IDENTIFIED BY" can be used here. Gives "ok" or the error's message.
    QString attempt(const QString &statement)
    {
        try {
            app->connection().execute(statement, {});
            return QStringLiteral("ok");
        } catch (const db::DbError &error) {
            return error.message();
        }
    }
    // A statement in PostgreSQL's own words (the module's translator refuses a bare SET ROLE).
    static QString attemptNative(db::Database &on, const QString &statement)
    {
        try {
            hostdb::runNative(on.connection(), statement.toUtf8());
            return QStringLiteral("ok");
        } catch (const db::DbError &error) {
            return error.message();
        }
    }

    QString user;
    // The application's session, next to the fixture's own connection. An enabled role stays with
    // this session from one statement to the next, so the order of the attempts in a test counts.
    std::unique_ptr<db::Database> app;
};

TEST_F(ApplicationUser, ReachesTheTablesOnlyThroughTheRole)
{
    const QString visits = QStringLiteral("SELECT count(*) FROM \"KORVE_PEC\".\"VISITANTE\"");
    // Must run before the role is enabled. The message is kept, because the next step hands it to
    // the function that makes it readable.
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
    // These run in order in one session with the role enabled, and what they write stays for the
    // next: the visitor inserted with ID 1 is the one updated and then deleted.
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
            // The text is checked, not just that something failed; a misspelt table or a broken
            // constraint would otherwise pass for a missing right.
            EXPECT_TRUE(outcome.contains(QLatin1String("permission denied"))) << c.statement << ": " << outcome.toStdString();
        }
    }
    // Using a sequence takes a right of its own, apart from those on the table. The value is still
    // the first one, because the insert above brought its own ID.
    EXPECT_EQ(native(*app, QStringLiteral("SELECT nextval('\"KORVE_PEC\".\"SQ_VISITANTE\"')")), QStringLiteral("1"));
}

// Without the password the role is out of reach: no standing membership,
// SET ROLE alone refused, and the membership SET_ROLE grants lasts only for
// the transaction that gave the password, which no other session sees.
TEST_F(ApplicationUser, SetRoleWithoutThePasswordIsRefused)
{
    // Asked over the fixture's connection, so the answer doesn't depend on which role the
    // application's session has at that moment.
    const QString member = QStringLiteral("SELECT pg_has_role('%1', 'KORVE_USER', 'MEMBER')::text").arg(user);
    EXPECT_EQ(native(member), QStringLiteral("false"));
    // KORVE_USER can't log in by itself, which leaves SET ROLE from another login as the way to
    // it.
    EXPECT_EQ(native(QStringLiteral("SELECT rolcanlogin::text FROM pg_roles WHERE rolname = 'KORVE_USER'")),
              QStringLiteral("false"));
    const QString setRole = QStringLiteral("SET ROLE \"KORVE_USER\"");
    EXPECT_TRUE(attemptNative(*app, setRole).contains(QLatin1String("permission denied to set role")))
        << attemptNative(*app, setRole).toStdString();

    // The password checked on its own, in a statement of its own: the grant
    // is gone once that statement's transaction commits.
    value(*app, QStringLiteral("SELECT \"KORVE\".\"SET_ROLE\"('KORVE_USER', :P)"),
          {text("P", QString::fromLatin1(testRolePassword))});
    EXPECT_TRUE(attemptNative(*app, setRole).contains(QLatin1String("permission denied to set role")));

    // The module's statement: the role is this session's now, and still nobody's member.
    EXPECT_EQ(attempt(QStringLiteral("SET ROLE KORVE_USER IDENTIFIED BY ") + QString::fromLatin1(testRolePassword)),
              QStringLiteral("ok"));
    // SET ROLE changes current_user but not session_user, so this shows that the role is really in
    // force.
    EXPECT_EQ(native(*app, QStringLiteral("SELECT current_user")), QStringLiteral("KORVE_USER"));
    EXPECT_EQ(attempt(QStringLiteral("SELECT count(*) FROM \"KORVE_PEC\".\"VISITANTE\"")), QStringLiteral("ok"));
    // PostgreSQL checks membership when SET ROLE runs, not at each later statement. The grant can
    // therefore be gone while the session goes on working under the role.
    EXPECT_EQ(native(member), QStringLiteral("false"));
    EXPECT_EQ(native(QStringLiteral("SELECT count(*) FROM pg_auth_members m JOIN pg_roles r ON r.oid = m.roleid "
                                    "WHERE r.rolname = 'KORVE_USER'")),
              QStringLiteral("0"));
    // A second session of the same login gains nothing from the first one's password.
    std::unique_ptr<db::Database> second = openDatabase({QStringLiteral("USER NAME=") + user});
    EXPECT_TRUE(attemptNative(*second, setRole).contains(QLatin1String("permission denied to set role")));
    EXPECT_THROW(second->connection().execute(QStringLiteral("DELETE FROM \"KORVE_PEC\".\"VISITANTE\""), {}), db::DbError);
    // Nor does a session whose transaction with the grant is rolled back.
    app->startTransaction();
    // The grant and the role change belong to this transaction and are undone with it. SET ROLE is
    // checked against the session's login, not its current role, so the refusal below holds even
    // though this session enabled the role earlier.
    app->connection().execute(QStringLiteral("SET ROLE KORVE_USER IDENTIFIED BY ") + QString::fromLatin1(testRolePassword), {});
    app->rollback();
    EXPECT_TRUE(attemptNative(*app, setRole).contains(QLatin1String("permission denied to set role")));
}

// The server never writes the role password into its log, even where every
// statement is logged with its parameters.
TEST_F(ApplicationUser, ThePasswordNeverReachesTheServersLog)
{
    // A setting attached to a role applies to sessions started afterwards, so the connection to be
    // logged is opened after this line.
    nativeExec(QStringLiteral("ALTER ROLE \"%1\" SET log_statement = 'all'").arg(user));
    // The time in the marker ties what is found in the log to this run.
    const QString marker = QStringLiteral("LOGMARK%1").arg(QDateTime::currentMSecsSinceEpoch());
    std::unique_ptr<db::Database> logged = openDatabase({QStringLiteral("USER NAME=") + user});
    logged->connection().execute(QStringLiteral("SET ROLE KORVE_USER IDENTIFIED BY ") + QString::fromLatin1(testRolePassword), {});
    // Sent after the statement with the password. Finding the marker proves that logging was on;
    // without that, a missing password would prove nothing.
    logged->connection().execute(QStringLiteral("SELECT '%1' FROM \"KORVE\".\"CONFIG_KORVE\"").arg(marker), {});
    EXPECT_THROW(logged->connection().execute(QStringLiteral("SELECT \"KORVE\".\"SET_ROLE\"('KORVE_USER', :P)"),
                                              {text("P", QStringLiteral("ERRADA%1").arg(marker))}),
                 db::DbError);
    logged.reset();
    const QString log = PgCluster::instance().serverLog();
    EXPECT_TRUE(log.contains(marker)) << "statements are logged";
    EXPECT_FALSE(log.contains(QString::fromLatin1(testRolePassword)));
    // The marker alone is in the log by right, so the wrong password is looked for with its
    // prefix.
    EXPECT_FALSE(log.contains(QStringLiteral("ERRADA") + marker)) << "nor a wrong one, in the error's detail";
}

// A second member of KORVE_USER never reads another session's hand-over
// rows, not even through a function of its own that sees every row it is
// given before the view's filter runs.
TEST_F(ApplicationUser, ASecondSessionSeesNoOtherSessionsRowsThroughALeakingFunction)
{
    // The tiny cost makes the planner prefer to run this function before other conditions. It
    // reveals the value it was given through its error and accepts all other rows, so a leak shows
    // as an exception.
    nativeExec(QStringLiteral("CREATE FUNCTION public.vaza(p text) RETURNS boolean LANGUAGE plpgsql COST 0.0001 AS "
                              "$$ BEGIN IF p = 'senha-do-host' THEN RAISE EXCEPTION 'vazou: %', p; END IF; "
                              "RETURN true; END $$"));
    const QString enable = QStringLiteral("SET ROLE KORVE_USER IDENTIFIED BY ") + QString::fromLatin1(testRolePassword);
    app->connection().execute(enable, {});
    // The row to be protected, written by the first session. Its C_VALUE is the text the function
    // reacts to.
    app->connection().execute(QStringLiteral("INSERT INTO \"KORVE\".\"KORVE_SESSION\" (\"NAME\", \"C_VALUE\", \"N_VALUE\") "
                                             "VALUES ('*BDE*PASSWORD', 'senha-do-host', 1)"),
                              {});
    std::unique_ptr<db::Database> other = openDatabase({QStringLiteral("USER NAME=") + user});
    other->connection().execute(enable, {});
    const QString peek = QStringLiteral("SELECT count(*) FROM \"KORVE\".\"KORVE_SESSION\" WHERE public.vaza(\"C_VALUE\")");
    // The option is checked on three views, while the query with the function runs against the
    // first.
    for (const QString &view : {QStringLiteral("\"KORVE\".\"KORVE_SESSION\""),
                                QStringLiteral("\"KORVE_FIS\".\"CONTABILIZACAO_PENDENTE\""),
                                QStringLiteral("\"KORVE_FIS\".\"INCONSISTENCIA_CONTABILIZACAO\"")})
        EXPECT_EQ(native(QStringLiteral("SELECT array_to_string(reloptions, ',') FROM pg_class WHERE oid = '%1'::regclass").arg(view)),
                  QStringLiteral("security_barrier=true"));
    // A count of 0 without an exception means that the other session's row was dropped before the
    // function saw it.
    EXPECT_EQ(native(*other, peek), QStringLiteral("0"));
    // The row does exist for the session that wrote it; otherwise the 0 above would be no
    // evidence.
    EXPECT_EQ(value(*app, QStringLiteral("SELECT count(*) FROM \"KORVE\".\"KORVE_SESSION\"")).toLongLong(), 1) << "the host's own row";
    // The same function against a plain view reads the host's row: the check would see a leak.
    nativeExec(QStringLiteral("ALTER VIEW \"KORVE\".\"KORVE_SESSION\" SET (security_barrier = false)"));
    EXPECT_TRUE(attemptNative(*other, peek).contains(QLatin1String("vazou"))) << attemptNative(*other, peek).toStdString();
}

} // namespace

// The audit trail's user and date are the session's, whatever the insert says.
template <typename E>
class AuditTrailTest : public HostDbTest<E> {};
TYPED_TEST_SUITE(AuditTrailTest, Engines, EngineNames);

TYPED_TEST(AuditTrailTest, AForgedUserAndDateAreReplacedByTheSessions)
{
    this->createHost();
    if constexpr (TestFixture::sqlite)
        hostdb::setSqliteUser(static_cast<sqlite3 *>(this->db->handle()), QStringLiteral("porteiro"));
    // SQLite has no logins, so the test sets a user itself, in lower case, and expects it in upper
    // case. On PostgreSQL it is the login of the session.
    const QString expectedUser = TestFixture::sqlite ? QStringLiteral("PORTEIRO") : this->native(QStringLiteral("SELECT upper(session_user)"));
    // Two seconds of slack on each side allow for rounding and for small differences between the
    // clocks compared.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-2);
    // The forged date lies in 2001, far outside the accepted window, so keeping it couldn't go
    // unnoticed.
    this->exec(QStringLiteral("INSERT INTO %1 (\"USUARIO\", \"DATA\", \"FORM\", \"ACTION\", \"OBSERVACAO\") "
                              "VALUES (:U, :D, 'F_Visita', 'delete', 'forjado')")
                   .arg(this->table(QStringLiteral("KORVE.LOG_KORVE"))),
               {text("U", QStringLiteral("OUTRO_USUARIO")), moment("D", QDateTime(QDate(2001, 1, 1), QTime(8, 0)))});
    std::unique_ptr<db::Cursor> row = this->db->connection().execute(
        QStringLiteral("SELECT \"USUARIO\", \"DATA\", \"OBSERVACAO\" FROM %1").arg(this->table(QStringLiteral("KORVE.LOG_KORVE"))), {});
    ASSERT_TRUE(row->next());
    EXPECT_EQ(row->value(0).toString(), expectedUser);
    EXPECT_GE(row->value(1).toDateTime(), before);
    EXPECT_LE(row->value(1).toDateTime(), QDateTime::currentDateTime().addSecs(2));
    // The remark is kept as given: the replacement concerns the user and the date, not the rest of
    // the row.
    EXPECT_EQ(row->value(2).toString(), QStringLiteral("forjado"));
}

} // namespace visits::test
