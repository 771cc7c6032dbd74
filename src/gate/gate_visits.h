#pragma once
// Visits found by what the guard has in hand: a document (by its digits, as
// the visitor fill-in matches it), a plate (letters and digits, the dash
// optional) or a visit number (what a badge's code or a scanner types).
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <vector>

namespace visits::gate {

struct GateVisit {
    qint64 id = 0;
    QString name;
    QString document;
    QString plate;
    QDateTime entry; // the visit's entry, or its date when the entry was emptied
    QDateTime exit;  // invalid while the visit has none
};

// What a typed or scanned text can be: a visit number when it is digits
// only; a document when it has five digits or more (a plate has at most
// four); a plate when it has a letter. Each part is null when the text
// cannot be that.
struct GateKey {
    QVariant number;
    QVariant documentDigits;
    QVariant plate;

    static GateKey of(const QString &typed);
    bool isEmpty() const { return number.isNull() && documentDigits.isNull() && plate.isNull(); }
};

// A document's digits, a plate's letters and digits in capitals.
QString digitsOf(const QString &text);
QString plateKeyOf(const QString &text);

// Visits without an exit that match the key, by visit number.
std::vector<GateVisit> pendingMatching(const GateKey &key);
// The visit with an exit that matches the key and left last; id 0 when none.
GateVisit lastClosedMatching(const GateKey &key);

} // namespace visits::gate
