#pragma once
// Turns the filter dialog's criteria into the WHERE part of a statement, and
// places that part in a statement held as lines, between its markers.
//
// Everything here is pure: no window, no database. Whatever the user typed,
// the result is either a refusal or lines whose only user-supplied pieces are
// one quoted name per criterion (the field) and values that are each one SQL
// string literal, one validated number or one validated date.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace visits::templates {

inline const QString whereMarker = QStringLiteral("/* Clausula WHERE */");
inline const QString orderByMarker = QStringLiteral("/* Clausula ORDER BY */");

// One row of a criteria table: CONECTOR, CAMPO, OPERADOR, VALOR1, VALOR2.
struct Criterion {
    QString conector;
    QString campo;
    QString operador;
    QString valor1;
    QString valor2;
};

// How a field's values are written: text literals, dates, or plain numbers.
enum class FieldKind { Text, DateTime, Number };

// The kind of the filtered query's field with the given name (compared
// without regard to case), or nothing when the query has no such field.
using FieldKindOf = std::function<std::optional<FieldKind>(const QString &name)>;

struct WhereLines {
    enum class Status {
        Ok,
        InvalidDate,     // a date-time criterion whose value is not a date
        InvalidCriterion // anything else that cannot become a condition
    };
    Status status = Status::Ok;
    // With Ok: "/* Clausula WHERE */", "WHERE ", then one line per criterion;
    // empty for an empty list of criteria.
    QStringList lines;
};

// The operator names of the dialog, alphabetical, as its drop-down lists them.
const QStringList &operatorNames();

// The WHERE part for the criteria, in order. The first row's connector is
// ignored; later rows join with "E" (AND) or "OU" (OR) and no parentheses,
// so the database's precedence applies.
WhereLines buildWhere(const std::vector<Criterion> &criteria, const FieldKindOf &kindOf);

// The items of a list typed for DENTRO: string literals (their text, quotes
// undoubled) and bare items (as typed), separated by commas with blanks
// allowed around them; nothing when a literal is left open or an item is
// empty. On a date field every item is a date; on any other a bare item must
// be a plain number.
struct ListItem {
    QString text;
    bool quoted = false;
};
std::optional<std::vector<ListItem>> listItems(const QString &typed);

// The WHERE part of a test run of the criteria, which returns no rows:
// "WHERE 1 = 0" without criteria, else their lines in parentheses followed by
// "AND 1 = 0". Only the test copy carries the parentheses.
QStringList testLines(const WhereLines &where);

// A date typed as day/month/year ("5/3/2021", two-digit year allowed), in the
// form "05/03/2021"; nothing when it is not a valid date.
std::optional<QString> normalisedDate(const QString &text);

// A statement split for filtering: everything before its old WHERE part
// (which is dropped together with its marker) and its ORDER BY part, from
// the last ORDER BY marker line to the end.
struct SplitStatement {
    QStringList body;
    QStringList orderBy;
};
SplitStatement splitAtMarkers(const QStringList &sql);

} // namespace visits::templates
