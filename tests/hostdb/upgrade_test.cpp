// A host database made before the visit's name was widened opens and is
// upgraded: its visits are kept column by column, its indexes are back, a
// 100-character name fits, and a second upgrade has nothing to do.
#include "hostdb_fixture.h"

#include "hostdb/upgrade.h"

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
const char *const postgresVisitsBefore = R"(ALTER TABLE "KORVE_PEC"."VISITANTE" ALTER COLUMN "NOME_VISITANTE" TYPE varchar(60))";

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

} // namespace

TYPED_TEST(UpgradeTest, TheVisitsNameIsWidenedAndEveryVisitKept)
{
    ASSERT_GT(this->visitsBefore.toInt(), 1000);
    EXPECT_EQ(hostdb::pendingUpgrades(*this->db), QStringList{"the visit's name to 100 characters"});
    EXPECT_FALSE(this->insertNamed(900001, 61).isEmpty()) << "the old table holds 60 characters";

    EXPECT_EQ(hostdb::upgrade(*this->db), QStringList{"the visit's name to 100 characters"});
    EXPECT_FALSE(this->db->inTransaction());
    EXPECT_EQ(this->differences(), "0/0") << "every visit kept as it was";
    EXPECT_TRUE(hostdb::pendingUpgrades(*this->db).isEmpty());
    EXPECT_TRUE(hostdb::upgrade(*this->db).isEmpty()) << "a second upgrade has nothing to do";

    EXPECT_EQ(this->insertNamed(900001, 100), "");
    EXPECT_FALSE(this->insertNamed(900002, 101).isEmpty());
    if constexpr (TestFixture::sqlite) {
        EXPECT_EQ(this->native(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL "
                                              "AND tbl_name = 'KORVE_PEC.VISITANTE'")),
                  "4");
        EXPECT_EQ(this->native(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name LIKE '%ANTES_DA%'")), "0");
        EXPECT_EQ(this->native(QStringLiteral("PRAGMA foreign_key_check")), "");
    }
    // The document index still serves the fill-in's digits.
    EXPECT_EQ(this->native(QStringLiteral("SELECT count(*) FROM %1 WHERE %2(\"RG_CPF\") = '52998224725'")
                               .arg(this->table(QStringLiteral("KORVE_PEC.VISITANTE")),
                                    this->routine(QStringLiteral("KORVE.SO_NUMERO")))),
              this->native(QStringLiteral("SELECT count(*) FROM %1 WHERE %2(\"RG_CPF\") = '52998224725'")
                               .arg(this->table(QStringLiteral("KORVE_PEC.VISITAS_DE_ANTES")),
                                    this->routine(QStringLiteral("KORVE.SO_NUMERO")))));
}

// On PostgreSQL the Oracle helpers live in the database: one made before
// NEXT_DAY gets this version's (SQLite's come with its extension).
TYPED_TEST(UpgradeTest, APostgreSQLDatabaseGetsTheOracleHelpersOfThisVersion)
{
    if constexpr (TestFixture::sqlite) {
        GTEST_SKIP() << "SQLite's helpers come with its extension";
    } else {
        this->nativeExec(QStringLiteral("DROP FUNCTION \"ORA\".\"NEXT_DAY\"(timestamp, text)"));
        const QStringList both{"the visit's name to 100 characters", "the Oracle helpers of this version"};
        EXPECT_EQ(hostdb::pendingUpgrades(*this->db), both);
        EXPECT_EQ(hostdb::upgrade(*this->db), both);
        EXPECT_TRUE(hostdb::pendingUpgrades(*this->db).isEmpty());
        EXPECT_EQ(this->value(QStringLiteral("SELECT NEXT_DAY(TO_DATE('13/03/2024', 'DD/MM/YYYY'), 'FRIDAY') FROM DUAL")),
                  QVariant(QDateTime(QDate(2024, 3, 15), QTime(0, 0))));
    }
}

TYPED_TEST(UpgradeTest, AnUpgradeWaitsForAnOpenTransactionAndAFreshDatabaseNeedsNone)
{
    this->db->startTransaction();
    EXPECT_THROW(hostdb::upgrade(*this->db), db::DbError);
    this->db->rollback();
    EXPECT_EQ(hostdb::pendingUpgrades(*this->db).size(), 1);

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

} // namespace visits::test
