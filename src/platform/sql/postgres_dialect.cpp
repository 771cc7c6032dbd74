// PostgreSQL: Oracle's schemas are schemas, $N parameters, NULLs sort as in
// Oracle, and most built-ins have a native form; the rest come from the
// database's helpers.
#include "platform/sql/dialect.h"
#include "platform/sql/formats.h"

namespace visits::sql {

namespace {

class PostgresDialect final : public Dialect {
public:
    using Dialect::Dialect;

    Engine engine() const override { return Engine::PostgreSQL; }

    QString objectName(const QStringList &parts) const override
    {
        QStringList quoted;
        for (const QString &part : parts)
            quoted << quoteName(part);
        return quoted.join(QLatin1Char('.'));
    }
    // A package routine keeps its package in its name: "SCHEMA"."PACKAGE.FUNCTION".
    QString routineName(const QStringList &parts) const override
    {
        if (parts.size() == 1)
            return quoteName(parts.first());
        return quoteName(parts.first()) + QLatin1Char('.') + quoteName(parts.mid(1).join(QLatin1Char('.')));
    }
    QString parameterMark(int position) const override { return QStringLiteral("$%1").arg(position); }
    bool sortsNullsAsOracle() const override { return true; }
    bool likeTellsCaseAsOracle() const override { return true; }
    Qt::CaseSensitivity columnNameCase() const override { return Qt::CaseSensitive; }
    // PostgreSQL's LIKE takes a backslash as its escape character unless told otherwise.
    QString likeWithoutEscape() const override { return QStringLiteral("ESCAPE ''"); }

    // A literal with a backslash is written E'...', whose escapes PostgreSQL
    // reads whatever standard_conforming_strings says; one without means the
    // same either way and stays as written. N'...' becomes NCHAR E'...'.
    QString textLiteral(const QString &text, bool national = false) const override
    {
        if (!text.contains(u'\\'))
            return Dialect::textLiteral(text, national);
        QString escaped = Dialect::textLiteral(text).mid(1);
        escaped.replace(QLatin1String("\\"), QLatin1String("\\\\"));
        return (national ? QStringLiteral("NCHAR E'") : QStringLiteral("E'")) + escaped;
    }

    Node sysdate() const override
    {
        return form(QStringLiteral("date_trunc('second', statement_timestamp())::timestamp"), {}, ValueType::Date);
    }
    Node user() const override { return form(QStringLiteral("upper(session_user)"), {}, ValueType::Text); }
    Node nextValue(const QStringList &sequence) const override
    {
        return form(QStringLiteral("nextval(%1)").arg(textLiteral(objectName(sequence))), {}, ValueType::Integer);
    }
    Node dateLiteral(const QString &isoDate) const override
    {
        return form(QStringLiteral("TIMESTAMP '%1 00:00:00'").arg(isoDate), {}, ValueType::Date);
    }
    Node limit(const Seq &count, bool strict) const override
    {
        // LIMIT NULL would be no limit: ROWNUM <= NULL finds no row.
        return form(strict ? QStringLiteral("LIMIT CAST(COALESCE(greatest(ceil(CAST({0} AS numeric)) - 1, 0), 0) AS bigint)")
                           : QStringLiteral("LIMIT CAST(COALESCE(greatest(floor(CAST({0} AS numeric)), 0), 0) AS bigint)"),
                    {count}, ValueType::Other);
    }

    Node daysBetween(const Seq &later, const Seq &earlier) const override
    {
        return form(QStringLiteral("(EXTRACT(EPOCH FROM CAST({0} AS timestamp) - CAST({1} AS timestamp)) / 86400)"),
                    {later, earlier}, ValueType::Number);
    }
    Node divide(const Seq &dividend, const Seq &divisor, bool) const override
    {
        // numeric / numeric is exact where integer / integer would cut; 0 raises "division by zero".
        return form(QStringLiteral("CAST({0} AS numeric) / CAST({1} AS numeric)"), {dividend, divisor},
                    ValueType::Number);
    }

    Node integerText(const Seq &integer) const override
    {
        return form(QStringLiteral("CAST({0} AS text)"), {integer}, ValueType::Text);
    }
    // PostgreSQL reads a number literal as numeric, every digit kept.
    Seq exactNumber(const Seq &number) const override { return number; }

    Node dateText(const Seq &date, const Seq &format) const override
    {
        // The caller has checked the format, a text literal: to_char reads its elements as Oracle does.
        QString literal = format.front().tok.text;
        literal = literal.mid(1, literal.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
        return typed({engineText(QStringLiteral("to_char(CAST(")), bare(date),
                      engineText(QStringLiteral(" AS timestamp), ") + textLiteral(postgresDateFormat(literal))
                                 + QLatin1Char(')'))},
                     ValueType::Text);
    }
    Node roundNumber(const Seq &number, const Seq &places, bool truncate) const override
    {
        // numeric rounds halves away from zero, as Oracle does; double precision would round them to even.
        const QString function = truncate ? QStringLiteral("trunc") : QStringLiteral("round");
        if (places.empty())
            return form(function + QStringLiteral("(CAST({0} AS numeric))"), {number}, ValueType::Integer);
        return form(function + QStringLiteral("(CAST({0} AS numeric), CAST(trunc(CAST({1} AS numeric)) AS integer))"),
                    {number, places}, ValueType::Number);
    }
    Seq sameValue(const Seq &a, const Seq &b) const override
    {
        return {form(QStringLiteral("({0}) IS NOT DISTINCT FROM ({1})"), {a, b}, ValueType::Number)};
    }
    Node extreme(const std::vector<Seq> &values, bool greatest) const override
    {
        // PostgreSQL's GREATEST and LEAST skip NULLs; Oracle's give NULL.
        QString list;
        for (std::size_t i = 0; i < values.size(); ++i)
            list += (i > 0 ? QStringLiteral(", {%1}") : QStringLiteral("{%1}")).arg(i);
        return form(QStringLiteral("CASE WHEN num_nulls(%1) > 0 THEN NULL ELSE %2(%1) END")
                        .arg(list, greatest ? QStringLiteral("GREATEST") : QStringLiteral("LEAST")),
                    values, ValueType::Unknown);
    }
    Node position(const Seq &text, const Seq &sought) const override
    {
        return form(QStringLiteral("strpos({0}, {1})"), {text, sought}, ValueType::Integer);
    }
    QString trimFunction(Side side) const override
    {
        return side == Side::Both      ? QStringLiteral("btrim")
             : side == Side::Leading ? QStringLiteral("ltrim")
                                     : QStringLiteral("rtrim");
    }

    QString roleSwitch(const QString &role) const override { return QStringLiteral("SET ROLE ") + quoteName(role); }
};

} // namespace

std::unique_ptr<Dialect> makePostgresDialect(const Catalogue &catalogue)
{
    return std::make_unique<PostgresDialect>(catalogue);
}

} // namespace visits::sql
