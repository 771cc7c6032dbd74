// SQLite: no schemas (a dotted name is one name), ?N parameters, NULLs sort
// first, and the Oracle built-ins it lacks come from the database's helpers.
#include "platform/sql/builtins.h"
#include "platform/sql/dialect.h"

namespace visits::sql {

namespace {

class SqliteDialect final : public Dialect {
public:
    using Dialect::Dialect;

    Engine engine() const override { return Engine::SQLite; }

    QString objectName(const QStringList &parts) const override { return quoteName(parts.join(QLatin1Char('.'))); }
    QString routineName(const QStringList &parts) const override { return objectName(parts); }
    QString parameterMark(int position) const override { return QStringLiteral("?%1").arg(position); }
    bool sortsNullsAsOracle() const override { return false; }
    bool likeTellsCaseAsOracle() const override { return false; }
    Qt::CaseSensitivity columnNameCase() const override { return Qt::CaseInsensitive; }
    // LIKE is written as GLOB, which has no escape character.
    QString likeWithoutEscape() const override { return {}; }

    Node sysdate() const override
    {
        return helperCall(QStringLiteral("SYSDATE"), {}, ValueType::Date, QStringLiteral("SYSDATE"));
    }
    Node user() const override
    {
        return helperCall(QStringLiteral("USER"), {}, ValueType::Text, QStringLiteral("USER"));
    }
    Node nextValue(const QStringList &sequence) const override
    {
        const QString name = helperName(QStringLiteral("NEXTVAL"), QStringLiteral("A sequence's NEXTVAL"));
        return form(name + QLatin1Char('(') + textLiteral(sequence.join(QLatin1Char('.'))) + QLatin1Char(')'), {},
                    ValueType::Integer);
    }
    Node dateLiteral(const QString &isoDate) const override
    {
        return form(textLiteral(isoDate + QStringLiteral(" 00:00:00")), {}, ValueType::Date);
    }
    Node limit(const Seq &count, bool strict) const override
    {
        // A NULL or negative count is no row, as ROWNUM <= NULL finds none.
        return form(strict ? QStringLiteral("LIMIT COALESCE(max(CAST({0} AS INTEGER) - ({0} = CAST({0} AS INTEGER)), 0), 0)")
                           : QStringLiteral("LIMIT COALESCE(max(CAST({0} AS INTEGER), 0), 0)"),
                    {count}, ValueType::Other);
    }

    Node daysBetween(const Seq &later, const Seq &earlier) const override
    {
        // Whole seconds, as Oracle's DATE keeps them.
        return form(QStringLiteral("((strftime('%s', {0}) - strftime('%s', {1})) / 86400.0)"), {later, earlier},
                    ValueType::Number);
    }
    Node divide(const Seq &dividend, const Seq &divisor, bool literalDivisor) const override
    {
        if (literalDivisor)
            return form(QStringLiteral("CAST({0} AS REAL) / {1}"), {dividend, divisor}, ValueType::Number);
        // SQLite divides whole numbers as whole numbers and gives NULL for a divisor 0.
        return helperCall(QStringLiteral("DIVIDE"), {dividend, divisor}, ValueType::Number, QStringLiteral("Division"));
    }

    Node integerText(const Seq &integer) const override
    {
        return form(QStringLiteral("CAST({0} AS TEXT)"), {integer}, ValueType::Text);
    }
    // SQLite reads a literal beyond a 64-bit integer, or with more than 15
    // significant digits, as a double; the helpers read its text exactly.
    Seq exactNumber(const Seq &number) const override
    {
        const QString digits = numberLiteralDigits(number);
        QString significant = digits;
        significant.remove(u'-').remove(u'.');
        while (significant.startsWith(u'0'))
            significant.remove(0, 1);
        while (significant.endsWith(u'0'))
            significant.chop(1);
        if (digits.isEmpty() || significant.size() <= 15)
            return number;
        return {leaf(Tok{Token::Kind::String, stringLiteral(digits), true})};
    }

    Node dateText(const Seq &date, const Seq &format) const override
    {
        return helperCall(QStringLiteral("TO_CHAR_DATE"), {date, format}, ValueType::Text, QStringLiteral("TO_CHAR"));
    }
    Node roundNumber(const Seq &number, const Seq &places, bool truncate) const override
    {
        const QString helper = truncate ? QStringLiteral("TRUNC_NUMBER") : QStringLiteral("ROUND_NUMBER");
        const QString construct = truncate ? QStringLiteral("TRUNC") : QStringLiteral("ROUND");
        if (places.empty())
            return helperCall(helper, {number, Seq{engineText(QStringLiteral("0"))}}, ValueType::Integer, construct);
        return helperCall(helper, {number, places}, ValueType::Number, construct);
    }
    Seq sameValue(const Seq &a, const Seq &b) const override
    {
        return {form(QStringLiteral("({0}) IS ({1})"), {a, b}, ValueType::Number)};
    }
    Node extreme(const std::vector<Seq> &values, bool greatest) const override
    {
        // SQLite's max() and min() of several values give NULL when one is NULL, as Oracle does.
        QString pattern = greatest ? QStringLiteral("max(") : QStringLiteral("min(");
        for (std::size_t i = 0; i < values.size(); ++i)
            pattern += (i > 0 ? QStringLiteral(", {%1}") : QStringLiteral("{%1}")).arg(i);
        return form(pattern + QLatin1Char(')'), values, ValueType::Unknown);
    }
    Node position(const Seq &text, const Seq &sought) const override
    {
        return form(QStringLiteral("instr({0}, {1})"), {text, sought}, ValueType::Integer);
    }
    QString trimFunction(Side side) const override
    {
        return side == Side::Both      ? QStringLiteral("trim")
             : side == Side::Leading ? QStringLiteral("ltrim")
                                     : QStringLiteral("rtrim");
    }

    QString roleSwitch(const QString &) const override { return {}; }
};

} // namespace

std::unique_ptr<Dialect> makeSqliteDialect(const Catalogue &catalogue)
{
    return std::make_unique<SqliteDialect>(catalogue);
}

} // namespace visits::sql
