// Small rewrites of clauses: DELETE without FROM, FROM DUAL, derived tables
// without alias, the labels of select-list expressions and Oracle's place
// for NULLs in ORDER BY.
#include "platform/sql/keywords.h"
#include "platform/sql/passes.h"
#include "platform/sql/structure.h"

namespace visits::sql {

namespace {

using Kind = Token::Kind;

// Positions from `at` on shift by the number of nodes inserted, so the passes that insert several
// times work from the last place to the first.
void insertAt(Seq &seq, int at, std::initializer_list<Node> nodes) { seq.insert(seq.begin() + at, nodes); }

// The label Oracle gives an expression: its text in upper case without
// blanks or comments; literals and quoted names as written.
QString labelOf(const Seq &seq, int begin, int end)
{
    // `nvl( a, 'x' )` gives `NVL(A,'x')`: blanks vanish, words are raised to upper case, the
    // literal stays, and each group is labelled recursively.
    QString label;
    for (int i = begin; i < end; ++i) {
        const Node &node = seq[i];
        if (node.group)
            label += QLatin1Char('(') + labelOf(node.inner, 0, int(node.inner.size())) + QLatin1Char(')');
        else if (!isSignificant(node))
            continue;
        else if (node.tok.kind == Kind::String || node.tok.kind == Kind::QuotedName)
            label += node.tok.text;
        else
            label += node.tok.text.toUpper();
    }
    return label;
}

// True when the select item [first, last] names its column: a column, a
// star, or an expression followed by an alias.
bool namesItself(const Seq &seq, int first, int last)
{
    if (first == last && isSymbol(seq[first], "*"))
        return true;
    if (isNamePart(seq[first])) {
        const DottedName name = dottedNameAt(seq, first);
        // An unquoted single word that is a built-in function looks like a column but is an
        // expression, so it does not name itself. The same word in quotes does.
        const bool builtin = name.parts.size() == 1 && seq[first].tok.kind == Kind::Word
                          && isBuiltinFunction(seq[first].tok.text);
        if (nextSig(seq, name.end) > last && !builtin)
            return true;
    }
    if (last == first)
        return false;
    const Node &before = seq[prevSig(seq, last)];
    if (isWord(before, "AS"))
        return true;
    if (!isName(seq[last]))
        return false;
    // In `a + b` the last name follows a symbol and is an operand; in `a + b total` it follows a
    // name and is an alias.
    if (!before.group && before.tok.kind == Kind::Symbol)
        return false;
    // A name after one of these words still belongs to the expression, as `y` does in `x AND y`.
    return !isWordIn(before, {"AND", "OR", "NOT", "IS", "IN", "LIKE", "BETWEEN", "CASE", "WHEN", "THEN", "ELSE",
                              "ESCAPE"});
}

} // namespace

void addDeleteFrom(Seq &seq)
{
    const int first = nextSig(seq, 0);
    if (first >= int(seq.size()) || !isWord(seq[first], "DELETE"))
        return;
    // `DELETE t` becomes `DELETE FROM t`; the new blank and word go before the blank already
    // there. A DELETE with nothing after it is left alone.
    const int next = nextSig(seq, first + 1);
    if (next < int(seq.size()) && !isWord(seq[next], "FROM"))
        insertAt(seq, first + 1, {blank(), keyword(QStringLiteral("FROM"))});
}

// Turns `UPDATE t a SET a.x = 1` into `UPDATE t AS a SET x = 1`. A DELETE gets only the AS, since
// the second half deals with SET.
void writeUpdateTargets(Seq &seq)
{
    const int first = nextSig(seq, 0);
    if (first >= int(seq.size()) || !isWordIn(seq[first], {"UPDATE", "DELETE"}))
        return;
    // The alias of the target table.
    const std::vector<bool> tableAt = tableSlots(seq);
    for (int i = first; i < int(seq.size()); ++i) {
        if (!tableAt[i] || seq[i].group || !isNamePart(seq[i]))
            continue;
        const int alias = aliasAfter(seq, dottedNameAt(seq, i).end);
        if (alias >= 0 && !isWord(seq[prevSig(seq, alias)], "AS"))
            insertAt(seq, alias, {keyword(QStringLiteral("AS")), blank()});
        // Only the first named table slot is the target, so later tables keep their aliases as
        // written.
        break;
    }
    if (!isWord(seq[first], "UPDATE"))
        return;
    // The columns of SET.
    int set = first + 1;
    // This search runs after the AS may have been inserted, so its positions are current. Words
    // inside parentheses sit in a group's inner sequence and cannot be mistaken for the SET or
    // WHERE of this statement.
    while (set < int(seq.size()) && !isWord(seq[set], "SET"))
        ++set;
    int end = set + 1;
    while (end < int(seq.size()) && !isWordIn(seq[end], {"WHERE", "RETURNING"}))
        ++end;
    if (set >= int(seq.size()))
        return;
    const std::vector<Range> targets = splitList(seq, {set + 1, end});
    for (auto target = targets.rbegin(); target != targets.rend(); ++target) {
        const int at = nextSig(seq, target->begin);
        // A target such as `(a, b) = (SELECT ...)` starts with a group, not a name, and is left as
        // written.
        if (at >= target->end || !isNamePart(seq[at]))
            continue;
        const DottedName name = dottedNameAt(seq, at);
        const int equals = nextSig(seq, name.end);
        // Erases everything before the last part: for `a.x` the name and the dot go and `x` stays.
        // Going from the last target to the first keeps the earlier ranges valid.
        if (name.parts.size() > 1 && !name.star && equals < target->end && isSymbol(seq[equals], "="))
            seq.erase(seq.begin() + at, seq.begin() + name.end - 1);
    }
}

void dropDual(Seq &seq)
{
    for (Node &node : seq)
        if (node.group)
            dropDual(node.inner);
    std::vector<Branch> blocks = branches(seq);
    // Erasing from the last branch backwards keeps the clause positions of the earlier ones valid.
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) {
        const Clause *from = it->find(ClauseKind::From);
        if (!from)
            continue;
        const std::vector<FromItem> items = fromItems(seq, *from);
        // DUAL goes only when it is the sole item, unjoined, unquoted and without a schema:
        // nameEnd one past `first` means the name is a single node.
        if (items.size() != 1 || items[0].join || !isWord(seq[items[0].first], "DUAL")
            || items[0].nameEnd != items[0].first + 1)
            continue;
        // Takes the blank before FROM along, so that no double gap is left behind.
        int begin = from->begin;
        if (begin > 0 && !seq[begin - 1].group && seq[begin - 1].tok.kind == Kind::Blank)
            --begin;
        seq.erase(seq.begin() + begin, seq.begin() + items[0].range.end);
    }
}

namespace {

// `counter` is shared by all levels, so no number is given twice in a statement. A level is
// numbered before its groups: two derived tables side by side get VQ_1 and VQ_2, and one nested in
// the first gets VQ_3.
void aliasDerivedTables(Seq &seq, int &counter)
{
    // The slots describe the sequence as it is now, so the places are collected first and filled
    // afterwards, from the back.
    const std::vector<bool> tableAt = tableSlots(seq);
    std::vector<std::pair<int, int>> missing; // after which node, which number
    for (int i = 0; i < int(seq.size()); ++i)
        if (tableAt[i] && isSubquery(seq[i]) && aliasAfter(seq, i + 1) < 0)
            missing.emplace_back(i + 1, ++counter);
    for (auto it = missing.rbegin(); it != missing.rend(); ++it)
        insertAt(seq, it->first, {blank(), engineText(QStringLiteral("AS \"VQ_%1\"").arg(it->second))});
    for (Node &node : seq)
        if (node.group)
            aliasDerivedTables(node.inner, counter);
}

} // namespace

void aliasDerivedTables(Seq &seq)
{
    int counter = 0;
    aliasDerivedTables(seq, counter);
}

void labelExpressions(Seq &seq)
{
    for (Node &node : seq)
        if (node.group)
            labelExpressions(node.inner);
    std::vector<Branch> blocks = branches(seq);
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) {
        const Clause &select = it->clauses.front();
        int start = nextSig(seq, select.begin + 1);
        // DISTINCT, ALL or UNIQUE is not part of the first item and must stay out of its label.
        if (start < select.end && isWordIn(seq[start], {"DISTINCT", "ALL", "UNIQUE"}))
            ++start;
        const std::vector<Range> items = splitList(seq, {start, select.end});
        for (auto item = items.rbegin(); item != items.rend(); ++item) {
            const int first = nextSig(seq, item->begin);
            const int last = prevSig(seq, item->end);
            if (first > last || namesItself(seq, first, last))
                continue;
            // `SELECT nvl(a, 0)` gets `AS "NVL(A,0)"`. The label goes right after the last
            // significant node, ahead of any trailing blank or comment.
            const QString label = labelOf(seq, first, last + 1);
            insertAt(seq, last + 1, {blank(), engineText(QStringLiteral("AS ") + quoteName(label))});
        }
    }
}

// Oracle ranks NULLs as the largest values and SQLite as the smallest, so the place is spelled out
// for each sort item. Recursion reaches the ORDER BY of subqueries and window clauses.
void orderNullsAsOracle(Seq &seq)
{
    for (Node &node : seq)
        if (node.group)
            orderNullsAsOracle(node.inner);
    std::vector<int> orders;
    for (int i = 0; i < int(seq.size()); ++i) {
        const int by = nextSig(seq, i + 1);
        if (isWord(seq[i], "ORDER") && by < int(seq.size()) && isWord(seq[by], "BY"))
            orders.push_back(by);
    }
    for (auto order = orders.rbegin(); order != orders.rend(); ++order) {
        // The list ends at the first word that can follow it, so in `ORDER BY a ROWS ...` the
        // addition lands before ROWS.
        int end = *order + 1;
        while (end < int(seq.size())
               && !isWordIn(seq[end], {"LIMIT", "OFFSET", "FETCH", "FOR", "UNION", "INTERSECT", "EXCEPT", "MINUS",
                                       "ROWS", "RANGE"}))
            ++end;
        const std::vector<Range> items = splitList(seq, {*order + 1, end});
        for (auto item = items.rbegin(); item != items.rend(); ++item) {
            const int last = prevSig(seq, item->end);
            if (last < item->begin)
                continue;
            // An item that already says NULLS keeps its own choice; a NULLS inside nested
            // parentheses does not count.
            bool placed = false;
            for (int i = item->begin; i <= last; ++i)
                placed = placed || isWord(seq[i], "NULLS");
            if (placed)
                continue;
            // DESC must be the last significant node to count, which gives NULLS FIRST; `a` and `a
            // ASC` both get NULLS LAST.
            const bool descending = isWord(seq[last], "DESC");
            insertAt(seq, last + 1,
                     {blank(), engineText(descending ? QStringLiteral("NULLS FIRST") : QStringLiteral("NULLS LAST"))});
        }
    }
}

} // namespace visits::sql
