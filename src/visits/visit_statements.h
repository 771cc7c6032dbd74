#pragma once
// Every statement the visitor register sends to the database, in the
// module's Oracle dialect: the list with its period and pending rule, the
// update object's three statements, the three searches and the visitor
// fill-in. Lines are held exactly as the register keeps them, leading blanks
// included; the list's sort and filter lines are appended after its last
// line, which is why it ends with an outer SELECT over a subquery.
#include <QString>
#include <QStringList>
#include <QStringView>

namespace visits::visitas {

// The list of a period (:DATA_INICIAL, :DATA_FINAL through its last second).
const QStringList &visitListSql();
// The pending switch: SubstituiSQL turns the marker into the condition and back.
inline constexpr QStringView pendingMarker = u"/* FILTRO */";
inline constexpr QStringView pendingCondition = u"AND hora_saida IS NULL ";

const QStringList &visitModifySql();
const QStringList &visitInsertSql();
const QStringList &visitDeleteSql();

// The sequence that numbers visits.
inline constexpr QStringView visitSequence = u"Korve_Pec.SQ_Visitante";

// The statements handed to the search dialog (each one line).
QString employeeSearchSql();
QString companySearchSql();
QString visitorSearchSql();

// The visitor fill-in by document digits (:RG_CPF).
const QStringList &visitorFillInSql();

} // namespace visits::visitas
