/*
 * A small recursive-descent parser that builds a tree of values and operators over one level's
 * nodes. parseTerm loops over additive operators and gets each operand from multiplicative, which
 * gets its own from signed_, which ends at primaryEnd. Terms hold node indexes, not copies, so
 * inserting or removing nodes in the sequence makes an existing tree stale.
 */
#include "platform/sql/terms.h"

namespace visits::sql {

namespace {

using Kind = Token::Kind;

// The span is read from both operands before they are moved, because a moved pointer is null.
std::unique_ptr<Term> binary(std::unique_ptr<Term> left, int op, std::unique_ptr<Term> right)
{
    auto term = std::make_unique<Term>();
    term->begin = left->begin;
    term->end = right->end;
    term->op = op;
    term->left = std::move(left);
    term->right = std::move(right);
    return term;
}

std::unique_ptr<Term> signed_(const Seq &seq, int i)
{
    // Signs nest by recursion, so in - - 5 the outer sign's `right` is another sign. A sign with
    // no value after it fails as a whole.
    if (i < int(seq.size()) && isOperator(seq[i], {"-", "+"})) {
        std::unique_ptr<Term> operand = signed_(seq, nextSig(seq, i + 1));
        if (!operand)
            return nullptr;
        auto term = std::make_unique<Term>();
        term->begin = i;
        term->end = operand->end;
        term->op = i;
        term->right = std::move(operand);
        return term;
    }
    const int end = primaryEnd(seq, i);
    if (end < 0)
        return nullptr;
    auto term = std::make_unique<Term>();
    term->begin = i;
    term->end = end;
    return term;
}

std::unique_ptr<Term> multiplicative(const Seq &seq, int i)
{
    std::unique_ptr<Term> term = signed_(seq, i);
    while (term) {
        const int op = nextSig(seq, term->end);
        if (op >= int(seq.size()) || !isOperator(seq[op], {"*", "/"}))
            break;
        std::unique_ptr<Term> right = signed_(seq, nextSig(seq, op + 1));
        // Without a right operand the loop stops and the term ends before the operator, which
        // stays outside it.
        if (!right)
            break;
        term = binary(std::move(term), op, std::move(right));
    }
    return term;
}

} // namespace

std::unique_ptr<Term> parseTerm(const Seq &seq, int i)
{
    std::unique_ptr<Term> term = multiplicative(seq, i);
    // Wrapping the finished term as the left operand makes a - b - c group as (a - b) - c.
    while (term) {
        const int op = nextSig(seq, term->end);
        if (op >= int(seq.size()) || !isOperator(seq[op], {"+", "-", "||"}))
            break;
        std::unique_ptr<Term> right = multiplicative(seq, nextSig(seq, op + 1));
        if (!right)
            break;
        term = binary(std::move(term), op, std::move(right));
    }
    return term;
}

bool isOperator(const Node &node, std::initializer_list<const char *> symbols)
{
    for (const char *symbol : symbols)
        if (isSymbol(node, symbol))
            return true;
    return false;
}

// One past a value that starts at `i`, or -1.
int primaryEnd(const Seq &seq, int i)
{
    if (i >= int(seq.size()))
        return -1;
    const Node &node = seq[i];
    if (node.tableName)
        return -1;
    if (node.type || node.group)
        return i + 1;
    if (node.tok.engine)
        return -1;
    if (node.tok.kind == Kind::Number || node.tok.kind == Kind::String || node.tok.kind == Kind::Parameter
        || isWord(node, "NULL"))
        return i + 1;
    if (isLiteralPrefix(seq, i))
        return i + 2;
    if (!isNamePart(node) || isKeywordNode(node))
        return -1;
    // A name ending in a star stands for columns, not for one value.
    const DottedName name = dottedNameAt(seq, i);
    if (name.star)
        return -1;
    // A parenthesis after the name makes it a call, even with blanks between. Otherwise the end is
    // the name's own, so following blanks stay outside.
    const int after = nextSig(seq, name.end);
    return after < int(seq.size()) && seq[after].group ? after + 1 : name.end;
}

} // namespace visits::sql
