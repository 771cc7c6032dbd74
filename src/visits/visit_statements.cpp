// The register's statements, in the module's Oracle dialect, exactly as the
// register holds them: the data layer translates them for the engine.
#include "visits/visit_statements.h"

namespace visits::visitas {

// The visit list: fifteen lines, the pending marker on the eleventh, two blank lines at the end.
const QStringList &visitListSql()
{
    // The outer joins (+) keep visits whose employee or company code is empty or unknown. The end
    // date comes in at 00:00, and 0.99999 of a day is 86399 seconds, so a period from the 10th to
    // the 10th runs from 00:00:00 to 23:59:59. A null bound makes the BETWEEN match no row. The
    // marker stands after the last condition because its replacement begins with AND and so
    // extends the WHERE; its text must stay equal to pendingMarker, or the pending switch finds
    // nothing to replace.
    static const QStringList lines = {
        QStringLiteral("SELECT /*PRG #3438*/ *"),
        QStringLiteral("  FROM (SELECT V.*,"),
        QStringLiteral("                             F.NOME NOME_FUNCIONARIO,"),
        QStringLiteral("                            E.RAZAO_SOCIAL"),
        QStringLiteral("                 FROM KORVE_PEC.VISITANTE V,"),
        QStringLiteral("                            KORVE_RH.FUNCIONARIO F,"),
        QStringLiteral("                            KORVE_FIS.EMPRESA E"),
        QStringLiteral("         WHERE V.CODIGO_FUNCIONARIO = F.CODIGO_FUNCIONARIO(+)"),
        QStringLiteral("               AND V.CODIGO_EMPRESA = E.CODIGO_EMPRESA(+)"),
        QStringLiteral("               AND V.DATA               BETWEEN :DATA_INICIAL AND :DATA_FINAL + 0.99999"),
        QStringLiteral("           /* FILTRO */"),
        QStringLiteral("        ORDER BY V.ID_VISITANTE"),
        QStringLiteral("       )"),
        QStringLiteral(" "),
        QStringLiteral(" "),
    };
    // The shared list is const: the marker is swapped in the query's own SQL and not here, so a
    // new window starts again from the marker.
    return lines;
}

// The update object's modify statement; the row is found by the number it was read with.
const QStringList &visitModifySql()
{
    // Parameters carry the names of the columns they fill, and :OLD_ID_VISITANTE holds the number
    // before the edit, so the row is found even when the number itself was changed. The twelve
    // columns are written whether edited or not. NOME_FUNCIONARIO and RAZAO_SOCIAL, which the list
    // also shows, are left out because they belong to the joined tables.
    static const QStringList lines = {
        QStringLiteral("UPDATE KORVE_PEC.VISITANTE"),
        QStringLiteral("   SET ID_VISITANTE       = :ID_VISITANTE,"),
        QStringLiteral("       DATA               = :DATA,"),
        QStringLiteral("       NOME_VISITANTE     = :NOME_VISITANTE,"),
        QStringLiteral("       CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO,"),
        QStringLiteral("       CODIGO_EMPRESA     = :CODIGO_EMPRESA,"),
        QStringLiteral("       HORA_ENTRADA       = :HORA_ENTRADA,"),
        QStringLiteral("       HORA_SAIDA         = :HORA_SAIDA,"),
        QStringLiteral("       OBSERVACAO         = :OBSERVACAO,"),
        QStringLiteral("       EMPRESA            = :EMPRESA,"),
        QStringLiteral("       VEICULO            = :VEICULO,"),
        QStringLiteral("       PLACA              = :PLACA,"),
        QStringLiteral("       RG_CPF             = :RG_CPF"),
        QStringLiteral(" WHERE ID_VISITANTE = :OLD_ID_VISITANTE"),
        QStringLiteral(" "),
    };
    return lines;
}

// The update object's insert statement.
const QStringList &visitInsertSql()
{
    // Columns and values pair by position, twelve on each side in the same order, so a new column
    // needs its name and its parameter at the same place in both halves, and a line in the modify
    // statement too. The statement draws no number itself: ID_VISITANTE must already be in the
    // row, where applyNewVisitDefaults puts it.
    static const QStringList lines = {
        QStringLiteral("INSERT INTO KORVE_PEC.VISITANTE( ID_VISITANTE,"),
        QStringLiteral("                                 DATA, "),
        QStringLiteral("                                 NOME_VISITANTE, "),
        QStringLiteral("                                 CODIGO_FUNCIONARIO,"),
        QStringLiteral("                                 CODIGO_EMPRESA,"),
        QStringLiteral("                                 HORA_ENTRADA,"),
        QStringLiteral("                                 HORA_SAIDA, "),
        QStringLiteral("                                 OBSERVACAO,"),
        QStringLiteral("                                 EMPRESA,"),
        QStringLiteral("                                 VEICULO,"),
        QStringLiteral("                                 PLACA,"),
        QStringLiteral("                                 RG_CPF )"),
        QStringLiteral("                         VALUES( :ID_VISITANTE, "),
        QStringLiteral("                                 :DATA, "),
        QStringLiteral("                                 :NOME_VISITANTE, "),
        QStringLiteral("                                 :CODIGO_FUNCIONARIO,"),
        QStringLiteral("                                 :CODIGO_EMPRESA,"),
        QStringLiteral("                                 :HORA_ENTRADA,"),
        QStringLiteral("                                 :HORA_SAIDA, "),
        QStringLiteral("                                 :OBSERVACAO,"),
        QStringLiteral("                                 :EMPRESA,"),
        QStringLiteral("                                 :VEICULO,"),
        QStringLiteral("                                 :PLACA,"),
        QStringLiteral("                                 :RG_CPF )"),
        QStringLiteral(""),
        QStringLiteral(" "),
    };
    return lines;
}

// The update object's delete statement.
const QStringList &visitDeleteSql()
{
    // Like the modify statement, it goes by the number the row was read with. When no row has that
    // number the statement removes nothing and raises no SQL error.
    static const QStringList lines = {
        QStringLiteral("delete from KORVE_PEC.VISITANTE"),
        QStringLiteral("where"),
        QStringLiteral("  ID_VISITANTE = :OLD_ID_VISITANTE"),
    };
    return lines;
}

// Every employee: "Código" (returned) and "Nome".
QString employeeSearchSql()
{
    // The code comes first, which makes it column 1 for the dialog's 1-based result column. Quoted
    // aliases keep their case and accents in Oracle, so code that names one of these columns must
    // spell it the same way.
    return QStringLiteral(" SELECT /*PRG #3439*/ Codigo_Funcionario \"Código\", Nome \"Nome\" FROM "
                          "KORVE_RH.Funcionario");
}

// The companies the user may work with, by legal name: "Codigo" (returned) and "Razão Social".
QString companySearchSql()
{
    // The sort is done inside the subquery, where the columns still have their own names, and the
    // outer SELECT renames them. A company whose code is not in KORVE.EMPRESAS_PERMITIDAS does not
    // appear.
    return QStringLiteral(" SELECT CODIGO_EMPRESA \"Codigo\",RAZAO_SOCIAL \"Razão Social\" FROM ( SELECT "
                          "CODIGO_EMPRESA, RAZAO_SOCIAL FROM KORVE_FIS.EMPRESA WHERE CODIGO_EMPRESA IN (SELECT "
                          "CODIGO_EMPRESA FROM KORVE.EMPRESAS_PERMITIDAS) ORDER BY RAZAO_SOCIAL )");
}

// Earlier visitors (the newest visit per document's digits) and active persons: "Visitante" and "RG/CPF" (returned).
QString visitorSearchSql()
{
    // V1 groups the visits by the digits of the document and keeps the highest number: visits 10
    // with "12.345-6" and 25 with "123456" form one group, and visit 25 supplies the name and the
    // spelling shown. UNION drops equal rows, so a person appears once when name and document
    // match the visit's exactly, and twice when the document is punctuated differently. Both
    // branches cut the name to 60 characters, so long names still compare equal. NVL counts a
    // person with an empty ATIVA as inactive.
    return QStringLiteral(" SELECT SUBSTR(V.NOME_VISITANTE,0,60) \"Visitante\", V.RG_CPF \"RG/CPF\" FROM "
                          "KORVE_PEC.VISITANTE V, (SELECT MAX(TMP.ID_VISITANTE) ID_VISITANTE, TMP.RG_CPF FROM ( "
                          "SELECT V.ID_VISITANTE, KORVE.SO_NUMERO(V.RG_CPF) RG_CPF FROM KORVE_PEC.VISITANTE V )TMP "
                          "GROUP BY TMP.RG_CPF) V1 WHERE V.ID_VISITANTE = V1.ID_VISITANTE UNION SELECT "
                          "SUBSTR(E.NOME, 0,60) \"Visitante\", E.CPF_CNPJ \"RG/CPF\" FROM KORVE_VEN.ENTIDADE E "
                          "WHERE NVL(E.ATIVA,0) = 1 GROUP BY NOME, CPF_CNPJ");
}

// Earlier visits with the document's digits, newest first, then persons with them (visit number 0).
// A visit without a document counts with its employee's registered document.
// Each branch finds its rows through an index on the digits (the visit's
// document, or the person's, and from there the employee and the employee's visits).
const QStringList &visitorFillInSql()
{
    // Put together once, on the first call, from three SELECTs joined by UNION. fillInVisitor sets
    // :RG_CPF once by name, and each branch refers to that same parameter. It then reads the first
    // row alone, so the final order decides who wins.
    static const QStringList lines = [] {
        // Shared by the two visit branches, so they cannot drift apart. UNION pairs columns by
        // position and takes the names from the first SELECT, so the person branch must give its
        // ten values in this same order; its EN.CPF_CNPJ, for example, comes out as RG_CPF.
        const QStringList visitColumns = {
            QStringLiteral("          SELECT V.NOME_VISITANTE,"),
            QStringLiteral("                 V.RG_CPF,"),
            QStringLiteral("                 V.PLACA,"),
            QStringLiteral("                 V.EMPRESA,"),
            QStringLiteral("                 V.VEICULO,"),
            QStringLiteral("                 V.CODIGO_FUNCIONARIO,"),
            QStringLiteral("                 V.CODIGO_EMPRESA,"),
            QStringLiteral("                 F.NOME NOME_FUNCIONARIO,"),
            QStringLiteral("                 E.RAZAO_SOCIAL,"),
            QStringLiteral("                 V.ID_VISITANTE"),
        };
        // The outer SELECT lets the sort name a column of the whole union. The parenthesis opened
        // here is closed on the last condition of the third branch.
        QStringList all{QStringLiteral(" SELECT TMP.*"), QStringLiteral("   FROM (")};
        all << visitColumns;
        // First branch: visits that carry the document themselves. Both sides are reduced to
        // digits, so the punctuation typed by the guard makes no difference, and the outer joins
        // keep visits without an employee or a company.
        all << QStringLiteral("            FROM KORVE_PEC.VISITANTE  V,")
            << QStringLiteral("                 KORVE_RH.FUNCIONARIO F,")
            << QStringLiteral("                 KORVE_FIS.EMPRESA    E")
            << QStringLiteral("           WHERE V.CODIGO_FUNCIONARIO = F.CODIGO_FUNCIONARIO(+)")
            << QStringLiteral("             AND V.CODIGO_EMPRESA = E.CODIGO_EMPRESA(+)")
            << QStringLiteral("             AND KORVE.SO_NUMERO(V.RG_CPF) = KORVE.SO_NUMERO(:RG_CPF)")
            << QStringLiteral("           UNION");
        // Second branch: visits stored without a document, found through the employee's person
        // record. The employee is joined without (+) here, as the match depends on there being
        // one. RG_CPF comes out null from this branch, and fillInVisitor copies it like the other
        // values.
        all << visitColumns;
        all << QStringLiteral("            FROM KORVE_PEC.VISITANTE  V,")
            << QStringLiteral("                 KORVE_RH.FUNCIONARIO F,")
            << QStringLiteral("                 KORVE_FIS.EMPRESA    E")
            << QStringLiteral("           WHERE V.CODIGO_FUNCIONARIO = F.CODIGO_FUNCIONARIO")
            << QStringLiteral("             AND V.CODIGO_EMPRESA = E.CODIGO_EMPRESA(+)")
            << QStringLiteral("             AND V.RG_CPF IS NULL")
            << QStringLiteral("             AND V.CODIGO_FUNCIONARIO IN (SELECT FP.CODIGO_FUNCIONARIO")
            << QStringLiteral("                                            FROM KORVE_RH.FUNCIONARIO FP,")
            << QStringLiteral("                                                 KORVE_VEN.ENTIDADE   EN")
            << QStringLiteral("                                           WHERE FP.ID_ENTIDADE = EN.ID_ENTIDADE")
            << QStringLiteral("                                             AND KORVE.SO_NUMERO(EN.CPF_CNPJ) = KORVE.SO_NUMERO(:RG_CPF))")
            << QStringLiteral("           UNION")
            << QStringLiteral("          SELECT EN.NOME NOME_VISITANTE,")
            << QStringLiteral("                 EN.CPF_CNPJ,")
            << QStringLiteral("                 NULL PLACA,")
            << QStringLiteral("                 NULL EMPRESA,")
            << QStringLiteral("                 NULL VEICULO,")
            << QStringLiteral("                 F.CODIGO_FUNCIONARIO,")
            << QStringLiteral("                 NULL CODIGO_EMPRESA,")
            << QStringLiteral("                 F.NOME NOME_FUNCIONARIO,")
            << QStringLiteral("                 NULL RAZAO_SOCIAL,")
            << QStringLiteral("                 0 ID_VISITANTE")
            << QStringLiteral("            FROM KORVE_VEN.ENTIDADE EN,")
            << QStringLiteral("                 KORVE_RH.FUNCIONARIO F")
            << QStringLiteral("           WHERE EN.ID_ENTIDADE = F.ID_ENTIDADE(+)")
            << QStringLiteral("             AND KORVE.SO_NUMERO(EN.CPF_CNPJ) = KORVE.SO_NUMERO(:RG_CPF)) TMP")
            << QStringLiteral("    ORDER BY TMP.ID_VISITANTE DESC");
        // The highest visit number comes first, and persons, numbered 0, come last: with visits
        // 640 and 812 and a registered person, 812 fills the form. The person is used when no
        // visit matches; the outer join adds the employee code and name if that person is an
        // employee.
        return all;
    }();
    return lines;
}

} // namespace visits::visitas
