/*
 * Works out the values that go into a visit row or are checked on it: defaults, names behind
 * codes, the plate mask, the order of entry and exit, and the copy from an earlier record. It
 * keeps no state between calls; clock, sequence, configuration and database are read when needed.
 * The functions that write to a row leave the posting to their caller.
 */
#include "visits/visit_records.h"

#include "common/routines.h"
#include "common/session.h"
#include "data/data_base.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/textformat.h"
#include "visits/visit_statements.h"

namespace visits::visitas {

namespace {

constexpr int paraguay = 5860;

QDateTime startOfServerDay()
{
    return db::dateAt(common::DataHoraServidor().date());
}

// A code as the lookups take it: a number, 0 when empty.
double codeKey(const QVariant &code)
{
    if (code.isNull() || !code.isValid())
        return 0;
    bool ok = false;
    const double number = code.toDouble(&ok);
    // Text that is no number reads as 0 as well: "12" gives 12, "AB" gives 0.
    return ok ? number : 0;
}

} // namespace

void applyNewVisitDefaults(db::Query &visit)
{
    visit.fieldByName(QStringLiteral("ID_VISITANTE")).setValue(common::ProximoSequencial(visitSequence.toString()));
    visit.fieldByName(QStringLiteral("DATA")).setValue(startOfServerDay());
    visit.fieldByName(QStringLiteral("HORA_ENTRADA")).setValue(startOfServerDay());
}

QVariant employeeName(const QVariant &code)
{
    return common::BuscaValor("KORVE_RH.Funcionario", "Nome", "Codigo_Funcionario", {}, codeKey(code));
}

QVariant companyName(const QVariant &code)
{
    return common::BuscaValor("KORVE_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", {}, codeKey(code));
}

QString plateMaskFor(const QVariant &countryCode)
{
    bool ok = false;
    const double code = countryCode.isNull() ? 0 : countryCode.toDouble(&ok);
    // A null code and a text that is no number both leave `ok` false and so take the second mask.
    return ok && code == paraguay ? QStringLiteral(">ccc-999;0;_") : QStringLiteral(">ccc-9c99;0;_");
}

QString plateMask() { return plateMaskFor(common::LeConfiguracao("codigo_pais_empresa")); }

bool exitBeforeEntry(const QVariant &entry, const QVariant &exit)
{
    if (exit.isNull() || !exit.isValid())
        return false;
    if (entry.isNull() || !entry.isValid())
        return false; // nothing is earlier than an empty entry
    // Equal times pass: entry 10:00 with exit 10:00 gives false, with exit 09:59 true.
    return entry.toDateTime() > exit.toDateTime();
}

bool fillInVisitor(db::Query &visit, const QString &document)
{
    db::Query found;
    found.setDatabaseName(data::dataBaseAlias());
    found.setSql(visitorFillInSql());
    found.setParam(QStringLiteral("RG_CPF"), document, db::DataType::Text);
    found.open();
    if (found.isEmpty())
        return false;
    // Done after the match is certain, so a document nobody has leaves a browsed row out of edit
    // state; a row already being inserted or edited stays as it is.
    if (visit.state() == db::Query::State::Browse)
        visit.edit();
    for (const char *column : {"NOME_VISITANTE", "RG_CPF", "EMPRESA", "VEICULO", "PLACA", "CODIGO_FUNCIONARIO",
                               "NOME_FUNCIONARIO", "CODIGO_EMPRESA", "RAZAO_SOCIAL"}) {
        const QString name = QString::fromLatin1(column);
        // Copied by name, so the statement's column order does not matter here, but it must return
        // these nine names.
        visit.fieldByName(name).setValue(found.fieldByName(name).value());
    }
    return true;
}

} // namespace visits::visitas
