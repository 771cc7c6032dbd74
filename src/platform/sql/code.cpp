/*
 * Turns a statement into a tree of nodes and back into text, and gives the passes their tools for
 * building, testing and joining nodes. parse nests each parenthesised part in a group, so a scan
 * of one sequence never sees the words inside its groups. flatten writes the tree out again. Nodes
 * made by engineText carry the engine flag, which hides them from the word and name tests, while
 * those from keyword are matched like source words.
 */
#include "platform/sql/code.h"

#include "platform/sql/keywords.h"
#include "platform/sql/translator.h"

namespace visits::sql {

using Kind = Token::Kind;

Seq parse(const QString &statement)
{
    // `stack` always holds one sequence more than `opens`: the top level plus one for each
    // parenthesis still open. For `f(a)` the `a` collects in the second sequence, which becomes
    // the group's inner at the closing parenthesis.
    std::vector<Seq> stack(1);
    std::vector<Node> opens;
    for (const Token &token : tokenize(statement)) {
        Tok tok{token.kind, token.text(statement).toString()};
        if (tok.kind == Kind::Symbol && tok.text == u"(") {
            Node open;
            open.tok = tok;
            open.group = true;
            opens.push_back(std::move(open));
            stack.emplace_back();
        } else if (tok.kind == Kind::Symbol && tok.text == u")") {
            if (opens.empty())
                throw TranslationError(QStringLiteral("A closing parenthesis has no opening one"));
            Node done = std::move(opens.back());
            opens.pop_back();
            done.inner = std::move(stack.back());
            stack.pop_back();
            stack.back().push_back(std::move(done));
        } else {
            stack.back().push_back(leaf(tok));
        }
    }
    if (!opens.empty())
        throw TranslationError(QStringLiteral("An opening parenthesis is never closed"));
    return std::move(stack.front());
}

QString flatten(const Seq &seq)
{
    QString out;
    for (const Node &node : seq) {
        out += node.tok.text;
        if (node.group) {
            out += flatten(node.inner);
            // A group's token text is its opening parenthesis and the closing one is added here. A
            // bare group has empty text and no closing one, so only its contents show.
            if (!node.bare)
                out += QLatin1Char(')');
        }
    }
    return out;
}

Node leaf(Tok tok)
{
    Node node;
    node.tok = std::move(tok);
    return node;
}

Node engineText(const QString &text) { return leaf(Tok{Kind::Word, text, true}); }
// Not flagged as engine text, so later passes recognise the word as if it had been written in the
// statement.
Node keyword(const QString &word) { return leaf(Tok{Kind::Word, word, false}); }
Node blank(const QString &text) { return leaf(Tok{Kind::Blank, text, false}); }
Node symbol(const QString &text) { return leaf(Tok{Kind::Symbol, text, false}); }

Node group(Seq inner)
{
    Node node = leaf(Tok{Kind::Symbol, QStringLiteral("("), false});
    node.group = true;
    node.inner = std::move(inner);
    return node;
}

Node bare(Seq inner)
{
    Node node = group(std::move(inner));
    node.tok.text.clear();
    node.bare = true;
    return node;
}

Node typed(Seq pieces, ValueType type)
{
    Node node = bare(std::move(pieces));
    node.type = type;
    return node;
}

bool isSignificant(const Node &node)
{
    return node.group || (node.tok.kind != Kind::Blank && node.tok.kind != Kind::Comment);
}

// Returns the size of the sequence when nothing significant follows, so check the result before
// indexing.
int nextSig(const Seq &seq, int from)
{
    int i = std::max(from, 0);
    while (i < int(seq.size()) && !isSignificant(seq[i]))
        ++i;
    return i;
}

// Looks strictly before `before` and returns -1 when nothing significant is there.
int prevSig(const Seq &seq, int before)
{
    int i = std::min(before, int(seq.size())) - 1;
    while (i >= 0 && !isSignificant(seq[i]))
        --i;
    return i;
}

// Quoted names are another token kind and never match, so `"DATE"` is not taken for the word DATE.
bool isWord(const Node &node, const char *upper)
{
    return !node.group && !node.tok.engine && node.tok.kind == Kind::Word
        && node.tok.text.compare(QLatin1String(upper), Qt::CaseInsensitive) == 0;
}

bool isWordIn(const Node &node, std::initializer_list<const char *> uppers)
{
    for (const char *upper : uppers)
        if (isWord(node, upper))
            return true;
    return false;
}

bool isSymbol(const Node &node, const char *text)
{
    return !node.group && node.tok.kind == Kind::Symbol && node.tok.text == QLatin1String(text);
}

// The prefix must touch the string: `N'abc'` qualifies, `N 'abc'` does not, as a blank node lies
// between.
bool isLiteralPrefix(const Seq &seq, int i)
{
    const Node &node = seq[i];
    return !node.group && node.tok.kind == Kind::Word && node.tok.text.size() == 1
        && QStringLiteral("nNxX").contains(node.tok.text) && i + 1 < int(seq.size()) && !seq[i + 1].group
        && seq[i + 1].tok.kind == Kind::String;
}

bool isKeywordNode(const Node &node)
{
    return !node.group && node.tok.kind == Kind::Word && !node.tok.engine && isKeyword(node.tok.text);
}

bool isName(const Node &node)
{
    if (node.group || node.tok.engine)
        return false;
    // Stricter than isNamePart, which accepts any source word, keywords included.
    return node.tok.kind == Kind::QuotedName || (node.tok.kind == Kind::Word && !isClosedWord(node.tok.text));
}

bool isSubquery(const Node &node)
{
    if (!node.group)
        return false;
    const int first = nextSig(node.inner, 0);
    // Looks through doubled parentheses, so `((SELECT ...))` counts as a subquery too.
    if (first < int(node.inner.size()) && node.inner[first].group)
        return isSubquery(node.inner[first]);
    return first < int(node.inner.size()) && isWordIn(node.inner[first], {"SELECT", "WITH"});
}

Seq trimmed(const Seq &seq, int begin, int end)
{
    // Only blanks are cut; comments at either end stay.
    while (begin < end && seq[begin].tok.kind == Kind::Blank && !seq[begin].group)
        ++begin;
    while (end > begin && seq[end - 1].tok.kind == Kind::Blank && !seq[end - 1].group)
        --end;
    return Seq(seq.begin() + begin, seq.begin() + end);
}

namespace {

bool endsWithLineComment(const Seq &seq)
{
    if (seq.empty())
        return false;
    const Node &last = seq.back();
    // A bare group prints no closing parenthesis, so a comment at its end is also the end of the
    // text.
    if (last.group)
        return last.bare && endsWithLineComment(last.inner);
    return last.tok.kind == Kind::Comment && last.tok.text.startsWith(QLatin1String("--"));
}

} // namespace

void append(Seq &out, const Seq &piece)
{
    for (const Node &node : piece)
        append(out, node);
}

void append(Seq &out, Node node)
{
    // Text joined to a `--` comment would become part of it, so a line break goes in between
    // unless the node is a blank that brings one.
    if (endsWithLineComment(out) && !(node.tok.kind == Kind::Blank && node.tok.text.contains(u'\n')))
        out.push_back(blank(QStringLiteral("\n")));
    out.push_back(std::move(node));
}

QString namePart(const Node &node)
{
    if (node.tok.kind == Kind::QuotedName) {
        return unquoteName(node.tok.text);
    }
    // Unquoted names fold to upper case as in Oracle, so `abc` and `"ABC"` give the same part.
    return node.tok.text.toUpper();
}

bool isNamePart(const Node &node)
{
    return !node.group && !node.tok.engine && (node.tok.kind == Kind::Word || node.tok.kind == Kind::QuotedName);
}

DottedName dottedNameAt(const Seq &seq, int i)
{
    DottedName name;
    name.begin = i;
    name.parts.push_back(namePart(seq[i]));
    int j = i + 1;
    // Dots must touch their names: `a . b` yields only `A`. For `a.b.*` the parts are A and B,
    // `star` is set and `end` lies five nodes after `begin`; a dot with no name or star after it
    // is left out.
    while (j + 1 < int(seq.size()) && isSymbol(seq[j], ".")) {
        if (isNamePart(seq[j + 1])) {
            name.parts.push_back(namePart(seq[j + 1]));
            j += 2;
        } else if (isSymbol(seq[j + 1], "*")) {
            name.star = true;
            j += 2;
            break;
        } else {
            break;
        }
    }
    name.end = j;
    return name;
}

DottedName dottedNameEndingAt(const Seq &seq, int last)
{
    int first = last;
    while (first >= 2 && isSymbol(seq[first - 1], ".") && isNamePart(seq[first - 2]))
        first -= 2;
    // Reading forward again from the first part can go past `last` when more parts follow it.
    return dottedNameAt(seq, first);
}

} // namespace visits::sql
