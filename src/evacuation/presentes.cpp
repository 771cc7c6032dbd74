/*
 * Reads the people on site from the server and turns query rows into Presenca values. lePresentes
 * runs the statement and hands the open query to presentesDe, which CopiaLocal also uses for its
 * own tables. A null exit time is the only filter, and the outer join keeps visits whose employee
 * has no FUNCIONARIO row.
 */
#include "evacuation/presentes.h"

#include "platform/db/query.h"

namespace visits::evacuation {

namespace {

// An emptied entry counts from the visit's date.
const QStringList statement{
    QStringLiteral("SELECT V.ID_VISITANTE,"),
    QStringLiteral("       V.NOME_VISITANTE,"),
    QStringLiteral("       V.RG_CPF,"),
    QStringLiteral("       V.EMPRESA,"),
    QStringLiteral("       V.VEICULO,"),
    QStringLiteral("       V.PLACA,"),
    QStringLiteral("       F.NOME NOME_FUNCIONARIO,"),
    QStringLiteral("       NVL(V.HORA_ENTRADA, V.DATA) HORA_ENTRADA"),
    QStringLiteral("  FROM KORVE_PEC.VISITANTE V,"),
    QStringLiteral("       KORVE_RH.FUNCIONARIO F"),
    QStringLiteral(" WHERE V.CODIGO_FUNCIONARIO = F.CODIGO_FUNCIONARIO(+)"),
    QStringLiteral("   AND V.HORA_SAIDA IS NULL"),
    QStringLiteral(" ORDER BY V.NOME_VISITANTE, V.ID_VISITANTE"),
};

} // namespace

// Needs an open query that has all eight columns. They are found by name once, before the loop, so
// their order is free and extra ones, such as SEGURO in EVENTO_PESSOA, are ignored. It returns one
// person per row in the query's order, which eventosPendentes relies on, and leaves the query at
// its end.
std::vector<Presenca> presentesDe(db::Query &query)
{
    const int id = query.fieldByName(QStringLiteral("ID_VISITANTE")).index();
    const int nome = query.fieldByName(QStringLiteral("NOME_VISITANTE")).index();
    const int documento = query.fieldByName(QStringLiteral("RG_CPF")).index();
    const int empresa = query.fieldByName(QStringLiteral("EMPRESA")).index();
    const int veiculo = query.fieldByName(QStringLiteral("VEICULO")).index();
    const int placa = query.fieldByName(QStringLiteral("PLACA")).index();
    const int funcionario = query.fieldByName(QStringLiteral("NOME_FUNCIONARIO")).index();
    const int entrada = query.fieldByName(QStringLiteral("HORA_ENTRADA")).index();
    std::vector<Presenca> pessoas;
    for (query.first(); !query.eof(); query.next()) {
        Presenca p;
        p.idVisitante = query.field(id).asInteger();
        p.nome = query.field(nome).asString();
        p.documento = query.field(documento).asString();
        p.empresa = query.field(empresa).asString();
        p.veiculo = query.field(veiculo).asString();
        p.placa = query.field(placa).asString();
        p.funcionario = query.field(funcionario).asString();
        // From the server this is null only when both the entry and the visit's date are; entrada
        // then stays invalid.
        if (!query.field(entrada).isNull())
            p.entrada = query.field(entrada).asDateTime();
        pessoas.push_back(std::move(p));
    }
    return pessoas;
}

std::vector<Presenca> lePresentes()
{
    db::Query query;
    query.setDatabaseName(QStringLiteral("Data_Base"));
    query.setSql(statement);
    query.open();
    return presentesDe(query);
}

} // namespace visits::evacuation
