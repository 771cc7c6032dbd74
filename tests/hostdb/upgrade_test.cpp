// A host database made before opens and is upgraded: the visit's name
// widened (its visits kept column by column, its indexes back), the index of
// visits without an exit made where it is missing, the roll
// call's tables made where they are missing, a row pointing at nothing named
// instead of a bare failure; on PostgreSQL the role, the session views and the
// routines as this version makes them. A second upgrade has nothing to do.
#include "hostdb_fixture.h"

#include "hostdb/role_password.h"
#include "hostdb/upgrade.h"
#include "platform/db/query.h"

#include <QCryptographicHash>

namespace visits::test {
namespace {

// The visit table as the kits made it before: the name held 60 characters.
const char *const sqliteVisitsBefore = R"(
DROP TABLE "KORVE_PEC.VISITANTE";
CREATE TABLE "KORVE_PEC.VISITANTE" (
    "ID_VISITANTE"       NUMBER(10) NOT NULL PRIMARY KEY,
    "DATA"               DATE,
    "NOME_VISITANTE"     VARCHAR2(60),
    "RG_CPF"             VARCHAR2(20),
    "EMPRESA"            VARCHAR2(60),
    "VEICULO"            VARCHAR2(40),
    "PLACA"              VARCHAR2(8),
    "CODIGO_FUNCIONARIO" NUMBER(10) REFERENCES "KORVE_RH.FUNCIONARIO" ("CODIGO_FUNCIONARIO"),
    "CODIGO_EMPRESA"     NUMBER(10) REFERENCES "KORVE_FIS.EMPRESA" ("CODIGO_EMPRESA"),
    "HORA_ENTRADA"       DATE,
    "HORA_SAIDA"         DATE,
    "OBSERVACAO"         VARCHAR2(2000),
    CONSTRAINT "NOME_VISITANTE_MAX_60" CHECK (length("NOME_VISITANTE") <= 60),
    CONSTRAINT "RG_CPF_MAX_20" CHECK (length("RG_CPF") <= 20),
    CONSTRAINT "EMPRESA_MAX_60" CHECK (length("EMPRESA") <= 60),
    CONSTRAINT "VEICULO_MAX_40" CHECK (length("VEICULO") <= 40),
    CONSTRAINT "PLACA_MAX_8" CHECK (length("PLACA") <= 8),
    CONSTRAINT "OBSERVACAO_MAX_2000" CHECK (length("OBSERVACAO") <= 2000)
);
CREATE INDEX "KORVE_PEC.IX_VISITANTE_DATA" ON "KORVE_PEC.VISITANTE" ("DATA");
CREATE INDEX "KORVE_PEC.IX_VISITANTE_DOCUMENTO" ON "KORVE_PEC.VISITANTE" ("KORVE.SO_NUMERO"("RG_CPF"));
CREATE INDEX "KORVE_PEC.IX_VISITANTE_FUNCIONARIO" ON "KORVE_PEC.VISITANTE" ("CODIGO_FUNCIONARIO");
CREATE INDEX "KORVE_PEC.IX_VISITANTE_EMPRESA" ON "KORVE_PEC.VISITANTE" ("CODIGO_EMPRESA");
)";
const char *const postgresVisitsBefore = R"(DROP INDEX "KORVE_PEC"."IX_VISITANTE_PENDENTE";
ALTER TABLE "KORVE_PEC"."VISITANTE" ALTER COLUMN "NOME_VISITANTE" TYPE varchar(60))";
const QStringList allSteps{"the visit's name to 100 characters", "the index of visits without an exit"};

template <typename E>
class UpgradeTest : public HostDbTest<E> {
protected:
    void SetUp() override
    {
        HostDbTest<E>::SetUp();
        this->createHost(true); // the demo plant, then its visit table as it was made before
        visitsBefore = this->native(QStringLiteral("SELECT count(*) FROM ") + this->table(QStringLiteral("KORVE_PEC.VISITANTE")));
        this->nativeExec(QStringLiteral("CREATE TABLE %1 AS SELECT * FROM %2")
                             .arg(this->table(QStringLiteral("KORVE_PEC.VISITAS_DE_ANTES")),
                                  this->table(QStringLiteral("KORVE_PEC.VISITANTE"))));
        if constexpr (HostDbTest<E>::sqlite) {
            this->nativeExec(QString::fromLatin1(sqliteVisitsBefore));
            this->nativeExec(QStringLiteral("INSERT INTO \"KORVE_PEC.VISITANTE\" SELECT * FROM \"KORVE_PEC.VISITAS_DE_ANTES\""));
        } else {
            this->nativeExec(QString::fromLatin1(postgresVisitsBefore));
        }
    }
    // Inserts a visit with a name of `length` characters; the engine's message when it is refused.
    QString insertNamed(int id, int length)
    {
        try {
            this->exec(QStringLiteral("INSERT INTO %1 (\"ID_VISITANTE\", \"NOME_VISITANTE\") VALUES (%2, '%3')")
                           .arg(this->table(QStringLiteral("KORVE_PEC.VISITANTE")))
                           .arg(id)
                           .arg(QString(length, u'Ã')));
        } catch (const db::DbError &error) {
            return error.message();
        }
        return {};
    }
    // Rows of the visit table that differ from the copy made before, in either direction.
    QString differences()
    {
        const QString now = this->table(QStringLiteral("KORVE_PEC.VISITANTE"));
        const QString before = this->table(QStringLiteral("KORVE_PEC.VISITAS_DE_ANTES"));
        return this->native(QStringLiteral("SELECT count(*) FROM (SELECT * FROM %1 EXCEPT SELECT * FROM %2) a")
                                .arg(now, before)) +
               u'/' +
               this->native(QStringLiteral("SELECT count(*) FROM (SELECT * FROM %2 EXCEPT SELECT * FROM %1) b")
                                .arg(now, before));
    }

    QString visitsBefore;
};
TYPED_TEST_SUITE(UpgradeTest, Engines, EngineNames);
using SqliteUpgradeTest = UpgradeTest<SqliteEngine>;
using PostgresUpgradeTest = UpgradeTest<PostgresEngine>;

} // namespace

TYPED_TEST(UpgradeTest, TheVisitsNameIsWidenedAndEveryVisitKept)
{
    ASSERT_GT(this->visitsBefore.toInt(), 1000);
    EXPECT_EQ(hostdb::pendingUpgrades(*this->db), allSteps);
    EXPECT_FALSE(this->insertNamed(900001, 61).isEmpty()) << "the old table holds 60 characters";

    // On SQLite the visit table is made again from the current schema, its
    // new index with it: the index's own step finds nothing left to do.
    EXPECT_EQ(hostdb::upgrade(*this->db), TestFixture::sqlite ? allSteps.mid(0, 1) : allSteps);
    EXPECT_FALSE(this->db->inTransaction());
    EXPECT_EQ(this->differences(), "0/0") << "every visit kept as it was";
    EXPECT_TRUE(hostdb::pendingUpgrades(*this->db).isEmpty());
    EXPECT_TRUE(hostdb::upgrade(*this->db).isEmpty()) << "a second upgrade has nothing to do";

    EXPECT_EQ(this->insertNamed(900001, 100), "");
    EXPECT_FALSE(this->insertNamed(900002, 101).isEmpty());
    if constexpr (TestFixture::sqlite) {
        EXPECT_EQ(this->native(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL "
                                              "AND tbl_name = 'KORVE_PEC.VISITANTE'")),
                  "5");
        EXPECT_EQ(this->native(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name LIKE '%ANTES_DA%'")), "0");
        EXPECT_EQ(this->native(QStringLiteral("PRAGMA foreign_key_check")), "");
        EXPECT_EQ(this->native(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = "
                                              "'KORVE_PEC.IX_VISITANTE_PENDENTE'")),
                  "1");
    } else {
        EXPECT_EQ(this->native(QStringLiteral("SELECT indexdef LIKE '%WHERE (\"HORA_SAIDA\" IS NULL)' FROM pg_indexes "
                                              "WHERE indexname = 'IX_VISITANTE_PENDENTE'")),
                  "t");
    }
    // The document index still serves the fill-in's digits.
    EXPECT_EQ(this->native(QStringLiteral("SELECT count(*) FROM %1 WHERE %2(\"RG_CPF\") = '52998224725'")
                               .arg(this->table(QStringLiteral("KORVE_PEC.VISITANTE")),
                                    this->routine(QStringLiteral("KORVE.SO_NUMERO")))),
              this->native(QStringLiteral("SELECT count(*) FROM %1 WHERE %2(\"RG_CPF\") = '52998224725'")
                               .arg(this->table(QStringLiteral("KORVE_PEC.VISITAS_DE_ANTES")),
                                    this->routine(QStringLiteral("KORVE.SO_NUMERO")))));
}

// A PostgreSQL database made before NEXT_DAY, with LPAD counting characters:
// its helpers are made again as this version writes them, an overload whose
// body changed as well as one that is missing.
TEST_F(PostgresUpgradeTest, OracleHelpersMadeBeforeAreReplaced)
{
    nativeExec(QStringLiteral(R"(DROP FUNCTION "ORA"."NEXT_DAY"(timestamp, text);
CREATE OR REPLACE FUNCTION "ORA"."LPAD"(p_texto text, p_tamanho double precision) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $f$ SELECT lpad(p_texto, trunc(p_tamanho)::integer, ' ') $f$;)"));
    // The fixture's older database also lacks the name's width and the index of pending visits.
    const QStringList steps{"the visit's name to 100 characters", "the index of visits without an exit",
                            "the database routines as this version writes them"};
    EXPECT_EQ(hostdb::pendingUpgrades(*db), steps);
    EXPECT_EQ(hostdb::upgrade(*db), steps);
    EXPECT_TRUE(hostdb::pendingUpgrades(*db).isEmpty());
    EXPECT_EQ(value(QStringLiteral("SELECT NEXT_DAY(TO_DATE('13/03/2024', 'DD/MM/YYYY'), 'FRIDAY') FROM DUAL")),
              QVariant(QDateTime(QDate(2024, 3, 15), QTime(0, 0))));
    EXPECT_EQ(value(QStringLiteral("SELECT '|' || LPAD('あbcd', 10) || '|' FROM DUAL")), QVariant(QStringLiteral("|     あbcd|")));
}

TYPED_TEST(UpgradeTest, AnUpgradeWaitsForAnOpenTransactionAndAFreshDatabaseNeedsNone)
{
    this->db->startTransaction();
    EXPECT_THROW(hostdb::upgrade(*this->db), db::DbError);
    this->db->rollback();
    EXPECT_EQ(hostdb::pendingUpgrades(*this->db), allSteps);

    TypeParam fresh;
    db::Database other;
    other.setParams(fresh.params());
    other.open();
    EXPECT_TRUE(hostdb::pendingUpgrades(other).isEmpty()) << "nothing made yet";
    hostdb::CreateOptions options;
    options.rolePassword = QString::fromLatin1(testRolePassword);
    hostdb::create(other, options);
    EXPECT_TRUE(hostdb::pendingUpgrades(other).isEmpty()) << "made with the current schema";
}

// The roll call's statements, as the module writes them.
template <typename E>
void storeRollCall(db::Database &on, const QString &key)
{
    db::Query query;
    query.setDatabaseName(on.databaseName());
    query.setSql(QStringLiteral("SELECT KORVE_PEC.SQ_EVACUACAO.NEXTVAL NUMERO FROM DUAL"));
    query.open();
    const qint64 number = query.field(0).value().toLongLong();
    query.close();
    query.setSql(QStringList{
        QStringLiteral("INSERT INTO KORVE_PEC.EVACUACAO (ID_EVACUACAO, CHAVE, INICIO, FIM, SIMULADO, USUARIO,"),
        QStringLiteral("                                 COPIA_LOCAL, LISTA_DE, GRAVADO_EM)"),
        QStringLiteral("VALUES (:ID_EVACUACAO, :CHAVE, SYSDATE, SYSDATE, 1, USER, 0, SYSDATE, SYSDATE)")});
    query.setParam(QStringLiteral("ID_EVACUACAO"), number, db::DataType::Integer);
    query.setParam(QStringLiteral("CHAVE"), key, db::DataType::Text);
    query.execSql();
    query.setSql(QStringList{
        QStringLiteral("INSERT INTO KORVE_PEC.EVACUACAO_PESSOA (ID_EVACUACAO, ID_VISITANTE, NOME_VISITANTE, SEGURO)"),
        QStringLiteral("VALUES (:ID_EVACUACAO, 1, 'Visitante', 1)")});
    query.setParam(QStringLiteral("ID_EVACUACAO"), number, db::DataType::Integer);
    query.execSql();
}

TYPED_TEST(UpgradeTest, TheRollCallsTablesMissingAreMadeAndARollCallIsStored)
{
    storeRollCall<TypeParam>(*this->db, QStringLiteral("antes"));
    // A database made before the roll call: no tables, no sequence.
    const QString roll = this->table(QStringLiteral("KORVE_PEC.EVACUACAO"));
    const QString people = this->table(QStringLiteral("KORVE_PEC.EVACUACAO_PESSOA"));
    this->nativeExec(QStringLiteral("DROP TABLE %1; DROP TABLE %2").arg(people, roll));
    if constexpr (TestFixture::sqlite)
        this->nativeExec(QStringLiteral("DELETE FROM \"KORVE.SEQUENCES\" WHERE \"NAME\" = 'KORVE_PEC.SQ_EVACUACAO'"));
    else
        this->nativeExec(QStringLiteral("DROP SEQUENCE \"KORVE_PEC\".\"SQ_EVACUACAO\""));
    EXPECT_TRUE(hostdb::pendingUpgrades(*this->db).contains(QStringLiteral("the evacuation roll calls' tables")));
    EXPECT_TRUE(hostdb::upgrade(*this->db).contains(QStringLiteral("the evacuation roll calls' tables")));
    EXPECT_TRUE(hostdb::pendingUpgrades(*this->db).isEmpty());
    storeRollCall<TypeParam>(*this->db, QStringLiteral("depois"));
    EXPECT_EQ(this->count(QStringLiteral("KORVE_PEC.EVACUACAO")), 1);
    EXPECT_EQ(this->count(QStringLiteral("KORVE_PEC.EVACUACAO_PESSOA")), 1);

    // Only the people's table lost: the roll calls kept, the numbers go on after them.
    this->nativeExec(QStringLiteral("DROP TABLE %1").arg(people));
    if constexpr (TestFixture::sqlite)
        this->nativeExec(QStringLiteral("DELETE FROM \"KORVE.SEQUENCES\" WHERE \"NAME\" = 'KORVE_PEC.SQ_EVACUACAO'"));
    else
        this->nativeExec(QStringLiteral("DROP SEQUENCE \"KORVE_PEC\".\"SQ_EVACUACAO\""));
    EXPECT_EQ(hostdb::upgrade(*this->db), QStringList{"the evacuation roll calls' tables"});
    storeRollCall<TypeParam>(*this->db, QStringLiteral("mais uma"));
    EXPECT_EQ(this->native(QStringLiteral("SELECT count(*) || ' ' || max(\"ID_EVACUACAO\") FROM %1").arg(roll)),
              QStringLiteral("2 2"));
}

// A visit written with foreign keys off (by another tool) points at an
// employee that does not exist: the upgrade copies it as it is, then names it
// and changes nothing, and the connection's foreign keys are as they were.
TEST_F(SqliteUpgradeTest, AnOrphanRowIsNamedAndNothingChanges)
{
    nativeExec(QStringLiteral("PRAGMA foreign_keys = OFF"));
    nativeExec(QStringLiteral("INSERT INTO \"KORVE_PEC.VISITANTE\" (\"ID_VISITANTE\", \"CODIGO_FUNCIONARIO\") VALUES (900123, 777777)"));
    nativeExec(QStringLiteral("PRAGMA foreign_keys = ON"));
    try {
        hostdb::upgrade(*db);
        ADD_FAILURE() << "the upgrade took a row that points at nothing";
    } catch (const db::DbError &error) {
        EXPECT_TRUE(error.message().contains(
            QLatin1String("ID_VISITANTE 900123: CODIGO_FUNCIONARIO 777777 is not in KORVE_RH.FUNCIONARIO")))
            << error.message().toStdString();
    }
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(native(QStringLiteral("PRAGMA foreign_keys")), QStringLiteral("1"));
    EXPECT_EQ(hostdb::pendingUpgrades(*db), allSteps) << "nothing changed";

    nativeExec(QStringLiteral("UPDATE \"KORVE_PEC.VISITANTE\" SET \"CODIGO_FUNCIONARIO\" = NULL WHERE \"ID_VISITANTE\" = 900123"));
    EXPECT_EQ(hostdb::upgrade(*db), QStringList{"the visit's name to 100 characters"});
    EXPECT_EQ(native(QStringLiteral("PRAGMA foreign_keys")), QStringLiteral("1"));
}

// A PostgreSQL database as the kits made it before: the application's login a
// standing member of KORVE_USER, SET_ROLE only checking the password against
// one salted SHA-256, session views without a barrier, no audit trigger and
// one Oracle helper missing.
TEST_F(PostgresUpgradeTest, AnOlderRoleAndRoutinesAreBroughtUpToDate)
{
    const QString user = QStringLiteral("visitas_antigo");
    nativeExec(QStringLiteral("DO $$ BEGIN CREATE ROLE \"%1\" LOGIN; EXCEPTION WHEN duplicate_object THEN NULL; END $$").arg(user));
    const QString legacy = QString::fromLatin1(
        QCryptographicHash::hash((QStringLiteral("5a17") + QString::fromLatin1(testRolePassword)).toUtf8(),
                                 QCryptographicHash::Sha256)
            .toHex());
    nativeExec(QStringLiteral(R"(GRANT "KORVE_USER" TO "%1";
ALTER VIEW "KORVE"."KORVE_SESSION" SET (security_barrier = false);
DROP TRIGGER "LOG_KORVE_DA_SESSAO" ON "KORVE"."LOG_KORVE";
DROP FUNCTION "ORA"."LAST_DAY"(timestamp);
DROP TABLE "KORVE_INTERNO"."PAPEL_CONCEDIDO";
ALTER TABLE "KORVE_INTERNO"."SENHA_PAPEL" DROP COLUMN "ITERACOES";
UPDATE "KORVE_INTERNO"."SENHA_PAPEL" SET "SAL" = '5a17', "HASH" = '%2';
CREATE OR REPLACE FUNCTION "KORVE"."SET_ROLE"(p_papel text, p_senha text) RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $f$
DECLARE v_sal text; v_hash text;
BEGIN
    SELECT "SAL", "HASH" INTO v_sal, v_hash FROM "KORVE_INTERNO"."SENHA_PAPEL" WHERE "PAPEL" = upper(btrim(p_papel));
    IF p_senha IS NULL OR encode(sha256(convert_to(v_sal || p_senha, 'UTF8')), 'hex') <> lower(v_hash) THEN
        RAISE EXCEPTION 'ORA-01979: invalid password for role';
    END IF;
END $f$;)")
                   .arg(user, legacy));
    EXPECT_EQ(hostdb::pendingUpgrades(*db),
              (QStringList{"the visit's name to 100 characters", "the role password's key derivation",
                           "the audit trail's user and date from the session",
                           "the index of visits without an exit",
                           "the database routines as this version writes them",
                           "no login a member of KORVE_USER without its password",
                           "the session tables private to each session"}));
    EXPECT_EQ(hostdb::upgrade(*db).size(), 7);
    EXPECT_TRUE(hostdb::pendingUpgrades(*db).isEmpty());

    std::unique_ptr<db::Database> app = openDatabase({QStringLiteral("USER NAME=") + user});
    EXPECT_THROW(app->connection().execute(QStringLiteral("SET ROLE \"KORVE_USER\""), {}), db::DbError);
    app->connection().execute(QStringLiteral("SET ROLE KORVE_USER IDENTIFIED BY ") + QString::fromLatin1(testRolePassword), {});
    EXPECT_EQ(native(*app, QStringLiteral("SELECT current_user")), QStringLiteral("KORVE_USER"));
    EXPECT_EQ(native(QStringLiteral("SELECT \"ITERACOES\" FROM \"KORVE_INTERNO\".\"SENHA_PAPEL\"")),
              QString::number(hostdb::rolePasswordIterations))
        << "the old hash is derived anew at its first right password";
    EXPECT_EQ(native(QStringLiteral("SELECT \"ORA\".\"LAST_DAY\"('2024-02-10 10:00')::text")),
              QStringLiteral("2024-02-29 10:00:00"));
    nativeExec(QStringLiteral("DROP OWNED BY \"%1\"; DROP ROLE \"%1\"").arg(user));
}

// The host program checks for upgrades as the application's login, which has
// no right on the tables before the role: the catalogue still tells it the
// database is current.
TEST_F(PostgresUpgradeTest, AnOrdinaryLoginSeesACurrentDatabaseAsCurrent)
{
    ASSERT_FALSE(hostdb::upgrade(*db).isEmpty());
    const QString user = QStringLiteral("visitas_leitor");
    nativeExec(QStringLiteral("DO $$ BEGIN CREATE ROLE \"%1\" LOGIN; EXCEPTION WHEN duplicate_object THEN NULL; END $$").arg(user));
    std::unique_ptr<db::Database> app = openDatabase({QStringLiteral("USER NAME=") + user});
    EXPECT_TRUE(hostdb::pendingUpgrades(*app).isEmpty());
    app.reset();
    nativeExec(QStringLiteral("DROP OWNED BY \"%1\"; DROP ROLE \"%1\"").arg(user));
}

TYPED_TEST(UpgradeTest, ADatabaseWithoutTheIndexOfVisitsWithoutAnExitGetsItAlone)
{
    TypeParam fresh;
    db::Database other;
    other.setParams(fresh.params());
    other.open();
    hostdb::CreateOptions options;
    options.rolePassword = QString::fromLatin1(testRolePassword);
    hostdb::create(other, options);
    const QString index = TestFixture::sqlite ? QStringLiteral("\"KORVE_PEC.IX_VISITANTE_PENDENTE\"")
                                              : QStringLiteral("\"KORVE_PEC\".\"IX_VISITANTE_PENDENTE\"");
    this->nativeExec(other, QStringLiteral("DROP INDEX ") + index);
    const QStringList step{"the index of visits without an exit"};
    EXPECT_EQ(hostdb::pendingUpgrades(other), step);
    EXPECT_EQ(hostdb::upgrade(other), step);
    EXPECT_TRUE(hostdb::pendingUpgrades(other).isEmpty());
}

} // namespace visits::test
