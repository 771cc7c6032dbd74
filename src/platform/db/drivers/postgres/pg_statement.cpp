/*
 * Classifies a statement without parsing its grammar: shapeOf tokenizes the text, drops blanks and
 * comments, and sets the flags of a StatementShape from the first word and from telling words
 * further on.
 */
#include "pg_statement.h"

#include "platform/sql/tokenizer.h"

#include <vector>

namespace visits::db::postgres::detail {

namespace {

struct Code {
    sql::Token::Kind kind;
    QString text; // upper case for words
};

// An index past the end is simply no match, so callers may look ahead without a bounds check. The
// words given must be upper case, as Code::text is.
bool isWord(const std::vector<Code> &code, std::size_t i, std::initializer_list<const char *> words)
{
    if (i >= code.size() || code[i].kind != sql::Token::Kind::Word)
        return false;
    for (const char *word : words)
        if (code[i].text == QLatin1String(word))
            return true;
    return false;
}

} // namespace

StatementShape shapeOf(const QString &statement)
{
    std::vector<Code> code;
    for (const sql::Token &token : sql::tokenize(statement)) {
        if (token.kind == sql::Token::Kind::Blank || token.kind == sql::Token::Kind::Comment)
            continue;
        QString text = token.kind == sql::Token::Kind::Word ? token.text(statement).toString().toUpper() : QString();
        code.push_back({token.kind, std::move(text)});
    }
    StatementShape shape;
    if (isWord(code, 0, {"ROLLBACK", "ABORT"})) {
        std::size_t i = 1;
        while (isWord(code, i, {"WORK", "TRANSACTION"}))
            ++i;
        // ROLLBACK WORK TO a stops at i = 2 on TO and does not count; a bare ROLLBACK looks past
        // the end, finds neither word and does.
        shape.rollsBack = !isWord(code, i, {"TO", "PREPARED"});
    }
    shape.writes = !isWord(code, 0, {"SELECT", "VALUES", "BEGIN", "START", "COMMIT", "END", "SAVEPOINT", "RELEASE",
                                     "SET", "SHOW", "RESET", "ROLLBACK", "ABORT"});
    const bool startsWithWith = isWord(code, 0, {"WITH"});
    for (std::size_t i = 0; i < code.size(); ++i) {
        if (isWord(code, i, {"FOR"}) && isWord(code, i + 1, {"UPDATE", "SHARE", "NO", "KEY"}))
            shape.runsDirectly = true;
        if (startsWithWith && isWord(code, i, {"INSERT", "UPDATE", "DELETE", "MERGE"}))
            shape.runsDirectly = shape.writes = true;
    }
    return shape;
}

} // namespace visits::db::postgres::detail
