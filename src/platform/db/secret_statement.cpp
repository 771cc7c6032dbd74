#include "platform/db/secret_statement.h"

#include "platform/sql/quoting.h"
#include "platform/sql/tokenizer.h"

#include <QStringMatcher>

namespace visits::db {

namespace {

// Stands for the password in the text the translator sees.
const QString marker = QStringLiteral("VISITS_HIDDEN_VALUE");

bool isWord(const QString &statement, const sql::Token &token, const char *word)
{
    return token.kind == sql::Token::Kind::Word
        && token.text(statement).compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

} // namespace

SecretStatement::SecretStatement(const QString &statement) : text_(statement)
{
    // Cheap for every other statement (every list opened passes here): only a
    // text that says IDENTIFIED is looked at.
    static const QStringMatcher identified(u"IDENTIFIED", Qt::CaseInsensitive);
    if (identified.indexIn(statement) < 0)
        return;
    std::vector<sql::Token> code;
    for (const sql::Token &token : sql::tokenize(statement)) {
        if (token.kind == sql::Token::Kind::Blank || token.kind == sql::Token::Kind::Comment)
            continue;
        code.push_back(token);
        if (code.size() == 5)
            break;
    }
    if (code.size() < 5 || !isWord(statement, code[0], "SET") || !isWord(statement, code[1], "ROLE")
        || !isWord(statement, code[3], "IDENTIFIED") || !isWord(statement, code[4], "BY"))
        return;
    // The password is all that follows BY, as written; a closing semicolon
    // ends the statement, and double quotes around it are Oracle's quoting.
    const QString password = sql::rolePassword(statement.mid(code[4].end));
    if (password.isEmpty())
        return;
    secret_ = password;
    hasSecret_ = true;
    text_ = statement.left(code[4].end) + QLatin1Char(' ') + marker;
}

std::vector<QString> SecretStatement::hiddenValues(const sql::Translation &translation) const
{
    std::vector<QString> values = translation.hiddenValues;
    if (hasSecret_)
        for (QString &value : values)
            if (value == marker)
                value = secret_;
    return values;
}

} // namespace visits::db
