/*
 * Records a visit's exit in two stages: an optional question to the guard, then a conditional
 * update with its audit row in one transaction. Each stage reads the visit afresh and puts it
 * through the same refusal test, and a reason found there reaches the guard as a warning and the
 * caller as false. The update repeats the conditions in its WHERE clause, which settles the case
 * where the row changes after the last read.
 */
#include "gate/exit_now.h"

#include "common/routines.h"
#include "common/session.h"
#include "gate/gate_texts.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ui/messages.h"

#include <stdexcept>

namespace visits::gate {

namespace {

const QString dataBaseName = QStringLiteral("Data_Base");

const QStringList visitStatement{
    QStringLiteral("SELECT V.* FROM KORVE_PEC.VISITANTE V"),
    QStringLiteral(" WHERE V.ID_VISITANTE = :ID_VISITANTE"),
};

// Written only while the visit has no exit and entered no later than it.
const QStringList exitStatement{
    QStringLiteral("UPDATE KORVE_PEC.VISITANTE"),
    QStringLiteral("   SET HORA_SAIDA = :HORA_SAIDA"),
    QStringLiteral(" WHERE ID_VISITANTE = :ID_VISITANTE"),
    QStringLiteral("   AND HORA_SAIDA IS NULL"),
    QStringLiteral("   AND NVL(HORA_ENTRADA, DATA) <= :HORA_SAIDA"),
};

db::Database &dataBase()
{
    db::Database *database = db::Database::find(dataBaseName);
    if (!database)
        throw std::runtime_error("The module's connection Data_Base does not exist");
    return *database;
}

// The visit's row, read now; empty when it no longer exists.
void readVisit(db::Query &visit, qint64 id)
{
    visit.setDatabaseName(dataBaseName);
    visit.setSql(visitStatement);
    visit.setParam(QStringLiteral("ID_VISITANTE"), id, db::DataType::Integer);
    visit.open();
}

// The visit's entry; its date when the entry was emptied.
QDateTime entryOf(db::Query &visit)
{
    const db::Field &entry = visit.fieldByName(QStringLiteral("HORA_ENTRADA"));
    // The same fallback as NVL(HORA_ENTRADA, DATA) in the update; the two must agree, or a visit
    // could pass the check here and then match no row.
    return (entry.isNull() ? visit.fieldByName(QStringLiteral("DATA")) : entry).asDateTime();
}

// Why the visit cannot take an exit now; empty when it can.
QString refusal(db::Query &visit, qint64 id, const QDateTime &now)
{
    if (visit.isEmpty())
        return gateText("NAO_EXISTE").arg(id);
    const QString name = visit.fieldByName(QStringLiteral("NOME_VISITANTE")).asString();
    const db::Field &exit = visit.fieldByName(QStringLiteral("HORA_SAIDA"));
    if (!exit.isNull())
        return gateText("JA_SAIU").arg(QString::number(id), name, whenText(exit.asDateTime()));
    const QDateTime entry = entryOf(visit);
    // Equal times pass, as with <= in the update: an entry at 10:05 refuses an exit at 10:00 but
    // not one at 10:05. An invalid time on either side skips the test.
    if (now.isValid() && entry.isValid() && now < entry)
        return gateText("ENTRADA_DEPOIS").arg(QString::number(id), whenText(entry));
    return {};
}

} // namespace

bool ExitRecorder::confirmAndRecord(qint64 id) const
{
    db::Query visit;
    readVisit(visit, id);
    // An invalid time is passed because the exit's time is not fixed yet; record() compares it
    // with the entry.
    if (const QString why = refusal(visit, id, {}); !why.isEmpty()) {
        ui::messages().warning(why);
        return false;
    }
    const QString name = visit.fieldByName(QStringLiteral("NOME_VISITANTE")).asString();
    if (!ui::messages().question(gateText("CONFIRMA_SAIDA").arg(name, QString::number(id), whenText(common::DataHoraServidor()))))
        return false;
    return record(id);
}

bool ExitRecorder::record(qint64 id) const
{
    // The exit is the server's time when the guard confirmed; the visit is
    // read again, as another workstation may have changed it meanwhile.
    const QDateTime now = common::DataHoraServidor();
    db::Query visit;
    readVisit(visit, id);
    if (const QString why = refusal(visit, id, now); !why.isEmpty()) {
        ui::messages().warning(why);
        return false;
    }
    // Taken before the update and before the query closes, since the audit text describes the row
    // as it was.
    const QString audit = auditText(visit);
    visit.close();

    db::Transaction transaction(dataBase(), db::Transaction::JoinWith::Refusal);
    db::Query update;
    update.setDatabaseName(dataBaseName);
    update.setSql(exitStatement);
    update.setParam(QStringLiteral("HORA_SAIDA"), now, db::DataType::DateTime);
    update.setParam(QStringLiteral("ID_VISITANTE"), id, db::DataType::Integer);
    update.execSql();
    // No row is updated when another workstation closed, deleted or changed the visit after the
    // read above. The row is read once more so that the warning gives the present reason.
    if (update.rowsAffected() != 1) {
        transaction.rollback();
        readVisit(visit, id);
        const QString why = refusal(visit, id, now);
        ui::messages().warning(why.isEmpty() ? gateText("NAO_EXISTE").arg(id) : why);
        return false;
    }
    // Written before the commit, so that the exit and its audit row take effect together.
    common::GravaLogAuditoria(audit, QStringLiteral("update"), form);
    transaction.commit();
    return true;
}

} // namespace visits::gate
