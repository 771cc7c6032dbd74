// Creating the host's objects: on an empty database only, all or nothing.
#include "hostdb/error_rules.h"
#include "hostdb_fixture.h"

#include <QRegularExpression>

namespace visits::test {
namespace {

// The suite runs once per engine. Inherited members are reached through this-> because the base
// class depends on E, and plain names would not be looked up in it.
template <typename E>
class CreateTest : public HostDbTest<E> {
protected:
    // Returns the message of the expected DbError. If create() succeeds, the failure is recorded
    // and an empty string returned, so the callers' checks on the text fail too. An exception of
    // another type is not caught here and fails the test by itself.
    QString createFailure(const hostdb::CreateOptions &options)
    {
        try {
            hostdb::create(*this->db, options);
        } catch (const db::DbError &error) {
            return error.message();
        }
        ADD_FAILURE() << "create() accepted it";
        return {};
    }
    hostdb::CreateOptions withPassword(bool demoData = false)
    {
        hostdb::CreateOptions options;
        options.demoData = demoData;
        options.rolePassword = QString::fromLatin1(testRolePassword);
        return options;
    }
};
TYPED_TEST_SUITE(CreateTest, Engines, EngineNames);

TYPED_TEST(CreateTest, EmptyDatabaseGetsEveryObjectAndTheCommonRows)
{
    EXPECT_FALSE(hostdb::isCreated(*this->db));
    // A password given is not handed back.
    EXPECT_TRUE(hostdb::create(*this->db, this->withPassword()).generatedRolePassword.isEmpty());
    EXPECT_TRUE(hostdb::isCreated(*this->db));
    // The expected count of the error rules is taken from defaultErrorRules(), so adding a rule
    // there needs no change here.
    const struct {
        const char *table;
        qint64 rows;
    } tables[] = {
        {"KORVE.CONFIG_KORVE", 1},         {"KORVE.LOG_KORVE", 0},          {"KORVE.DIREITOS_USUARIO", 0},
        {"KORVE.USUARIO_EMPRESA", 0},      {"KORVE.EMPRESAS_PERMITIDAS", 0}, {"KORVE.KORVE_SESSION", 0},
        {"KORVE_FIS.EMPRESA", 0},          {"KORVE_FIS.INCONSISTENCIA_CONTABILIZACAO", 0},
        {"KORVE_FIS.CONTABILIZACAO_PENDENTE", 0}, {"KORVE_PEC.VISITANTE", 0}, {"KORVE_RH.FUNCIONARIO", 0},
        {"KORVE_VEN.ENTIDADE", 0},
        {"KORVE.MENSAGEM_ERRO_REGRA", qint64(hostdb::defaultErrorRules().size())},
    };
    for (const auto &t : tables)
        EXPECT_EQ(this->count(QLatin1String(t.table)), t.rows) << t.table;
    // Auditing in force (0) and Brazil's country code.
    std::unique_ptr<db::Cursor> config = this->db->connection().execute(
        QStringLiteral("SELECT \"ATIVA_LOG_AUDITORIA\", \"CODIGO_PAIS_EMPRESA\" FROM %1").arg(this->table(QStringLiteral("KORVE.CONFIG_KORVE"))), {});
    ASSERT_TRUE(config->next());
    EXPECT_EQ(config->value(0).toLongLong(), 0);
    EXPECT_EQ(config->value(1).toLongLong(), 1058);
    // The visit numbers start at 1.
    EXPECT_EQ(this->nextval(*this->db, QStringLiteral("KORVE_PEC.SQ_VISITANTE")), QStringLiteral("1"));
}

// The columns the module's statements name, with the types the data layer reads.
TYPED_TEST(CreateTest, VisitTableHoldsTheRegistersColumns)
{
    this->createHost();
    std::unique_ptr<db::Cursor> visits =
        this->db->connection().execute(QStringLiteral("SELECT * FROM %1").arg(this->table(QStringLiteral("KORVE_PEC.VISITANTE"))), {});
    const struct {
        const char *name;
        db::DataType type;
    } columns[] = {
        {"ID_VISITANTE", db::DataType::Integer},      {"DATA", db::DataType::DateTime},
        {"NOME_VISITANTE", db::DataType::Text},       {"RG_CPF", db::DataType::Text},
        {"EMPRESA", db::DataType::Text},              {"VEICULO", db::DataType::Text},
        {"PLACA", db::DataType::Text},                {"CODIGO_FUNCIONARIO", db::DataType::Integer},
        {"CODIGO_EMPRESA", db::DataType::Integer},    {"HORA_ENTRADA", db::DataType::DateTime},
        {"HORA_SAIDA", db::DataType::DateTime},       {"OBSERVACAO", db::DataType::Text},
    };
    // Columns are compared by position, so their order is fixed as well as their names and types.
    // The count is asserted first because the loop runs over the result's columns, and an extra
    // one would index past the end of the expected array.
    ASSERT_EQ(visits->columnCount(), int(std::size(columns)));
    for (int i = 0; i < visits->columnCount(); ++i) {
        EXPECT_EQ(visits->column(i).name, QLatin1String(columns[i].name));
        EXPECT_EQ(visits->column(i).type, columns[i].type) << columns[i].name;
    }
}

TYPED_TEST(CreateTest, SecondCreateIsRefusedAndChangesNothing)
{
    // Demo data in both calls makes the check sharper: a second run that got through would change
    // the number of visits or leave two rows in CONFIG_KORVE.
    this->createHost(true);
    const qint64 visits = this->count(QStringLiteral("KORVE_PEC.VISITANTE"));
    const QString message = this->createFailure(this->withPassword(true));
    EXPECT_EQ(message, QStringLiteral("The database already holds the host's objects"));
    EXPECT_EQ(this->count(QStringLiteral("KORVE_PEC.VISITANTE")), visits);
    EXPECT_EQ(this->count(QStringLiteral("KORVE.CONFIG_KORVE")), 1);
}

TYPED_TEST(CreateTest, RefusedWithoutPasswordOrInsideATransaction)
{
    // Left at its defaults, a missing password is an error; DemoDataWithoutPasswordGeneratesOne
    // covers the case where one is generated instead.
    hostdb::CreateOptions noPassword;
    EXPECT_TRUE(this->createFailure(noPassword).contains(QLatin1String("password")));
    // create() refuses to work inside a transaction the caller has open. The rollback ends that
    // transaction before isCreated() looks at the database.
    this->db->startTransaction();
    EXPECT_TRUE(this->createFailure(this->withPassword()).contains(QLatin1String("transaction")));
    this->db->rollback();
    EXPECT_FALSE(hostdb::isCreated(*this->db));
}

// A password the module's SET ROLE KORVE_USER IDENTIFIED BY statement could
// never send is refused before anything is made.
TYPED_TEST(CreateTest, PasswordsTheModuleCannotSendAreRefused)
{
    // Refused are a semicolon at the end, white space at either end, and a value wholly in double
    // quotes. A semicolon, spaces or quotes inside the value are accepted, as the second list
    // shows; for those unusableRolePassword() returns an empty string.
    for (const char *password : {"Senha;", " Senha", "Senha ", "\"Senha\"", "Senha\t"}) {
        hostdb::CreateOptions options;
        options.rolePassword = QString::fromUtf8(password);
        const QString message = this->createFailure(options);
        EXPECT_TRUE(message.contains(QLatin1String("cannot be sent"))) << password << ": " << message.toStdString();
        // Checked in each round, so the next password is again tried on an empty database and not
        // refused because of objects already there.
        EXPECT_FALSE(hostdb::isCreated(*this->db));
    }
    for (const char *password : {"Sen;ha", "d'Ávila \"aspas\"", "tres palavras aqui", ":PRIMEIRA", "K0RVE7EST"})
        EXPECT_EQ(hostdb::unusableRolePassword(QString::fromUtf8(password)), QString()) << password;
}

// An error late in the work leaves the database as it was, and a later try
// succeeds: SQLite meets a table of the same name, PostgreSQL an application
// login that does not exist.
TYPED_TEST(CreateTest, FailureHalfWayLeavesNothingBehind)
{
    hostdb::CreateOptions options = this->withPassword(true);
    // In SQLite the dotted name is a single table name, not schema and table, so this table
    // clashes with the one create() makes.
    if (this->sqlite)
        this->nativeExec(QStringLiteral("CREATE TABLE \"KORVE_PEC.VISITANTE\" (\"X\" INTEGER)"));
    else
        options.applicationUser = QStringLiteral("visitas_ninguem");
    const QString message = this->createFailure(options);
    EXPECT_TRUE(message.contains(QLatin1String(this->sqlite ? "already exists" : "does not exist"))) << message.toStdString();
    EXPECT_FALSE(hostdb::isCreated(*this->db));
    EXPECT_FALSE(this->db->inTransaction());
    if (this->sqlite) {
        // The one name left is the table made above, which shows that whatever create() had made
        // before the clash was undone. It is then dropped so that the second try can succeed.
        EXPECT_EQ(this->native(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name LIKE 'KORVE%'")), QStringLiteral("1"));
        this->nativeExec(QStringLiteral("DROP TABLE \"KORVE_PEC.VISITANTE\""));
    } else {
        EXPECT_EQ(this->native(QStringLiteral("SELECT count(*) FROM pg_namespace WHERE nspname IN ('KORVE', 'KORVE_PEC', 'ORA')")),
                  QStringLiteral("0"));
    }
    // The retry does not use the options object above, so the unknown login plays no part in it.
    this->createHost(true);
    EXPECT_TRUE(hostdb::isCreated(*this->db));
}

// With demo data and no password, one is made up, shown once and kept only as a hash.
TYPED_TEST(CreateTest, DemoDataWithoutPasswordGeneratesOne)
{
    hostdb::CreateOptions options;
    options.demoData = true;
    const hostdb::CreateResult result = hostdb::create(*this->db, options);
    // Capitals and digits alone avoid the quotes, spaces and semicolons that can make a password
    // unusable in SET ROLE.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Z0-9]{29}$")).match(result.generatedRolePassword).hasMatch())
        << result.generatedRolePassword.toStdString();
    // Calls the stored routine with the generated value, so the password handed back is tried
    // against what the database kept.
    EXPECT_NO_THROW(this->value(QStringLiteral("SELECT %1('KORVE_USER', :P)").arg(this->routine(QStringLiteral("KORVE.SET_ROLE"))),
                                {text("P", result.generatedRolePassword)}));
}

} // namespace
} // namespace visits::test
