#pragma once
// The data side of a visit that both register windows share: the defaults of
// a new visit, the names shown beside the employee and company codes, the
// plate mask the company's country asks for, the exit-before-entry rule and
// the visitor fill-in from an earlier visit or a registered person.
#include <QString>
#include <QVariant>

namespace visits::db {
class Query;
}

namespace visits::visitas {

// A new visit's number (drawn from the sequence), date and entry (the
// server's date at 00:00, each from a clock reading of its own). The row
// must be in insert or edit state.
void applyNewVisitDefaults(db::Query &visit);

// The employee's or company's name for a code (null or empty reads as 0);
// null when there is none.
QVariant employeeName(const QVariant &code);
QVariant companyName(const QVariant &code);

// The plate mask for the company's country code: three characters, a dash and
// three digits for Paraguay (5860); the Mercosur plate otherwise (a digit,
// a character, two digits after the dash). The dash is never stored.
QString plateMaskFor(const QVariant &countryCode);
// The same, for the country the configuration names.
QString plateMask();

// True when an exit is set and is earlier than the entry (both full
// date-times; an empty entry counts as the earliest of all).
bool exitBeforeEntry(const QVariant &entry, const QVariant &exit);

// Fills the visit being edited from the first row of the fill-in statement
// for the document's digits: name, document (as that row stores it), firm,
// vehicle, plate, employee code and name, company code and name, empty values
// included. False, and nothing changed, when no visit or person matches.
bool fillInVisitor(db::Query &visit, const QString &document);

} // namespace visits::visitas
