/*
 * Escapes a name or text by doubling its delimiter and undoes that for names, which rolePassword
 * relies on for a quoted password.
 */
#include "platform/sql/quoting.h"

namespace visits::sql {

QString quoteName(const QString &name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString stringLiteral(const QString &text)
{
    QString inner = text;
    inner.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + inner + QLatin1Char('\'');
}

QString unquoteName(const QString &quoted)
{
    return quoted.mid(1, quoted.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
}

QString rolePassword(const QString &afterBy)
{
    QString password = afterBy.trimmed();
    // The semicolon must go before the quote test: "A""B"; ends in a quote only without it, and
    // then gives A"B.
    if (password.endsWith(QLatin1Char(';')))
        password = password.chopped(1).trimmed();
    // unquoteName drops the outer characters unchecked, so a lone quote must not count as a pair.
    if (password.size() >= 2 && password.startsWith(QLatin1Char('"')) && password.endsWith(QLatin1Char('"')))
        password = unquoteName(password);
    return password;
}

} // namespace visits::sql
