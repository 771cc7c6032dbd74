// KORVE.PKG_ERRO.MENSAGEM_ERRO: the readable Portuguese text for the raw
// messages of each engine, from the rules stored in the database.
#include "hostdb/error_rules.h"
#include "hostdb_fixture.h"
#include "platform/db/query.h"
#include "platform/db/updatesql.h"

#include <QRegularExpression>
#include <functional>
#include <sqlite3.h>

namespace visits::test {
namespace {

using hostdb::defaultErrorRules;
using hostdb::readableMessage;

// Raw messages as each engine words them (PostgreSQL's with the severity the driver puts first).
const struct {
    const char16_t *raw;
    // Names and limits in the expected text come out of the raw one: PostgreSQL's quoted
    // VISITANTE_pkey and SQLite's KORVE_PEC.VISITANTE.ID_VISITANTE land in the same sentence. For
    // a missing value SQLite's KORVE_VEN.ENTIDADE.NOME is cut down to NOME, so both engines give
    // one text.
    const char16_t *readable;
} knownMessages[] = {
    {u"ERROR:  duplicate key value violates unique constraint \"VISITANTE_pkey\"",
     u"Já existe um registro com estes dados (chave única VISITANTE_pkey)."},
    {u"UNIQUE constraint failed: KORVE_PEC.VISITANTE.ID_VISITANTE",
     u"Já existe um registro com estes dados (chave única KORVE_PEC.VISITANTE.ID_VISITANTE)."},
    {u"ERROR:  insert or update on table \"VISITANTE\" violates foreign key constraint \"VISITANTE_CODIGO_FUNCIONARIO_fkey\"",
     u"O registro se refere a um cadastro que não existe (tabela VISITANTE, restrição VISITANTE_CODIGO_FUNCIONARIO_fkey)."},
    {u"ERROR:  update or delete on table \"FUNCIONARIO\" violates foreign key constraint \"VISITANTE_CODIGO_FUNCIONARIO_fkey\" on table \"VISITANTE\"",
     u"O registro não pode ser alterado nem excluído: ele é usado na tabela VISITANTE."},
    {u"FOREIGN KEY constraint failed",
     u"O registro se refere a um cadastro que não existe, ou é usado em outro cadastro e não pode ser alterado nem "
     u"excluído."},
    {u"ERROR:  null value in column \"NOME\" of relation \"ENTIDADE\" violates not-null constraint",
     u"O campo NOME é obrigatório e não foi preenchido."},
    {u"NOT NULL constraint failed: KORVE_VEN.ENTIDADE.NOME", u"O campo NOME é obrigatório e não foi preenchido."},
    {u"ERROR:  value too long for type character varying(2000)",
     u"O valor informado é longo demais: o campo aceita no máximo 2000 caracteres."},
    {u"ERROR:  value too long for type character(2)",
     u"O valor informado é longo demais: o campo aceita no máximo 2 caracteres."},
    {u"CHECK constraint failed: OBSERVACAO_MAX_2000",
     u"O valor informado é longo demais: o campo OBSERVACAO aceita no máximo 2000 caracteres."},
    {u"Update failed: the row was changed or deleted by another user",
     u"O registro foi alterado ou excluído por outra estação de trabalho. Consulte os dados novamente e refaça a "
     u"operação."},
    {u"ERROR:  permission denied for table VISITANTE",
     u"Permissão negada: o usuário não tem direito de acesso a VISITANTE."},
    {u"ERROR:  permission denied for schema KORVE_INTERNO",
     u"Permissão negada: o usuário não tem direito de acesso a KORVE_INTERNO."},
    {u"attempt to write a readonly database", u"Permissão negada: o banco de dados está aberto somente para leitura."},
    {u"ERROR:  ORA-01979: invalid password for role",
     u"Senha inválida para o papel do sistema. Verifique a configuração da senha do papel."},
    {u"database is locked",
     u"Os dados estão em uso por outra estação de trabalho. Aguarde um instante e tente novamente."},
    {u"ERROR:  deadlock detected",
     u"Os dados estão em uso por outra estação de trabalho. Aguarde um instante e tente novamente."},
    {u"FATAL:  terminating connection due to administrator command",
     u"A conexão com o banco de dados foi perdida. Feche o sistema e entre novamente."},
    {u"server closed the connection unexpectedly\n\tThis probably means the server terminated abnormally",
     u"A conexão com o banco de dados foi perdida. Feche o sistema e entre novamente."},
    {u"The connection is closed", u"A conexão com o banco de dados foi perdida. Feche o sistema e entre novamente."},
    // Anything else comes back as it was, lines and all.
    {u"ERROR:  division by zero", u"ERROR:  division by zero"},
    {u"ORA-20001: Lote 12 já faturado\nVerifique o pedido", u"ORA-20001: Lote 12 já faturado\nVerifique o pedido"},
    {u"", u""},
};

TEST(ErrorRules, ReadableTextOfEachEnginesMessages)
{
    for (const auto &m : knownMessages)
        EXPECT_EQ(readableMessage(defaultErrorRules(), QString::fromUtf16(m.raw)), QString::fromUtf16(m.readable))
            << QString::fromUtf16(m.raw).toStdString();
}

TEST(ErrorRules, EveryPatternIsAValidExpression)
{
    // An invalid QRegularExpression matches nothing and raises no error, so a broken pattern would
    // otherwise show only as a raw message coming back untranslated.
    for (const hostdb::ErrorRule &rule : defaultErrorRules())
        EXPECT_TRUE(QRegularExpression(rule.pattern).isValid()) << rule.pattern.toStdString();
}

template <typename E>
class ErrorMessageTest : public HostDbTest<E> {
protected:
    using Base = HostDbTest<E>;
    using Base::db;
    using Base::routine;
    using Base::table;

    // Sends the raw text as a bound parameter, so its quotes and line breaks need no escaping, and
    // an invalid QVariant arrives as NULL. It runs in the fixture's own session, so a test that
    // ruins a connection has to ruin another one to be able to ask for the translation afterwards.
    QVariant readable(const QVariant &raw)
    {
        return Base::value(QStringLiteral("SELECT %1(:RAW)").arg(routine(QStringLiteral("KORVE.PKG_ERRO.MENSAGEM_ERRO"))),
                           {text("RAW", raw)});
    }

    // Without an employee the column gets NULL, which the foreign key lets pass, so a visit can be
    // inserted in a database without demo data.
    void insertVisit(int id, const QVariant &employee = {})
    {
        Base::exec(QStringLiteral("INSERT INTO %1 (\"ID_VISITANTE\", \"NOME_VISITANTE\", \"CODIGO_FUNCIONARIO\") "
                                  "VALUES (:ID, 'ANA', :FUNCIONARIO)")
                       .arg(table(QStringLiteral("KORVE_PEC.VISITANTE"))),
                   {integer("ID", id), integer("FUNCIONARIO", employee)});
    }
};
TYPED_TEST_SUITE(ErrorMessageTest, Engines, EngineNames);

// The database's function and the rules in code read every message alike,
// whatever the engine's regular expressions.
TYPED_TEST(ErrorMessageTest, DatabaseFunctionAppliesTheStoredRules)
{
    this->createHost();
    for (const auto &m : knownMessages) {
        const QString raw = QString::fromUtf16(m.raw);
        if (raw.isEmpty())
            continue; // an empty text is NULL on the way in for the module's dialect
        EXPECT_EQ(this->readable(raw).toString(), QString::fromUtf16(m.readable)) << raw.toStdString();
    }
    EXPECT_TRUE(this->readable(QVariant()).isNull());
}

// The rules are data: a rule added to the table is used at once.
TYPED_TEST(ErrorMessageTest, RulesAddedToTheTableAreUsed)
{
    this->createHost();
    // The pattern captures 12 as its first group and {1} puts it in the text. It covers only the
    // start of the raw message, yet the words after the number do not survive: a match replaces
    // the message as a whole. The default rules leave such a message as it was, as knownMessages
    // shows, so the result has to come from this row.
    this->exec(QStringLiteral("INSERT INTO %1 (\"ORDEM\", \"PADRAO\", \"MENSAGEM\") VALUES (5, :P, :M)")
                   .arg(this->table(QStringLiteral("KORVE.MENSAGEM_ERRO_REGRA"))),
               {text("P", QStringLiteral("ORA-20001: Lote (\\d+)")), text("M", QStringLiteral("O lote {1} já foi faturado."))});
    EXPECT_EQ(this->readable(QStringLiteral("ORA-20001: Lote 12 já faturado")).toString(),
              QStringLiteral("O lote 12 já foi faturado."));
}

// Real errors of each engine, produced by the statements users run, read as Portuguese.
TYPED_TEST(ErrorMessageTest, RealErrorsOfTheEngineReadInPortuguese)
{
    // The demo data supplies what the statements collide with: a visit numbered 1 and employees
    // that visits refer to.
    this->createHost(true);
    const QString visits = this->table(QStringLiteral("KORVE_PEC.VISITANTE"));
    const QString employees = this->table(QStringLiteral("KORVE_RH.FUNCIONARIO"));
    const struct {
        const char *what;
        std::function<QString()> produce;
        // Kept to what both engines share. SQLite has one foreign key message for both directions,
        // and its translation contains the text expected for the missing employee as well as the
        // one for the employee still visited.
        const char16_t *expected; // a part of the readable text
    } cases[] = {
        {"duplicate visit number", [&] { return this->failure(QStringLiteral("INSERT INTO %1 (\"ID_VISITANTE\") VALUES (1)").arg(visits)); },
         u"Já existe um registro com estes dados"},
        {"employee that does not exist",
         [&] {
             // Both numbers have to stay outside the demo data: a visit 900001 would fail as a
             // duplicate, and an employee 999999 would let the insert succeed.
             return this->failure(
                 QStringLiteral("INSERT INTO %1 (\"ID_VISITANTE\", \"CODIGO_FUNCIONARIO\") VALUES (900001, 999999)").arg(visits));
         },
         u"cadastro que não existe"},
        {"employee still visited",
         [&] { return this->failure(QStringLiteral("DELETE FROM %1 WHERE \"CODIGO_FUNCIONARIO\" IN (SELECT \"CODIGO_FUNCIONARIO\" FROM %2)").arg(employees, visits)); },
         u"não pode ser alterado nem excluído"},
        {"person without a name",
         [&] {
             return this->failure(QStringLiteral("INSERT INTO %1 (\"ID_ENTIDADE\", \"NOME\") VALUES (900001, NULL)")
                                      .arg(this->table(QStringLiteral("KORVE_VEN.ENTIDADE"))));
         },
         u"O campo NOME é obrigatório"},
        {"audit text too long",
         [&] {
             // 2001 characters is one more than allowed. PostgreSQL refuses by the column's length
             // and SQLite by the check OBSERVACAO_MAX_2000, whose text also names the field, so
             // the expected part begins after that name.
             return this->failure(QStringLiteral("INSERT INTO %1 (\"OBSERVACAO\") VALUES (:LOG)")
                                      .arg(this->table(QStringLiteral("KORVE.LOG_KORVE"))),
                                  {text("LOG", QString(2001, u'x'))});
         },
         u"aceita no máximo 2000 caracteres"},
        {"wrong role password",
         [&] {
             return this->failure(QStringLiteral("SELECT %1('KORVE_USER', :P)").arg(this->routine(QStringLiteral("KORVE.SET_ROLE"))),
                                  {text("P", QStringLiteral("ERRADA"))});
         },
         u"Senha inválida para o papel"},
    };
    for (const auto &c : cases) {
        const QString raw = c.produce();
        // The translation is asked for in the session whose statement has just failed, so that
        // error must not leave it in an aborted transaction, where PostgreSQL would refuse this
        // SELECT too.
        EXPECT_TRUE(this->readable(raw).toString().contains(QString::fromUtf16(c.expected)))
            << c.what << ": " << raw.toStdString() << " -> " << this->readable(raw).toString().toStdString();
    }
}

// A cached change whose row another workstation deleted fails in the data layer.
TYPED_TEST(ErrorMessageTest, RowChangedByAnotherWorkstation)
{
    this->createHost();
    this->insertVisit(1);
    db::Query list;
    list.setDatabaseName(QStringLiteral("Data_Base"));
    list.setSql(QStringLiteral("SELECT \"ID_VISITANTE\", \"NOME_VISITANTE\" FROM %1").arg(this->table(QStringLiteral("KORVE_PEC.VISITANTE"))));
    db::UpdateSql update;
    // The row is looked up by the number it had when it was read. Once the row is deleted this
    // UPDATE matches nothing, which is no error to either engine; the data layer has to notice it
    // and raise its own message.
    update.modifySql = {QStringLiteral("UPDATE %1 SET \"NOME_VISITANTE\" = :NOME_VISITANTE WHERE \"ID_VISITANTE\" = :OLD_ID_VISITANTE")
                            .arg(this->table(QStringLiteral("KORVE_PEC.VISITANTE")))};
    list.setUpdateObject(&update);
    // Holds the edit in memory until applyUpdates(), which leaves room for the other session to
    // act in between.
    list.setCachedUpdates(true);
    list.open();
    list.recordCount(); // every row read: nothing of the list is pending in the engine
    auto other = this->openDatabase();
    // Has to come after the list was read and before applyUpdates(): earlier the list would be
    // empty, later the change would already be stored.
    this->exec(*other, QStringLiteral("DELETE FROM %1").arg(this->table(QStringLiteral("KORVE_PEC.VISITANTE"))));
    list.edit();
    list.fieldByName(QStringLiteral("NOME_VISITANTE")).setValue(QStringLiteral("BEATRIZ"));
    QString raw;
    try {
        list.applyUpdates();
        // Reached only when applyUpdates() raised nothing; raw is then empty and the check on its
        // translation fails as well.
        ADD_FAILURE() << "the change was applied";
    } catch (const db::DbError &error) {
        raw = error.message();
    }
    list.close();
    EXPECT_TRUE(this->readable(raw).toString().startsWith(QStringLiteral("O registro foi alterado ou excluído por outra")))
        << raw.toStdString();
}

// No right to write: a read-only SQLite file, or a login without the role on PostgreSQL.
TYPED_TEST(ErrorMessageTest, PermissionDenied)
{
    this->createHost();
    QString raw;
    if constexpr (TypeParam::engine == db::Engine::SQLite) {
        sqlite3 *readOnly = nullptr;
        ASSERT_EQ(sqlite3_open_v2(this->engine.path.toUtf8().constData(), &readOnly, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        {
            // reader only borrows the handle: the block ends it before sqlite3_close_v2, which
            // stays the test's task.
            db::Database reader;
            reader.adopt(db::Engine::SQLite, readOnly);
            raw = this->failure(reader, QStringLiteral("DELETE FROM \"KORVE.LOG_KORVE\""));
        }
        sqlite3_close_v2(readOnly);
    } else {
        // A role belongs to the whole server, not to the test's database, so it outlives the
        // database unless dropped, and a second CREATE ROLE with this name would fail.
        this->nativeExec(QStringLiteral("CREATE ROLE \"visitas_sem_papel\" LOGIN"));
        // Appended after the engine's own parameters, so this user name has to win over theirs;
        // otherwise the SELECT would succeed and failure() would report it.
        auto stranger = this->openDatabase({QStringLiteral("USER NAME=visitas_sem_papel")});
        raw = this->failure(*stranger, QStringLiteral("SELECT * FROM \"KORVE_PEC\".\"VISITANTE\""));
        stranger.reset();
        this->nativeExec(QStringLiteral("DROP ROLE \"visitas_sem_papel\""));
    }
    // Only the beginning is common: SQLite's text goes on about the read-only database,
    // PostgreSQL's names the table or schema that was refused.
    EXPECT_TRUE(this->readable(raw).toString().startsWith(QStringLiteral("Permissão negada"))) << raw.toStdString();
}

// The connection is gone: closed on SQLite, ended by the server on PostgreSQL.
TYPED_TEST(ErrorMessageTest, LostConnection)
{
    this->createHost();
    // A second session to lose, since readable() still needs the fixture's.
    auto lost = this->openDatabase();
    if constexpr (TypeParam::engine == db::Engine::SQLite) {
        lost->connection().close();
    } else {
        // pg_backend_pid() answers for the session that asks, so the lost one has to ask itself,
        // while the termination is sent from the fixture's session.
        const QString pid = this->native(*lost, QStringLiteral("SELECT pg_backend_pid()"));
        this->native(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid));
    }
    const QString raw = this->failure(*lost, QStringLiteral("SELECT 1"));
    // The raw text may be the administrator's termination, the server closing the connection or
    // the data layer's closed connection; three entries in knownMessages map them to this one
    // sentence, so the whole text can be compared.
    EXPECT_EQ(this->readable(raw).toString(),
              QStringLiteral("A conexão com o banco de dados foi perdida. Feche o sistema e entre novamente."))
        << raw.toStdString();
}

} // namespace
} // namespace visits::test
