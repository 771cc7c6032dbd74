// Oracle's outer-join marks, per query block: the FROM items keep their order,
// joined by CROSS JOIN; each marked item is LEFT JOINed ... ON its (+)
// conditions after every item they name (a marked first item is RIGHT JOINed
// by the second). Where the FROM order does not allow that, the unmarked items
// come first, unless SELECT * would show the difference. The other
// conditions stay in WHERE.
#include "platform/sql/passes.h"
#include "platform/sql/structure.h"

namespace visits::sql {

namespace {

using Kind = Token::Kind;

bool isMark(const Node &node) { return !node.group && node.tok.kind == Kind::OuterJoin; }

// Marks and ORs of this block: nested subqueries are blocks of their own.
bool contains(const Seq &seq, bool (*test)(const Node &))
{
    for (const Node &node : seq) {
        if (test(node))
            return true;
        if (node.group && !isSubquery(node) && contains(node.inner, test))
            return true;
    }
    return false;
}

bool isOr(const Node &node) { return isWord(node, "OR"); }

void stripMarks(Seq &seq)
{
    Seq kept;
    for (Node &node : seq) {
        if (isMark(node))
            continue;
        if (node.group && !isSubquery(node))
            stripMarks(node.inner);
        kept.push_back(std::move(node));
    }
    seq = std::move(kept);
}

struct Condition {
    Seq nodes;
    int marked = -1;        // the FROM item its (+) marks
    std::vector<int> needs; // the other FROM items it names
};

[[noreturn]] void refuse(const QString &why) { throw TranslationError(why); }

// The conditions of [range], parenthesised groups of ANDs holding a mark opened up.
void collect(const Seq &seq, Range range, std::vector<Condition> &out)
{
    bool hasOr = false;
    const std::vector<Range> parts = splitConditions(seq, range, hasOr);
    if (hasOr)
        refuse(QStringLiteral("An outer-join mark (+) cannot stand in a condition joined by OR"));
    for (const Range &part : parts) {
        Seq nodes = trimmed(seq, part.begin, part.end);
        const int first = nextSig(nodes, 0);
        const int last = prevSig(nodes, int(nodes.size()));
        if (first == last && first >= 0 && nodes[first].group && !isSubquery(nodes[first])
            && contains(nodes[first].inner, isMark)) {
            const Seq inner = nodes[first].inner;
            collect(inner, {0, int(inner.size())}, out);
            continue;
        }
        if (contains(nodes, isMark) && contains(nodes, isOr))
            refuse(QStringLiteral("An outer-join mark (+) cannot stand in a condition joined by OR"));
        Condition condition;
        condition.nodes = std::move(nodes);
        out.push_back(std::move(condition));
    }
}

int itemNamed(const std::vector<FromItem> &items, const QString &qualifier)
{
    for (int i = 0; i < int(items.size()); ++i)
        for (const QString &key : items[i].keys)
            if (key == qualifier)
                return i;
    return -1;
}

QString qualifierOf(const DottedName &name)
{
    QStringList parts = name.parts;
    if (!name.star)
        parts.removeLast();
    return parts.join(QLatin1Char('.'));
}

// Finds which item the condition's marks name and which items it reads.
void analyse(const Seq &seq, const std::vector<FromItem> &items, Condition &condition, bool inSubquery)
{
    for (int i = 0; i < int(seq.size()); ++i) {
        const Node &node = seq[i];
        if (node.group) {
            analyse(node.inner, items, condition, inSubquery || isSubquery(node));
            continue;
        }
        if (isMark(node) && !inSubquery) {
            const int before = prevSig(seq, i);
            if (before < 0 || !isNamePart(seq[before]))
                refuse(QStringLiteral("An outer-join mark (+) must follow a column"));
            const DottedName name = dottedNameEndingAt(seq, before);
            if (name.parts.size() < 2)
                refuse(QStringLiteral("The column %1 before an outer-join mark (+) needs the alias of its table")
                           .arg(name.parts.join(QLatin1Char('.'))));
            const int item = itemNamed(items, qualifierOf(name));
            if (item < 0)
                refuse(QStringLiteral("An outer-join mark (+) names %1, which is not in the FROM list")
                           .arg(qualifierOf(name)));
            if (condition.marked >= 0 && condition.marked != item)
                refuse(QStringLiteral("One condition marks two different tables with (+)"));
            condition.marked = item;
            continue;
        }
        if (!isNamePart(node) || (i > 0 && isSymbol(seq[i - 1], ".")))
            continue;
        const DottedName name = dottedNameAt(seq, i);
        i = name.end - 1;
        const int after = nextSig(seq, name.end);
        const bool call = after < int(seq.size()) && seq[after].group;
        if ((name.parts.size() < 2 && !name.star) || call)
            continue;
        const int item = itemNamed(items, qualifierOf(name));
        if (item >= 0 && std::find(condition.needs.begin(), condition.needs.end(), item) == condition.needs.end())
            condition.needs.push_back(item);
    }
}

enum class Join { First, Cross, Left, Right };

struct Step {
    int item;
    Join join;
    int owner = -1; // the item whose (+) conditions go into ON
};

bool isMarked(const std::vector<Condition> &conditions, int item)
{
    for (const Condition &c : conditions)
        if (c.marked == item)
            return true;
    return false;
}

// Every item the (+) conditions of `item` read, besides itself, is placed.
bool hasWhatItNeeds(const std::vector<Condition> &conditions, int item, const std::vector<bool> &placed)
{
    for (const Condition &c : conditions)
        if (c.marked == item)
            for (int need : c.needs)
                if (need != item && !placed[size_t(need)])
                    return false;
    return true;
}

// The joins in the order of the FROM list, so that SELECT * returns the
// columns as Oracle does: each marked item LEFT JOINed after what it needs,
// a marked first item RIGHT JOINed by the second; nullopt when the list's
// order does not allow it.
std::optional<std::vector<Step>> inFromOrder(const std::vector<FromItem> &items, const std::vector<Condition> &conditions)
{
    const int n = int(items.size());
    std::vector<bool> placed(items.size(), false);
    std::vector<Step> steps;
    int k = 0;
    if (isMarked(conditions, 0)) {
        if (n < 2 || isMarked(conditions, 1))
            return std::nullopt;
        placed[1] = true;
        if (!hasWhatItNeeds(conditions, 0, placed))
            return std::nullopt;
        placed[0] = true;
        steps = {{0, Join::First}, {1, Join::Right, 0}};
        k = 2;
    }
    for (; k < n; ++k) {
        const bool marked = isMarked(conditions, k);
        if (marked && !hasWhatItNeeds(conditions, k, placed))
            return std::nullopt;
        steps.push_back({k, k == 0 ? Join::First : marked ? Join::Left : Join::Cross, marked ? k : -1});
        placed[size_t(k)] = true;
    }
    return steps;
}

// The joins in another order: unmarked items first, then each marked one after all it needs.
std::vector<Step> reordered(const std::vector<FromItem> &items, const std::vector<Condition> &conditions)
{
    std::vector<Step> steps;
    std::vector<bool> placed(items.size(), false);
    for (int i = 0; i < int(items.size()); ++i) {
        if (!isMarked(conditions, i)) {
            steps.push_back({i, steps.empty() ? Join::First : Join::Cross});
            placed[size_t(i)] = true;
        }
    }
    if (steps.empty())
        refuse(QStringLiteral("Every table of the FROM list is outer-joined with (+); one must not be"));
    while (steps.size() < items.size()) {
        int next = -1;
        for (int i = 0; i < int(items.size()) && next < 0; ++i)
            if (!placed[size_t(i)] && hasWhatItNeeds(conditions, i, placed))
                next = i;
        if (next < 0)
            refuse(QStringLiteral("The outer-join marks (+) join tables to each other in a circle"));
        steps.push_back({next, Join::Left, next});
        placed[size_t(next)] = true;
    }
    return steps;
}

// SELECT * (not t.*) in the select list of the branch.
bool selectsEveryColumn(const Seq &seq, const Branch &branch)
{
    const Clause &select = branch.clauses.front();
    for (const Range &item : splitList(seq, {select.begin + 1, select.end})) {
        const int first = nextSig(seq, item.begin);
        int at = first;
        if (at < item.end && isWordIn(seq[at], {"DISTINCT", "ALL", "UNIQUE"}))
            at = nextSig(seq, at + 1);
        if (at < item.end && isSymbol(seq[at], "*") && nextSig(seq, at + 1) >= item.end)
            return true;
    }
    return false;
}

void add(Seq &out, std::initializer_list<const char *> words)
{
    for (const char *word : words) {
        append(out, blank());
        append(out, keyword(QLatin1String(word)));
    }
    append(out, blank());
}

void rewriteBranch(Seq &seq, const Branch &branch)
{
    const Clause *where = branch.find(ClauseKind::Where);
    if (!where)
        return;
    const Seq whereNodes(seq.begin() + where->begin + 1, seq.begin() + where->end);
    if (!contains(whereNodes, isMark))
        return;
    const Clause *from = branch.find(ClauseKind::From);
    if (!from || from->end != where->begin)
        refuse(QStringLiteral("An outer-join mark (+) needs the FROM list right before WHERE"));
    const std::vector<FromItem> items = fromItems(seq, *from);
    for (const FromItem &item : items)
        if (item.join)
            refuse(QStringLiteral("Outer-join marks (+) cannot be mixed with JOIN in one query"));

    std::vector<Condition> conditions;
    collect(seq, {where->begin + 1, where->end}, conditions);
    for (Condition &condition : conditions) {
        analyse(condition.nodes, items, condition, false);
        if (condition.marked >= 0)
            stripMarks(condition.nodes);
    }

    std::optional<std::vector<Step>> steps = inFromOrder(items, conditions);
    if (!steps) {
        if (selectsEveryColumn(seq, branch))
            refuse(QStringLiteral("The outer joins (+) cannot be written in the order of the FROM list, and SELECT * "
                                  "would return the columns in another order than Oracle: list the columns"));
        steps = reordered(items, conditions);
    }
    Seq out{seq[from->begin]};
    for (const Step &step : *steps) {
        const FromItem &item = items[size_t(step.item)];
        const Seq itemNodes(seq.begin() + item.range.begin, seq.begin() + item.range.end);
        switch (step.join) {
        case Join::First: append(out, blank()); break;
        case Join::Cross: add(out, {"CROSS", "JOIN"}); break;
        case Join::Left: add(out, {"LEFT", "JOIN"}); break;
        case Join::Right: add(out, {"RIGHT", "JOIN"}); break;
        }
        append(out, itemNodes);
        const char *joiner = "ON";
        for (const Condition &c : conditions) {
            if (step.owner < 0 || c.marked != step.owner)
                continue;
            add(out, {joiner});
            append(out, c.nodes);
            joiner = "AND";
        }
    }
    const char *joiner = nullptr;
    for (const Condition &c : conditions) {
        if (c.marked >= 0)
            continue;
        if (joiner) {
            add(out, {joiner});
        } else {
            append(out, blank());
            append(out, seq[where->begin]);
            append(out, blank());
        }
        append(out, c.nodes);
        joiner = "AND";
    }
    // The blanks that ended the WHERE clause still end it.
    int tail = where->end;
    while (tail > where->begin && !seq[tail - 1].group && seq[tail - 1].tok.kind == Kind::Blank)
        --tail;
    for (int i = tail; i < where->end; ++i)
        append(out, seq[i]);

    seq.erase(seq.begin() + from->begin, seq.begin() + where->end);
    seq.insert(seq.begin() + from->begin, out.begin(), out.end());
}

} // namespace

void rewriteOuterJoins(Seq &seq)
{
    for (Node &node : seq)
        if (node.group)
            rewriteOuterJoins(node.inner);
    std::vector<Branch> blocks = branches(seq);
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it)
        rewriteBranch(seq, *it);
}

} // namespace visits::sql
