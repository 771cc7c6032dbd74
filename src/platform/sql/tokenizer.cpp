/*
 * Cuts a statement into tokens in one pass from left to right. Each turn of the loop looks at the
 * character at `i`, moves `i` past one token and pushes the range it covered, so the tokens follow
 * one another without gaps and cover the whole text. The order of the branches matters: comments,
 * outer-join marks, parameters and numbers are tried before the symbol branch, which takes
 * whatever is left. Nothing is reported as an error; an unclosed literal or comment runs to the
 * end of the text.
 */
#include "platform/sql/tokenizer.h"

namespace visits::sql {

namespace {

bool isWordStart(QChar c) { return c.isLetter() || c == u'_'; }
// Digits, $ and # may continue a word but not start one.
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; }

// The end of an outer-join mark "(+)" that starts at `i`, blanks allowed
// inside; -1 when the parenthesis at `i` opens something else.
qsizetype outerJoinEnd(const QString &s, qsizetype i)
{
    const qsizetype n = s.size();
    qsizetype j = i + 1;
    while (j < n && s[j].isSpace())
        ++j;
    if (j >= n || s[j] != u'+')
        return -1;
    ++j;
    while (j < n && s[j].isSpace())
        ++j;
    return j < n && s[j] == u')' ? j + 1 : -1;
}

} // namespace

std::vector<Token> tokenize(const QString &s)
{
    std::vector<Token> tokens;
    const qsizetype n = s.size();
    qsizetype i = 0;
    auto push = [&](Token::Kind kind, qsizetype begin, qsizetype end) { tokens.push_back({kind, begin, end}); };
    while (i < n) {
        const QChar c = s[i];
        const qsizetype start = i;
        if (c.isSpace()) {
            while (i < n && s[i].isSpace())
                ++i;
            push(Token::Kind::Blank, start, i);
        } else if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
            // The line break is left out of the comment and starts the next Blank token.
            while (i < n && s[i] != u'\n')
                ++i;
            push(Token::Kind::Comment, start, i);
        } else if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
            const qsizetype close = s.indexOf(QStringLiteral("*/"), i + 2);
            i = close < 0 ? n : close + 2;
            push(Token::Kind::Comment, start, i);
        } else if (c == u'\'' || c == u'"') {
            ++i;
            while (i < n) {
                if (s[i] == c) {
                    // A doubled quote is content, not the end: 'it''s' is one token of seven
                    // characters.
                    if (i + 1 < n && s[i + 1] == c) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            push(c == u'\'' ? Token::Kind::String : Token::Kind::QuotedName, start, i);
        } else if (c == u'(' && outerJoinEnd(s, i) > 0) {
            i = outerJoinEnd(s, i);
            push(Token::Kind::OuterJoin, start, i);
        } else if (c == u':' && i + 1 < n && (isWordChar(s[i + 1]))) {
            ++i;
            while (i < n && isWordChar(s[i]))
                ++i;
            push(Token::Kind::Parameter, start, i);
        } else if (c == u':' && i + 1 < n && (s[i + 1] == u':' || s[i + 1] == u'=')) {
            i += 2;
            push(Token::Kind::Symbol, start, i);
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && s[i + 1].isDigit())) {
            while (i < n && s[i].isDigit())
                ++i;
            // A dot followed by another dot is no decimal point: 1..N gives the number 1, two dot
            // symbols and a word.
            if (i < n && s[i] == u'.' && !(i + 1 < n && s[i + 1] == u'.')) {
                ++i;
                while (i < n && s[i].isDigit())
                    ++i;
            }
            if (i < n && (s[i] == u'e' || s[i] == u'E')) {
                qsizetype j = i + 1;
                if (j < n && (s[j] == u'+' || s[j] == u'-'))
                    ++j;
                // The exponent is taken only when a digit follows, so 1e3 is one number but 12em
                // is the number 12 and the word em.
                if (j < n && s[j].isDigit()) {
                    i = j;
                    while (i < n && s[i].isDigit())
                        ++i;
                }
            }
            push(Token::Kind::Number, start, i);
        } else if (isWordStart(c)) {
            while (i < n && isWordChar(s[i]))
                ++i;
            push(Token::Kind::Word, start, i);
        } else {
            static const char *const pairs[] = {"<>", "!=", "<=", ">=", "||", "=>"};
            // One character is the default; a listed pair extends it to two, so <= does not fall
            // apart into < and =.
            i += 1;
            for (const char *p : pairs) {
                if (start + 1 < n && s[start] == QLatin1Char(p[0]) && s[start + 1] == QLatin1Char(p[1])) {
                    i = start + 2;
                    break;
                }
            }
            push(Token::Kind::Symbol, start, i);
        }
    }
    return tokens;
}

} // namespace visits::sql
