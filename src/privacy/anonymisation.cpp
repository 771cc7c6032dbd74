/*
 * Finds the personal data left in closed visits and roll calls, and replaces it with the marker.
 * The helpers assemble SQL text, and preview() and anonymise() share the same WHERE clauses, so
 * the figures shown beforehand follow the same rule as the update. A Selection gives both the
 * condition's text and its values, so a statement must be built and bound with the same one.
 * anonymise() lists the visits, updates the roll calls, then the visits, compares the counts and
 * writes the audit row before it commits.
 */
#include "privacy/anonymisation.h"

#include "common/routines.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/textformat.h"
#include "platform/db/transaction.h"

#include <stdexcept>

namespace visits::privacy {

namespace {

const QString dataBase = QStringLiteral("Data_Base");

// The personal columns of each table.
const QStringList visitColumns = {QStringLiteral("NOME_VISITANTE"), QStringLiteral("RG_CPF"), QStringLiteral("VEICULO"),
                                  QStringLiteral("PLACA"), QStringLiteral("OBSERVACAO")};
const QStringList rollCallColumns = {QStringLiteral("NOME_VISITANTE"), QStringLiteral("RG_CPF"), QStringLiteral("VEICULO"),
                                     QStringLiteral("PLACA")};

// The marker as an SQL literal with its quotes; it contains no apostrophe, so nothing has to be
// escaped.
QString marker() { return u'\'' + anonymousMarker.toString() + u'\''; }

// True for a row that still holds some personal data.
QString holdsPersonalData(const QString &alias, const QStringList &columns)
{
    // NVL turns an empty column into the marker, so empty and already replaced values both compare
    // as equal and do not count: NVL(V.PLACA, 'ANONIMO') <> 'ANONIMO'.
    QStringList any;
    for (const QString &column : columns)
        any << QStringLiteral("NVL(%1.%2, %3) <> %3").arg(alias, column, marker());
    // The parentheses hold the ORs together, because the callers join this text to other
    // conditions with AND.
    return u'(' + any.join(QStringLiteral(" OR ")) + u')';
}

QString replacements(const QStringList &columns)
{
    // NVL2 gives the marker for a filled column and NULL for an empty one, so PLACA = NVL2(PLACA,
    // 'ANONIMO', NULL) never puts a marker where nothing was stored.
    QStringList set;
    for (const QString &column : columns)
        set << QStringLiteral("%1 = NVL2(%1, %2, NULL)").arg(column, marker());
    return set.join(QStringLiteral(", "));
}

// The closed visits of the selection that still hold personal data.
QString visitsWhere(const Selection &selection)
{
    // Both texts go in through a single arg() call, which does not search inserted text for
    // further place markers.
    return QStringLiteral(" WHERE V.HORA_SAIDA IS NOT NULL AND %1 AND %2")
        .arg(holdsPersonalData(QStringLiteral("V"), visitColumns), selection.visitCondition());
}

// The roll calls' people of the selection that still hold personal data,
// except those whose visit is still on site.
QString rollCallWhere(const Selection &selection)
{
    return QStringLiteral(" WHERE %1 AND %2 AND P.ID_VISITANTE NOT IN "
                          "(SELECT S.ID_VISITANTE FROM KORVE_PEC.VISITANTE S WHERE S.HORA_SAIDA IS NULL)")
        .arg(holdsPersonalData(QStringLiteral("P"), rollCallColumns), selection.rollCallCondition());
}

db::Query &prepared(db::Query &query, const QString &sql, const Selection &selection)
{
    // The connection and the text are set before the values are bound. Returning the same query
    // lets callers chain open() or execSql(), and lets anonymise() use one query object for both
    // updates.
    query.setDatabaseName(dataBase);
    query.setSql(sql);
    selection.bind(query);
    return query;
}

QVariant scalar(const QString &sql, const Selection &selection)
{
    // Reads the first row without testing for one, so it suits statements such as COUNT(*), which
    // return a row even when nothing matches.
    db::Query query;
    prepared(query, sql, selection).open();
    return query.field(0).value();
}

db::Database &database()
{
    db::Database *found = db::Database::find(dataBase);
    if (!found)
        throw std::runtime_error("The module's connection Data_Base does not exist");
    return *found;
}

} // namespace

std::optional<int> retentionMonths()
{
    // toInt() yields 0 for a text that is not a number, so such a setting means no period, just as
    // zero or a negative number does.
    const QVariant months = common::LeConfiguracao("meses_retencao");
    if (months.isNull() || months.toInt() <= 0)
        return std::nullopt;
    return months.toInt();
}

// addMonths() falls back to the last day of a shorter month: 31 May less three months is the last
// day of February.
QDate retentionCutOff(const QDate &today, int months) { return today.addMonths(-months); }

Preview preview(const Selection &selection)
{
    Preview result;
    {
        db::Query query;
        prepared(query, QStringLiteral("SELECT COUNT(*) N, MIN(V.DATA) MAIS_ANTIGA FROM KORVE_PEC.VISITANTE V") +
                            visitsWhere(selection),
                 selection)
            .open();
        result.visits = query.fieldByName(QStringLiteral("N")).asInteger();
        result.oldest = query.fieldByName(QStringLiteral("MAIS_ANTIGA")).asDateTime();
    }
    result.rollCallPeople =
        scalar(QStringLiteral("SELECT COUNT(*) FROM KORVE_PEC.EVACUACAO_PESSOA P") + rollCallWhere(selection), selection)
            .toLongLong();
    // The ORDER BY has to sit in the inner select: Oracle assigns ROWNUM before sorting at the
    // same level, which would pick ten arbitrary rows and then sort those.
    db::Query sample;
    prepared(sample,
             QStringLiteral("SELECT * FROM (SELECT V.ID_VISITANTE, V.DATA, V.NOME_VISITANTE, V.EMPRESA "
                            "FROM KORVE_PEC.VISITANTE V") +
                 visitsWhere(selection) + QStringLiteral(" ORDER BY V.DATA, V.ID_VISITANTE) WHERE ROWNUM <= %1").arg(sampleSize),
             selection)
        .open();
    for (sample.first(); !sample.eof(); sample.next())
        result.sample << QStringList{sample.field(0).asString(), sample.field(1).asDateTime().date().toString(QStringLiteral("dd/MM/yyyy")),
                                     sample.field(2).asString(), sample.field(3).asString()};
    return result;
}

Outcome anonymise(const Selection &selection, const QString &auditText, const QString &form)
{
    // The audit block commits the session: inside a transaction the host
    // began nothing is written and the host's work stays as it was.
    db::Transaction transaction(database(), db::Transaction::JoinWith::Refusal);
    Outcome outcome;
    {
        // The numbers are read before the updates, because an anonymised visit no longer meets the
        // condition and could not be found afterwards.
        db::Query numbers;
        prepared(numbers, QStringLiteral("SELECT V.ID_VISITANTE FROM KORVE_PEC.VISITANTE V") + visitsWhere(selection) +
                              QStringLiteral(" ORDER BY V.ID_VISITANTE"),
                 selection)
            .open();
        for (numbers.first(); !numbers.eof(); numbers.next())
            outcome.visitNumbers << numbers.field(0).asInteger();
    }
    // The roll calls first: their condition reads the visits as they are.
    db::Query update;
    prepared(update,
             QStringLiteral("UPDATE KORVE_PEC.EVACUACAO_PESSOA P SET ") + replacements(rollCallColumns) + rollCallWhere(selection),
             selection)
        .execSql();
    outcome.rollCallPeople = update.rowsAffected();
    prepared(update, QStringLiteral("UPDATE KORVE_PEC.VISITANTE V SET ") + replacements(visitColumns) + visitsWhere(selection),
             selection)
        .execSql();
    outcome.visits = update.rowsAffected();
    // A visit closed by another session between the list and the update would be changed but not
    // listed. With 12 listed and 13 updated, the run ends here, ahead of the audit row and the
    // commit.
    if (outcome.visits != outcome.visitNumbers.size())
        throw std::runtime_error("The visits changed while they were anonymised; nothing was changed");
    // The arg() calls apply to the literal alone, so a percent sign in auditText stays as it is.
    QString text = auditText + QStringLiteral(" - Visitas anonimizadas: %1 - Pessoas de chamadas: %2")
                                   .arg(outcome.visits)
                                   .arg(outcome.rollCallPeople);
    if (selection.isPerson()) {
        QStringList listed;
        for (qint64 number : outcome.visitNumbers)
            listed << QString::number(number);
        text += QStringLiteral(" - Visitas: ") + listed.join(QStringLiteral(", "));
    }
    // The audit block commits the whole transaction with its row; when
    // auditing is not in force nothing was committed yet.
    common::GravaLogAuditoria(text, QStringLiteral("update"), form);
    transaction.commit();
    return outcome;
}

QString retentionAuditText(const QDate &cutOff, int months)
{
    return QStringLiteral("(Retenção) - Prazo: %1 meses - Corte: visitas antes de %2").arg(months).arg(cutOff.toString(QStringLiteral("dd/MM/yyyy")));
}

} // namespace visits::privacy
