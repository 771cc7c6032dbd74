// The module's own statements, in its Oracle dialect, against the host
// database of each engine: what they rely on (names, columns, routines,
// results) must hold here as it does on the host's server.
#include "hostdb_fixture.h"

namespace visits::test {
namespace {

// SetUp runs before each test and gives it a host filled with three companies, two people, two
// employees and four visits; the tests then run the module's statements through run, value, rows
// and labels. The expected rows are worked out from this seed, so a changed document, time or
// permission here changes what several tests must expect.
template <typename E>
class ModuleStatementTest : public HostDbTest<E> {
protected:
    void SetUp() override
    {
        HostDbTest<E>::SetUp();
        this->createHost();
        // The login name is asked of the session, not written down, because the permission rows
        // below are stored under it and the company lookup later depends on them.
        const QString user = value(QStringLiteral("select user \"USER\" from dual")).toString();
        run(QStringLiteral("INSERT INTO KORVE_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, LOGOTIPO) VALUES (1, 'FRIGORÍFICO BOA VISTA LTDA', :LOGO)"),
            {{QStringLiteral("LOGO"), db::DataType::Blob, QByteArray("PNG")}});
        run(QStringLiteral("INSERT INTO KORVE_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'CURTUME BOA VISTA S.A.')"));
        run(QStringLiteral("INSERT INTO KORVE_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (3, 'AGROPECUÁRIA SANTA LUZIA')"));
        // Company 2 gets no permission row, so the lookup of the detail window must list 3 and 1
        // but not 2, while a select by its number still finds it.
        for (int company : {1, 3})
            run(QStringLiteral("INSERT INTO KORVE.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES (:U, :C)"),
                {text("U", user), integer("C", company)});
        // Ana is active and Bruno's flag is NULL. The visitor search asks for NVL(ATIVA,0) = 1 and
        // so leaves Bruno out; the fill-in by document does not look at the flag and finds either
        // of them.
        run(QStringLiteral("INSERT INTO KORVE_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, ATIVA) VALUES (1, 'ANA SOUZA', '529.982.247-25', 1)"));
        run(QStringLiteral("INSERT INTO KORVE_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, ATIVA) VALUES (2, 'BRUNO LIMA', '111.444.777-35', NULL)"));
        run(QStringLiteral("INSERT INTO KORVE_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE) VALUES (1001, 'CARLOS DIAS', NULL)"));
        run(QStringLiteral("INSERT INTO KORVE_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE) VALUES (1002, 'BRUNO LIMA', 2)"));
        // The rows sit on the edges of a period that covers 10 March alone: visit 1 at its first
        // instant, visit 2 in its last second, visit 3 at the next midnight, visit 4 a day early.
        // Visits 1 and 2 write one document with and without punctuation, so both reduce to
        // 52998224725. Visit 4 has no document, and visit 2 is the one that has ended.
        const struct {
            int id;
            QDateTime day;
            const char *document;
            QVariant employee, company;
            bool left;
        } visits[] = {
            {1, at(10, 0, 0), "529.982.247-25", 1001, 1, false},
            {2, at(10, 23, 59), "52998224725", QVariant(), QVariant(), true},
            {3, at(11, 0, 0), "MS-1.234.567", 1001, 3, false},
            {4, at(9, 0, 0), nullptr, QVariant(), 1, false},
        };
        for (const auto &v : visits)
            insertVisit(v.id, v.day, v.document, v.employee, v.company, v.left);
    }

    // Gives a time in March 2024. Hour 23 also gets 59 seconds, so at(10, 23, 59) is 23:59:59,
    // while at(10, 0, 0) is exact midnight.
    static QDateTime at(int day, int hour, int minute)
    {
        return QDateTime(QDate(2024, 3, day), QTime(hour, minute, hour == 23 ? 59 : 0));
    }

    // DATA holds the day at midnight, except that an entry in hour 23 stores it 86399 seconds
    // later, at 23:59:59. Visit 2 tests the end of the period this way, since the visit list
    // filters on DATA and not on HORA_ENTRADA. An ended visit leaves 60 seconds after its entry,
    // so visit 2 ends at 00:00:59 on 11 March. An empty QVariant or a null document leaves its
    // column NULL.
    void insertVisit(int id, const QDateTime &day, const char *document, const QVariant &employee,
                     const QVariant &company, bool left)
    {
        // The register's own insert statement, as its update object holds it.
        run(QStringLiteral("INSERT INTO KORVE_PEC.VISITANTE( ID_VISITANTE,\n DATA, \n NOME_VISITANTE, \n CODIGO_FUNCIONARIO,\n"
                           " CODIGO_EMPRESA,\n HORA_ENTRADA,\n HORA_SAIDA, \n OBSERVACAO,\n EMPRESA,\n VEICULO,\n PLACA,\n RG_CPF )\n"
                           " VALUES( :ID_VISITANTE, \n :DATA, \n :NOME_VISITANTE, \n :CODIGO_FUNCIONARIO,\n :CODIGO_EMPRESA,\n"
                           " :HORA_ENTRADA,\n :HORA_SAIDA, \n :OBSERVACAO,\n :EMPRESA,\n :VEICULO,\n :PLACA,\n :RG_CPF )\n "),
            {number("ID_VISITANTE", id), moment("DATA", QDateTime(day.date(), QTime(0, 0)).addSecs(day.time().hour() == 23 ? 86399 : 0)),
             text("NOME_VISITANTE", QStringLiteral("VISITANTE %1").arg(id)), number("CODIGO_FUNCIONARIO", employee),
             number("CODIGO_EMPRESA", company), moment("HORA_ENTRADA", day),
             moment("HORA_SAIDA", left ? QVariant(day.addSecs(60)) : QVariant()), text("OBSERVACAO", QVariant()),
             text("EMPRESA", QStringLiteral("TRANSBOI")), text("VEICULO", QVariant()), text("PLACA", QStringLiteral("ABC1D23")),
             text("RG_CPF", document ? QVariant(QString::fromUtf8(document)) : QVariant())});
    }

    void run(const QString &statement, const db::ParamList &params = {}) { this->exec(statement, params); }
    // The base class has to be named: a bare value, or this->value, would find this wrapper again
    // and recurse without end.
    QVariant value(const QString &statement, const db::ParamList &params = {}) { return HostDbTest<E>::value(statement, params); }

    // Reads the whole result as text in the cursor's order. NULL becomes "-", so a stored "-"
    // would look the same; a statement that finds nothing gives an empty vector.
    std::vector<QStringList> rows(const QString &statement, const db::ParamList &params = {})
    {
        std::vector<QStringList> result;
        std::unique_ptr<db::Cursor> cursor = this->db->connection().execute(statement, params);
        while (cursor->next()) {
            QStringList row;
            for (int i = 0; i < cursor->columnCount(); ++i)
                row << (cursor->value(i).isNull() ? QStringLiteral("-") : cursor->value(i).toString());
            result.push_back(row);
        }
        return result;
    }
    // The names are read straight after execute, without next, so the result need not hold a row.
    QStringList labels(const QString &statement, const db::ParamList &params = {})
    {
        std::unique_ptr<db::Cursor> cursor = this->db->connection().execute(statement, params);
        QStringList names;
        for (int i = 0; i < cursor->columnCount(); ++i)
            names << cursor->column(i).name;
        return names;
    }
};
TYPED_TEST_SUITE(ModuleStatementTest, Engines, EngineNames);

// %1 takes an extra condition. The (+) marks keep visits that name no employee or company. With
// DATA_FINAL at midnight, 0.99999 of a day adds 86399.136 seconds, so 23:59:59 of the last day is
// inside the period and the next midnight is outside.
const char *const visitList = "SELECT /*PRG #3438*/ *\n"
                              "  FROM (SELECT V.*,\n"
                              "                             F.NOME NOME_FUNCIONARIO,\n"
                              "                            E.RAZAO_SOCIAL\n"
                              "                 FROM KORVE_PEC.VISITANTE V,\n"
                              "                            KORVE_RH.FUNCIONARIO F,\n"
                              "                            KORVE_FIS.EMPRESA E\n"
                              "         WHERE V.CODIGO_FUNCIONARIO = F.CODIGO_FUNCIONARIO(+)\n"
                              "               AND V.CODIGO_EMPRESA = E.CODIGO_EMPRESA(+)\n"
                              "               AND V.DATA               BETWEEN :DATA_INICIAL AND :DATA_FINAL + 0.99999\n"
                              "           %1\n"
                              "        ORDER BY V.ID_VISITANTE\n"
                              "       )\n"
                              " \n"
                              " ";

TYPED_TEST(ModuleStatementTest, VisitListKeepsThePeriodAndThePendingRule)
{
    const db::ParamList period{moment("DATA_INICIAL", QDateTime(QDate(2024, 3, 10), QTime(0, 0))),
                               moment("DATA_FINAL", QDateTime(QDate(2024, 3, 10), QTime(0, 0)))};
    // A plain SQL comment fills the place, so the statement stays valid without a further
    // condition; the pending form has to start with AND, because it follows the period test.
    const QString all = QString::fromLatin1(visitList).arg(QStringLiteral("/* FILTRO */"));
    const QString pending = QString::fromLatin1(visitList).arg(QStringLiteral("AND hora_saida IS NULL "));
    // V.* comes first with twelve columns in the table's order, then the two joined names. That
    // makes index 12 below NOME_FUNCIONARIO and 13 RAZAO_SOCIAL, so the order of the columns
    // matters as much as their names.
    EXPECT_EQ(this->labels(all, period),
              (QStringList{"ID_VISITANTE", "DATA", "NOME_VISITANTE", "RG_CPF", "EMPRESA", "VEICULO", "PLACA",
                           "CODIGO_FUNCIONARIO", "CODIGO_EMPRESA", "HORA_ENTRADA", "HORA_SAIDA", "OBSERVACAO",
                           "NOME_FUNCIONARIO", "RAZAO_SOCIAL"}));
    std::vector<QStringList> listed = this->rows(all, period);
    // Visit 4 on the 9th lies before the period and visit 3 at 00:00 on the 11th after it. ASSERT
    // stops the test on a wrong count, because the next lines index into the rows.
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0][0], QStringLiteral("1"));
    EXPECT_EQ(listed[0][12], QStringLiteral("CARLOS DIAS"));
    EXPECT_EQ(listed[0][13], QStringLiteral("FRIGORÍFICO BOA VISTA LTDA"));
    EXPECT_EQ(listed[1][0], QStringLiteral("2")); // 23:59:59 of the last day is inside the period
    // Visit 2 names no employee; an inner join would drop it instead of showing NULL.
    EXPECT_EQ(listed[1][12], QStringLiteral("-"));
    listed = this->rows(pending, period);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0][0], QStringLiteral("1"));
}

// Statements 6 to 9 of the register: the lookups of the detail window.
TYPED_TEST(ModuleStatementTest, LookupsOfTheDetailWindow)
{
    const std::vector<QStringList> companies = this->rows(QStringLiteral(
        "SELECT CODIGO_EMPRESA \"Codigo\",RAZAO_SOCIAL \"Razão Social\"\n  FROM (\n SELECT CODIGO_EMPRESA,\n RAZAO_SOCIAL\n"
        " FROM KORVE_FIS.EMPRESA\n WHERE CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA\n FROM KORVE.EMPRESAS_PERMITIDAS)\n"
        " ORDER BY RAZAO_SOCIAL\n ) "));
    // AGROPECUÁRIA sorts before FRIGORÍFICO, so company 3 comes first. The sort is in the inner
    // query, and its order has to pass through the outer select.
    ASSERT_EQ(companies.size(), 2u);
    EXPECT_EQ(companies[0], (QStringList{"3", "AGROPECUÁRIA SANTA LUZIA"}));
    EXPECT_EQ(companies[1], (QStringList{"1", "FRIGORÍFICO BOA VISTA LTDA"}));

    // Quoted aliases must come back as written, with accent and lower case, unlike unquoted names,
    // which these tests expect in upper case.
    EXPECT_EQ(this->labels(QStringLiteral(" SELECT /*PRG #3439*/ Codigo_Funcionario \"Código\", Nome \"Nome\"\n    FROM KORVE_RH.Funcionario")),
              (QStringList{QStringLiteral("Código"), QStringLiteral("Nome")}));

    // The visitor search: one row per document's digits (the newest visit), and the active people.
    std::vector<QStringList> visitors = this->rows(QStringLiteral(
        " SELECT SUBSTR(V.NOME_VISITANTE,0,60) \"Visitante\",\n V.RG_CPF \"RG/CPF\"\n FROM KORVE_PEC.VISITANTE V,\n"
        " (SELECT MAX(TMP.ID_VISITANTE) ID_VISITANTE,\n TMP.RG_CPF\n FROM (\n SELECT V.ID_VISITANTE,\n"
        " KORVE.SO_NUMERO(V.RG_CPF) RG_CPF\n FROM KORVE_PEC.VISITANTE V\n )TMP\n GROUP BY TMP.RG_CPF) V1\n"
        " WHERE V.ID_VISITANTE = V1.ID_VISITANTE\n UNION\n SELECT SUBSTR(E.NOME, 0,60)\n \"Visitante\",\n"
        " E.CPF_CNPJ \"RG/CPF\"\n FROM KORVE_VEN.ENTIDADE E\n WHERE NVL(E.ATIVA,0) = 1\n GROUP BY NOME, CPF_CNPJ "));
    // A UNION without ORDER BY promises no order, so the rows are sorted before they are compared.
    std::sort(visitors.begin(), visitors.end());
    // Visits 1 and 2 fall into one group by their digits, and MAX keeps visit 2 with its document
    // as it was typed. Visit 4, without a document, forms a group of its own.
    EXPECT_EQ(visitors, (std::vector<QStringList>{{"ANA SOUZA", "529.982.247-25"},
                                                 {"VISITANTE 2", "52998224725"},
                                                 {"VISITANTE 3", "MS-1.234.567"},
                                                 {"VISITANTE 4", "-"}}));

    // The fill-in by document: the newest visit first, then the person.
    const QString fillIn = QStringLiteral(
        " SELECT TMP.*\n FROM (\n SELECT V.NOME_VISITANTE,\n V.RG_CPF,\n V.PLACA,\n V.EMPRESA,\n V.VEICULO,\n"
        " V.CODIGO_FUNCIONARIO,\n V.CODIGO_EMPRESA,\n F.NOME NOME_FUNCIONARIO,\n E.RAZAO_SOCIAL,\n V.ID_VISITANTE\n"
        " FROM KORVE_PEC.VISITANTE  V,\n KORVE_RH.FUNCIONARIO F,\n KORVE_VEN.ENTIDADE   EN,\n KORVE_FIS.EMPRESA    E\n"
        " WHERE V.CODIGO_FUNCIONARIO = F.CODIGO_FUNCIONARIO(+)\n AND F.ID_ENTIDADE = EN.ID_ENTIDADE(+)\n"
        " AND V.CODIGO_EMPRESA = E.CODIGO_EMPRESA(+)\n AND KORVE.SO_NUMERO(NVL(V.RG_CPF, EN.CPF_CNPJ)) = KORVE.SO_NUMERO(:RG_CPF)\n"
        " UNION\n SELECT EN.NOME NOME_VISITANTE,\n EN.CPF_CNPJ,\n NULL PLACA,\n NULL EMPRESA,\n NULL VEICULO,\n"
        " F.CODIGO_FUNCIONARIO,\n NULL CODIGO_EMPRESA,\n F.NOME NOME_FUNCIONARIO,\n NULL RAZAO_SOCIAL,\n 0 ID_VISITANTE\n"
        " FROM KORVE_VEN.ENTIDADE EN,\n KORVE_RH.FUNCIONARIO F\n WHERE EN.ID_ENTIDADE = F.ID_ENTIDADE(+)\n"
        " AND KORVE.SO_NUMERO(EN.CPF_CNPJ) = KORVE.SO_NUMERO(:RG_CPF)) TMP\n ORDER BY TMP.ID_VISITANTE DESC");
    // SO_NUMERO is applied to both sides, so the spaces typed here do not matter. The person's
    // branch carries ID_VISITANTE 0, which DESC puts after the visits: 2, 1, 0.
    std::vector<QStringList> found = this->rows(fillIn, {text("RG_CPF", QStringLiteral("529 982 247 25"))});
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].last(), QStringLiteral("2"));
    EXPECT_EQ(found[1].last(), QStringLiteral("1"));
    EXPECT_EQ(found[2], (QStringList{"ANA SOUZA", "529.982.247-25", "-", "-", "-", "-", "-", "-", "-", "0"}));
    // No visit holds Bruno's document, so the row comes from the person's branch alone, with
    // employee 1002 joined through ID_ENTIDADE and the visit's own columns NULL.
    found = this->rows(fillIn, {text("RG_CPF", QStringLiteral("11144477735"))});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], (QStringList{"BRUNO LIMA", "111.444.777-35", "-", "-", "-", "1002", "-", "BRUNO LIMA", "-", "0"}));
    // An empty document is NULL, as in Oracle: it finds nothing, not every
    // visit whose document holds no digits (VISITANTE 4's "-").
    EXPECT_TRUE(this->rows(fillIn, {text("RG_CPF", QStringLiteral(""))}).empty());
    // A dash alone leaves no digits to compare, so it must match no visit and no person.
    EXPECT_TRUE(this->rows(fillIn, {text("RG_CPF", QStringLiteral("-"))}).empty());
}

// What the shared data module and the common routines run.
TYPED_TEST(ModuleStatementTest, SessionSetUpAndCommonRoutines)
{
    // The after-connect statements of an own connection.
    this->run(QStringLiteral("SET ROLE KORVE_USER IDENTIFIED BY ") + QString::fromLatin1(testRolePassword));
    this->run(QStringLiteral("BEGIN KORVE.SET_NLS_PARAMETERS; END;"));
    // The package keeps the company number for the session. The two statements after this one read
    // it back through GET_EMPRESA, and the logo is found by it, so this call must come first.
    this->run(QStringLiteral("BEGIN KORVE.PKG_KORVE.SET_EMPRESA(:empresa); END;"), {number("empresa", 1.0)});
    EXPECT_EQ(this->value(QStringLiteral("select KORVE.PKG_KORVE.Get_Empresa EMPRESA from dual")).toLongLong(), 1);
    EXPECT_EQ(this->value(QStringLiteral("SELECT LOGOTIPO FROM KORVE_FIS.EMPRESA\n WHERE CODIGO_EMPRESA = KORVE.PKG_KORVE.GET_EMPRESA")).toByteArray(),
              QByteArray("PNG"));
    EXPECT_EQ(this->rows(QStringLiteral("SELECT NVL(korve.pkg_korve.get_NO_INSERT,0) NO_INSERT, NVL(korve.pkg_korve.get_NO_UPDATE,0) "
                                        "NO_UPDATE, NVL(korve.pkg_korve.get_NO_DELETE,0) NO_DELETE from DUAL")),
              (std::vector<QStringList>{{"0", "0", "0"}}));
    EXPECT_EQ(this->value(QStringLiteral("SELECT codigo_pais_empresa FROM KORVE.CONFIG_KORVE")).toLongLong(), 1058);
    EXPECT_EQ(this->value(QStringLiteral("SELECT ativa_log_auditoria FROM KORVE.CONFIG_KORVE")).toLongLong(), 0);
    EXPECT_EQ(this->value(QStringLiteral("select RAZAO_SOCIAL NOME from KORVE_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"),
                          {number("empresa", 2.0)}),
              QStringLiteral("CURTUME BOA VISTA S.A."));
    EXPECT_EQ(this->value(QStringLiteral("SELECT Nome FROM KORVE_RH.Funcionario WHERE Codigo_Funcionario = :1"), {text("1", QStringLiteral("1001"))}),
              QStringLiteral("CARLOS DIAS"));
    // The seeded visits carry numbers of their own and draw nothing from the sequence, so a new
    // host gives 1 and then 2.
    for (qint64 expected : {1, 2})
        EXPECT_EQ(this->value(QStringLiteral("SELECT Korve_Pec.SQ_Visitante.NEXTVAL SEQUENCIAL FROM DUAL")).toLongLong(), expected);
    // The engine's error text is passed in as a parameter, so the routine gets the same input
    // whichever engine runs the test. The comparison covers the first 32 characters of the
    // message.
    EXPECT_EQ(this->value(QStringLiteral("select korve.pkg_erro.mensagem_erro(:1) mensagem from dual"),
                          {text("1", QStringLiteral("FOREIGN KEY constraint failed"))})
                  .toString()
                  .left(32),
              QStringLiteral("O registro se refere a um cadast"));
    const QDateTime server = this->value(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL")).toDateTime();
    EXPECT_TRUE(server.isValid());

    // The hand-over rows, read and removed inside the session.
    this->run(QStringLiteral("INSERT INTO KORVE.KORVE_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*LANGUAGE', '2', 2)"));
    this->run(QStringLiteral("INSERT INTO KORVE.KORVE_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*USER NAME', 'PORTARIA', 1)"));
    // LANGUAGE was inserted first, but its N_VALUE of 2 puts it second. The asterisks are plain
    // characters in LIKE; the % is the wildcard.
    EXPECT_EQ(this->rows(QStringLiteral("select * from korve.korve_session where name like '*BDE*%' order by n_value")),
              (std::vector<QStringList>{{"*BDE*USER NAME", "PORTARIA", "1"}, {"*BDE*LANGUAGE", "2", "2"}}));
    this->run(QStringLiteral("delete korve.korve_session where name like '*BDE*%'"));
    EXPECT_EQ(this->count(QStringLiteral("KORVE.KORVE_SESSION")), 0);
}

// The audit block writes one row, or none when the text is too long, and never fails.
TYPED_TEST(ModuleStatementTest, AuditBlock)
{
    // The inner handler swallows the insert's error, so the caller sees no exception. The commit
    // stands after the insert in the same inner block and is skipped when the insert fails.
    const QString block = QStringLiteral("begin\n begin\n  insert into KORVE.LOG_KORVE (USUARIO, DATA, FORM, ACTION, OBSERVACAO)\n"
                                         "    values (USER, sysdate, :form, :action, :log ); \n  commit;\n EXCEPTION WHEN others THEN\n"
                                         "   null;\n end;\nend;");
    const auto audit = [&](const QString &log) {
        this->run(block, {text("form", QStringLiteral("F_Visita")), text("action", QStringLiteral("insert")), text("log", log)});
    };
    audit(QStringLiteral("(Inclusão) - Usuário: X - Data: 10/03/2024"));
    // This call must return without an exception and leave the row of the call before it in place.
    audit(QString(2001, u'x'));
    const std::vector<QStringList> written = this->rows(QStringLiteral("SELECT USUARIO, FORM, ACTION, OBSERVACAO FROM KORVE.LOG_KORVE"));
    ASSERT_EQ(written.size(), 1u);
    // mid(1) leaves out USUARIO, which is no fixed text; the next line compares it with the
    // session's own USER.
    EXPECT_EQ(written[0].mid(1), (QStringList{"F_Visita", "insert", "(Inclusão) - Usuário: X - Data: 10/03/2024"}));
    EXPECT_EQ(written[0][0], this->value(QStringLiteral("select user \"USER\" from dual")).toString());
}

// The error window's accounting branch.
TYPED_TEST(ModuleStatementTest, InconsistencyList)
{
    this->run(QStringLiteral("INSERT INTO KORVE_FIS.CONTABILIZACAO_PENDENTE (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) "
                             "VALUES (1, :D, 7, 'NF-E', '000123', :TEXTO)"),
              {moment("D", QDateTime(QDate(2024, 3, 10), QTime(0, 0))), text("TEXTO", QString(300, u'e'))});
    // The block is glued together from pieces, and the two spaces before the package name keep it
    // apart from BEGIN. The call has to turn the pending entry into the one row that the list then
    // finds.
    this->run(QStringLiteral("BEGIN") + QStringLiteral("  KORVE_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;") + QStringLiteral("END;"));
    const QString list = QStringLiteral("select i.*,\n       substr(i.descricao_erro, 1, 250) descricao\n"
                                        "  from korve_fis.inconsistencia_contabilizacao i\norder by i.data,\n         i.especie\n ");
    const std::vector<QStringList> listed = this->rows(list);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(this->labels(list).last(), QStringLiteral("DESCRICAO"));
    // The entry was stored with 300 characters, so the list's substr has to cut 50 of them.
    EXPECT_EQ(listed[0].last().size(), 250);
    this->run(QStringLiteral("BEGIN") + QStringLiteral("  KORVE_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;")
              + QStringLiteral("  DELETE KORVE_FIS.INCONSISTENCIA_CONTABILIZACAO;") + QStringLiteral("END;"));
    EXPECT_TRUE(this->rows(list).empty());
}

// The modify and delete statements find the visit by its old number.
TYPED_TEST(ModuleStatementTest, ModifyAndDeleteOfTheUpdateObject)
{
    // The statement sets ID_VISITANTE as well, so the row is looked up through the separate
    // OLD_ID_VISITANTE. Both are bound to 1 here, and the visit keeps its number.
    const QString modify = QStringLiteral(
        "UPDATE KORVE_PEC.VISITANTE\n SET ID_VISITANTE       = :ID_VISITANTE,\n DATA               = :DATA,\n"
        " NOME_VISITANTE     = :NOME_VISITANTE,\n CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO,\n CODIGO_EMPRESA     = :CODIGO_EMPRESA,\n"
        " HORA_ENTRADA       = :HORA_ENTRADA,\n HORA_SAIDA         = :HORA_SAIDA,\n OBSERVACAO         = :OBSERVACAO,\n"
        " EMPRESA            = :EMPRESA,\n VEICULO            = :VEICULO,\n PLACA              = :PLACA,\n RG_CPF             = :RG_CPF\n"
        " WHERE ID_VISITANTE = :OLD_ID_VISITANTE\n ");
    const QDateTime entry(QDate(2024, 3, 10), QTime(10, 0));
    const db::ParamList row{number("ID_VISITANTE", 1), moment("DATA", QDateTime(entry.date(), QTime(0, 0))),
                            text("NOME_VISITANTE", QStringLiteral("ANA SOUZA")), number("CODIGO_FUNCIONARIO", 1002),
                            number("CODIGO_EMPRESA", 1), moment("HORA_ENTRADA", entry), moment("HORA_SAIDA", entry.addSecs(3600)),
                            text("OBSERVACAO", QStringLiteral("ENTREGA DE GADO\nLOTE 3")), text("EMPRESA", QVariant()),
                            text("VEICULO", QVariant()), text("PLACA", QStringLiteral("ABC1D23")),
                            text("RG_CPF", QStringLiteral("529.982.247-25")), number("OLD_ID_VISITANTE", 1)};
    EXPECT_EQ(this->db->connection().execute(modify, row)->rowsAffected(), 1);
    EXPECT_EQ(this->value(QStringLiteral("SELECT OBSERVACAO FROM KORVE_PEC.VISITANTE WHERE ID_VISITANTE = 1")),
              QStringLiteral("ENTREGA DE GADO\nLOTE 3"));
    const QString remove = QStringLiteral("delete from KORVE_PEC.VISITANTE\nwhere\n  ID_VISITANTE = :OLD_ID_VISITANTE");
    EXPECT_EQ(this->db->connection().execute(remove, {number("OLD_ID_VISITANTE", 1)})->rowsAffected(), 1);
    // Deleting a visit that is gone is no error; the count of 0 is what tells the caller that
    // nothing was there.
    EXPECT_EQ(this->db->connection().execute(remove, {number("OLD_ID_VISITANTE", 1)})->rowsAffected(), 0);
}

} // namespace
} // namespace visits::test
