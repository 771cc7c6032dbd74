/*
 * Finds the parts of a statement by scanning one level of its node sequence. Text in parentheses
 * is a single group node, so the commas, ANDs and keywords inside it are not seen and a subquery
 * needs a call of its own. branches cuts a query into SELECT blocks and their clauses, whose
 * ranges then serve splitConditions, splitList and fromItems. Results are indexes into the
 * sequence with an exclusive end, and they go stale once nodes are added or removed.
 */
#include "platform/sql/structure.h"

namespace visits::sql {

namespace {

bool isSetOperator(const Node &node) { return isWordIn(node, {"UNION", "INTERSECT", "MINUS", "EXCEPT"}); }

// The clause a keyword at `i` begins, if any.
std::optional<ClauseKind> clauseAt(const Seq &seq, int i)
{
    const Node &node = seq[i];
    // GROUP, ORDER, CONNECT and START open a clause only together with their second word, so a
    // column named START is not taken for one.
    const int next = nextSig(seq, i + 1);
    const bool by = next < int(seq.size()) && isWord(seq[next], "BY");
    if (isWord(node, "FROM"))
        return ClauseKind::From;
    if (isWord(node, "WHERE"))
        return ClauseKind::Where;
    if (isWord(node, "GROUP") && by)
        return ClauseKind::GroupBy;
    if (isWord(node, "HAVING"))
        return ClauseKind::Having;
    if (isWord(node, "ORDER") && by)
        return ClauseKind::OrderBy;
    if ((isWord(node, "CONNECT") && by) || isWordIn(node, {"LIMIT", "OFFSET", "FETCH", "FOR"})
        || (isWord(node, "START") && next < int(seq.size()) && isWord(seq[next], "WITH")))
        return ClauseKind::Other;
    return std::nullopt;
}

} // namespace

const Clause *Branch::find(ClauseKind kind) const
{
    for (const Clause &clause : clauses)
        if (clause.kind == kind)
            return &clause;
    return nullptr;
}

// Whatever stands before the first SELECT, such as a WITH list, is passed over. The result is
// empty when no SELECT stands at this level.
std::vector<Branch> branches(const Seq &seq)
{
    std::vector<Branch> result;
    const int n = int(seq.size());
    for (int i = 0; i < n; ++i) {
        if (!isWord(seq[i], "SELECT"))
            continue;
        Branch branch;
        branch.begin = i;
        // The end n is provisional: the next clause keyword, or the end of the branch, sets the
        // real one.
        branch.clauses.push_back({ClauseKind::Select, i, n});
        int j = i + 1;
        for (; j < n && !isSetOperator(seq[j]); ++j) {
            if (auto kind = clauseAt(seq, j)) {
                branch.clauses.back().end = j;
                branch.clauses.push_back({*kind, j, n});
            }
        }
        branch.end = j;
        branch.clauses.back().end = j;
        result.push_back(std::move(branch));
        // j is at the set operator or the end; the loop steps past it, and the ALL of UNION ALL is
        // skipped in the search for SELECT.
        i = j;
    }
    return result;
}

std::vector<Range> splitList(const Seq &seq, Range range)
{
    std::vector<Range> parts;
    int start = range.begin;
    for (int i = range.begin; i < range.end; ++i) {
        if (isSymbol(seq[i], ",")) {
            parts.push_back({start, i});
            start = i + 1;
        }
    }
    // The last part has no comma after it. An empty range thus gives one empty part, not none.
    parts.push_back({start, range.end});
    return parts;
}

// Cuts at AND only. With hasOr set, the ranges are no longer conditions that must each hold, so a
// caller has to check it before dropping one.
std::vector<Range> splitConditions(const Seq &seq, Range range, bool &hasOr)
{
    std::vector<Range> parts;
    hasOr = false;
    int start = range.begin;
    int cases = 0;
    int betweens = 0;
    for (int i = range.begin; i < range.end; ++i) {
        const Node &node = seq[i];
        if (isWord(node, "CASE")) {
            ++cases;
        } else if (isWord(node, "END") && cases > 0) {
            --cases;
        } else if (cases > 0) {
            // Inside CASE ... END an AND or OR belongs to the WHEN and neither cuts nor sets
            // hasOr.
            continue;
        } else if (isWord(node, "BETWEEN")) {
            ++betweens;
        } else if (isWord(node, "OR")) {
            hasOr = true;
        } else if (isWord(node, "AND")) {
            // The first AND after BETWEEN joins its bounds: A BETWEEN 1 AND 2 AND B = 3 raises
            // betweens to 1, the first AND lowers it to 0 and the second cuts, giving two
            // conditions.
            if (betweens > 0) {
                --betweens;
                continue;
            }
            parts.push_back({start, i});
            start = i + 1;
        }
    }
    parts.push_back({start, range.end});
    return parts;
}

// Gives the alias's index, or -1. It knows no end but the sequence's, so the caller must check
// that the index lies within its own item.
int aliasAfter(const Seq &seq, int after)
{
    int next = nextSig(seq, after);
    if (next >= int(seq.size()))
        return -1;
    if (isWord(seq[next], "AS"))
        next = nextSig(seq, next + 1);
    return next < int(seq.size()) && isName(seq[next]) ? next : -1;
}

std::vector<FromItem> fromItems(const Seq &seq, const Clause &from)
{
    std::vector<FromItem> items;
    for (const Range &part : splitList(seq, {from.begin + 1, from.end})) {
        FromItem item;
        item.range.begin = nextSig(seq, part.begin);
        item.range.end = prevSig(seq, part.end) + 1;
        // An empty part between commas has no significant node, so its begin reaches its end.
        if (item.range.begin >= item.range.end)
            continue;
        // Joined tables stay one item: first, nameEnd, alias and keys describe the leading table
        // alone.
        for (int i = item.range.begin; i < item.range.end; ++i)
            if (isWord(seq[i], "JOIN"))
                item.join = true;
        item.first = item.range.begin;
        if (seq[item.first].group) {
            item.nameEnd = item.first + 1;
        } else {
            const DottedName name = dottedNameAt(seq, item.first);
            item.nameEnd = name.end;
            item.keys.push_back(name.parts.join(QLatin1Char('.')));
            if (name.parts.size() > 1)
                item.keys.push_back(name.parts.last());
        }
        item.alias = aliasAfter(seq, item.nameEnd);
        if (item.alias >= item.range.end)
            item.alias = -1;
        // An alias replaces the table's own names: HR.EMP E is known only as E, while HR.EMP
        // without one answers to HR.EMP and EMP. A subquery without an alias has no key.
        if (item.alias >= 0)
            item.keys = {namePart(seq[item.alias])};
        items.push_back(std::move(item));
    }
    return items;
}

// Marks the node where each table name is due: the first node of a dotted name, or the group of a
// derived table. In SELECT X FROM A, B the FROM sets expect, A is marked, the comma sets expect
// again because inFrom holds, and B is marked.
std::vector<bool> tableSlots(const Seq &seq)
{
    std::vector<bool> tableAt(seq.size(), false);
    bool inFrom = false;
    bool expect = false;
    bool statement = false; // a SELECT or DELETE came first: a FROM here is a clause, not TRIM(x FROM y)
    for (int i = 0; i < int(seq.size()); ++i) {
        const Node &node = seq[i];
        if (!isSignificant(node) || node.tok.engine)
            continue;
        if (expect) {
            // These words may stand before the name, so expect stays set: DROP TABLE IF EXISTS T
            // marks T.
            if (isWordIn(node, {"IF", "NOT", "EXISTS", "ONLY", "LATERAL"}))
                continue;
            tableAt[i] = true;
            expect = false;
            continue;
        }
        if (isWordIn(node, {"SELECT", "DELETE"}))
            statement = true;
        if (isWord(node, "FROM")) {
            inFrom = statement;
            expect = statement;
        } else if (isWordIn(node, {"JOIN", "INTO", "TABLE", "REFERENCES"})) {
            expect = true;
        } else if (isWord(node, "UPDATE")) {
            // In FOR UPDATE the word locks rows and no table name follows.
            const int before = prevSig(seq, i);
            expect = before < 0 || !isWord(seq[before], "FOR");
        } else if (isSymbol(node, ",")) {
            // Outside FROM a comma separates columns or assignments, not tables.
            expect = inFrom;
        } else if (isWordIn(node, {"WHERE", "GROUP", "ORDER", "HAVING", "UNION", "INTERSECT", "EXCEPT", "MINUS",
                                   "CONNECT", "START", "SET", "VALUES", "SELECT", "LIMIT", "FOR"})) {
            inFrom = false;
        }
    }
    return tableAt;
}

} // namespace visits::sql
