/*
 * Builds the values whose shape both engines share and picks the class of the engine in use. The
 * shared methods describe their text as a pattern with numbered slots and hand it to form, which
 * fills in the arguments and gives the result its type. Calls to database helpers go through
 * helperCall, which first asks the catalogue for the name and throws when there is none. The
 * dialect keeps a reference to the catalogue, so the catalogue must outlive it.
 */
#include "platform/sql/dialect.h"

#include "platform/sql/builtins.h"
#include "platform/sql/translator.h"

namespace visits::sql {

std::unique_ptr<Dialect> makeSqliteDialect(const Catalogue &catalogue);
std::unique_ptr<Dialect> makePostgresDialect(const Catalogue &catalogue);

std::unique_ptr<Dialect> Dialect::of(Engine engine, const Catalogue &catalogue)
{
    return engine == Engine::SQLite ? makeSqliteDialect(catalogue) : makePostgresDialect(catalogue);
}

Node form(const QString &pattern, const std::vector<Seq> &args, ValueType type)
{
    Seq out;
    qsizetype from = 0;
    while (from < pattern.size()) {
        const qsizetype open = pattern.indexOf(u'{', from);
        const qsizetype close = open < 0 ? -1 : pattern.indexOf(u'}', open);
        bool number = false;
        const int index = close < 0 ? -1 : QStringView(pattern).mid(open + 1, close - open - 1).toInt(&number);
        // Without a further slot that has a valid index, the whole rest is written as it stands
        // and the loop ends, so a stray brace also leaves later slots unfilled.
        if (!number || index < 0 || index >= int(args.size())) {
            append(out, engineText(pattern.mid(from)));
            break;
        }
        if (open > from)
            append(out, engineText(pattern.mid(from, open - from)));
        // An argument goes in as a bare group: it stays one unit without printed parentheses, and
        // its nodes are not marked as engine text.
        append(out, bare(args[size_t(index)]));
        from = close + 1;
    }
    return typed(std::move(out), type);
}

Node Dialect::rowNumber() const { return form(QStringLiteral("ROW_NUMBER() OVER ()"), {}, ValueType::Integer); }

Node Dialect::addDays(const Seq &date, const Seq &days) const
{
    return helperCall(QStringLiteral("ADD_DAYS"), {date, days}, ValueType::Date, QStringLiteral("Date arithmetic"));
}

Node Dialect::concatenate(const std::vector<Seq> &texts) const
{
    QString pattern = QStringLiteral("NULLIF(");
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0)
            pattern += QStringLiteral(" || ");
        const Seq &text = texts[i];
        // A literal is never NULL, so it needs no COALESCE: 'x' || NAME becomes NULLIF('x' ||
        // COALESCE(NAME, ''), '').
        const bool literal = text.size() == 1 && !text[0].group && text[0].tok.kind == Token::Kind::String;
        pattern += literal ? QStringLiteral("{%1}").arg(i) : QStringLiteral("COALESCE({%1}, '')").arg(i);
    }
    pattern += QStringLiteral(", '')");
    return form(pattern, texts, ValueType::Text);
}

Node Dialect::trim(const Seq &text, const Seq &set, Side side) const
{
    // An empty result is NULL, as Oracle's empty text.
    const QString function = trimFunction(side);
    if (set.empty())
        return form(QStringLiteral("NULLIF(%1({0}), '')").arg(function), {text}, ValueType::Text);
    return form(QStringLiteral("NULLIF(%1({0}, {1}), '')").arg(function), {text, set}, ValueType::Text);
}

Node Dialect::toNumber(const Seq &text) const
{
    return helperCall(QStringLiteral("TO_NUMBER"), {text}, ValueType::Number,
                      QStringLiteral("A text used as a number"));
}

Node Dialect::numberText(const Seq &number) const
{
    return helperCall(QStringLiteral("TO_CHAR_NUMBER"), {number}, ValueType::Text,
                      QStringLiteral("A number used as a text"));
}

Node Dialect::textOfNumber(const Seq &number, ValueType type) const
{
    const QString digits = numberLiteralDigits(number);
    // A number literal becomes a quoted text here and needs no helper; other numbers are converted
    // when the statement runs.
    if (!digits.isEmpty()) {
        Node literal = leaf(Tok{Token::Kind::String, stringLiteral(digits), true});
        literal.type = ValueType::Text;
        return literal;
    }
    return type == ValueType::Integer ? integerText(number) : numberText(number);
}

QString Dialect::textLiteral(const QString &text, bool national) const
{
    if (text.contains(QChar(0)))
        throw TranslationError(QStringLiteral("A text literal holds the character NUL, which no statement can carry"));
    return (national ? QStringLiteral("N") : QString()) + stringLiteral(text);
}

QString Dialect::helperName(const QString &helper, const QString &construct) const
{
    const QString name = catalogue_.helper(engine(), helper);
    if (name.isEmpty())
        throw TranslationError(QStringLiteral("%1 needs the database's helper function %2, which this database "
                                              "does not provide")
                                   .arg(construct, helper));
    return name;
}

Node Dialect::helperCall(const QString &helper, const std::vector<Seq> &args, ValueType type,
                         const QString &construct) const
{
    QString pattern = helperName(helper, construct) + QLatin1Char('(');
    // Two arguments give the slots {0}, {1} between the parentheses; an empty list gives name().
    for (std::size_t i = 0; i < args.size(); ++i)
        pattern += (i > 0 ? QStringLiteral(", {%1}") : QStringLiteral("{%1}")).arg(i);
    pattern += QLatin1Char(')');
    return form(pattern, args, type);
}

} // namespace visits::sql
