#pragma once
// ROWNUM, Oracle's number of a row as it is read: in a select list it numbers
// the rows (the dialect's ROW_NUMBER() OVER ()); in WHERE, ROWNUM < n, <= n or
// = 1 joined by AND limits the rows of the block, which becomes a LIMIT.
// Where the engines would number or limit other rows than Oracle (with
// ORDER BY, GROUP BY, DISTINCT, aggregates or UNION in the same block), it is
// refused.
#include "platform/sql/dialect.h"

#include <optional>

namespace visits::sql {

// Takes the ROWNUM condition out of the WHERE of the one query block in
// `part` and gives the LIMIT that replaces it (none when the condition lets
// every row through). `compound`: the block is a branch of a UNION.
std::optional<Node> takeRowLimit(Seq &part, bool compound, const Dialect &dialect);

[[noreturn]] void refuseRownum(const QString &why);

} // namespace visits::sql
