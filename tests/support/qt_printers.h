/*
 * Argument-dependent lookup finds these PrintTo overloads because they sit in the global
 * namespace, like the Qt types they print.
 */
#pragma once
// Readable Qt texts in GoogleTest's failure messages.
#include <QString>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }

inline void PrintTo(const QStringList &list, std::ostream *out)
{
    *out << "{\n";
    for (const QString &line : list)
        *out << "  \"" << line.toStdString() << "\"\n";
    *out << '}';
}
