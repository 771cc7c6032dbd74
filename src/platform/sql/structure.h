#pragma once
// The shape of one nesting level of a statement: its query blocks (one per
// branch of a UNION), their clauses, the FROM items with their aliases, the
// top-level AND conditions of a WHERE, and where table names stand.
#include "platform/sql/code.h"

#include <vector>

namespace visits::sql {

struct Range {
    int begin = 0;
    int end = 0; // one past
};

enum class ClauseKind { Select, From, Where, GroupBy, Having, OrderBy, Other };

struct Clause {
    ClauseKind kind;
    int begin; // its keyword
    int end;   // the next clause's keyword or the end of the branch
};

// One SELECT ... of a level, up to a set operator (UNION, MINUS ...) or the
// level's end.
struct Branch {
    int begin = 0;
    int end = 0;
    std::vector<Clause> clauses;
    const Clause *find(ClauseKind kind) const;
};

std::vector<Branch> branches(const Seq &seq);

// [begin, end) split at the commas of this level.
std::vector<Range> splitList(const Seq &seq, Range range);

// [begin, end) split at the ANDs of this level; the AND of a BETWEEN and
// those inside CASE ... END stay in their condition. `hasOr` tells whether
// an OR stands at this level.
std::vector<Range> splitConditions(const Seq &seq, Range range, bool &hasOr);

struct FromItem {
    Range range;      // without blanks at either end
    int first = 0;    // the table name's first node, or the derived table
    int nameEnd = 0;  // one past the name or the derived table
    int alias = -1;   // the alias node, when there is one
    bool join = false; // an ANSI join (holds JOIN)
    // The qualifiers that name it in conditions: its alias, else its table
    // name whole and its last part.
    std::vector<QString> keys;
};

std::vector<FromItem> fromItems(const Seq &seq, const Clause &from);

// The index of the alias after a table name or derived table that ends
// before `after`, or -1. An alias is a name, possibly after AS.
int aliasAfter(const Seq &seq, int after);

// For every node of the level: true where a table name or derived table
// stands (after the FROM of a SELECT or DELETE, JOIN, INTO, UPDATE, TABLE,
// REFERENCES, and after the commas of a FROM clause).
std::vector<bool> tableSlots(const Seq &seq);

} // namespace visits::sql
