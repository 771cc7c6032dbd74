#pragma once
// The closed list of words the translator writes as they stand: SQL keywords
// and the built-in functions that both engines understand or that the
// translator rewrites. Every other unquoted word is a name: folded to upper
// case and quoted.
#include <QStringView>

namespace visits::sql {

// Case-insensitive.
bool isKeyword(QStringView word);
bool isBuiltinFunction(QStringView word);
inline bool isClosedWord(QStringView word) { return isKeyword(word) || isBuiltinFunction(word); }

} // namespace visits::sql
