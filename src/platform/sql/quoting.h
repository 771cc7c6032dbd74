#pragma once
// Writing a name or a text into SQL: the one way every layer quotes them.
#include <QString>

namespace visits::sql {

// A quoted identifier: "NAME", any " inside doubled.
QString quoteName(const QString &name);
// A string literal: 'text', any ' inside doubled.
QString stringLiteral(const QString &text);

} // namespace visits::sql
