#pragma once
// Splits a statement of the module's Oracle dialect into tokens that keep
// their positions, so rewrites can change code and leave literals and
// comments exactly as written.
#include <QString>
#include <vector>

namespace visits::sql {

struct Token {
    enum class Kind {
        Blank,       // spaces, tabs, line breaks
        Comment,     // -- to end of line, or /* ... */
        String,      // '...' with '' inside
        QuotedName,  // "..." with "" inside
        Word,        // identifier or keyword
        Number,      // 12, 1.5, .5, 1e3
        Parameter,   // :NAME or :1 (not :: or :=)
        OuterJoin,   // the outer-join mark (+), also written with blanks inside: ( + )
        Symbol       // everything else, one operator or punctuation mark
    };
    Kind kind;
    qsizetype begin; // offset in the statement
    qsizetype end;   // one past the last character

    QStringView text(const QString &statement) const { return QStringView(statement).mid(begin, end - begin); }
};

std::vector<Token> tokenize(const QString &statement);

} // namespace visits::sql
