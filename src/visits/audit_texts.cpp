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
    return db::dateTimeToText(QDateTime(common::DataHoraServidor().date(), QTime(0, 0)));
}

// The visit as it stands, then the user and the server's date.
QString visitAuditText(const QString &opening, db::Query &visit)
{
    auto value = [&visit](const char *column) { return visit.fieldByName(QString::fromLatin1(column)).asString(); };
    QString text = opening + value("ID_VISITANTE");
    text += QStringLiteral(" - Data: ") + value("DATA");
    text += QStringLiteral(" - Visitante: ") + value("NOME_VISITANTE");
    text += QStringLiteral(" - Funcionário: ") + value("CODIGO_FUNCIONARIO");
    text += QStringLiteral(" - Hora Inicial: ") + value("HORA_ENTRADA");
    text += QStringLiteral(" - Hora Final: ") + value("HORA_SAIDA");
    text += QStringLiteral(" - Observações: ") + value("OBSERVACAO");
    text += QStringLiteral(" - Usuário: ") + common::UsuarioAtual();
    text += QStringLiteral(" - Data: ") + serverDate();
    return text;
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
