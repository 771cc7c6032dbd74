/*
 * Builds the SQL conditions and bound values that pick personal data, either by a cut-off date or
 * for one person. Each factory fills a condition for visits and one for roll-call people around
 * the same named parameter, so one bind() call serves a query that uses either.
 */
#include "privacy/selection.h"

#include "platform/db/query.h"
#include "platform/db/textformat.h"

#include <algorithm>
#include <stdexcept>

namespace visits::privacy {

Selection Selection::before(const QDate &cutOff)
{
    if (!cutOff.isValid())
        throw std::invalid_argument("A retention cut-off needs a valid date");
    Selection selection;
    // The comparison is strict: with a cut-off of 10 March, a visit dated 9 March 23:59 is chosen
    // and one at 10 March 00:00 is not.
    selection.visits_ = QStringLiteral("V.DATA < :CORTE");
    selection.rollCalls_ = QStringLiteral("P.ID_EVACUACAO IN (SELECT E.ID_EVACUACAO FROM KORVE_PEC.EVACUACAO E "
                                          "WHERE E.INICIO < :CORTE)");
    selection.values_.push_back({QStringLiteral("CORTE"), db::dateAt(cutOff), db::DataType::DateTime});
    return selection;
}

Selection Selection::person(const QString &documentOrName)
{
    const QString text = documentOrName.trimmed();
    if (text.isEmpty())
        throw std::invalid_argument("A person is named by a document or a name");
    Selection selection;
    selection.person_ = true;
    // One digit anywhere decides: "MG-12.345" goes by document, "Ana Lima" by name.
    selection.byDocument_ = std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
    if (selection.byDocument_) {
        selection.visits_ = QStringLiteral("KORVE.SO_NUMERO(V.RG_CPF) = KORVE.SO_NUMERO(:TITULAR)");
        selection.rollCalls_ = QStringLiteral("KORVE.SO_NUMERO(P.RG_CPF) = KORVE.SO_NUMERO(:TITULAR)");
    } else {
        selection.visits_ = QStringLiteral("UPPER(TRIM(V.NOME_VISITANTE)) = UPPER(:TITULAR)");
        selection.rollCalls_ = QStringLiteral("UPPER(TRIM(P.NOME_VISITANTE)) = UPPER(:TITULAR)");
    }
    selection.values_.push_back({QStringLiteral("TITULAR"), text, db::DataType::Text});
    return selection;
}

void Selection::bind(db::Query &query) const
{
    for (const Value &v : values_)
        query.setParam(v.name, v.value, v.type);
}

} // namespace visits::privacy
