// Oracle's outer-join marks, per query block: the FROM items that no (+)
// marks come first, joined by CROSS JOIN; each marked item follows as LEFT
// JOIN ... ON with its (+) conditions, placed after every item its
// conditions name. The other conditions stay in WHERE.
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

// FROM items in join order: unmarked first, then each marked one after all it needs.
std::vector<int> joinOrder(const std::vector<FromItem> &items, const std::vector<Condition> &conditions)
{
    std::vector<bool> marked(items.size(), false);
    for (const Condition &c : conditions)
        if (c.marked >= 0)
            marked[c.marked] = true;
    std::vector<int> order;
    std::vector<bool> placed(items.size(), false);
    for (int i = 0; i < int(items.size()); ++i) {
        if (!marked[i]) {
            order.push_back(i);
            placed[i] = true;
        }
    }
    if (order.empty())
        refuse(QStringLiteral("Every table of the FROM list is outer-joined with (+); one must not be"));
    while (order.size() < items.size()) {
        int next = -1;
        for (int i = 0; i < int(items.size()) && next < 0; ++i) {
            if (placed[i])
                continue;
            bool ready = true;
            for (const Condition &c : conditions)
                if (c.marked == i)
                    for (int need : c.needs)
                        ready = ready && (need == i || placed[need]);
            if (ready)
                next = i;
        }
        if (next < 0)
            refuse(QStringLiteral("The outer-join marks (+) join tables to each other in a circle"));
        order.push_back(next);
        placed[next] = true;
    }
    return order;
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

    Seq out{seq[from->begin]};
    bool first = true;
    for (int index : joinOrder(items, conditions)) {
        const FromItem &item = items[index];
        const Seq itemNodes(seq.begin() + item.range.begin, seq.begin() + item.range.end);
        bool isMarked = false;
        for (const Condition &c : conditions)
            isMarked = isMarked || c.marked == index;
        if (first)
            append(out, blank());
        else
            add(out, isMarked ? std::initializer_list<const char *>{"LEFT", "JOIN"}
                              : std::initializer_list<const char *>{"CROSS", "JOIN"});
        first = false;
        append(out, itemNodes);
        const char *joiner = "ON";
        for (const Condition &c : conditions) {
            if (c.marked != index)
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
