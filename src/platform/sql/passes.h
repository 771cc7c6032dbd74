#pragma once
// The rewrite passes, in the order the translator runs them. Each works on
// the whole statement, every nesting level, and never changes a literal or a
// comment.
#include "platform/sql/code.h"
#include "platform/sql/translator.h"

#include <optional>

namespace visits::sql {

// Oracle outer joins: per query block, the (+) conditions become LEFT JOIN
// ... ON and the other FROM items CROSS JOINs (outer_joins.cpp).
void rewriteOuterJoins(Seq &seq);

// DELETE name -> DELETE FROM name (clauses.cpp, like the four below).
void addDeleteFrom(Seq &seq);
// FROM DUAL goes: a SELECT without FROM.
void dropDual(Seq &seq);
// A derived table without alias gets AS "VQ_n".
void aliasDerivedTables(Seq &seq);
// A select-list expression without alias gets the label Oracle gives it.
void labelExpressions(Seq &seq);
// SQLite: NULLS LAST for ascending order, NULLS FIRST for descending, as Oracle sorts.
void orderNullsAsOracle(Seq &seq);
// SQLite: LIKE as GLOB, which tells capitals from small letters as Oracle's LIKE does (sqlite_like.cpp).
void likeAsOracle(Seq &seq);

// date + days, date - days and date - date, where a date is a DateTime
// parameter, SYSDATE or TO_DATE(...) (dates.cpp).
void rewriteDateArithmetic(Seq &seq, Engine engine, const ParamTypes &types);

// Names folded and quoted, schema-qualified names per engine, Oracle
// built-ins, catalog routines and sequences (names.cpp).
void rewriteNames(Seq &seq, Engine engine);

// One statement through every pass, its parameters bound (translator.cpp).
// `labels`: give select-list expressions their Oracle labels.
Translation translateStatement(const QString &statement, Engine engine, const ParamTypes &types, bool labels = true);

// Anonymous blocks and SET ROLE ... IDENTIFIED BY as scripts (blocks.cpp);
// nothing for any other statement.
std::optional<Translation> translateScript(const QString &statement, Engine engine, const ParamTypes &types);

} // namespace visits::sql
