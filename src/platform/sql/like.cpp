// LIKE with Oracle's meaning on every engine: capitals and small letters
// differ, and no character escapes another unless the statement names one
// with ESCAPE.
//
// SQLite's LIKE does not tell capitals from small letters (for the letters of
// ASCII), and switching it for a whole connection would change it for every
// other statement there, the host's too. SQLite's GLOB does tell them apart,
// so `x LIKE p` is written `x GLOB g`, where g is p with its wildcards spelled
// as GLOB's: % as *, _ as ?, and GLOB's own *, ? and [ bracketed to stand for
// themselves. A literal pattern is rewritten here; any other is rewritten by
// the engine, through nested replace() calls. GLOB has no escape character.
//
// PostgreSQL's LIKE takes a backslash as its escape character by default: a
// LIKE without ESCAPE gets the dialect's clause that takes it away.
#include "platform/sql/keywords.h"
#include "platform/sql/passes.h"

namespace visits::sql {

namespace {

using Kind = Token::Kind;

// The GLOB pattern for the LIKE pattern `like`; `escape` (when not null)
// makes the character after it stand for itself.
QString globPattern(const QString &like, QChar escape)
{
    QString glob;
    for (qsizetype i = 0; i < like.size(); ++i) {
        QChar c = like[i];
        bool literal = false;
        if (!escape.isNull() && c == escape && i + 1 < like.size()) {
            c = like[++i];
            literal = true;
        }
        if (!literal && c == u'%')
            glob += u'*';
        else if (!literal && c == u'_')
            glob += u'?';
        else if (c == u'*' || c == u'?' || c == u'[')
            glob += QLatin1Char('[') + c + QLatin1Char(']');
        else
            glob += c;
    }
    return glob;
}

// The text inside a string literal, quotes undoubled.
QString literalText(const Node &node)
{
    const QString &text = node.tok.text;
    return text.mid(1, text.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
}

Node literal(const QString &text) { return leaf(Tok{Kind::String, stringLiteral(text), true}); }

// A node that continues the pattern operand after LIKE: values, names,
// calls, and the operators that bind tighter than a comparison.
bool continuesOperand(const Node &node)
{
    if (node.group)
        return true;
    switch (node.tok.kind) {
    case Kind::String:
    case Kind::Number:
    case Kind::Parameter:
    case Kind::QuotedName: return true;
    case Kind::Word: return !isKeyword(node.tok.text) || isWord(node, "NULL");
    case Kind::Symbol: return isSymbol(node, "||") || isSymbol(node, "+") || isSymbol(node, "-")
                           || isSymbol(node, "*") || isSymbol(node, "/") || isSymbol(node, ".");
    default: return false;
    }
}

void rewriteLevel(Seq &seq, const Dialect &dialect)
{
    for (Node &node : seq)
        if (node.group)
            rewriteLevel(node.inner, dialect);
    for (int like = 0; like < int(seq.size()); ++like) {
        if (!isWord(seq[like], "LIKE"))
            continue;
        const int first = nextSig(seq, like + 1);
        int end = first;
        while (end < int(seq.size()) && (!isSignificant(seq[end]) || continuesOperand(seq[end])))
            ++end;
        const int last = prevSig(seq, end);
        if (first >= int(seq.size()) || last < first)
            throw TranslationError(QStringLiteral("LIKE without a pattern cannot be translated"));
        // ESCAPE 'c' after the pattern.
        QChar escape;
        int escapeEnd = -1;
        const int afterPattern = nextSig(seq, last + 1);
        if (afterPattern < int(seq.size()) && isWord(seq[afterPattern], "ESCAPE")) {
            const int character = nextSig(seq, afterPattern + 1);
            if (character >= int(seq.size()) || seq[character].tok.kind != Kind::String
                || literalText(seq[character]).size() != 1)
                throw TranslationError(QStringLiteral("LIKE ... ESCAPE takes a single character in quotes"));
            escape = literalText(seq[character])[0];
            escapeEnd = character + 1;
        }
        if (dialect.likeTellsCaseAsOracle()) {
            const QString noEscape = dialect.likeWithoutEscape();
            if (escapeEnd < 0 && !noEscape.isEmpty()) {
                seq.insert(seq.begin() + last + 1, {blank(), engineText(noEscape)});
                like = last + 2;
            }
            continue;
        }
        seq[like] = engineText(QStringLiteral("GLOB"));
        if (first == last && seq[first].tok.kind == Kind::String && !seq[first].group) {
            seq[first] = literal(globPattern(literalText(seq[first]), escape));
            if (escapeEnd > 0)
                seq.erase(seq.begin() + last + 1, seq.begin() + escapeEnd);
            continue;
        }
        if (escapeEnd > 0)
            throw TranslationError(QStringLiteral("LIKE ... ESCAPE with a pattern that is not a literal cannot be "
                                                  "translated for SQLite"));
        seq.insert(seq.begin() + last + 1,
                   engineText(QStringLiteral(", '[', '[[]'), '*', '[*]'), '?', '[?]'), '%', '*'), '_', '?')")));
        seq.insert(seq.begin() + first, engineText(QStringLiteral("replace(replace(replace(replace(replace(")));
        like = last + 2;
    }
}

} // namespace

void likeAsOracle(Seq &seq, const Dialect &dialect) { rewriteLevel(seq, dialect); }

} // namespace visits::sql
