// The filter's WHERE lines for values with quotes and backslashes, run by
// each engine, PostgreSQL also in a session with standard_conforming_strings
// off as older hosts leave it: a value finds the rows that hold it, as
// Oracle would, and never changes what the statement does.
#include "templates/filter/criteria_where.h"

#include "hostdb/catalogue.h"
#include "hostdb/hostdb.h"
#include "hostdb/native.h"
#include "platform/db/database.h"
#include "support/engines.h"

#include <gtest/gtest.h>

namespace visits::test {
namespace {

using templates::Criterion;
using templates::FieldKind;

template <typename E>
class FilterValues : public ::testing::Test {
protected:
    void SetUp() override
    {
        hostdb::installSqlite();
        hostdb::installCatalogue();
        db.setDatabaseName(QStringLiteral("Filter_Values"));
        db.setParams(engine.params());
        db.open();
        run(QStringLiteral("CREATE TABLE PESSOA (ID INTEGER, NOME VARCHAR(40))"));
        const char *names[] = {"O'Brien", R"(C:\dir)", "C:dir", R"(a\'b)", R"(x\)", R"(\' OR 1=1 --)", "100%", "1000"};
        for (int i = 0; i < int(std::size(names)); ++i)
            run(QStringLiteral("INSERT INTO PESSOA (ID, NOME) VALUES (:ID, :NOME)"),
                {{QStringLiteral("ID"), db::DataType::Integer, i + 1},
                 {QStringLiteral("NOME"), db::DataType::Text, QString::fromUtf8(names[i])}});
    }

    std::unique_ptr<db::Cursor> run(const QString &statement, const db::ParamList &params = {})
    {
        return db.connection().execute(statement, params);
    }

    // The IDs the filter's lines for one criterion on NOME find.
    QList<int> filtered(const char *operador, const char *valor)
    {
        const templates::WhereLines where = templates::buildWhere(
            {{QStringLiteral("E"), QStringLiteral("NOME"), QString::fromUtf8(operador), QString::fromUtf8(valor), {}}},
            [](const QString &name) {
                return name == u"NOME" ? std::optional<FieldKind>(FieldKind::Text) : std::nullopt;
            });
        EXPECT_EQ(where.status, templates::WhereLines::Status::Ok);
        QList<int> ids;
        std::unique_ptr<db::Cursor> cursor =
            run(QStringLiteral("SELECT ID FROM PESSOA\n") + where.lines.join(u'\n') + QStringLiteral("\nORDER BY ID"));
        while (cursor->next())
            ids << cursor->value(0).toInt();
        return ids;
    }

    E engine;
    db::Database db;
};
TYPED_TEST_SUITE(FilterValues, EnginesWithLegacyStrings, EngineNames);

TYPED_TEST(FilterValues, FindTheRowsThatHoldThem)
{
    if constexpr (std::is_same_v<TypeParam, PostgresLegacyStringsEngine>) {
        ASSERT_EQ(hostdb::nativeScalar(this->db.connection(), "SHOW standard_conforming_strings"), QStringLiteral("off"));
    }
    const struct {
        const char *operador;
        const char *valor;
        QList<int> ids;
    } cases[] = {
        {"IGUAL", R"(\' OR 1=1 --)", {6}},
        {"IGUAL", "O'Brien", {1}},
        {"IGUAL", R"(C:\dir)", {2}},
        {"IGUAL", R"(a\'b)", {4}},
        {"IGUAL", R"(x\)", {5}},
        {"DIFERENTE", R"(x\)", {1, 2, 3, 4, 6, 7, 8}},
        {"CONTENDO", R"(\)", {2, 4, 5, 6}},
        {"CONTENDO", R"(\')", {4, 6}},
        {"INICIADO", R"(C:\)", {2}},
        {"FINALIZADO", R"(\)", {5}},
        {"DENTRO", R"('C:\dir', 'a\''b')", {2, 4}},
        {"CONTENDO", "100%", {7, 8}}, // % is a wildcard, as in Oracle
    };
    for (const auto &c : cases)
        EXPECT_EQ(this->filtered(c.operador, c.valor), c.ids) << c.operador << " " << c.valor;
}

} // namespace
} // namespace visits::test
