/*
 * Stores a finished roll call: one event row, one row per person and the audit record. The key
 * made by novaChave lets an attempt be repeated, as gravaEvento looks it up before inserting and
 * returns the number already given. When an attempt throws, servidorFora tells a server that is
 * away from one that refused.
 */
#include "evacuation/server_write.h"

#include "evacuation/connection.h"
#include "evacuation/who_is_on_site.h"

#include "common/routines.h"
#include "data/data_base.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/textformat.h"
#include "platform/db/transaction.h"

#include <QUuid>
#include <stdexcept>

namespace visits::evacuation {

namespace {

// GRAVADO_EM takes the server's clock, while INICIO and LISTA_DE are bound and come from the
// workstation's clock when the roll call was opened from the copy.
const QStringList insertEvento{
    QStringLiteral("INSERT INTO KORVE_PEC.EVACUACAO (ID_EVACUACAO, CHAVE, INICIO, FIM, SIMULADO, USUARIO,"),
    QStringLiteral("                                 COPIA_LOCAL, LISTA_DE, GRAVADO_EM)"),
    QStringLiteral("VALUES (:ID_EVACUACAO, :CHAVE, :INICIO, :FIM, :SIMULADO, :USUARIO,"),
    QStringLiteral("        :COPIA_LOCAL, :LISTA_DE, SYSDATE)"),
};

const QStringList insertPessoa{
    QStringLiteral("INSERT INTO KORVE_PEC.EVACUACAO_PESSOA (ID_EVACUACAO, ID_VISITANTE, NOME_VISITANTE, RG_CPF,"),
    QStringLiteral("                                        EMPRESA, VEICULO, PLACA, NOME_FUNCIONARIO,"),
    QStringLiteral("                                        HORA_ENTRADA, SEGURO, HORA_SEGURO)"),
    QStringLiteral("VALUES (:ID_EVACUACAO, :ID_VISITANTE, :NOME_VISITANTE, :RG_CPF,"),
    QStringLiteral("        :EMPRESA, :VEICULO, :PLACA, :NOME_FUNCIONARIO,"),
    QStringLiteral("        :HORA_ENTRADA, :SEGURO, :HORA_SEGURO)"),
};


// A null variant means that no event has this key yet.
QVariant numeroGravado(const QString &chave)
{
    db::Query query;
    query.setDatabaseName(data::dataBaseAlias());
    query.setSql(QStringLiteral("SELECT ID_EVACUACAO FROM KORVE_PEC.EVACUACAO WHERE CHAVE = :CHAVE"));
    query.setParam(QStringLiteral("CHAVE"), chave, db::DataType::Text);
    query.open();
    return query.isEmpty() ? QVariant() : query.field(0).value();
}

void insere(const EventoEvacuacao &evento, qint64 numero)
{
    db::Query query;
    query.setDatabaseName(data::dataBaseAlias());
    query.setSql(insertEvento);
    query.setParam(QStringLiteral("ID_EVACUACAO"), numero, db::DataType::Integer);
    parametrosEvento(query, evento);
    query.execSql();

    // The event row goes first, as the people's rows carry its number. The statement is set once
    // and run for each person with fresh parameters; with nobody on site only the event row is
    // written.
    query.setSql(insertPessoa);
    for (const Presenca &p : evento.pessoas) {
        query.setParam(QStringLiteral("ID_EVACUACAO"), numero, db::DataType::Integer);
        parametrosPessoa(query, p, true);
        query.execSql();
    }
}

} // namespace

// Rethrows the error to sort it by type, so `error` must hold an exception. A transaction the host
// has open counts as away, because the event can be written once it ends; errors of other types,
// such as the invalid_argument for an empty key, count as a refusal.
bool servidorFora(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const db::ForeignTransactionError &) {
        return true;
    } catch (const db::DbError &e) {
        return e.kind() == db::DbError::Kind::Connection;
    } catch (...) {
        return false;
    }
}

// A random UUID, 36 characters long, so a workstation can make a key while the server is away.
QString novaChave() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

// The wording is Portuguese whatever the module's language, beginning for instance "(Evacuação) -
// Código: 12 - Simulado: Sim".
QString textoAuditoria(const EventoEvacuacao &evento, qint64 numero)
{
    const auto simNao = [](bool value) { return value ? QStringLiteral("Sim") : QStringLiteral("Não"); };
    QString text = QStringLiteral("(Evacuação) - Código: ") + QString::number(numero)
        + QStringLiteral(" - Simulado: ") + simNao(evento.simulado)
        + QStringLiteral(" - Início: ") + db::dateTimeToText(evento.inicio)
        + QStringLiteral(" - Fim: ") + db::dateTimeToText(evento.fim)
        + QStringLiteral(" - Na planta: ") + QString::number(evento.pessoas.size())
        + QStringLiteral(" - Em segurança: ") + QString::number(evento.seguros())
        + QStringLiteral(" - Faltando: ") + QString::number(evento.faltando())
        + QStringLiteral(" - Usuário: ") + evento.usuario;
    if (evento.copiaLocal)
        text += QStringLiteral(" - Cópia local de: ") + db::dateTimeToText(evento.listaDe);
    return text;
}

qint64 gravaEvento(const EventoEvacuacao &evento)
{
    if (evento.chave.isEmpty())
        throw std::invalid_argument("A roll call without its key cannot be stored");
    exigeResposta(dataBase());
    // The audit block commits the session: inside a transaction the host
    // began, nothing is written and the host's work stays as it was.
    db::Transaction transaction(dataBase(), db::Transaction::JoinWith::Refusal);
    const QVariant gravado = numeroGravado(evento.chave);
    // An earlier attempt got through: there is nothing left to write and the transaction is just
    // closed.
    if (!gravado.isNull()) {
        transaction.commit();
        return gravado.toLongLong();
    }
    const auto numero = qint64(common::ProximoSequencial(QStringLiteral("KORVE_PEC.SQ_EVACUACAO")));
    // Must come before the audit call, which may commit: rows inserted after it would no longer
    // stand or fall together with the audit record.
    insere(evento, numero);
    // The audit block commits the whole transaction with its row; when
    // auditing is not in force nothing was committed yet.
    common::GravaLogAuditoria(textoAuditoria(evento, numero), QStringLiteral("insert"), QStringLiteral("F_Evacuacao"));
    transaction.commit();
    return numero;
}

} // namespace visits::evacuation
