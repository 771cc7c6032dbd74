/*
 * Carries people on site between the database and Presenca values, in both directions. For
 * reading, lePresentes opens the joined statement and hands the query to presentesDe, which turns
 * rows into values and works equally on another query with the same column names. For writing,
 * parametrosPessoa and parametrosEvento bind by parameter name, passing optional values through
 * dataHora and texto. The outer join in the statement keeps a visit whose employee is not found,
 * with an empty employee name.
 */
#include "evacuation/who_is_on_site.h"

#include "data/data_base.h"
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

// The query must be open already, since its columns are looked up before the first row is read.
std::vector<Presenca> presentesDe(db::Query &query)
{
    // Positions are looked up by name once, so the loop reads by index and the query may list its
    // columns in another order.
    const int id = query.fieldByName(QStringLiteral("ID_VISITANTE")).index();
    const int nome = query.fieldByName(QStringLiteral("NOME_VISITANTE")).index();
    const int documento = query.fieldByName(QStringLiteral("RG_CPF")).index();
    const int empresa = query.fieldByName(QStringLiteral("EMPRESA")).index();
    const int veiculo = query.fieldByName(QStringLiteral("VEICULO")).index();
    const int placa = query.fieldByName(QStringLiteral("PLACA")).index();
    const int funcionario = query.fieldByName(QStringLiteral("NOME_FUNCIONARIO")).index();
    const int entrada = query.fieldByName(QStringLiteral("HORA_ENTRADA")).index();
    std::vector<Presenca> pessoas;
    // Starts from the first row wherever the query stood; an empty result gives an empty vector.
    for (query.first(); !query.eof(); query.next()) {
        Presenca p;
        p.idVisitante = query.field(id).asInteger();
        p.nome = query.field(nome).asString();
        p.documento = query.field(documento).asString();
        p.empresa = query.field(empresa).asString();
        p.veiculo = query.field(veiculo).asString();
        p.placa = query.field(placa).asString();
        p.funcionario = query.field(funcionario).asString();
        // A null entry leaves p.entrada as constructed instead of converting a null to a time.
        // With the statement above that takes both HORA_ENTRADA and DATA being null.
        if (!query.field(entrada).isNull())
            p.entrada = query.field(entrada).asDateTime();
        pessoas.push_back(std::move(p));
    }
    return pessoas;
}

QVariant dataHora(const QDateTime &value) { return value.isValid() ? QVariant(value) : QVariant(); }
// Only a zero-length text becomes null; a text made of spaces is bound as it is.
QVariant texto(const QString &value) { return value.isEmpty() ? QVariant() : QVariant(value); }
// The variant holds a 64-bit integer, not a bool, to go with the Integer type it is bound as.
QVariant numero(bool value) { return qint64(value ? 1 : 0); }

// Set comMarcas only for a statement that has the two mark parameters; without it they are not
// bound at all.
void parametrosPessoa(db::Query &query, const Presenca &p, bool comMarcas)
{
    query.setParam(QStringLiteral("ID_VISITANTE"), p.idVisitante, db::DataType::Integer);
    query.setParam(QStringLiteral("NOME_VISITANTE"), texto(p.nome), db::DataType::Text);
    query.setParam(QStringLiteral("RG_CPF"), texto(p.documento), db::DataType::Text);
    query.setParam(QStringLiteral("EMPRESA"), texto(p.empresa), db::DataType::Text);
    query.setParam(QStringLiteral("VEICULO"), texto(p.veiculo), db::DataType::Text);
    query.setParam(QStringLiteral("PLACA"), texto(p.placa), db::DataType::Text);
    query.setParam(QStringLiteral("NOME_FUNCIONARIO"), texto(p.funcionario), db::DataType::Text);
    query.setParam(QStringLiteral("HORA_ENTRADA"), dataHora(p.entrada), db::DataType::DateTime);
    if (!comMarcas)
        return;
    query.setParam(QStringLiteral("SEGURO"), numero(p.seguro), db::DataType::Integer);
    query.setParam(QStringLiteral("HORA_SEGURO"), dataHora(p.seguroEm), db::DataType::DateTime);
}

void parametrosEvento(db::Query &query, const EventoEvacuacao &evento)
{
    // The key skips texto(), so an empty one is not turned into NULL here as an empty USUARIO is.
    query.setParam(QStringLiteral("CHAVE"), evento.chave, db::DataType::Text);
    query.setParam(QStringLiteral("INICIO"), dataHora(evento.inicio), db::DataType::DateTime);
    query.setParam(QStringLiteral("FIM"), dataHora(evento.fim), db::DataType::DateTime);
    query.setParam(QStringLiteral("SIMULADO"), numero(evento.simulado), db::DataType::Integer);
    query.setParam(QStringLiteral("USUARIO"), texto(evento.usuario), db::DataType::Text);
    query.setParam(QStringLiteral("COPIA_LOCAL"), numero(evento.copiaLocal), db::DataType::Integer);
    query.setParam(QStringLiteral("LISTA_DE"), dataHora(evento.listaDe), db::DataType::DateTime);
}

// The list is filled during static initialization, so another file's static initializer must not
// rely on it.
const QStringList &sqlPresentes() { return statement; }

// The rows are copied out before the local query ends, so the result is a snapshot. People of the
// same name come in order of visit number.
std::vector<Presenca> lePresentes()
{
    db::Query query;
    query.setDatabaseName(data::dataBaseAlias());
    query.setSql(statement);
    query.open();
    return presentesDe(query);
}

} // namespace visits::evacuation
