// A host database made before the personal-data settings gets them from the
// upgrade: the retention period and the masking switch empty (nothing is
// anonymised, nothing masked, as before), every user without the right to
// see documents, its rows kept; on PostgreSQL the role may then anonymise
// the people of a stored roll call.
#include "hostdb_fixture.h"

#include "hostdb/upgrade.h"

namespace visits::test {
namespace {

const QString step = QStringLiteral("the personal data's retention period, document masking and the right to see documents");

template <typename E>
class PrivacyUpgradeTest : public HostDbTest<E> {
protected:
    void SetUp() override
    {
        HostDbTest<E>::SetUp();
        this->createHost(true);
        rightsBefore = this->native(rightsRows());
        // The two tables as they were made before.
        if constexpr (HostDbTest<E>::sqlite) {
            this->nativeExec(QStringLiteral("ALTER TABLE \"KORVE.CONFIG_KORVE\" DROP COLUMN \"MESES_RETENCAO\""));
            this->nativeExec(QStringLiteral("ALTER TABLE \"KORVE.CONFIG_KORVE\" DROP COLUMN \"MASCARA_DOCUMENTOS\""));
            this->nativeExec(QStringLiteral("ALTER TABLE \"KORVE.DIREITOS_USUARIO\" DROP COLUMN \"VER_DOCUMENTOS\""));
        } else {
            this->nativeExec(QStringLiteral(R"(ALTER TABLE "KORVE"."CONFIG_KORVE" DROP COLUMN "MESES_RETENCAO", )"
                                            R"(DROP COLUMN "MASCARA_DOCUMENTOS")"));
            this->nativeExec(QStringLiteral(R"(ALTER TABLE "KORVE"."DIREITOS_USUARIO" DROP COLUMN "VER_DOCUMENTOS")"));
            this->nativeExec(QStringLiteral(R"(REVOKE UPDATE ON "KORVE_PEC"."EVACUACAO_PESSOA" FROM "KORVE_USER")"));
        }
    }
    QString rightsRows() const
    {
        return QStringLiteral("SELECT count(*) || ' ' || sum(\"NO_INSERT\" + \"NO_UPDATE\" + \"NO_DELETE\") FROM %1")
            .arg(this->table(QStringLiteral("KORVE.DIREITOS_USUARIO")));
    }
    QString rightsBefore;
};

TYPED_TEST_SUITE(PrivacyUpgradeTest, Engines, EngineNames);

TYPED_TEST(PrivacyUpgradeTest, TheSettingsAndTheRightAreAddedEmptyAndTheRowsKept)
{
    EXPECT_EQ(hostdb::pendingUpgrades(*this->db), QStringList{step});
    EXPECT_EQ(hostdb::upgrade(*this->db), QStringList{step});
    EXPECT_TRUE(hostdb::pendingUpgrades(*this->db).isEmpty());
    EXPECT_TRUE(hostdb::upgrade(*this->db).isEmpty()) << "a second upgrade has nothing to do";

    const QString config = this->table(QStringLiteral("KORVE.CONFIG_KORVE"));
    EXPECT_EQ(this->native(QStringLiteral("SELECT count(*) FROM %1 WHERE \"MESES_RETENCAO\" IS NULL AND "
                                          "\"MASCARA_DOCUMENTOS\" IS NULL AND \"CODIGO_PAIS_EMPRESA\" IS NOT NULL")
                               .arg(config)),
              QStringLiteral("1"))
        << "the configuration row kept, nothing anonymised or masked";
    EXPECT_EQ(this->native(this->rightsRows()), this->rightsBefore);
    EXPECT_EQ(this->native(QStringLiteral("SELECT count(*) FROM %1 WHERE \"VER_DOCUMENTOS\" <> 0")
                               .arg(this->table(QStringLiteral("KORVE.DIREITOS_USUARIO")))),
              QStringLiteral("0"));
    // The new columns hold what the schema allows, and refuse what it does not.
    this->nativeExec(QStringLiteral("UPDATE %1 SET \"MESES_RETENCAO\" = 24, \"MASCARA_DOCUMENTOS\" = 1").arg(config));
    EXPECT_FALSE(this->failure(QStringLiteral("UPDATE %1 SET \"MESES_RETENCAO\" = 0").arg(config)).isEmpty());
    if constexpr (!TestFixture::sqlite) {
        EXPECT_EQ(this->native(QStringLiteral("SELECT has_column_privilege('KORVE_USER', "
                                              "'\"KORVE_PEC\".\"EVACUACAO_PESSOA\"', 'PLACA', 'UPDATE')::text || "
                                              "has_column_privilege('KORVE_USER', '\"KORVE_PEC\".\"EVACUACAO_PESSOA\"', "
                                              "'SEGURO', 'UPDATE')::text")),
                  QStringLiteral("truefalse"))
            << "the personal data of a roll call may be anonymised; nothing else of it changes";
    }
}

// SQLite has no grants: this one is PostgreSQL's alone.
using PostgresPrivacyUpgradeTest = PrivacyUpgradeTest<PostgresEngine>;

TEST_F(PostgresPrivacyUpgradeTest, OnlyTheGrantMissingIsAStep)
{
    EXPECT_EQ(hostdb::upgrade(*this->db), QStringList{step});
    this->nativeExec(QStringLiteral(R"(REVOKE UPDATE ON "KORVE_PEC"."EVACUACAO_PESSOA" FROM "KORVE_USER")"));
    EXPECT_EQ(hostdb::upgrade(*this->db), QStringList{step});
    EXPECT_TRUE(hostdb::pendingUpgrades(*this->db).isEmpty());
}

} // namespace
} // namespace visits::test
