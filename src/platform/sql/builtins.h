#pragma once
// Oracle's built-in functions (the closed list of keywords.cpp), each written
// for the engine with Oracle's semantics: the same rows on every engine, or a
// TranslationError that names the construct.
#include "platform/sql/dialect.h"

#include <functional>

namespace visits::sql {

// The type of an argument's nodes, as the expression pass sees it.
using TypeOf = std::function<ValueType(const Seq &)>;

// The call of built-in `name` (upper case): `written` is the call as written
// (its name and its argument group), `args` that group, its inside already
// translated. Returns the engine's form as a typed node.
Node builtinCall(const Dialect &dialect, const QString &name, const Seq &written, const Node &args,
                 const TypeOf &typeOf);

// Oracle's text for a number literal ("1.50" -> "1.5", "0.5" -> ".5"); empty
// when it is written with an exponent.
QString numberLiteralText(const QString &literal);
// The same for a number literal with its sign ("-0.50" -> "-.5"), read
// through the translator's typed wrappers; empty when `number` is anything else.
QString numberLiteralDigits(const Seq &number);

} // namespace visits::sql
