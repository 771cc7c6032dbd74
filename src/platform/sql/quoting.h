#pragma once
// Writing a name or a text into SQL, and reading a quoted one back: the one
// way every layer quotes them.
#include <QString>

namespace visits::sql {

// A quoted identifier: "NAME", any " inside doubled.
QString quoteName(const QString &name);
// A string literal: 'text', any ' inside doubled.
QString stringLiteral(const QString &text);
// A quoted identifier's name, its inner doubled " undone: "A""B" gives A"B.
QString unquoteName(const QString &quoted);
// The password of SET ROLE <role> IDENTIFIED BY <password>, from the text
// after BY: as written, a closing semicolon dropped and Oracle's double
// quotes around it undone. Empty when nothing is left.
QString rolePassword(const QString &afterBy);

} // namespace visits::sql
