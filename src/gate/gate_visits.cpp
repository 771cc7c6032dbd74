/*
 * Turns what the guard typed into up to three search keys and finds the visits that match at least
 * one of them, either without an exit or already closed. GateKey::of decides what the text can be;
 * the two searches share one statement and differ in its exit condition and its order. An empty
 * key returns before a query is made.
 */
#include "gate/gate_visits.h"

#include "platform/db/field.h"
#include "platform/db/query.h"

namespace visits::gate {

namespace {

QStringList statement(bool pending)
{
    // A part of the key that is null equals nothing in SQL, so it drops out of the OR. The
    // parentheses make the exit condition added below hold for all three alternatives.
    QStringList lines{
        QStringLiteral("SELECT V.ID_VISITANTE,"),
        QStringLiteral("       V.NOME_VISITANTE,"),
        QStringLiteral("       V.RG_CPF,"),
        QStringLiteral("       V.PLACA,"),
        QStringLiteral("       NVL(V.HORA_ENTRADA, V.DATA) HORA_ENTRADA,"),
        QStringLiteral("       V.HORA_SAIDA"),
        QStringLiteral("  FROM KORVE_PEC.VISITANTE V"),
        QStringLiteral(" WHERE (V.ID_VISITANTE = :NUMERO"),
        QStringLiteral("        OR KORVE.SO_NUMERO(V.RG_CPF) = :DIGITOS"),
        QStringLiteral("        OR REPLACE(UPPER(V.PLACA), '-') = :PLACA)"),
    };
    // Closed visits come latest exit first, which lets lastClosedMatching take just the first row.
    if (pending)
        lines << QStringLiteral("   AND V.HORA_SAIDA IS NULL") << QStringLiteral(" ORDER BY V.ID_VISITANTE");
    else
        lines << QStringLiteral("   AND V.HORA_SAIDA IS NOT NULL")
              << QStringLiteral(" ORDER BY V.HORA_SAIDA DESC, V.ID_VISITANTE DESC");
    return lines;
}

void open(db::Query &query, const GateKey &key, bool pending)
{
    query.setDatabaseName(QStringLiteral("Data_Base"));
    query.setSql(statement(pending));
    query.setParam(QStringLiteral("NUMERO"), key.number, db::DataType::Integer);
    query.setParam(QStringLiteral("DIGITOS"), key.documentDigits, db::DataType::Text);
    query.setParam(QStringLiteral("PLACA"), key.plate, db::DataType::Text);
    query.open();
}

GateVisit current(db::Query &query)
{
    // Read by position: the indexes follow the SELECT list in statement().
    GateVisit visit;
    visit.id = query.field(0).asInteger();
    visit.name = query.field(1).asString();
    visit.document = query.field(2).asString();
    visit.plate = query.field(3).asString();
    if (!query.field(4).isNull())
        visit.entry = query.field(4).asDateTime();
    if (!query.field(5).isNull())
        visit.exit = query.field(5).asDateTime();
    return visit;
}

} // namespace

QString digitsOf(const QString &text)
{
    QString digits;
    for (const QChar c : text)
        if (c >= u'0' && c <= u'9')
            digits += c;
    return digits;
}

QString plateKeyOf(const QString &text)
{
    QString key;
    for (const QChar c : text.toUpper())
        if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
            key += c;
    return key;
}

GateKey GateKey::of(const QString &typed)
{
    const QString text = typed.trimmed();
    const QString digits = digitsOf(text);
    const QString plate = plateKeyOf(text);
    GateKey key;
    bool isNumber = false;
    const qint64 number = text.toLongLong(&isNumber);
    // Comparing digits with text turns away forms that toLongLong accepts, such as "+12". A number
    // too large for qint64 fails the conversion and leaves the part null.
    if (isNumber && number > 0 && digits == text)
        key.number = number;
    // One text may be two things: "12345" is searched both as a visit number and as a document.
    if (digits.size() >= 5)
        key.documentDigits = digits;
    // More characters than digits means at least one letter: "ABC-1234" has 7 against 4 and is a
    // plate, "529.982.247-25" has 11 against 11 and is not.
    if (plate.size() > digits.size())
        key.plate = plate;
    return key;
}

std::vector<GateVisit> pendingMatching(const GateKey &key)
{
    std::vector<GateVisit> visits;
    if (key.isEmpty())
        return visits;
    db::Query query;
    open(query, key, true);
    for (; !query.eof(); query.next())
        visits.push_back(current(query));
    return visits;
}

GateVisit lastClosedMatching(const GateKey &key)
{
    if (key.isEmpty())
        return {};
    db::Query query;
    open(query, key, false);
    return query.isEmpty() ? GateVisit() : current(query);
}

} // namespace visits::gate
