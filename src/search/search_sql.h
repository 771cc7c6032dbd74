#pragma once
// What every search dialog does to its statement. The caller's SELECT is
// wrapped as a derived table and followed by the two marker lines; a search
// keeps exactly one WHERE line right after the WHERE marker, a title sort
// exactly one ORDER BY line right after the ORDER BY marker, which stays the
// last marker. The user's text reaches the statement only inside one string
// literal, its single quotes doubled; the dialect writes that literal for the
// engine so that it reads the same under any session setting, and LIKE takes
// no escape character.
#include <QString>
#include <QStringList>

namespace visits::db {
class Query;
}

namespace visits::search {

// The letter-case rule of a search: "&Maiúsculas", "Mi&núsculas", "&Idêntico".
enum class LetterCase { Upper, Lower, Exact };

// The operators in the order the search dialog lists them ("Iniciado" = 1 ... "<>" = 9).
const QStringList &operators();
// The classic dialog's order: "Contendo" first.
const QStringList &classicOperators();

// The text after the column expression of a WHERE line: the value stripped of
// blanks and control characters at both ends and written as one string
// literal, under the LIKE operators with its wildcards around it.
QString Predicado(const QString &operador, const QString &valor);

// A search text without the blanks and control characters at its ends.
QString trimmedValue(const QString &text);

// The search text under a letter-case rule: only a-z or A-Z change;
// accented letters stay as typed (the database upper-cases the column).
QString caseValue(const QString &text, LetterCase rule);
// The column as the WHERE line names it: Upper("F"), Lower("F") or "F".
QString columnExpression(const QString &field, LetterCase rule);
// "WHERE " + column expression + " " + Predicado.
QString whereLine(const QString &field, const QString &operador, const QString &text, LetterCase rule);

// The lines "SELECT * FROM (", the statement, ")", the WHERE marker, the
// ORDER BY marker and, for a non-empty order field, its ORDER BY line.
QStringList wrappedStatement(const QString &statement, const QString &orderField = {});

// Puts `line` right after the WHERE marker, replacing the WHERE line an
// earlier search left (everything from the WHERE marker up to the ORDER BY
// marker). The query is closed; its parameters keep their values.
void placeWhereLine(db::Query &query, const QString &line);

// The title sort: everything from the last ORDER BY marker on becomes the
// marker and "ORDER BY" the field, ascending; the query opens again on its
// first row. The wait cursor shows meanwhile.
void sortByTitle(db::Query &query, const QString &fieldName);

// How many rows an open query has, read no further than the second row; the
// query is left on its first row.
enum class RowCount { None, One, Many };
RowCount countToSecond(db::Query &query);

} // namespace visits::search
