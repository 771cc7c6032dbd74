/*
 * Re-parses each generated line and compares it with the criterion it came from, so a wrong field,
 * operator or value is caught as well as a broken shape. whereShapeProblem checks the frame of the
 * whole result first, then gives every criterion line to a LineChecker of its own. That class
 * splits the line into tokens and walks them once from left to right with a shared position. Its
 * small matchers step past a token when it fits, and the line passes only if the walk ends exactly
 * at the last token.
 */
#pragma once
// Checks that WHERE lines built from criteria have the shape a filter may
// have: the marker, "WHERE ", then per criterion exactly one predicate
//   [AND|OR] "field" operator value
// where every value (or list item) is one string literal, one plain number or
// TO_DATE('dd/mm/yyyy', 'DD-MM-YYYY'), and every user text sits inside a
// literal or is a validated number. Returns an empty string when the lines
// pass, otherwise what is wrong. Shared by the unit tests and the fuzzer.
#include "platform/sql/tokenizer.h"
#include "templates/filter/criteria_where.h"

#include <QRegularExpression>
#include <vector>

namespace visits::templates::test {

// Strips the outer quote pair and turns each doubled quote back into one, using whichever quote
// character the token starts with. So 'D''AGUA' gives D'AGUA and "A""B" gives A"B, and one
// function serves string literals and quoted names. The token must be a complete quoted one, since
// its first and last characters are dropped without a look.
inline QString unquote(QStringView token)
{
    const QChar q = token.front();
    QString inner = token.mid(1, token.size() - 2).toString();
    return inner.replace(QString(2, q), QString(q));
}

// The comparison operators of the dialog and the symbols they stand for.
inline const QHash<QString, QString> &comparisonSymbols()
{
    static const QHash<QString, QString> symbols{{QStringLiteral("IGUAL"), QStringLiteral("=")},
                                                 {QStringLiteral("DIFERENTE"), QStringLiteral("<>")},
                                                 {QStringLiteral("MAIOR"), QStringLiteral(">")},
                                                 {QStringLiteral("MAIOR IGUAL"), QStringLiteral(">=")},
                                                 {QStringLiteral("MENOR"), QStringLiteral("<")},
                                                 {QStringLiteral("MENOR IGUAL"), QStringLiteral("<=")}};
    return symbols;
}

// Matches one line against one criterion. An object is good for a single check() call, because the
// position only moves forward and is not reset.
class LineChecker {
public:
    LineChecker(const QString &line, const Criterion &criterion, bool first) : line_(line), c_(criterion), first_(first)
    {
        // Blank tokens are dropped, so spacing between the parts is not compared. Every other kind
        // of token stays in the list and has to be matched by check(), or the line is rejected.
        for (const sql::Token &t : sql::tokenize(line))
            if (t.kind != sql::Token::Kind::Blank)
                tokens_.push_back(t);
    }

    QString check()
    {
        using K = sql::Token::Kind;
        // The first criterion has no connector to match: if its line began with AND, the field
        // name test below would meet a word and fail. On later lines "E" requires AND and any
        // other connector text requires OR.
        if (!first_) {
            const QString connector = c_.conector.trimmed() == QStringLiteral("E") ? QStringLiteral("AND") : QStringLiteral("OR");
            if (!word(connector))
                return QStringLiteral("connector");
        }
        if (!at(K::QuotedName) || unquote(text()) != c_.campo.trimmed())
            return QStringLiteral("field name is not one quoted name");
        ++pos_;
        const QString op = c_.operador.trimmed();
        const QString v1 = c_.valor1.trimmed();
        bool ok = false;
        // Each branch is a chain of && whose calls consume tokens as they succeed, so the operands
        // must stay in the order of the SQL text. For ENTRE with 1 and 5 the chain reads BETWEEN,
        // 1, AND, 5; that AND belongs to the predicate and is not a connector.
        if (op == QStringLiteral("NULO"))
            ok = word(QStringLiteral("IS")) && word(QStringLiteral("NULL"));
        else if (op == QStringLiteral("DENTRO"))
            ok = word(QStringLiteral("IN")) && list();
        else if (op == QStringLiteral("ENTRE"))
            ok = word(QStringLiteral("BETWEEN")) && value(v1) && word(QStringLiteral("AND")) && value(c_.valor2.trimmed());
        else if (op == QStringLiteral("CONTENDO"))
            ok = word(QStringLiteral("LIKE")) && value(u'%' + v1 + u'%');
        else if (op == QStringLiteral("INICIADO"))
            ok = word(QStringLiteral("LIKE")) && value(v1 + u'%');
        else if (op == QStringLiteral("FINALIZADO"))
            ok = word(QStringLiteral("LIKE")) && value(u'%' + v1);
        else {
            const QHash<QString, QString> &symbols = comparisonSymbols();
            // Tested before the lookup because operator[] on a const QHash gives an empty string
            // for a missing key, which would hide an unknown operator behind a general mismatch.
            if (!symbols.contains(op))
                return QStringLiteral("unknown operator accepted");
            ok = symbol(symbols[op]) && value(v1);
        }
        if (!ok)
            return QStringLiteral("operator or value out of shape");
        // Without this test a valid start would be enough. In "QTD" = 5 OR 1 the predicate ends at
        // position 3 of 5 tokens, so the extra condition is reported here.
        if (pos_ != tokens_.size())
            return QStringLiteral("tokens after the predicate");
        return {};
    }

private:
    using K = sql::Token::Kind;
    bool at(K kind) const { return pos_ < tokens_.size() && tokens_[pos_].kind == kind; }
    QStringView text() const { return tokens_[pos_].text(line_); }
    // Steps past the token only on a match, so a failed call leaves the position where another
    // alternative can be tried. The comparison is case-sensitive: "and" does not count as AND.
    bool word(const QString &w)
    {
        if (!at(K::Word) || text() != w)
            return false;
        ++pos_;
        return true;
    }
    bool symbol(const QString &s)
    {
        if (!at(K::Symbol) || text() != s)
            return false;
        ++pos_;
        return true;
    }
    // A plain number: optional sign symbol, then one number token.
    bool number(QString *written)
    {
        QString sign;
        if (at(K::Symbol) && (text() == u"-" || text() == u"+")) {
            sign = text().toString();
            ++pos_;
        }
        if (!at(K::Number))
            return false;
        *written = sign + text().toString();
        ++pos_;
        // The sign and the digits are separate tokens, so the pattern is applied to the joined
        // text: "-" and "12.5" become -12.5. The anchors make it cover the whole text, and forms
        // such as 1e5 fail even when they arrive as one number token.
        static const QRegularExpression plain(QStringLiteral("\\A[+-]?[0-9]+(\\.[0-9]+)?\\z"));
        return plain.match(*written).hasMatch();
    }
    // The typed value `typed` written as the literal of its field kind.
    bool value(const QString &typed)
    {
        if (at(K::String)) {
            const QString content = unquote(text());
            ++pos_;
            return content == typed;
        }
        if (const std::optional<QString> date = dateCall()) {
            const std::optional<QString> expected = normalisedDate(typed);
            return expected && *date == *expected;
        }
        QString written;
        return number(&written) && written == typed;
    }
    // TO_DATE('dd/mm/yyyy', 'DD-MM-YYYY'): its date.
    std::optional<QString> dateCall()
    {
        if (!word(QStringLiteral("TO_DATE")) || !symbol(QStringLiteral("(")) || !at(K::String))
            return std::nullopt;
        const QString date = unquote(text());
        ++pos_;
        if (!symbol(QStringLiteral(",")) || !at(K::String) || text() != u"'DD-MM-YYYY'")
            return std::nullopt;
        ++pos_;
        // The date has to be in normalised form already: normalising it again must give back the
        // same text.
        if (!symbol(QStringLiteral(")")) || !normalisedDate(date) || *normalisedDate(date) != date)
            return std::nullopt;
        return date;
    }
    // Reads a parenthesised list with at least one item, such as ('A', 2). Only the form of the
    // items is checked here; they are not compared with the typed values. An empty pair of
    // parentheses or a comma before the closing one fails, because an item must follow.
    bool list()
    {
        if (!symbol(QStringLiteral("(")))
            return false;
        for (;;) {
            QString written;
            if (at(K::String))
                ++pos_;
            else if (!dateCall() && !number(&written))
                return false;
            if (symbol(QStringLiteral(")")))
                return true;
            if (!symbol(QStringLiteral(",")))
                return false;
        }
    }

    QString line_;
    Criterion c_;
    bool first_;
    std::vector<sql::Token> tokens_;
    std::size_t pos_ = 0;
};

// Empty when `result` is a refusal or has the right shape for `criteria`.
inline QString whereShapeProblem(const std::vector<Criterion> &criteria, const WhereLines &result)
{
    // Any status other than Ok counts as a refusal, and a refusal is acceptable as long as no
    // lines come with it.
    if (result.status != WhereLines::Status::Ok)
        return result.lines.isEmpty() ? QString() : QStringLiteral("a refusal carries lines");
    if (criteria.empty())
        return result.lines.isEmpty() ? QString() : QStringLiteral("lines without criteria");
    if (result.lines.size() != qsizetype(criteria.size()) + 2 || result.lines[0] != whereMarker
        || result.lines[1] != QStringLiteral("WHERE "))
        return QStringLiteral("not the marker, WHERE and one line per criterion");
    for (std::size_t i = 0; i < criteria.size(); ++i) {
        const QString &line = result.lines[qsizetype(i) + 2];
        // Looks at the raw line before it is split into tokens, so a marker or line break inside a
        // string literal is reported too.
        if (line.contains(u'\n') || line.contains(u'\r') || line.contains(whereMarker) || line.contains(orderByMarker))
            return QStringLiteral("a line carries a marker or a line break");
        // The first problem ends the loop. The index in the message counts from 0, so "criterion
        // 1: connector" is about the second criterion.
        const QString problem = LineChecker(line, criteria[i], i == 0).check();
        if (!problem.isEmpty())
            return QStringLiteral("criterion %1: %2").arg(i).arg(problem);
    }
    return {};
}

} // namespace visits::templates::test
