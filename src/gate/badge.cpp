/*
 * Turns one visit into a printed or PDF badge. printBadge and saveBadgePdf both start with
 * makeReport, which reads the visit and the label size afresh and lays the badge out. That happens
 * before a dialog opens, so a missing visit or a label too small throws before the guard is asked
 * anything, and the exception goes on to the caller.
 */
#include "gate/badge.h"

#include "common/routines.h"
#include "gate/badge_layout.h"
#include "gate/badge_settings.h"
#include "gate/gate_texts.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/report/print_dialogs.h"

#include <QFileInfo>
#include <memory>
#include <stdexcept>

namespace visits::gate {

namespace {

// readBadge reads these columns by position, so the select list and the indexes 0 to 4 there must
// change together. The outer join keeps a visit without a matching employee.
const QStringList &badgeSql()
{
    static const QStringList lines = {
        QStringLiteral("SELECT V.ID_VISITANTE,"),
        QStringLiteral("       V.NOME_VISITANTE,"),
        QStringLiteral("       V.EMPRESA,"),
        QStringLiteral("       F.NOME NOME_FUNCIONARIO,"),
        QStringLiteral("       V.HORA_ENTRADA"),
        QStringLiteral("  FROM KORVE_PEC.VISITANTE V,"),
        QStringLiteral("       KORVE_RH.FUNCIONARIO F"),
        QStringLiteral(" WHERE V.CODIGO_FUNCIONARIO = F.CODIGO_FUNCIONARIO(+)"),
        QStringLiteral("   AND V.ID_VISITANTE = :NUMERO"),
    };
    return lines;
}

// A plant number of zero or less gives an empty name without a lookup.
QString plantName()
{
    const qint64 plant = common::EmpresaAtual().toLongLong();
    return plant > 0 ? common::NomeEmpresa(double(plant)) : QString();
}

std::unique_ptr<BadgeReport> makeReport(qint64 visitNumber)
{
    return std::make_unique<BadgeReport>(readBadge(visitNumber), readBadgeSettings().labelMm);
}

} // namespace

BadgeContent readBadge(qint64 visitNumber)
{
    db::Query query;
    query.setDatabaseName(QStringLiteral("Data_Base"));
    query.setSql(badgeSql());
    query.setParam(QStringLiteral("NUMERO"), visitNumber, db::DataType::Integer);
    query.open();
    if (query.isEmpty())
        throw std::runtime_error(gateText("NAO_EXISTE").arg(visitNumber).toStdString());
    BadgeContent badge;
    badge.number = query.field(0).asInteger();
    badge.name = query.field(1).asString();
    badge.company = query.field(2).asString();
    badge.employee = query.field(3).asString();
    // Without an entry time badge.entry stays invalid.
    if (!query.field(4).isNull())
        badge.entry = query.field(4).asDateTime();
    badge.plantName = plantName();
    // Without a logo the image stays null, and the layout starts the plant name at the left edge.
    if (std::optional<QImage> logo = common::CarregaLogotipoEmpresa())
        badge.plantLogo = *logo;
    return badge;
}

// Visit 1234 gives the four characters 1234, with no prefix or padding.
QByteArray badgeCode(qint64 visitNumber) { return QByteArray::number(visitNumber); }

bool printBadge(qint64 visitNumber, QWidget *parent)
{
    const std::unique_ptr<BadgeReport> badge = makeReport(visitNumber);
    return report::printWithDialog(*badge, parent);
}

bool saveBadgePdf(qint64 visitNumber, QWidget *parent)
{
    // Built first because the dialog takes its title and suggested file name from the report.
    const std::unique_ptr<BadgeReport> badge = makeReport(visitNumber);
    QString path =
        report::printDialogs().choosePdfFile(parent, badge->title(), badge->documentName() + QStringLiteral(".pdf"));
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    // True is returned only once this call has come back without throwing.
    badge->exportPdf(path);
    return true;
}

} // namespace visits::gate
