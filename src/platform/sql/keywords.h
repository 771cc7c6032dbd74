#pragma once
// The closed list of words the translator does not take for names: SQL
// keywords and Oracle's built-in functions that it translates. Every other
// unquoted word is a name: folded to upper case and quoted.
#include <QStringView>

namespace visits::sql {

// Case-insensitive.
bool isKeyword(QStringView word);
bool isBuiltinFunction(QStringView word);
inline bool isClosedWord(QStringView word) { return isKeyword(word) || isBuiltinFunction(word); }

} // namespace visits::sql
