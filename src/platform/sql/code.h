#pragma once
// A statement as the rewrite passes see it: tokens that own their text,
// nested by parentheses. A pass may replace, insert or move nodes; literals
// and comments are never changed, and text a pass writes for the engine is
// marked so that later passes leave it alone.
#include "platform/sql/quoting.h" // quoteName, stringLiteral
#include "platform/sql/tokenizer.h"

#include <QString>
#include <initializer_list>
#include <QStringList>
#include <optional>
#include <vector>

namespace visits::sql {

// What the translator knows of the type of a value.
enum class ValueType {
    Unknown, // it cannot tell
    Null,    // NULL, or a parameter without a type: fits wherever a value does
    Integer, // a whole number: its text is its digits, as in every engine
    Number,
    Text,
    Date,
    Other // a BLOB or anything else arithmetic does not apply to
};

inline bool isNumeric(ValueType type) { return type == ValueType::Integer || type == ValueType::Number; }

struct Tok {
    Token::Kind kind = Token::Kind::Symbol;
    QString text;
    bool engine = false; // written for the engine already
};

struct Node {
    Tok tok;                 // the token; for a group, its "("
    bool group = false;
    bool bare = false;       // a group written without parentheses: several nodes that act as one
    std::vector<Node> inner; // a group's contents, without its parentheses
    std::optional<ValueType> type; // written by the expression pass: the type of its value
    bool tableName = false;  // the expression pass: a table name or derived table stands here
    bool translated = false; // the expression pass: a group whose inside it has translated
};
using Seq = std::vector<Node>;

// Throws TranslationError when the parentheses do not pair up.
Seq parse(const QString &statement);
QString flatten(const Seq &seq);

Node leaf(Tok tok);
Node engineText(const QString &text); // text for the engine, left alone by later passes
// A value the translator wrote: `pieces` read as one, of type `type` (printed without parentheses).
Node typed(Seq pieces, ValueType type);
Node keyword(const QString &word);    // a keyword the passes still look at (JOIN, ON, AND ...)
Node blank(const QString &text = QStringLiteral(" "));
Node symbol(const QString &text);
Node group(Seq inner);
Node bare(Seq inner);

bool isSignificant(const Node &node); // neither a blank nor a comment
int nextSig(const Seq &seq, int from);   // first significant index >= from; seq.size() when none
int prevSig(const Seq &seq, int before); // last significant index < before; -1 when none
// Unquoted words not written by a pass, compared in upper case.
bool isWord(const Node &node, const char *upper);
bool isWordIn(const Node &node, std::initializer_list<const char *> uppers);
bool isSymbol(const Node &node, const char *text);
// N'text' or X'0A' at `i`: the letter belongs to the literal.
bool isLiteralPrefix(const Seq &seq, int i);
// An unquoted word of the keyword list, not written by a pass.
bool isKeywordNode(const Node &node);
// A name: an unquoted word that is not in the closed keyword list, or a quoted name.
bool isName(const Node &node);
// A group whose first significant token is SELECT or WITH.
bool isSubquery(const Node &node);
// The significant nodes of [begin, end), without blanks and comments at either end.
Seq trimmed(const Seq &seq, int begin, int end);
// Appends `piece`, first ending a line comment at the end of `out` with a line break.
void append(Seq &out, const Seq &piece);
void append(Seq &out, Node node);

// A name such as SCHEMA.TABLE, V.NOME, V.* or "Código".
struct DottedName {
    int begin = 0;
    int end = 0;                // one past its last node
    QStringList parts;          // unquoted words in upper case, quoted names as written inside the quotes
    bool star = false;          // ends with .*
};
// The name that starts at `i` (a word or a quoted name).
DottedName dottedNameAt(const Seq &seq, int i);
// The name that ends at `last` (its last word or quoted name), reading backwards.
DottedName dottedNameEndingAt(const Seq &seq, int last);
// A word or quoted name not written by a pass: a part of a dotted name.
bool isNamePart(const Node &node);
// The part a word or quoted name stands for.
QString namePart(const Node &node);

} // namespace visits::sql
