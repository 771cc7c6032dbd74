/*
 * Turns a field, an operator and the user's text into SQL, and edits a query's statement by whole
 * lines. wrappedStatement lays down the marker lines that placeWhereLine later looks up, so a
 * search can be repeated without piling up conditions. The text passes through caseValue, then
 * trimming, then quoting, before it enters the statement.
 */
#include "search/search_sql.h"

#include "platform/db/query.h"
#include "platform/sql/quoting.h"
#include "platform/ui/wait_cursor.h"
#include "templates/title_sort.h"

namespace visits::search {

namespace {

// Blanks and control characters, as a trim of the value removes them.
bool isBlankOrControl(QChar c) { return c.unicode() <= 0x20; }

} // namespace

// Works on the half-open range from begin to end: for a blank, "ab" and a tab, begin stops at 1
// and end at 3, which gives "ab". A text of blanks only gives an empty one. Wider Unicode blanks,
// such as the no-break space, stay.
QString trimmedValue(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlankOrControl(text[begin]))
        ++begin;
    while (end > begin && isBlankOrControl(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

const QStringList &operators()
{
    static const QStringList list{QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
                                  QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
                                  QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>")};
    return list;
}

const QStringList &classicOperators()
{
    static const QStringList list{QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
                                  QStringLiteral("="),        QStringLiteral("<"),        QStringLiteral("<="),
                                  QStringLiteral(">"),        QStringLiteral(">="),       QStringLiteral("<>")};
    return list;
}

// Trimming comes before the wildcards, or a typed blank would become part of the pattern:
// "Contendo" with " ana " gives the pattern %ana%. The wildcards are joined on before quoting so
// that they land inside the literal. Any other operator is copied unquoted, so it must come from
// the fixed lists.
QString Predicado(const QString &operador, const QString &valor)
{
    const QString value = trimmedValue(valor);
    if (operador == u"Contendo")
        return QStringLiteral("LIKE ") + sql::stringLiteral(u'%' + value + u'%') + u' ';
    if (operador == u"Iniciado")
        return QStringLiteral("LIKE ") + sql::stringLiteral(value + u'%') + u' ';
    if (operador == u"Finalizado")
        return QStringLiteral("LIKE ") + sql::stringLiteral(u'%' + value) + u' ';
    return operador + u' ' + sql::stringLiteral(value) + u' ';
}

// Under Upper, "São" becomes "SãO": the accented letter is outside a-z and is left alone.
QString caseValue(const QString &text, LetterCase rule)
{
    QString value = text;
    for (QChar &c : value) {
        const char16_t u = c.unicode();
        if (rule == LetterCase::Upper && u >= u'a' && u <= u'z')
            c = QChar(char16_t(u - u'a' + u'A'));
        else if (rule == LetterCase::Lower && u >= u'A' && u <= u'Z')
            c = QChar(char16_t(u - u'A' + u'a'));
    }
    return value;
}

QString columnExpression(const QString &field, LetterCase rule)
{
    const QString name = sql::quoteName(field);
    switch (rule) {
    case LetterCase::Upper: return QStringLiteral("Upper(") + name + u')';
    case LetterCase::Lower: return QStringLiteral("Lower(") + name + u')';
    case LetterCase::Exact: break;
    }
    return name;
}

QString whereLine(const QString &field, const QString &operador, const QString &text, LetterCase rule)
{
    // Column and text take the same rule; with different ones, an upper-cased column would be
    // compared with lower-case text.
    return QStringLiteral("WHERE ") + columnExpression(field, rule) + u' ' + Predicado(operador, caseValue(text, rule));
}

QStringList wrappedStatement(const QString &statement, const QString &orderField)
{
    // The markers follow the closing parenthesis, so the conditions apply to the columns the
    // wrapped statement returns, whatever clauses it has inside.
    QStringList lines{QStringLiteral("SELECT * FROM ("), statement, QStringLiteral(")"), templates::whereMarker,
                      templates::orderByMarker};
    if (!orderField.isEmpty())
        lines << QStringLiteral("ORDER BY ") + sql::quoteName(orderField.trimmed());
    return lines;
}

void placeWhereLine(db::Query &query, const QString &line)
{
    QStringList lines = query.sql();
    const int where = templates::lastLineWith(query, templates::whereMarker);
    const int orderBy = templates::lastLineWith(query, templates::orderByMarker);
    int at = where;
    if (where >= 0 && orderBy > where)
        lines.erase(lines.begin() + where, lines.begin() + orderBy);
    else if (where >= 0)
        lines.removeAt(where);
    else
        at = orderBy >= 0 ? orderBy : int(lines.size()); // no WHERE marker: it goes before the ORDER BY part
    lines.insert(at, templates::whereMarker);
    lines.insert(at + 1, line);
    query.setSql(lines);
}

void sortByTitle(db::Query &query, const QString &fieldName)
{
    templates::sortByField(query, fieldName, QString(), templates::WhereMarkerRule::WhenNoOrderByFound);
}

RowCount countToSecond(db::Query &query)
{
    if (query.isEmpty())
        return RowCount::None;
    // Starting from the first row makes the answer independent of where the cursor stood. With one
    // row, next() runs off the end and eof() reports it; with two or more it does not.
    query.first();
    query.next();
    const bool second = !query.eof();
    query.first();
    return second ? RowCount::Many : RowCount::One;
}

} // namespace visits::search
