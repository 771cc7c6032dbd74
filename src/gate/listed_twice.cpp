/*
 * Counts documents by their digits, so the same document written with different punctuation adds
 * up, and marks those counted more than once. The count over a given list and the one read from
 * the database share countByDigits.
 */
#include "gate/listed_twice.h"

#include "gate/gate_texts.h"
#include "gate/gate_visits.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

namespace visits::gate {

namespace {

QHash<QString, int> countByDigits(const QStringList &documents)
{
    QHash<QString, int> counts;
    for (const QString &document : documents)
        if (const QString digits = digitsOf(document); !digits.isEmpty())
            ++counts[digits];
    return counts;
}

} // namespace

std::vector<int> timesListed(const QStringList &documents)
{
    // Counted in full first, because the first listing needs the total too: "12.345", "12345" and
    // "abc" give 2, 2 and 0.
    const QHash<QString, int> counts = countByDigits(documents);
    std::vector<int> times;
    times.reserve(size_t(documents.size()));
    // value() gives 0 for a missing key, and empty digits were never added as one.
    for (const QString &document : documents)
        times.push_back(counts.value(digitsOf(document)));
    return times;
}

QHash<QString, int> documentsOnSite()
{
    db::Query query;
    query.setDatabaseName(QStringLiteral("Data_Base"));
    query.setSql(QStringList{
        QStringLiteral("SELECT V.RG_CPF FROM KORVE_PEC.VISITANTE V"),
        QStringLiteral(" WHERE V.HORA_SAIDA IS NULL AND V.RG_CPF IS NOT NULL"),
    });
    query.open();
    QStringList documents;
    for (; !query.eof(); query.next())
        documents << query.field(0).asString();
    return countByDigits(documents);
}

QString markedDocument(const QString &document, int times)
{
    return times > 1 ? gateText("REPETIDO").arg(document, QString::number(times)) : document;
}

} // namespace visits::gate
