/*
 * Turns a ROWNUM condition in one block's WHERE into a row limit. takeRowLimit finds the block's
 * clauses, splits WHERE at its ANDs, refuses the shapes where a limit would pick other rows, has
 * rowCondition read the comparison and rewrites WHERE without it. The limit is only returned:
 * placing it in the statement is left to the caller. Refusals are thrown as TranslationError
 * before the block is changed, so a refused block stays as it was.
 */
#include "platform/sql/rownum.h"

#include "platform/sql/structure.h"
#include "platform/sql/translator.h"

#include <cmath>

namespace visits::sql {

namespace {

using Kind = Token::Kind;

// Ranges measured before this call no longer fit the sequence from begin on.
void replace(Seq &seq, int begin, int end, Seq nodes)
{
    seq.erase(seq.begin() + begin, seq.begin() + end);
    seq.insert(seq.begin() + begin, std::make_move_iterator(nodes.begin()), std::make_move_iterator(nodes.end()));
}

// When limits is true, either rows holds a count worked out here, or parameter holds the node
// whose value is known only when the statement runs. strict tells < from <= and is set only for a
// parameter.
struct RowCondition {
    bool limits = false; // false: it lets every row through
    std::optional<qint64> rows;
    Seq parameter;
    bool strict = false;
};


// Looks inside parentheses but not into subqueries, whose ROWNUM numbers their own rows.
bool mentionsRownum(const Seq &seq, int begin, int end)
{
    for (int i = begin; i < end; ++i) {
        if (isWord(seq[i], "ROWNUM"))
            return true;
        if (seq[i].group && !isSubquery(seq[i]) && mentionsRownum(seq[i].inner, 0, int(seq[i].inner.size())))
            return true;
    }
    return false;
}

// ROWNUM < n, ROWNUM <= n, ROWNUM = n ... (or the other way round); n a number or a parameter.
RowCondition rowCondition(const Seq &seq, Range range)
{
    std::vector<int> nodes;
    for (int i = range.begin; i < range.end; ++i)
        if (isSignificant(seq[i]))
            nodes.push_back(i);
    const auto shapeError = [] {
        refuseRownum(QStringLiteral("can stand in WHERE only as ROWNUM < n, ROWNUM <= n or ROWNUM = 1, "
                                    "joined to the other conditions by AND"));
    };
    // Three nodes make a comparison; (ROWNUM <= 5) in parentheses is a single node and is refused.
    if (nodes.size() != 3)
        shapeError();
    const bool left = isWord(seq[nodes[0]], "ROWNUM");
    const Node &value = seq[nodes[left ? 2 : 0]];
    const Node &op = seq[nodes[1]];
    if (!(left || isWord(seq[nodes[2]], "ROWNUM")) || value.group
        || (value.tok.kind != Kind::Number && value.tok.kind != Kind::Parameter))
        shapeError();
    QString comparison = op.group ? QString() : op.tok.text;
    if (!left) { // n >= ROWNUM is ROWNUM <= n
        if (comparison.startsWith(u'<'))
            comparison.replace(0, 1, u'>');
        else if (comparison.startsWith(u'>'))
            comparison.replace(0, 1, u'<');
    }
    RowCondition condition;
    if (value.tok.kind == Kind::Parameter) {
        // Dialect::limit takes a count and strict, so these two comparisons are the ones it can
        // express.
        if (comparison != u"<" && comparison != u"<=")
            refuseRownum(QStringLiteral("can be compared with a parameter only as ROWNUM < :n or ROWNUM <= :n"));
        condition.limits = true;
        condition.parameter = {value};
        condition.strict = comparison == u"<";
        return condition;
    }
    const double n = value.tok.text.toDouble();
    condition.limits = true;
    // ROWNUM <= 2.5 floors to 2 rows; ROWNUM < 2.5 gives ceil 3 less 1, also 2, and ROWNUM < 3
    // gives 2 as well. Negative numbers end at 0. ROWNUM = 2 gives 0, since no row can be second
    // without a first.
    if (comparison == u"<=")
        condition.rows = qint64(std::max(0.0, std::floor(n)));
    else if (comparison == u"<")
        condition.rows = qint64(std::max(0.0, std::ceil(n) - 1));
    else if (comparison == u"=")
        condition.rows = n == 1 ? 1 : 0;
    else if (comparison == u">" || comparison == u">=") {
        // The first row has ROWNUM 1: either it passes and so do all, or none does.
        condition.limits = comparison == u">" ? n >= 1 : n > 1;
        // Read only when limits is true: ROWNUM > 1 gives no row, while ROWNUM > 0 and ROWNUM >= 1
        // let them all through.
        condition.rows = 0;
    } else
        shapeError();
    return condition;
}

// A name counts only with parentheses after it, so a plain column called MAX does not, but
// COUNT(*) OVER () does. An aggregate nested in another call is found; one in a subquery is not.
bool hasAggregate(const Seq &seq, int begin, int end)
{
    for (int i = begin; i < end; ++i) {
        const Node &node = seq[i];
        if (node.group) {
            if (!isSubquery(node) && hasAggregate(node.inner, 0, int(node.inner.size())))
                return true;
            continue;
        }
        const int next = nextSig(seq, i + 1);
        if (isWordIn(node, {"COUNT", "SUM", "AVG", "MIN", "MAX"}) && next < end && seq[next].group)
            return true;
    }
    return false;
}

} // namespace

void refuseRownum(const QString &why) { throw TranslationError(QStringLiteral("ROWNUM %1").arg(why)); }

// Takes a ROWNUM condition out of the block's WHERE and gives the LIMIT that replaces it.
std::optional<Node> takeRowLimit(Seq &part, bool compound, const Dialect &dialect)
{
    // front() needs a SELECT at the top level of part.
    const Branch shape = branches(part).front();
    const Clause *where = shape.find(ClauseKind::Where);
    if (!where || !mentionsRownum(part, where->begin + 1, where->end))
        return std::nullopt;
    bool hasOr = false;
    const std::vector<Range> conditions = splitConditions(part, {where->begin + 1, where->end}, hasOr);
    int rownum = -1;
    // The check above found ROWNUM somewhere in WHERE, so this loop either sets rownum to a valid
    // index or refuses.
    for (int c = 0; c < int(conditions.size()); ++c) {
        if (!mentionsRownum(part, conditions[c].begin, conditions[c].end))
            continue;
        if (hasOr || rownum >= 0)
            refuseRownum(QStringLiteral("can limit the rows once, in a WHERE whose conditions are joined by AND"));
        rownum = c;
    }
    for (ClauseKind kind : {ClauseKind::OrderBy, ClauseKind::GroupBy, ClauseKind::Having, ClauseKind::Other})
        if (shape.find(kind))
            refuseRownum(QStringLiteral("numbers the rows before they are grouped or sorted: limit the rows of "
                                        "a subquery that sorts them instead"));
    const Clause &select = shape.clauses.front();
    const int first = nextSig(part, select.begin + 1);
    if (compound || (first < select.end && isWordIn(part[first], {"DISTINCT", "UNIQUE"}))
        || hasAggregate(part, select.begin + 1, select.end))
        refuseRownum(QStringLiteral("numbers the rows before DISTINCT, aggregates or UNION: limit the rows of a "
                                    "subquery instead"));
    const RowCondition condition = rowCondition(part, conditions[size_t(rownum)]);

    // WHERE without the condition (or no WHERE at all).
    Seq kept;
    for (int c = 0; c < int(conditions.size()); ++c) {
        if (c == rownum)
            continue;
        if (!kept.empty()) {
            append(kept, blank());
            append(kept, keyword(QStringLiteral("AND")));
            append(kept, blank());
        }
        append(kept, trimmed(part, conditions[c].begin, conditions[c].end));
    }
    int tail = where->end;
    // Blanks at the end of WHERE are set aside and put back after the rewritten text.
    while (tail > where->begin && !part[tail - 1].group && part[tail - 1].tok.kind == Kind::Blank)
        --tail;
    Seq rewritten;
    int begin = where->begin;
    // With no condition left, the word WHERE goes too, along with a blank before it.
    if (kept.empty()) {
        if (begin > 0 && !part[begin - 1].group && part[begin - 1].tok.kind == Kind::Blank)
            --begin;
    } else {
        rewritten = {part[where->begin], blank()};
        append(rewritten, kept);
    }
    for (int i = tail; i < where->end; ++i)
        append(rewritten, part[i]);
    // WHERE A = 1 AND ROWNUM <= 10 AND B = 2 becomes WHERE A = 1 AND B = 2, and LIMIT 10 is
    // returned below.
    replace(part, begin, where->end, std::move(rewritten));

    // The condition has left WHERE even when there is nothing to limit, so nullopt does not mean
    // that part is unchanged.
    if (!condition.limits)
        return std::nullopt;
    if (condition.rows)
        return form(QStringLiteral("LIMIT %1").arg(*condition.rows), {}, ValueType::Other);
    return dialect.limit(condition.parameter, condition.strict);
}

} // namespace visits::sql
