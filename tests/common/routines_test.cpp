// The common database routines on both engines over a real host database,
// and the ones that need no database on their own.
#include "host_database_fixture.h"

#include "common/routines.h"
#include "platform/db/types.h"

#include <QBuffer>
#include <QImage>

using namespace visits;
using namespace visits::test;
using common::SqlName;

// ---- Without a database ----------------------------------------------------

static_assert(common::isPlainSqlName("KORVE_FIS.EMPRESA"));
// Evaluated while compiling, so the build breaks if the check stops being usable in a constant
// expression or starts to accept this text.
static_assert(!common::isPlainSqlName("EMPRESA; DROP TABLE X"));

// Names of tables and columns can't be bound as SQL parameters and have to become part of the
// statement's text, which is why what counts as a name is so narrow. Each part between dots must
// be present and must not start with a digit; blanks, quotes, semicolons and dashes are refused.
TEST(SqlNames, OnlyPlainDottedNamesPass)
{
    const struct {
        const char *name;
        bool plain;
    } cases[] = {
        {"ativa_log_auditoria", true},
        {"Korve_Pec.SQ_Visitante", true},
        {"KORVE.PKG_KORVE.GET_EMPRESA", true},
        {"COL$1#", true},
        {"", false},
        {"1COLUNA", false},
        {".EMPRESA", false},
        {"KORVE..EMPRESA", false},
        {"KORVE.", false},
        {"NOME FROM X", false},
        {"NOME--", false},
        {"\"NOME\"", false},
        {"NOME'", false},
        {"NOME;", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(common::isPlainSqlName(c.name), c.plain) << c.name;
}

// The search goes on after the inserted text, not inside it. In "aaa" the first two letters become
// "b" and the single "a" that is left no longer matches "aa", which gives "ba". An empty text to
// find changes nothing, where a naive loop would match at every position for ever.
TEST(SubstituiTexto, ReplacesEveryOccurrenceOnceFromTheLeft)
{
    const struct {
        const char *text, *find, *replace, *expected;
    } cases[] = {
        {"  /* FILTRO */ and /* FILTRO */", "/* FILTRO */", "AND hora_saida IS NULL ",
         "  AND hora_saida IS NULL  and AND hora_saida IS NULL "},
        {"aXa", "a", "aa", "aaXaa"}, // the replacement holds the text to find: not replaced again
        {"abc", "", "zzz", "abc"},
        {"abc", "ABC", "x", "abc"}, // case-sensitive
        {"", "a", "b", ""},
        {"aaa", "aa", "b", "ba"},
        {"ação ação", "ção", "cao", "acao acao"},
        {"no match here", "/* FILTRO */", "x", "no match here"},
    };
    // Both sides are compared as QString, so accented letters count as characters and not as their
    // UTF-8 bytes.
    for (const auto &c : cases)
        EXPECT_EQ(common::SubstituiTexto(QString::fromUtf8(c.text), QString::fromUtf8(c.find),
                                         QString::fromUtf8(c.replace)),
                  QString::fromUtf8(c.expected))
            << c.text << " / " << c.find;
}

// A number counts as true when it is not zero, so -2.5 picks the first value. Text is accepted as
// true or false in any of the spellings shown, and "1" as true.
TEST(IIf, PicksByTheConditionsBooleanValue)
{
    const QVariant a = QStringLiteral("DESC"), b = QStringLiteral("ASC");
    const struct {
        QVariant condition;
        QVariant expected;
    } cases[] = {
        {true, a}, {false, b}, {1, a}, {0, b}, {-2.5, a}, {0.0, b},
        {QStringLiteral("True"), a}, {QStringLiteral("false"), b}, {QStringLiteral("1"), a},
    };
    for (const auto &c : cases)
        EXPECT_EQ(common::IIf(c.condition, a, b), c.expected) << c.condition.toString().toStdString();
    EXPECT_TRUE(common::IIf(true, QVariant(), a).isNull()) << "a null value is returned as it is";
}

// Null, empty and other text throw instead of counting as false, so a condition that was not
// filled in can't quietly pick the second value. The type of the exception is left open.
TEST(IIf, AConditionThatIsNoBooleanIsAnError)
{
    for (const QVariant &condition : {QVariant(), QVariant(QStringLiteral("talvez")), QVariant(QString())})
        EXPECT_ANY_THROW(common::IIf(condition, 1, 2)) << condition.toString().toStdString();
}

TEST(NomeEmpresa, NoCompanyCodeNeedsNoDatabase)
{
    // With a database registered, a query could succeed unnoticed and the test would prove
    // nothing. It holds because TearDown of the database tests destroys theirs.
    ASSERT_EQ(db::Database::find(QStringLiteral("Data_Base")), nullptr);
    for (double code : {0.0, -1.0, -0.5})
        EXPECT_EQ(common::NomeEmpresa(code), "<Todas>") << code;
}

// The message carries the name as the caller gave it but trimmed, and it is the same one that a
// well-formed name of a missing sequence produces. Callers can't tell the two cases apart.
TEST(ProximoSequencial, ANameThatIsNoNameIsAMissingSequence)
{
    try {
        common::ProximoSequencial(QStringLiteral("  dual; DELETE KORVE.LOG_KORVE  "));
        // FAIL records the failure and returns from the test; it does not throw, so the handler
        // below can't swallow it.
        FAIL() << "no error";
    } catch (const std::exception &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), "Sequence dual; DELETE KORVE.LOG_KORVE não existe!");
    }
}

// A missing database gives the same empty result as a company without a logo, so a caller can go
// on without a picture but does not learn the reason.
TEST(CarregaLogotipoEmpresa, NeverRaisesEvenWithoutADatabase)
{
    EXPECT_FALSE(common::CarregaLogotipoEmpresa().has_value());
}

// ---- On the host database ----------------------------------------------------

template <typename E>
class RoutinesTest : public HostDatabaseTest<E> {
protected:
    void setAuditConfig(const QVariant &value) // an invalid QVariant removes the row
    {
        // Asks whether the value is valid, not whether it is null: a null that carries a type is
        // valid and goes on to the UPDATE, which stores NULL. Without that difference "no row" and
        // "NULL in the row" would be the same case.
        if (!value.isValid()) {
            this->exec(QStringLiteral("DELETE FROM KORVE.CONFIG_KORVE"));
            return;
        }
        // Has no WHERE, as the table holds a single configuration row. With the row deleted it
        // changes nothing.
        this->exec(QStringLiteral("UPDATE KORVE.CONFIG_KORVE SET ATIVA_LOG_AUDITORIA = :1"), {value});
    }
    qint64 auditRows() { return this->count(QStringLiteral("KORVE.LOG_KORVE")); }
};
TYPED_TEST_SUITE(RoutinesTest, Engines, EngineNames);

// Auditing is in force at the configured value 0, not 1. The first case meets every condition and
// writes one row; each of the others breaks a single condition and must write none, without an
// error.
TYPED_TEST(RoutinesTest, AuditRowOnlyWhenConfiguredUserAndListWindowAllowIt)
{
    // A null with a type, so that setAuditConfig stores NULL; a plain QVariant() would delete the
    // row.
    const QVariant nullValue(QMetaType(QMetaType::LongLong));
    const struct {
        const char *name;
        QVariant config; // invalid: no configuration row
        const char *user;
        bool logEnabled;
        qint64 rows;
    } cases[] = {
        {"in force", qint64(0), "PORTARIA", true, 1},
        {"value 1", qint64(1), "PORTARIA", true, 0},
        {"NULL", nullValue, "PORTARIA", true, 0},
        {"no configuration row", QVariant(), "PORTARIA", true, 0},
        {"user KORVE", qint64(0), "KORVE", true, 0},
        {"before any list window", qint64(0), "PORTARIA", false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty log and a newly inserted configuration row, because the
        // case without a row deletes it and would otherwise spoil the cases after it.
        this->exec(QStringLiteral("DELETE FROM KORVE.LOG_KORVE"));
        this->exec(QStringLiteral("DELETE FROM KORVE.CONFIG_KORVE"));
        this->exec(QStringLiteral("INSERT INTO KORVE.CONFIG_KORVE (LINHA, ATIVA_LOG_AUDITORIA) VALUES (1, 0)"));
        this->setAuditConfig(c.config);
        // The user stays in force for the cases that follow, so each case names its own. On SQLite
        // only the user's name is set; on the other engine the role is created if need be and the
        // connection is reopened.
        this->connectAs(QString::fromLatin1(c.user));
        // The switch belongs to the module and not to the connection, so it outlives a
        // reconnection. SetUp and TearDown both turn it off, which keeps one test from enabling
        // auditing for the next.
        common::setLogHabilitado(c.logEnabled);
        const QString text = QStringLiteral("(Inclusão) - Usuário: X");
        EXPECT_NO_THROW(common::GravaLogAuditoria(text, QStringLiteral("insert"), QStringLiteral("F_Visita")));
        EXPECT_EQ(this->auditRows(), c.rows);
    }
}

TYPED_TEST(RoutinesTest, AuditRowHoldsTheServersUserAndDateAndTheCallersTexts)
{
    common::setLogHabilitado(true);
    // Kept in a variable that is not const, so the check after the call can tell whether the
    // routine altered the caller's text.
    QString text = QStringLiteral("(Alteração) - Usuário: ANA - Data: 05/03/2021");
    common::GravaLogAuditoria(text, QStringLiteral("update"), QStringLiteral("F_Visita"));
    EXPECT_EQ(text, "(Alteração) - Usuário: ANA - Data: 05/03/2021");

    db::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSql(QStringLiteral("SELECT USUARIO, DATA, FORM, ACTION, OBSERVACAO FROM KORVE.LOG_KORVE"));
    q.open();
    ASSERT_FALSE(q.isEmpty());
    // Compared with UsuarioAtual() and not with a fixed name, since this test leaves the
    // connection with whatever user the engine was set up with.
    EXPECT_EQ(q.fieldByName(QStringLiteral("USUARIO")).asString(), common::UsuarioAtual());
    EXPECT_FALSE(q.fieldByName(QStringLiteral("DATA")).isNull());
    EXPECT_EQ(q.fieldByName(QStringLiteral("FORM")).asString(), "F_Visita");
    EXPECT_EQ(q.fieldByName(QStringLiteral("ACTION")).asString(), "update");
    EXPECT_EQ(q.fieldByName(QStringLiteral("OBSERVACAO")).asString(), text);
}

// The column takes 2,000 characters. A text of exactly that length is stored whole; one of 3,000
// keeps its first 1,997 and ends in three dots, which makes 2,000 again.
TYPED_TEST(RoutinesTest, AnAuditTextTooLongForItsColumnIsCutToItAndWritten)
{
    common::setLogHabilitado(true);
    common::GravaLogAuditoria(QString(2000, u'x'), QStringLiteral("insert"), QStringLiteral("F_Visita"));
    EXPECT_EQ(this->auditRows(), 1) << "the longest text that fits is written whole";
    EXPECT_NO_THROW(common::GravaLogAuditoria(QString(3000, u'y'), QStringLiteral("insert"), QStringLiteral("F_Visita")));
    EXPECT_EQ(this->auditRows(), 2) << "no audit row is lost to its length";
    db::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    // Two rows are in the log by now, and the pattern picks the shortened one.
    q.setSql(QStringLiteral("SELECT OBSERVACAO FROM KORVE.LOG_KORVE WHERE OBSERVACAO LIKE 'y%'"));
    q.open();
    EXPECT_EQ(q.field(0).asString(), QString(1997, u'y') + QStringLiteral("..."));
}

// A caller that audits in the middle of a transaction makes its earlier work permanent: the
// company inserted here can no longer be rolled back once the audit row is written.
TYPED_TEST(RoutinesTest, TheAuditBlockCommitsThePendingTransaction)
{
    common::setLogHabilitado(true);
    this->db->startTransaction();
    this->addCompany(7, QStringLiteral("Frigorífico Sete"));
    common::GravaLogAuditoria(QStringLiteral("x"), QStringLiteral("insert"), QStringLiteral("F_Visita"));
    const bool lite = TypeParam::engine == db::Engine::SQLite;
    // Looks through a second connection, since the module's own would see its uncommitted rows
    // too. That connection gets raw SQL, so the name is written for each engine: on SQLite the dot
    // is part of one table name, on the other it separates schema and table.
    EXPECT_EQ(this->seen(lite ? "SELECT count(*) FROM \"KORVE_FIS.EMPRESA\""
                              : "SELECT count(*) FROM \"KORVE_FIS\".\"EMPRESA\""),
              "1");
    EXPECT_EQ(this->seen(lite ? "SELECT count(*) FROM \"KORVE.LOG_KORVE\"" : "SELECT count(*) FROM \"KORVE\".\"LOG_KORVE\""),
              "1");
}

// Unlike the logo routine, which gives an empty result, this one lets a database error through, so
// a caller must be ready for the exception.
TYPED_TEST(RoutinesTest, AuditReadErrorsReachTheCaller)
{
    common::setLogHabilitado(true);
    this->exec(QStringLiteral("DROP TABLE KORVE.CONFIG_KORVE"));
    EXPECT_THROW(common::GravaLogAuditoria(QStringLiteral("x"), QStringLiteral("insert"), QStringLiteral("F_Visita")),
                 db::DbError);
}

// Accented letters keep their case, so "Ração" becomes "RAçãO" and the final "ç" stays small. The
// printed list shows its company name in this form. An unknown code gives an empty text and not an
// error.
TYPED_TEST(RoutinesTest, CompanyNameIsRaisedOnlyFromAToZ)
{
    this->addCompany(5, QStringLiteral("Frigorífico Ração & Cia. ç"));
    EXPECT_EQ(common::NomeEmpresa(5), QStringLiteral("FRIGORíFICO RAçãO & CIA. ç"));
    EXPECT_EQ(common::NomeEmpresa(99), "") << "no such company";
    EXPECT_EQ(common::NomeEmpresa(0), "<Todas>");
    EXPECT_EQ(common::NomeEmpresa(-5), "<Todas>");
}

TYPED_TEST(RoutinesTest, CurrentUserCompanyAndConfiguration)
{
    // Given in small letters on purpose: the name must come back in capitals on both engines.
    this->connectAs(QStringLiteral("portaria"));
    EXPECT_EQ(common::UsuarioAtual(), "PORTARIA");

    this->addCompany(12, QStringLiteral("Empresa Doze"));
    this->setCompany(12);
    // setCompany binds the code as a double, yet the current company comes back as a whole number.
    const QVariant company = common::EmpresaAtual();
    EXPECT_EQ(company.typeId(), QMetaType::LongLong);
    EXPECT_EQ(company.toLongLong(), 12);

    this->exec(QStringLiteral("UPDATE KORVE.CONFIG_KORVE SET CODIGO_PAIS_EMPRESA = 5860"));
    // The column is found in small or in capital letters alike.
    EXPECT_EQ(common::LeConfiguracao("codigo_pais_empresa").toLongLong(), 5860);
    EXPECT_EQ(common::LeConfiguracao("ATIVA_LOG_AUDITORIA").toLongLong(), 0);
    // A well-formed name of a column that is not there gives a database error, while a missing row
    // gives null, as checked below.
    EXPECT_THROW(common::LeConfiguracao("coluna_que_nao_existe"), db::DbError);
    this->exec(QStringLiteral("DELETE FROM KORVE.CONFIG_KORVE"));
    EXPECT_TRUE(common::LeConfiguracao("codigo_pais_empresa").isNull()) << "no configuration row";
}

// The arguments are the table, the column wanted, the key column, an optional extra condition and
// the key's value. The result is the value found, or null.
TYPED_TEST(RoutinesTest, BuscaValorFindsOneValueByKey)
{
    this->addCompany(3, QStringLiteral("Frigorífico Três"));
    this->exec(QStringLiteral("INSERT INTO KORVE_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, CODIGO_EMPRESA, CARGO) "
                              "VALUES (41, 'Ana Souza', 3, 'Porteira')"));
    // CARGO is NULL here, which serves both the null column and the extra condition that leaves
    // this row out.
    this->exec(QStringLiteral("INSERT INTO KORVE_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, CODIGO_EMPRESA, CARGO) "
                              "VALUES (42, 'Bruno Lima', 3, NULL)"));

    const QVariant byNumber = common::BuscaValor("KORVE_RH.Funcionario", "Nome", "Codigo_Funcionario", {}, 41.0);
    EXPECT_EQ(byNumber.toString(), "Ana Souza") << "a whole number goes as text without decimals";
    // A key may come as a double, an integer or text and finds the same row, since callers hold
    // codes in different types.
    EXPECT_EQ(common::BuscaValor("KORVE_RH.Funcionario", "Nome", "Codigo_Funcionario", {}, qint64(42)).toString(),
              "Bruno Lima");
    EXPECT_EQ(common::BuscaValor("KORVE_RH.Funcionario", "Nome", "Codigo_Funcionario", {}, QStringLiteral("42")).toString(),
              "Bruno Lima");
    EXPECT_TRUE(common::BuscaValor("KORVE_RH.Funcionario", "Nome", "Codigo_Funcionario", {}, 0.0).isNull())
        << "no such row";
    // A null key ends like a missing row, with null and no error.
    EXPECT_TRUE(common::BuscaValor("KORVE_RH.Funcionario", "Nome", "Codigo_Funcionario", {}, QVariant()).isNull());

    // The row exists and only its column is NULL. The result looks the same as for a missing row,
    // so null must not be read as proof that the key is absent.
    const QVariant nullColumn = common::BuscaValor("KORVE_RH.Funcionario", "CARGO", "Codigo_Funcionario", {}, 42.0);
    EXPECT_TRUE(nullColumn.isNull()) << "NULL stays null";
    // The key column may also hold text.
    const QVariant company = common::BuscaValor("KORVE_RH.FUNCIONARIO", "CODIGO_EMPRESA", "NOME", {}, QStringLiteral("Ana Souza"));
    EXPECT_EQ(company.typeId(), QMetaType::LongLong) << "the value keeps the column's type";
    EXPECT_EQ(company.toLongLong(), 3);

    // The second line, only with a condition.
    EXPECT_EQ(common::BuscaValor("KORVE_RH.Funcionario", "Nome", "Codigo_Funcionario", "CARGO = 'Porteira'", 41.0)
                  .toString(),
              "Ana Souza");
    // Employee 42 exists but has no CARGO, so the extra condition narrows the search by key and
    // does not replace it.
    EXPECT_TRUE(common::BuscaValor("KORVE_RH.Funcionario", "Nome", "Codigo_Funcionario", "CARGO IS NOT NULL", 42.0)
                    .isNull());
    EXPECT_THROW(common::BuscaValor("KORVE_RH.Funcionario", "SEM_COLUNA", "Codigo_Funcionario", {}, 41.0), db::DbError);
}

// Each call uses up a number. The three spellings differ in blanks and capitals but draw from one
// sequence, hence first, first + 1 and first + 2; counting from the first draw avoids assuming
// where the sequence starts.
TYPED_TEST(RoutinesTest, SequenceNumbersAreDrawnFromTheTrimmedName)
{
    const double first = common::ProximoSequencial(QStringLiteral("Korve_Pec.SQ_Visitante"));
    EXPECT_EQ(common::ProximoSequencial(QStringLiteral("  Korve_Pec.SQ_Visitante \t")), first + 1);
    EXPECT_EQ(common::ProximoSequencial(QStringLiteral("KORVE_PEC.SQ_VISITANTE")), first + 2);
    try {
        // A well-formed name this time, so the error comes from the sequence being absent. The
        // blanks around it are gone from the message.
        common::ProximoSequencial(QStringLiteral(" Korve_Pec.SQ_Nada "));
        FAIL() << "no error for a missing sequence";
    } catch (const std::exception &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), "Sequence Korve_Pec.SQ_Nada não existe!");
    }
}

TYPED_TEST(RoutinesTest, CompanyLogoOrNone)
{
    // BMP stores these pixels without loss, so the colour can be compared exactly after the trip
    // through the database.
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(QColor(200, 10, 30));
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture.save(&buffer, "BMP"));

    this->addCompany(1, QStringLiteral("Com logotipo"), bmp);
    this->addCompany(2, QStringLiteral("Sem logotipo"));
    // These bytes are no image format, and a logo that can't be decoded must count as no logo.
    this->addCompany(3, QStringLiteral("Logotipo ilegível"), QByteArray("isto não é uma imagem"));

    EXPECT_FALSE(common::CarregaLogotipoEmpresa().has_value()) << "no current company";
    const struct {
        int company;
        // Company 9 has no row at all, 2 has a NULL logo and 3 an unreadable one; all three must
        // give an empty result.
        bool logo;
    } cases[] = {{1, true}, {2, false}, {3, false}, {9, false}};
    for (const auto &c : cases) {
        this->setCompany(c.company);
        const std::optional<QImage> logo = common::CarregaLogotipoEmpresa();
        ASSERT_EQ(logo.has_value(), c.logo) << c.company;
        if (logo) {
            EXPECT_EQ(logo->size(), QSize(4, 3));
            EXPECT_EQ(logo->pixelColor(2, 1), QColor(200, 10, 30));
        }
    }
}

// The marker is an SQL comment, so the query runs unfiltered as it stands and a filter can be put
// in its place later.
TYPED_TEST(RoutinesTest, SubstituiSQLRewritesEachLineAndKeepsTheParameters)
{
    // From code 2 upwards there are three companies: 2, 11 and 12. Adding "< 12" leaves 2 and 11.
    // Compared as text, "11" and "12" would sort before "2" and the first count would be 1.
    for (int code : {1, 2, 11, 12})
        this->addCompany(code, QStringLiteral("Empresa %1").arg(code));
    db::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setSql(QStringList{QStringLiteral("SELECT CODIGO_EMPRESA FROM KORVE_FIS.EMPRESA"),
                         QStringLiteral("WHERE CODIGO_EMPRESA >= :PRIMEIRO"), QStringLiteral("           /* FILTRO */"),
                         QStringLiteral("/* FILTRO */ ORDER BY CODIGO_EMPRESA")});
    q.setParam(QStringLiteral("PRIMEIRO"), 2);
    q.open();
    EXPECT_EQ(q.recordCount(), 3);

    common::SubstituiSQL(q, QStringLiteral("/* FILTRO */"), QStringLiteral("AND CODIGO_EMPRESA < 12 "));
    EXPECT_FALSE(q.isActive()) << "changing the SQL closes the query";
    // The marker is replaced on both lines that hold it. The last line ends up with two blanks
    // before ORDER BY, one from the replacement and one that followed the marker.
    EXPECT_EQ(q.sql(), (QStringList{QStringLiteral("SELECT CODIGO_EMPRESA FROM KORVE_FIS.EMPRESA"),
                                    QStringLiteral("WHERE CODIGO_EMPRESA >= :PRIMEIRO"),
                                    QStringLiteral("           AND CODIGO_EMPRESA < 12 "),
                                    QStringLiteral("AND CODIGO_EMPRESA < 12  ORDER BY CODIGO_EMPRESA")}));
    q.open();
    EXPECT_EQ(q.recordCount(), 2) << "the parameter kept its value";

    // The filter can be taken out again by swapping the texts, provided the text to find matches
    // what was put in, with its final blank.
    common::SubstituiSQL(q, QStringLiteral("AND CODIGO_EMPRESA < 12 "), QStringLiteral("/* FILTRO */"));
    EXPECT_EQ(q.sqlLine(2), "           /* FILTRO */");
    common::SubstituiSQL(q, QStringLiteral("/* AUSENTE */"), QStringLiteral("x"));
    EXPECT_EQ(q.sqlCount(), 4) << "lines are never split or joined";
}

// Ordinary fields count by comparing their value with the one before the edit, BLOB fields by
// having been written. The checks go through one query's states in order, so each cancel or post
// prepares the next step.
TYPED_TEST(RoutinesTest, RegistroAlteradoInEachState)
{
    this->addCompany(1, QStringLiteral("Empresa Um"));
    EXPECT_FALSE(common::RegistroAlterado(nullptr));
    db::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.setCachedUpdates(true);
    q.setSql(QStringLiteral("SELECT CODIGO_EMPRESA, RAZAO_SOCIAL, CIDADE, LOGOTIPO FROM KORVE_FIS.EMPRESA "
                            "WHERE CODIGO_EMPRESA = :CODIGO"));
    // No company has this code, which gives an open query without a record.
    q.setParam(QStringLiteral("CODIGO"), 99);
    EXPECT_FALSE(common::RegistroAlterado(&q)) << "not open";
    q.open();
    EXPECT_FALSE(common::RegistroAlterado(&q)) << "no current record";
    q.close();
    q.setParam(QStringLiteral("CODIGO"), 1);
    q.open();
    EXPECT_FALSE(common::RegistroAlterado(&q)) << "browse, no BLOB modified";

    q.edit();
    EXPECT_FALSE(common::RegistroAlterado(&q)) << "editing, nothing typed";
    q.fieldByName(QStringLiteral("RAZAO_SOCIAL")).setAsString(QStringLiteral("Empresa Um"));
    EXPECT_FALSE(common::RegistroAlterado(&q)) << "the same text typed again";
    // addCompany leaves CIDADE out, so the value before the edit is NULL.
    q.fieldByName(QStringLiteral("CIDADE")).setAsString(QStringLiteral("Goiânia"));
    EXPECT_TRUE(common::RegistroAlterado(&q)) << "a NULL became a text";
    // Drops the typed city, so that the next check sees the BLOB alone.
    q.cancel();
    q.edit();
    // The company was added without a logo, so this writes null over null. An ordinary field would
    // not count as changed here, but a BLOB does.
    q.fieldByName(QStringLiteral("LOGOTIPO")).setValue(QVariant(QMetaType(QMetaType::QByteArray)));
    EXPECT_TRUE(common::RegistroAlterado(&q)) << "a BLOB counts as soon as it is written";
    q.post();
    EXPECT_FALSE(common::RegistroAlterado(&q)) << "browse again: nothing counts but a BLOB being edited";

    // A new record has no earlier values, so an untouched one counts as unchanged and can be left
    // without a question of lost input.
    q.insert();
    EXPECT_FALSE(common::RegistroAlterado(&q)) << "inserting, every field NULL";
    q.fieldByName(QStringLiteral("CODIGO_EMPRESA")).setValue(2);
    EXPECT_TRUE(common::RegistroAlterado(&q)) << "one value typed";
    q.cancel();
}
