#pragma once
// An XML document as lines a test can compare with a table: one line per
// element, indented two blanks per level, "{namespace}name" (or the bare
// name when unqualified), then its attributes and its text in quotes. The
// namespaces of SOAP and XML Schema read "env:", "enc:", "xsd:" and "xsi:",
// also inside xsi:type values, whatever prefix the document gave them.
// Prefixes are resolved, so a line says what the XML means, not how it
// was spelled. A document that is not well formed gives one line, "error: ...".
#include <QByteArray>
#include <QStringList>

namespace visits::test {

QStringList xmlOutline(const QByteArray &xml);

} // namespace visits::test
