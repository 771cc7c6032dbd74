#include "visits/audit_texts.h"

#include "common/routines.h"
#include "common/session.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/textformat.h"

namespace visits::visitas {

namespace {

// The server's date, without its time, in the short date format.
QString serverDate()
{
    return db::dateTimeToText(db::dateAt(common::DataHoraServidor().date()));
}

// The visit as it stands, then the user and the server's date. The remarks
// are shortened so that the whole text fits the audit column.
QString visitAuditText(const QString &opening, db::Query &visit)
{
    auto value = [&visit](const char *column) { return visit.fieldByName(QString::fromLatin1(column)).asString(); };
    QString head = opening + value("ID_VISITANTE");
    head += QStringLiteral(" - Data: ") + value("DATA");
    head += QStringLiteral(" - Visitante: ") + value("NOME_VISITANTE");
    head += QStringLiteral(" - Funcionário: ") + value("CODIGO_FUNCIONARIO");
    head += QStringLiteral(" - Hora Inicial: ") + value("HORA_ENTRADA");
    head += QStringLiteral(" - Hora Final: ") + value("HORA_SAIDA");
    head += QStringLiteral(" - Observações: ");
    QString tail = QStringLiteral(" - Usuário: ") + common::UsuarioAtual();
    tail += QStringLiteral(" - Data: ") + serverDate();
    const QString remarks = value("OBSERVACAO");
    const qsizetype room = common::auditTextWidth - head.size() - tail.size();
    return head + common::shortened(remarks, room) + tail;
}

} // namespace

QString insertAuditText()
{
    QString text = QStringLiteral("(Inclusão) - Usuário: ") + common::UsuarioAtual();
    return text + QStringLiteral(" - Data: ") + serverDate();
}

QString changeAuditText(db::Query &visit) { return visitAuditText(QStringLiteral("(Alteração) - Código: "), visit); }

QString deleteAuditText(db::Query &visit) { return visitAuditText(QStringLiteral("(Exclusão) - Código: "), visit); }

} // namespace visits::visitas
