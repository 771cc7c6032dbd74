// The host's routines on both engines: SO_NUMERO, the Oracle helpers,
// sequences, rights, the session's company and the session-private tables.
#include "hostdb/oracle_functions.h"
#include "hostdb_fixture.h"

#include <cmath>

namespace visits::test {
namespace {

// Typed fixture: every test below runs once for each engine in Engines, with the host already
// created when its body starts. The base depends on E, so inherited members are found only through
// this-> or a qualified name.
template <typename E>
class RoutineTest : public HostDbTest<E> {
protected:
    void SetUp() override
    {
        // The test framework calls only this override, so without the explicit base call the
        // base's own set-up would be skipped.
        HostDbTest<E>::SetUp();
        this->createHost();
    }

    // Selects one routine and returns its single value. The parameters' order in the list is the
    // argument order, and their names become the bind marks: T and P with SUBSTR give SELECT
    // SUBSTR(:T, :P). An empty list gives an empty pair of brackets, as for the rights below. The
    // routine's name goes into the statement as it stands, so it must already be in the form the
    // engine can resolve.
    QVariant call(const QString &routine, const db::ParamList &params)
    {
        QStringList marks;
        for (const db::Param &param : params)
            marks << u':' + param.name;
        // The two-argument arg() replaces both places in one pass, so a percent sign inside the
        // first text is not expanded again by the second.
        return this->value(QStringLiteral("SELECT %1(%2)").arg(routine, marks.join(QStringLiteral(", "))), params);
    }

    // Company, rights... of the connected user: on SQLite the name the
    // routines were told, on PostgreSQL the login.
    QString connectedUser()
    {
        // PostgreSQL folds unquoted role names to lower case, hence upper(). The tests store this
        // name in USUARIO, where it has to equal the one the routines compare with. session_user
        // stays the login even inside a routine that runs with its owner's rights.
        return this->native(this->sqlite ? QStringLiteral("SELECT ORA_USER()") : QStringLiteral("SELECT upper(session_user)"));
    }
};
TYPED_TEST_SUITE(RoutineTest, Engines, EngineNames);

// The result is text, not a number: 0012 keeps its leading zeros. A text without a single digit
// gives NULL and not an empty string, since Oracle makes no difference between the two.
TYPED_TEST(RoutineTest, SoNumeroKeepsOnlyTheDigits)
{
    const struct {
        QVariant text;
        QVariant digits; // null: NULL
    } cases[] = {
        {QStringLiteral("123.456.789-09"), QStringLiteral("12345678909")},
        {QStringLiteral("12.345.678/0001-95"), QStringLiteral("12345678000195")},
        {QStringLiteral("MS-1.234.567 SSP"), QStringLiteral("1234567")},
        {QStringLiteral("0012"), QStringLiteral("0012")},
        {QStringLiteral("SEM DOCUMENTO"), QVariant()},
        {QVariant(), QVariant()},
    };
    const QString routine = this->routine(QStringLiteral("KORVE.SO_NUMERO"));
    for (const auto &c : cases)
        EXPECT_EQ(this->call(routine, {text("T", c.text)}), c.digits) << c.text.toString().toStdString();
}

// The same Oracle rules on both engines, through the helpers the translator
// writes (ORA_SUBSTR / "ORA"."SUBSTR").
TYPED_TEST(RoutineTest, SubstrFollowsOracle)
{
    // Position 0 counts as 1, and a negative one counts from the end: -2 in six characters starts
    // at the fifth, giving EF, while -7 falls before the first and gives NULL. Fractions are cut,
    // not rounded, so 2.9 and 2.9 act as 2 and 2 and give BC. A length below 1 gives NULL, one
    // past the end stops at the end. Characters are counted, not bytes, as the accented row shows.
    const struct {
        QVariant text;
        double position;
        QVariant length; // null: the two-argument form
        QVariant expected;
    } cases[] = {
        {QStringLiteral("ABCDEF"), 0, 3, QStringLiteral("ABC")},
        {QStringLiteral("ABCDEF"), 1, 3, QStringLiteral("ABC")},
        {QStringLiteral("ABCDEF"), 3, {}, QStringLiteral("CDEF")},
        {QStringLiteral("ABCDEF"), -2, {}, QStringLiteral("EF")},
        {QStringLiteral("ABCDEF"), -6, 2, QStringLiteral("AB")},
        {QStringLiteral("ABCDEF"), -7, 2, QVariant()},
        {QStringLiteral("ABCDEF"), 7, {}, QVariant()},
        {QStringLiteral("ABCDEF"), 2, 0, QVariant()},
        {QStringLiteral("ABCDEF"), 2, -1, QVariant()},
        {QStringLiteral("ABCDEF"), 2.9, 2.9, QStringLiteral("BC")},
        {QStringLiteral("ABCDEF"), 5, 60, QStringLiteral("EF")},
        {QStringLiteral("AÇÃO É"), 2, 3, QStringLiteral("ÇÃO")},
        {QVariant(), 1, 2, QVariant()},
    };
    const QString routine = QStringLiteral("SUBSTR");
    for (const auto &c : cases) {
        // The length is left out of the call when the case has none. Binding NULL instead would be
        // another question, as Oracle answers NULL for a NULL length.
        db::ParamList params{text("T", c.text), number("P", c.position)};
        if (!c.length.isNull())
            params.push_back(number("L", c.length));
        EXPECT_EQ(this->call(routine, params), c.expected)
            << c.text.toString().toStdString() << ", " << c.position << ", " << c.length.toString().toStdString();
        // The C++ rules SQLite runs give the same.
        if (!c.text.isNull()) {
            // A NULL text is tested through SQL only, because toString() would turn it into an
            // empty string here. The missing length becomes nullopt, the counterpart of the
            // two-argument call.
            const std::optional<QString> local = hostdb::oracleSubstr(
                c.text.toString(), c.position, c.length.isNull() ? std::nullopt : std::optional(c.length.toDouble()));
            // An empty optional stands for SQL NULL, so it is turned into an invalid QVariant to
            // be compared with the same expected value as the SQL result.
            EXPECT_EQ(local ? QVariant(*local) : QVariant(), c.expected);
        }
    }
}

TYPED_TEST(RoutineTest, RpadFollowsOracle)
{
    // The pad is repeated and then cut to fit: AB to length 5 lacks three characters, so xy gives
    // xyx. A text that is already longer is shortened to the length. The length loses its
    // fraction, so 2.7 means 2 and adds nothing, and length 0 gives NULL.
    const struct {
        QVariant text;
        double length;
        QVariant pad; // invalid: the two-argument form
        QVariant expected;
    } cases[] = {
        {QStringLiteral("AB"), 5, QVariant(), QStringLiteral("AB   ")},
        {QStringLiteral("AB"), 5, QStringLiteral("xy"), QStringLiteral("ABxyx")},
        {QStringLiteral("ABCDEF"), 3, QVariant(), QStringLiteral("ABC")},
        {QStringLiteral("AB"), 2.7, QStringLiteral("*"), QStringLiteral("AB")},
        {QStringLiteral("AB"), 0, QVariant(), QVariant()},
        {QStringLiteral("ÇÃ"), 4, QStringLiteral("º"), QStringLiteral("ÇÃºº")},
        {QVariant(), 5, QVariant(), QVariant()},
        {QStringLiteral("AB"), 5, QVariant(QMetaType(QMetaType::QString)), QVariant()}, // a NULL pad
    };
    const QString routine = QStringLiteral("RPAD");
    for (const auto &c : cases) {
        // The pad is passed on isValid(), not isNull(). A QVariant made from a QString type alone
        // is valid yet null, so it is bound as a NULL third argument and must give NULL, whereas
        // an invalid one drops the argument and pads with spaces.
        db::ParamList params{text("T", c.text), number("N", c.length)};
        if (c.pad.isValid())
            params.push_back(text("PAD", c.pad));
        EXPECT_EQ(this->call(routine, params), c.expected) << c.text.toString().toStdString() << ", " << c.length;
    }
}

// date + days, to the nearest second: the visit list's end of day is DATA_FINAL + 0.99999.
TYPED_TEST(RoutineTest, AddDaysRoundsToTheSecond)
{
    // A day has 86400 seconds, so 0.99999 of it is 86399.136, rounded to 86399: 23:59:59 of the
    // same day. One twenty-fourth has no exact binary form, and the rounding brings it back to a
    // full 3600 seconds. The other rows cross the leap day of 2024 in both directions and the turn
    // of a year.
    const struct {
        QDateTime moment;
        double days;
        QDateTime expected;
    } cases[] = {
        {QDateTime(QDate(2024, 3, 10), QTime(0, 0)), 0.99999, QDateTime(QDate(2024, 3, 10), QTime(23, 59, 59))},
        {QDateTime(QDate(2024, 2, 28), QTime(12, 0)), 1.5, QDateTime(QDate(2024, 3, 1), QTime(0, 0))},
        {QDateTime(QDate(2024, 3, 1), QTime(6, 0)), -1, QDateTime(QDate(2024, 2, 29), QTime(6, 0))},
        {QDateTime(QDate(2023, 12, 31), QTime(23, 0)), 1.0 / 24, QDateTime(QDate(2024, 1, 1), QTime(0, 0))},
        {QDateTime(QDate(2024, 3, 10), QTime(8, 0)), 0.125, QDateTime(QDate(2024, 3, 10), QTime(11, 0))},
        {QDateTime(QDate(2024, 3, 10), QTime(8, 0)), 0, QDateTime(QDate(2024, 3, 10), QTime(8, 0))},
    };
    // Nothing in the statement's text says that :D is a date, only the bound parameters do.
    const QString sum = QStringLiteral("SELECT :D + :N FROM DUAL");
    for (const auto &c : cases) {
        const QVariant result = this->value(sum, {moment("D", c.moment), number("N", c.days)});
        // SQLite gives the text form, which the data layer reads back as a date-time.
        const QDateTime read = result.typeId() == QMetaType::QString ? hostdb::parseStoredDateTime(result.toString())
                                                                     : result.toDateTime();
        EXPECT_EQ(read, c.expected) << c.moment.toString(Qt::ISODate).toStdString() << " + " << c.days;
        // The C++ function is checked against the same table, so it cannot drift from what the
        // engines answer.
        EXPECT_EQ(hostdb::addDays(c.moment, c.days), c.expected);
    }
    // A NULL date is still bound through moment(), and the sum with it is NULL.
    EXPECT_TRUE(this->value(sum, {moment("D", QVariant()), number("N", 1)}).isNull());
}

// Two sessions draw in turn from one sequence. Three rounds of two draws must give 1 to 6 without
// a gap or a repeat, so numbers may not be set aside for one session in advance.
TYPED_TEST(RoutineTest, SequencesHandOutIncreasingNumbersAcrossSessions)
{
    auto other = this->openDatabase();
    const QString sequence = QStringLiteral("KORVE_PEC.SQ_VISITANTE");
    std::vector<qint64> drawn;
    for (int i = 0; i < 3; ++i) {
        drawn.push_back(this->nextval(*this->db, sequence).toLongLong());
        drawn.push_back(this->nextval(*other, sequence).toLongLong());
    }
    for (size_t i = 0; i < drawn.size(); ++i)
        EXPECT_EQ(drawn[i], qint64(i + 1)) << "draw " << i;
    // The seventh draw goes on from the six above, whichever session made them.
    EXPECT_EQ(this->nextval(*this->db, sequence).toLongLong(), 7);
    // An unknown sequence is an error, not a NULL and not a new sequence starting at 1.
    EXPECT_THROW(this->nextval(*this->db, QStringLiteral("KORVE_PEC.SQ_NAO_EXISTE")), db::DbError);
}

TYPED_TEST(RoutineTest, RightsOfTheConnectedUser)
{
    const QString user = this->connectedUser();
    // Stops the test at once, since the rows inserted below would otherwise belong to no user.
    ASSERT_FALSE(user.isEmpty());
    const QString rights = this->table(QStringLiteral("KORVE.DIREITOS_USUARIO"));
    // Reads the four flags afresh at each call, in the same order as the fields of the cases
    // below, so the vectors can be compared directly.
    const auto read = [&] {
        std::vector<qint64> flags;
        for (const char *name : {"GET_NO_INSERT", "GET_NO_UPDATE", "GET_NO_DELETE", "GET_VER_DOCUMENTOS"})
            flags.push_back(this->call(this->routine(QStringLiteral("KORVE.PKG_KORVE.") + QLatin1String(name)), {})
                                .toLongLong());
        return flags;
    };
    // No row: everything allowed.
    EXPECT_EQ(read(), (std::vector<qint64>{0, 0, 0, 0}));
    // Setting one flag at a time shows that each getter reads its own column. The last case
    // returns to all zeros after all ones, so a value remembered from an earlier call would show.
    const struct {
        int noInsert, noUpdate, noDelete, seeDocuments;
    } cases[] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}, {1, 1, 1, 1}, {0, 0, 0, 0}};
    for (const auto &c : cases) {
        // The old row goes first, so that exactly one row exists in each round.
        this->exec(QStringLiteral("DELETE FROM %1").arg(rights));
        this->exec(QStringLiteral("INSERT INTO %1 (\"USUARIO\", \"NO_INSERT\", \"NO_UPDATE\", \"NO_DELETE\", "
                                  "\"VER_DOCUMENTOS\") VALUES (:U, :I, :A, :D, :V)")
                       .arg(rights),
                   {text("U", user), integer("I", c.noInsert), integer("A", c.noUpdate), integer("D", c.noDelete),
                    integer("V", c.seeDocuments)});
        EXPECT_EQ(read(), (std::vector<qint64>{c.noInsert, c.noUpdate, c.noDelete, c.seeDocuments}));
    }
    // Another user's row says nothing about this one.
    this->exec(QStringLiteral("UPDATE %1 SET \"USUARIO\" = 'OUTRO', \"NO_INSERT\" = 1, \"VER_DOCUMENTOS\" = 1").arg(rights));
    // The row left by the loop now has another owner and two flags set, so zeros come back only if
    // the getters filter by user.
    EXPECT_EQ(read(), (std::vector<qint64>{0, 0, 0, 0}));
}

TYPED_TEST(RoutineTest, PermittedCompaniesAreTheConnectedUsers)
{
    const QString user = this->connectedUser();
    const QString companies = this->table(QStringLiteral("KORVE_FIS.EMPRESA"));
    const QString access = this->table(QStringLiteral("KORVE.USUARIO_EMPRESA"));
    for (int code : {1, 2, 3})
        this->exec(QStringLiteral("INSERT INTO %1 (\"CODIGO_EMPRESA\", \"RAZAO_SOCIAL\") VALUES (:C, 'EMPRESA')").arg(companies),
                   {integer("C", code)});
    // Company 2 exists as well, but its grant is another user's, so a list that ignored the user
    // would show it.
    const struct {
        QString user;
        int company;
    } grants[] = {{user, 1}, {user, 3}, {QStringLiteral("OUTRO"), 2}};
    for (const auto &g : grants)
        this->exec(QStringLiteral("INSERT INTO %1 (\"USUARIO\", \"CODIGO_EMPRESA\") VALUES (:U, :C)").arg(access),
                   {text("U", g.user), integer("C", g.company)});
    // A cursor is used because several rows are expected. ORDER BY 1 sorts by the first column,
    // which the comparison with a fixed vector needs.
    std::unique_ptr<db::Cursor> cursor = this->db->connection().execute(
        QStringLiteral("SELECT \"CODIGO_EMPRESA\" FROM %1 ORDER BY 1").arg(this->table(QStringLiteral("KORVE.EMPRESAS_PERMITIDAS"))), {});
    std::vector<qint64> seen;
    while (cursor->next())
        seen.push_back(cursor->value(0).toLongLong());
    EXPECT_EQ(seen, (std::vector<qint64>{1, 3}));
}

// SET_EMPRESA sets the company of its own database session only.
TYPED_TEST(RoutineTest, CompanyBelongsToTheSession)
{
    // The second connection stays open through the whole test, so both sessions hold a company at
    // the same time.
    auto other = this->openDatabase();
    const QString set = QStringLiteral("SELECT %1(:E)").arg(this->routine(QStringLiteral("KORVE.PKG_KORVE.SET_EMPRESA")));
    const QString get = QStringLiteral("SELECT %1()").arg(this->routine(QStringLiteral("KORVE.PKG_KORVE.GET_EMPRESA")));
    EXPECT_TRUE(this->value(get).isNull());
    this->value(set, {number("E", 12.0)});
    // Set between the first session's own set and its read: with a store common to both, the first
    // would now read 7 instead of 12.
    this->value(*other, set, {number("E", 7.0)});
    EXPECT_EQ(this->value(get).toLongLong(), 12);
    EXPECT_EQ(this->value(*other, get).toLongLong(), 7);
    // Numbers of any type, and NULL to forget it.
    this->value(set, {integer("E", 3)});
    EXPECT_EQ(this->value(get).toLongLong(), 3);
    this->value(set, {number("E", QVariant())});
    EXPECT_TRUE(this->value(get).isNull());
    // Forgetting the company in one session leaves the other's in place.
    EXPECT_EQ(this->value(*other, get).toLongLong(), 7);
    // A new session starts without one.
    auto third = this->openDatabase();
    EXPECT_TRUE(this->value(*third, get).isNull());
}

// Hand-over rows and the accounting's inconsistencies are private to the session.
TYPED_TEST(RoutineTest, SessionTablesArePrivate)
{
    auto other = this->openDatabase();
    const QString handOver = this->table(QStringLiteral("KORVE.KORVE_SESSION"));
    const QString pending = this->table(QStringLiteral("KORVE_FIS.CONTABILIZACAO_PENDENTE"));
    const QString listed = this->table(QStringLiteral("KORVE_FIS.INCONSISTENCIA_CONTABILIZACAO"));
    this->exec(QStringLiteral("INSERT INTO %1 (\"NAME\", \"C_VALUE\", \"N_VALUE\") VALUES ('*BDE*LANGUAGE', '2', 1)").arg(handOver));
    EXPECT_EQ(this->count(QStringLiteral("KORVE.KORVE_SESSION")), 1);
    // The other session must find the table itself, only empty: a count of 0, not an error.
    EXPECT_EQ(this->value(*other, QStringLiteral("SELECT count(*) FROM %1").arg(handOver)).toLongLong(), 0);
    // In LIKE the asterisk is an ordinary character and only the percent sign is a wildcard, so
    // this matches names that begin with *BDE*.
    this->exec(QStringLiteral("DELETE FROM %1 WHERE \"NAME\" LIKE '*BDE*%'").arg(handOver));
    EXPECT_EQ(this->count(QStringLiteral("KORVE.KORVE_SESSION")), 0);

    // One statement text serves both sessions, and the rows differ only in their bound company,
    // key and document.
    const QString posting = QStringLiteral("INSERT INTO %1 (\"CODIGO_EMPRESA\", \"DATA\", \"CHAVE\", \"ESPECIE\", \"DOCUMENTO\", "
                                           "\"DESCRICAO_ERRO\") VALUES (:E, :D, :C, 'NF-E', :DOC, 'CONTA CONTÁBIL NÃO INFORMADA')")
                                .arg(pending);
    const QDateTime day(QDate(2024, 3, 10), QTime(0, 0));
    for (int key : {1, 2})
        this->exec(posting, {integer("E", 1), moment("D", day), integer("C", key), text("DOC", QStringLiteral("000123"))});
    // Key 9 belongs to the other session and serves as a marker: it must neither enter this
    // session's list nor vanish when this session clears its own.
    this->exec(*other, posting, {integer("E", 2), moment("D", day), integer("C", 9), text("DOC", QStringLiteral("000999"))});

    const QString grava = QStringLiteral("SELECT %1()").arg(
        this->routine(QStringLiteral("KORVE_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA")));
    const QString zera = QStringLiteral("SELECT %1()").arg(
        this->routine(QStringLiteral("KORVE_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA")));
    this->value(grava);
    this->value(grava); // again: the list is made afresh, not doubled
    EXPECT_EQ(this->count(QStringLiteral("KORVE_FIS.INCONSISTENCIA_CONTABILIZACAO")), 2);
    // Keys 1 and 2 add up to 3. A doubled list would give 6, and the other session's row would
    // bring the sum to 12.
    EXPECT_EQ(this->value(QStringLiteral("SELECT sum(\"CHAVE\") FROM %1").arg(listed)).toLongLong(), 3);
    EXPECT_EQ(this->value(*other, QStringLiteral("SELECT count(*) FROM %1").arg(listed)).toLongLong(), 0);
    // Clears both of this session's tables, the list and the pending rows it was made from.
    this->value(zera);
    EXPECT_EQ(this->count(QStringLiteral("KORVE_FIS.INCONSISTENCIA_CONTABILIZACAO")), 0);
    EXPECT_EQ(this->count(QStringLiteral("KORVE_FIS.CONTABILIZACAO_PENDENTE")), 0);
    // The other session's pending row outlives the clearing.
    EXPECT_EQ(this->value(*other, QStringLiteral("SELECT count(*) FROM %1").arg(pending)).toLongLong(), 1);
}

} // namespace
} // namespace visits::test
