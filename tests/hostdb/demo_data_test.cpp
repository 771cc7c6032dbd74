// The demo plant: valid documents, readable logos and a year of visits that
// look like a gatehouse's.
#include "hostdb_fixture.h"

#include <QImage>
#include <QSet>

namespace visits::test {
namespace {

// Check digits computed here, apart from the code that made them.
bool validTaxNumber(const QString &formatted)
{
    // Punctuation is dropped first, so 529.982.247-25 and 52998224725 give the same result. Eleven
    // digits are then treated as a CPF and fourteen as a CNPJ.
    QString d;
    for (QChar c : formatted)
        if (c.isDigit())
            d += c;
    if (d.size() != 11 && d.size() != 14)
        return false;
    // One digit repeated is refused here because its check digits can come out right: for eleven
    // ones the sums are 54 and 65, both leave 10 modulo 11, and 11 - 10 = 1. The size check above
    // makes d[0] valid.
    if (d == QString(d.size(), d[0]))
        return false;
    // Computes one check digit from the first count digits. It is called twice, the second time
    // with count one higher, so the first check digit enters the second sum.
    const auto digit = [&](int count, bool cnpj) {
        int sum = 0;
        for (int i = 0; i < count; ++i) {
            // CPF weights fall from count + 1 to 2. CNPJ weights fall to 2 and start again at 9
            // for the last eight digits: with count 12 they are 5 4 3 2 9 8 7 6 5 4 3 2, and with
            // count 13 they start at 6.
            const int weight = cnpj ? (i < count - 8 ? count - 7 - i : count + 1 - i) : count + 1 - i;
            sum += d[i].digitValue() * weight;
        }
        // For 529.982.247 the first sum is 295, which leaves 9 and gives 11 - 9 = 2. With that 2
        // included the second sum is 347, which leaves 6 and gives 5. Remainders 0 and 1 give 0,
        // since 11 and 10 are not single digits.
        const int rest = sum % 11;
        return rest < 2 ? 0 : 11 - rest;
    };
    const bool cnpj = d.size() == 14;
    const int base = cnpj ? 12 : 9;
    return digit(base, cnpj) == d[base].digitValue() && digit(base + 1, cnpj) == d[base + 1].digitValue();
}

TEST(TaxNumberCheck, KnowsValidAndInvalidNumbers)
{
    // Swapped check digits, such as 52 for 25, must be caught, while a CNPJ made mostly of zeros
    // must pass: its sums are 2 and 21, which give 9 and 1.
    const struct {
        const char *number;
        bool valid;
    } cases[] = {
        {"529.982.247-25", true},  {"52998224725", true},         {"529.982.247-52", false},
        {"111.111.111-11", false}, {"11.222.333/0001-81", true},  {"11222333000181", true},
        {"11.222.333/0001-18", false}, {"00.000.000/0001-91", true}, {"123", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(validTaxNumber(QLatin1String(c.number)), c.valid) << c.number;
}

// One demo database per engine for the whole suite: the tests only read it.
template <typename E>
class DemoDataTest : public HostDbTest<E> {
protected:
    // gtest calls this once for each engine type, before the first test, so the year of visits is
    // generated once and not again for each test.
    static void SetUpTestSuite()
    {
        hostdb::installSqlite();
        hostdb::installCatalogue();
        demoEngine = std::make_unique<E>();
        demo = std::make_shared<db::Database>();
        demo->setParams(demoEngine->params());
        hostdb::CreateOptions options;
        options.demoData = true;
        options.rolePassword = QString::fromLatin1(testRolePassword);
        hostdb::create(*demo, options);
    }
    static void TearDownTestSuite()
    {
        // The database is released first, while the engine that its connection depends on still
        // exists.
        demo.reset();
        demoEngine.reset();
    }
    // Takes the place of the base class's SetUp: each test borrows the shared database, so a
    // change made by one test would be seen by the next.
    void SetUp() override { this->db = demo; }

    static inline std::unique_ptr<E> demoEngine;
    static inline std::shared_ptr<db::Database> demo;

    // Copies the whole result into memory, so the cursor is gone on return and callers can run
    // other statements while they go through the rows.
    std::vector<std::vector<QVariant>> rows(const QString &statement)
    {
        std::vector<std::vector<QVariant>> result;
        std::unique_ptr<db::Cursor> cursor = this->db->connection().execute(statement, {});
        while (cursor->next()) {
            std::vector<QVariant> row;
            for (int i = 0; i < cursor->columnCount(); ++i)
                row.push_back(cursor->value(i));
            result.push_back(row);
        }
        return result;
    }
};
TYPED_TEST_SUITE(DemoDataTest, Engines, EngineNames);

TYPED_TEST(DemoDataTest, EveryCpfAndCnpjIsValid)
{
    int people = 0, firms = 0;
    for (const auto &row : this->rows(QStringLiteral("SELECT \"CPF_CNPJ\", \"TIPO_PESSOA\" FROM %1").arg(this->table(QStringLiteral("KORVE_VEN.ENTIDADE"))))) {
        EXPECT_TRUE(validTaxNumber(row[0].toString())) << row[0].toString().toStdString();
        (row[1].toString() == u"F" ? people : firms)++;
    }
    EXPECT_GT(people, 100);
    EXPECT_GT(firms, 10);
    for (const auto &row : this->rows(QStringLiteral("SELECT \"CNPJ\" FROM %1").arg(this->table(QStringLiteral("KORVE_FIS.EMPRESA")))))
        EXPECT_TRUE(validTaxNumber(row[0].toString())) << row[0].toString().toStdString();
    // Visitors' CPFs, typed with or without punctuation, are valid too.
    for (const auto &row : this->rows(QStringLiteral("SELECT DISTINCT \"RG_CPF\" FROM %1 WHERE \"RG_CPF\" LIKE '___.___.___-__'")
                                          .arg(this->table(QStringLiteral("KORVE_PEC.VISITANTE")))))
        EXPECT_TRUE(validTaxNumber(row[0].toString())) << row[0].toString().toStdString();
}

TYPED_TEST(DemoDataTest, CompaniesHaveDistinctPngLogos)
{
    // The set keeps equal byte arrays once, so its size matches the number of companies only if no
    // two logos are the same.
    QSet<QByteArray> logos;
    const auto companies = this->rows(
        QStringLiteral("SELECT \"CODIGO_EMPRESA\", \"RAZAO_SOCIAL\", \"LOGOTIPO\" FROM %1").arg(this->table(QStringLiteral("KORVE_FIS.EMPRESA"))));
    ASSERT_GE(companies.size(), 3u);
    for (const auto &row : companies) {
        const QByteArray png = row[2].toByteArray();
        QImage image;
        EXPECT_TRUE(image.loadFromData(png, "PNG")) << row[1].toString().toStdString();
        EXPECT_FALSE(image.isNull());
        logos.insert(png);
    }
    EXPECT_EQ(logos.size(), qsizetype(companies.size()));
}

TYPED_TEST(DemoDataTest, EmployeesAreLinkedToTheirPersonRecords)
{
    // The left join lists an employee in three cases: no person record, a different name on it, or
    // a record that is not of type F. An empty result is the good outcome, and the count below
    // makes sure there were employees to check.
    const auto unlinked = this->rows(QStringLiteral("SELECT F.\"CODIGO_FUNCIONARIO\" FROM %1 F LEFT JOIN %2 E ON E.\"ID_ENTIDADE\" = F.\"ID_ENTIDADE\" "
                                                    "WHERE E.\"ID_ENTIDADE\" IS NULL OR E.\"NOME\" <> F.\"NOME\" OR E.\"TIPO_PESSOA\" <> 'F'")
                                         .arg(this->table(QStringLiteral("KORVE_RH.FUNCIONARIO")), this->table(QStringLiteral("KORVE_VEN.ENTIDADE"))));
    EXPECT_TRUE(unlinked.empty()) << unlinked.size() << " employees without their person";
    EXPECT_GE(this->count(QStringLiteral("KORVE_RH.FUNCIONARIO")), 20);
}

TYPED_TEST(DemoDataTest, AYearOfVisitsAndSomeVisitorsInsideToday)
{
    const QDate today = QDate::currentDate();
    // The order by ID_VISITANTE is what lets the loop check that dates do not go back as the
    // numbers rise.
    const auto visits = this->rows(QStringLiteral("SELECT \"ID_VISITANTE\", \"DATA\", \"HORA_ENTRADA\", \"HORA_SAIDA\", \"NOME_VISITANTE\" "
                                                  "FROM %1 ORDER BY \"ID_VISITANTE\"")
                                       .arg(this->table(QStringLiteral("KORVE_PEC.VISITANTE"))));
    EXPECT_GE(visits.size(), 2000u);
    EXPECT_LE(visits.size(), 6000u);
    int pendingToday = 0, leftToday = 0;
    QDate previous;
    for (const auto &v : visits) {
        // HORA_SAIDA is null for a visitor who has not left, which makes exit an invalid
        // date-time; it is compared only behind the null check.
        const QDateTime day = v[1].toDateTime(), entry = v[2].toDateTime(), exit = v[3].toDateTime();
        ASSERT_TRUE(day.isValid() && entry.isValid()) << v[0].toLongLong();
        EXPECT_EQ(day.time(), QTime(0, 0)) << v[0].toLongLong();
        EXPECT_EQ(entry.date(), day.date()) << v[0].toLongLong();
        EXPECT_GE(day.date(), today.addDays(-366));
        EXPECT_LE(day.date(), today);
        if (!v[3].isNull()) {
            EXPECT_GE(exit, entry) << v[0].toLongLong();
        }
        EXPECT_FALSE(v[4].toString().isEmpty());
        // Numbered in the order they came.
        if (previous.isValid()) {
            EXPECT_GE(day.date(), previous);
        }
        previous = day.date();
        if (day.date() == today)
            (v[3].isNull() ? pendingToday : leftToday)++;
    }
    // The host program's register test counts on pending visits of today to fill its list. The
    // nextval() call below takes a number from the shared database's sequence, so a second call in
    // this suite would no longer give size + 1.
    EXPECT_GE(pendingToday, 2);
    EXPECT_GE(leftToday, 1);
    // New visits are numbered after the demo's.
    EXPECT_EQ(this->nextval(*this->db, QStringLiteral("KORVE_PEC.SQ_VISITANTE")).toLongLong(), qint64(visits.size()) + 1);
}

// Visitors come back: the same document on several visits, the document
// typed with and without punctuation, registered people among them.
TYPED_TEST(DemoDataTest, VisitorsComeBack)
{
    const QString visits = this->table(QStringLiteral("KORVE_PEC.VISITANTE"));
    const QString digits = this->routine(QStringLiteral("KORVE.SO_NUMERO"));
    // Two spellings of one number, with and without punctuation, count once here and twice in
    // spellings, which is why spellings must come out larger.
    const qint64 documents = this->value(QStringLiteral("SELECT count(DISTINCT %1(\"RG_CPF\")) FROM %2").arg(digits, visits)).toLongLong();
    const qint64 spellings = this->value(QStringLiteral("SELECT count(DISTINCT \"RG_CPF\") FROM %1").arg(visits)).toLongLong();
    EXPECT_GT(documents, 50);
    // On average a document must appear on more than three visits: 700 documents would need over
    // 2100.
    EXPECT_LT(documents * 3, this->count(QStringLiteral("KORVE_PEC.VISITANTE")));
    EXPECT_GT(spellings, documents);
    EXPECT_GT(this->count(QStringLiteral("KORVE_PEC.VISITANTE"), QStringLiteral("WHERE \"RG_CPF\" IS NULL")), 0);
    // EXISTS counts a visit once even if several person records carry the same digits.
    const qint64 registered = this->value(QStringLiteral("SELECT count(*) FROM %1 V WHERE EXISTS (SELECT 1 FROM %2 E "
                                                         "WHERE %3(E.\"CPF_CNPJ\") = %3(V.\"RG_CPF\"))")
                                              .arg(visits, this->table(QStringLiteral("KORVE_VEN.ENTIDADE")), digits))
                                  .toLongLong();
    EXPECT_GT(registered, 100);
}

TYPED_TEST(DemoDataTest, UsersRightsAndCompanies)
{
    const QString rights = this->table(QStringLiteral("KORVE.DIREITOS_USUARIO"));
    const auto rows = this->rows(QStringLiteral("SELECT \"USUARIO\", \"NO_INSERT\", \"NO_UPDATE\", \"NO_DELETE\" FROM %1 ORDER BY 1").arg(rights));
    std::vector<QString> seen;
    // Each user becomes a name and three flags in the order NO_INSERT, NO_UPDATE, NO_DELETE, so
    // PORTARIA 001 has just NO_DELETE set.
    for (const auto &r : rows)
        seen.push_back(QStringLiteral("%1 %2%3%4").arg(r[0].toString()).arg(r[1].toLongLong()).arg(r[2].toLongLong()).arg(r[3].toLongLong()));
    EXPECT_EQ(seen, (std::vector<QString>{QStringLiteral("CONSULTA 111"), QStringLiteral("PORTARIA 001"), QStringLiteral("SUPERVISOR 000")}));
    // The connected user works with the group's plants but not with the farm.
    const auto permitted = this->rows(QStringLiteral("SELECT \"CODIGO_EMPRESA\" FROM %1 ORDER BY 1").arg(this->table(QStringLiteral("KORVE.EMPRESAS_PERMITIDAS"))));
    ASSERT_EQ(permitted.size(), 5u);
    EXPECT_EQ(permitted.front()[0].toLongLong(), 1);
    EXPECT_EQ(permitted.back()[0].toLongLong(), 5);
}

// The same plant on both engines, created on the same day.
TEST(DemoData, SameRowsOnBothEngines)
{
    hostdb::installSqlite();
    hostdb::installCatalogue();
    // Creates a demo database and turns each visit into one line of text, a null becoming an empty
    // field. The generator has to make the same choices in both runs: a random seed that changed
    // between them would show as a difference.
    const auto visitsOf = [](const QStringList &params, const QString &table) {
        db::Database database;
        database.setParams(params);
        hostdb::CreateOptions options;
        options.demoData = true;
        options.rolePassword = QString::fromLatin1(testRolePassword);
        hostdb::create(database, options);
        QStringList lines;
        std::unique_ptr<db::Cursor> cursor = database.connection().execute(
            QStringLiteral("SELECT \"ID_VISITANTE\", \"NOME_VISITANTE\", \"RG_CPF\", \"PLACA\", \"HORA_ENTRADA\", \"HORA_SAIDA\" "
                           "FROM %1 ORDER BY \"ID_VISITANTE\"").arg(table), {});
        while (cursor->next()) {
            QStringList values;
            for (int i = 0; i < cursor->columnCount(); ++i)
                values << cursor->value(i).toString();
            lines << values.join(u'|');
        }
        return lines;
    };
    SqliteEngine sqlite;
    PostgresEngine postgres;
    // SQLite holds the dotted name as one table name and PostgreSQL as schema and table, hence the
    // different quoting.
    const QStringList fromSqlite = visitsOf(sqlite.params(), QStringLiteral("\"KORVE_PEC.VISITANTE\""));
    const QStringList fromPostgres = visitsOf(postgres.params(), QStringLiteral("\"KORVE_PEC\".\"VISITANTE\""));
    ASSERT_EQ(fromSqlite.size(), fromPostgres.size());
    for (qsizetype i = 0; i < fromSqlite.size(); ++i)
        ASSERT_EQ(fromSqlite[i], fromPostgres[i]) << "visit " << i + 1;
}

} // namespace
} // namespace visits::test
