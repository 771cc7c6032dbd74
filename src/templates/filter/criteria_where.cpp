/*
 * Builds the WHERE part of a statement from typed criteria, and splits a statement at its marker
 * lines so that this part can be replaced. buildWhere takes the criteria in order through
 * criterionLine, which checks the row, finds its operator in one fixed table and writes the value
 * by the field's kind. The helpers refuse a value by throwing Failure, which buildWhere catches
 * and turns into a status, so a bad criterion reaches the caller as a status and not as an
 * exception. The tables and patterns shared between calls are constants built on first use, so one
 * call does not affect the next.
 */
#include "templates/filter/criteria_where.h"

#include "platform/sql/quoting.h"

#include <QDate>
#include <QRegularExpression>

namespace visits::templates {

namespace {

// `name` is compared exactly, case included, `sql` goes into the line unchanged, and `value` tells
// valueText how to shape the operand.
struct Operator {
    QString name;
    QString sql;
    enum class Value { Plain, Contains, EndsWith, StartsWith, List, Between, None } value;
};

const std::vector<Operator> &operators()
{
    using V = Operator::Value;
    // Nothing sorts this table: operatorNames copies its order into the drop-down, so a new entry
    // must be put in its alphabetical place.
    static const std::vector<Operator> table{
        {QStringLiteral("CONTENDO"), QStringLiteral("LIKE"), V::Contains},
        {QStringLiteral("DENTRO"), QStringLiteral("IN"), V::List},
        {QStringLiteral("DIFERENTE"), QStringLiteral("<>"), V::Plain},
        {QStringLiteral("ENTRE"), QStringLiteral("BETWEEN"), V::Between},
        {QStringLiteral("FINALIZADO"), QStringLiteral("LIKE"), V::EndsWith},
        {QStringLiteral("IGUAL"), QStringLiteral("="), V::Plain},
        {QStringLiteral("INICIADO"), QStringLiteral("LIKE"), V::StartsWith},
        {QStringLiteral("MAIOR"), QStringLiteral(">"), V::Plain},
        {QStringLiteral("MAIOR IGUAL"), QStringLiteral(">="), V::Plain},
        {QStringLiteral("MENOR"), QStringLiteral("<"), V::Plain},
        {QStringLiteral("MENOR IGUAL"), QStringLiteral("<="), V::Plain},
        {QStringLiteral("NULO"), QStringLiteral("IS NULL"), V::None},
    };
    return table;
}

// The result points into the static table, so it stays valid and is not the caller's to delete. An
// unknown or empty name gives null.
const Operator *findOperator(const QString &name)
{
    for (const Operator &op : operators())
        if (op.name == name)
            return &op;
    return nullptr;
}

bool isPlainNumber(const QString &text)
{
    // "-12.50" passes, while "1,5", ".5", "1e3" and an empty text fail. The number goes into the
    // statement without quotes, so the pattern must cover the whole text.
    static const QRegularExpression number(QStringLiteral("\\A[+-]?[0-9]+(\\.[0-9]+)?\\z"));
    return number.match(text).hasMatch();
}

// A string literal that starts at `i`: moves `i` past it.
bool skipStringLiteral(const QString &s, qsizetype &i)
{
    if (i >= s.size() || s[i] != u'\'')
        return false;
    for (++i; i < s.size(); ++i) {
        if (s[i] != u'\'')
            continue;
        // A doubled quote stands for a quote inside the literal and does not end it: in 'O''B' the
        // scan steps over both and stops after the last quote.
        if (i + 1 < s.size() && s[i + 1] == u'\'') {
            ++i;
            continue;
        }
        ++i;
        return true;
    }
    return false;
}

// Text a line may not carry: the markers that later rewrites look for, line
// breaks, which would split one criterion over several SQL lines, and the
// character NUL, which no statement text can carry.
bool breaksLineStructure(const QString &text)
{
    return text.contains(whereMarker) || text.contains(orderByMarker) || text.contains(u'\n')
           || text.contains(u'\r') || text.contains(QChar(0));
}

// Carries the reason for a refusal from any helper up to buildWhere, past the functions between
// them.
class Failure {
public:
    explicit Failure(WhereLines::Status status) : status(status) {}
    WhereLines::Status status;
};

// One value, written by the field's kind.
QString literal(const QString &value, FieldKind kind)
{
    switch (kind) {
    case FieldKind::Text:
        return sql::stringLiteral(value);
    case FieldKind::DateTime: {
        const std::optional<QString> date = normalisedDate(value);
        if (!date)
            throw Failure(WhereLines::Status::InvalidDate);
        // "5/3/21" becomes TO_DATE('05/03/2021', 'DD-MM-YYYY'). The text between the quotes is
        // made of digits and slashes, so it is not escaped.
        return QStringLiteral("TO_DATE('") + *date + QStringLiteral("', 'DD-MM-YYYY')");
    }
    case FieldKind::Number:
        if (!isPlainNumber(value))
            throw Failure(WhereLines::Status::InvalidCriterion);
        return value;
    }
    throw Failure(WhereLines::Status::InvalidCriterion);
}

// A list as typed when it holds string literals and plain numbers; on a date
// field every item (quoted or not) is a date, written as the field's dates are.
QString listText(const QString &typed, FieldKind kind)
{
    const std::optional<std::vector<ListItem>> items = listItems(typed);
    if (!items)
        throw Failure(WhereLines::Status::InvalidCriterion);
    if (kind == FieldKind::DateTime) {
        QStringList dates;
        // Each item gets its own TO_DATE, and one bad item refuses the whole list as an invalid
        // date.
        for (const ListItem &item : *items)
            dates << literal(item.text, kind);
        return dates.join(QStringLiteral(", "));
    }
    // An unquoted word would enter the statement as SQL, so a bare item must be a number: 'A', 7
    // passes and A, 7 is refused.
    for (const ListItem &item : *items)
        if (!item.quoted && !isPlainNumber(item.text))
            throw Failure(WhereLines::Status::InvalidCriterion);
    return typed;
}

// The % signs are added before literal writes the value, so they become part of it: CONTENDO with
// ANA compares with %ANA%. On a date or number field the added sign makes the value fail its
// check, so the three LIKE operators are refused there.
QString valueText(const Operator &op, const Criterion &criterion, FieldKind kind)
{
    using V = Operator::Value;
    const QString v = criterion.valor1.trimmed();
    switch (op.value) {
    case V::Plain:
        return literal(v, kind);
    case V::Contains:
        return literal(u'%' + v + u'%', kind);
    case V::StartsWith:
        return literal(v + u'%', kind);
    case V::EndsWith:
        return literal(u'%' + v, kind);
    case V::Between:
        // Both bounds pass the same check, so ENTRE with 1 and 5 on a number field gives "1 AND
        // 5", and an empty second bound there is refused.
        return literal(v, kind) + QStringLiteral(" AND ") + literal(criterion.valor2.trimmed(), kind);
    case V::List:
        return u'(' + listText(v, kind) + u')';
    case V::None:
        return {};
    }
    throw Failure(WhereLines::Status::InvalidCriterion);
}

QString connectorSql(const QString &conector)
{
    const QString c = conector.trimmed();
    if (c == QStringLiteral("E"))
        return QStringLiteral("AND");
    if (c == QStringLiteral("OU"))
        return QStringLiteral("OR");
    throw Failure(WhereLines::Status::InvalidCriterion);
}

QString criterionLine(const Criterion &criterion, bool first, const FieldKindOf &kindOf)
{
    // The connector and operator are left out because their typed text never enters the line; only
    // the SQL words found for them do.
    for (const QString *text : {&criterion.campo, &criterion.valor1, &criterion.valor2})
        if (breaksLineStructure(*text))
            throw Failure(WhereLines::Status::InvalidCriterion);
    const Operator *op = findOperator(criterion.operador.trimmed());
    const QString field = criterion.campo.trimmed();
    // An empty name is refused without asking kindOf.
    const std::optional<FieldKind> kind = field.isEmpty() ? std::nullopt : kindOf(field);
    if (!op || !kind)
        throw Failure(WhereLines::Status::InvalidCriterion);
    const QString connector = first ? QString() : connectorSql(criterion.conector);
    return connector + QStringLiteral("  ") + sql::quoteName(field) + u' ' + op->sql + u' ' + valueText(*op, criterion, *kind);
}

} // namespace

const QStringList &operatorNames()
{
    static const QStringList names = [] {
        QStringList list;
        for (const Operator &op : operators())
            list << op.name;
        return list;
    }();
    return names;
}

std::optional<QString> normalisedDate(const QString &text)
{
    // The year has exactly two or four digits, so "1/1/021" does not match.
    static const QRegularExpression form(QStringLiteral("\\A\\s*([0-9]{1,2})/([0-9]{1,2})/([0-9]{2}|[0-9]{4})\\s*\\z"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    int year = match.captured(3).toInt();
    if (match.captured(3).size() == 2)
        year += 2000; // two-digit years are read in this century
    const QDate date(year, match.captured(2).toInt(), match.captured(1).toInt());
    // QDate rejects days that do not exist, such as 31/02/2021.
    if (!date.isValid() || year < 1)
        return std::nullopt;
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

// After each item the text must end or go on with a comma, and a comma must be followed by another
// item. So "1, 2" gives two items, while "1 2", "1," and an empty text give nothing.
std::optional<std::vector<ListItem>> listItems(const QString &s)
{
    std::vector<ListItem> items;
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < s.size() && s[i] == u' ')
            ++i;
    };
    for (;;) {
        skipBlanks();
        const qsizetype start = i;
        if (i < s.size() && s[i] == u'\'') {
            if (!skipStringLiteral(s, i))
                return std::nullopt;
            // `start` is at the opening quote and `i` just past the closing one, so i - start - 2
            // is the length between them: for 'ab' at 0, `i` is 4 and the length 2.
            items.push_back({s.mid(start + 1, i - start - 2).replace(QLatin1String("''"), QLatin1String("'")), true});
        } else {
            while (i < s.size() && s[i] != u',' && s[i] != u' ')
                ++i;
            if (i == start)
                return std::nullopt;
            items.push_back({s.mid(start, i - start), false});
        }
        skipBlanks();
        if (i == s.size())
            return items;
        if (s[i] != u',')
            return std::nullopt;
        ++i;
    }
}

WhereLines buildWhere(const std::vector<Criterion> &criteria, const FieldKindOf &kindOf)
{
    WhereLines result;
    // A bad date is the message to give: it stops the reading at once. Any
    // other fault is noted and the reading goes on, so that a bad date in a
    // later criterion is still the one reported.
    bool faulty = false;
    for (std::size_t i = 0; i < criteria.size(); ++i) {
        try {
            result.lines << criterionLine(criteria[i], i == 0, kindOf);
        } catch (const Failure &failure) {
            if (failure.status == WhereLines::Status::InvalidDate)
                return {failure.status, {}};
            faulty = true;
        }
    }
    if (faulty)
        return {WhereLines::Status::InvalidCriterion, {}};
    if (!result.lines.isEmpty()) {
        result.lines.prepend(QStringLiteral("WHERE "));
        result.lines.prepend(whereMarker);
    }
    return result;
}

QStringList testLines(const WhereLines &where)
{
    // The marker, the WHERE line and at least one criterion make three lines, so fewer means that
    // there are no criteria.
    if (where.lines.size() < 3)
        return {QStringLiteral("WHERE 1 = 0")};
    // The criteria in parentheses: "A OR B AND 1 = 0" would still give the rows of A.
    QStringList lines = where.lines;
    // Index 1 is the WHERE line that buildWhere puts right after the marker; a change to that
    // layout must be made here too.
    lines[1] = QStringLiteral("WHERE (");
    lines << QStringLiteral(") AND 1 = 0");
    return lines;
}

SplitStatement splitAtMarkers(const QStringList &sql)
{
    const auto lastContaining = [&](const QString &marker) {
        for (qsizetype i = sql.size() - 1; i >= 0; --i)
            if (sql[i].contains(marker))
                return i;
        return qsizetype(-1);
    };
    const qsizetype where = lastContaining(whereMarker);
    const qsizetype orderBy = lastContaining(orderByMarker);
    SplitStatement split;
    split.body = sql;
    if (orderBy >= 0) {
        split.orderBy = split.body.mid(orderBy);
        split.body = split.body.mid(0, orderBy);
    }
    // A WHERE marker on or after the ORDER BY marker's line is no longer in the body, so it cuts
    // nothing.
    if (where >= 0 && where < split.body.size())
        split.body = split.body.mid(0, where);
    return split;
}

} // namespace visits::templates
