#pragma once
// How korve-sql prints values: one text per value, tab-separated lines.
#include <QString>
#include <QVariant>

namespace visits::tools {

// NULL as \N; date-times as yyyy-mm-dd hh:mm:ss; numbers in plain decimal
// notation without trailing zeros; blobs as \x and hex digits; backslash, tab,
// line feed and carriage return in text as \\, \t, \n and \r.
QString formatValue(const QVariant &value);
QString escapeText(const QString &text);

} // namespace visits::tools
