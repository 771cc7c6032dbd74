#pragma once
// The rewrite passes, in the order the translator runs them. Each works on
// the whole statement, every nesting level, and never changes a literal or a
// comment; the last writes every literal in the engine's form.
#include "platform/sql/code.h"
#include "platform/sql/dialect.h"
#include "platform/sql/schema.h"
#include "platform/sql/translator.h"

#include <optional>

namespace visits::sql {

// Oracle outer joins: per query block, the (+) conditions become LEFT JOIN
// ... ON (RIGHT JOIN where the FROM order asks for it) and the other FROM
// items CROSS JOINs, in the order of the FROM list (outer_joins.cpp).
void rewriteOuterJoins(Seq &seq);

// DELETE name -> DELETE FROM name (clauses.cpp, like the four below).
void addDeleteFrom(Seq &seq);
// UPDATE t v SET v.col = ... and DELETE t v: the engines take the alias
// after AS and the columns of SET without their table.
void writeUpdateTargets(Seq &seq);
// FROM DUAL goes: a SELECT without FROM.
void dropDual(Seq &seq);
// A derived table without alias gets AS "VQ_n".
void aliasDerivedTables(Seq &seq);
// A select-list expression without alias gets the label Oracle gives it.
void labelExpressions(Seq &seq);
// NULLS LAST for ascending order, NULLS FIRST for descending, as Oracle sorts.
void orderNullsAsOracle(Seq &seq);
// LIKE as Oracle's: capitals and small letters differ (on SQLite it becomes
// GLOB) and no escape character unless ESCAPE names one (like.cpp).
void likeAsOracle(Seq &seq, const Dialect &dialect);

// Values with their types: date arithmetic, division, concatenation, '' as
// NULL, Oracle's built-ins, the catalogue's routines, sequences and ROWNUM
// (expressions.cpp). Only for statements that read or change rows.
void rewriteExpressions(Seq &seq, const Dialect &dialect, Schema *schema, const ParamTypes &types);

// Names folded and quoted, schema-qualified names per engine (names.cpp).
void rewriteNames(Seq &seq, const Dialect &dialect);

// Every string literal as the dialect writes it, to be read the same under
// any setting of the session; a literal never closed is refused (literals.cpp).
void writeLiterals(Seq &seq, const Dialect &dialect);

// Everything one translation needs besides the statement.
struct TranslationContext {
    const Dialect &dialect;
    Schema *schema = nullptr;
    const ParamTypes &types;
};

// One statement through every pass, its parameters bound (translator.cpp).
// `labels`: give select-list expressions their Oracle labels.
Translation translateStatement(const QString &statement, const TranslationContext &context, bool labels = true);

// Anonymous blocks and SET ROLE ... IDENTIFIED BY as scripts (blocks.cpp);
// nothing for any other statement.
std::optional<Translation> translateScript(const QString &statement, const TranslationContext &context);

} // namespace visits::sql
