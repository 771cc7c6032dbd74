/*
 * Compares the visit being typed with pending ones and offers to record their exits. Each check
 * builds a key from the document's digits and the plate; the ids already asked about are kept
 * until the new visit's number changes.
 */
#include "gate/already_on_site.h"

#include "gate/gate_texts.h"
#include "gate/gate_visits.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/messages.h"

namespace visits::gate {

void AlreadyOnSite::check(db::Query &visit)
{
    if (visit.state() != db::Query::State::Insert)
        return;
    const QVariant id = visit.fieldByName(QStringLiteral("ID_VISITANTE")).value();
    if (id != newVisit_) {
        newVisit_ = id;
        asked_.clear();
    }
    const QString digits = digitsOf(visit.fieldByName(QStringLiteral("RG_CPF")).asString());
    const QString plate = plateKeyOf(visit.fieldByName(QStringLiteral("PLACA")).asString());
    GateKey key;
    // A blank document or plate is left out of the key.
    if (!digits.isEmpty())
        key.documentDigits = digits;
    if (!plate.isEmpty())
        key.plate = plate;
    for (const GateVisit &earlier : pendingMatching(key)) {
        if (earlier.id == id.toLongLong() || asked_.contains(earlier.id))
            continue;
        // Marked before the question opens, so a No also counts as asked.
        asked_.insert(earlier.id);
        if (ui::messages().question(
                gateText("NA_PLANTA").arg(earlier.name, whenText(earlier.entry), QString::number(earlier.id))))
            recorder_.record(earlier.id);
    }
}

} // namespace visits::gate
