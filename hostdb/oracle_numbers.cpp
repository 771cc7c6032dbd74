// Numbers as Oracle's NUMBER treats them: decimal rounding, TO_CHAR, TO_NUMBER
// and exact division.
#include "hostdb/oracle_builtins.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace visits::hostdb {

namespace {

// Both helpers are noreturn: this one refuses a value, the next a format.
[[noreturn]] void invalidNumber() { throw OracleError(QStringLiteral("ORA-01722: invalid number")); }
[[noreturn]] void invalidFormat() { throw OracleError(QStringLiteral("ORA-01481: invalid number format model")); }

// A decimal as digits: `whole` without leading zeros ("" for none), `fraction` without trailing ones.
struct Decimal {
    // The sign may stay set on a value that rounding has turned into zero, so code that shows it
    // must ask isZero as well.
    bool negative = false;
    QString whole;
    QString fraction;

    // Rounding can leave a fraction such as "00", so its digits are counted and not just tested
    // for being empty.
    bool isZero() const { return whole.isEmpty() && fraction.count(u'0') == fraction.size(); }
};

// A decimal written as plainDecimal writes it: "-0.0001", "1234.5".
Decimal decimalOf(QString plain)
{
    Decimal d;
    if (plain.startsWith(u'-')) {
        d.negative = true;
        plain.remove(0, 1);
    }
    const qsizetype point = plain.indexOf(u'.');
    d.whole = point < 0 ? plain : plain.left(point);
    d.fraction = point < 0 ? QString() : plain.mid(point + 1);
    while (d.whole.startsWith(u'0'))
        d.whole.remove(0, 1);
    return d;
}

// Adds one to a string of digits.
QString increment(QString digits)
{
    // Carries leftwards through nines: "199" gives "200", and "99" runs off the front and grows to
    // "100".
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != u'9') {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
        digits[i] = u'0';
    }
    return u'1' + digits;
}

// To `places` digits after the point (before it when negative), halves away from zero.
Decimal rounded(Decimal d, int places, bool truncate)
{
    if (places >= 0) {
        if (d.fraction.size() <= places)
            return d;
        const bool up = !truncate && d.fraction[places] >= u'5';
        // Whole part and fraction are joined so that a carry can cross the point: 9.96 to one
        // place keeps "99", which becomes "100" and is split again into 10 and 0.
        QString kept = d.whole + d.fraction.left(places);
        if (up)
            kept = increment(kept.isEmpty() ? QStringLiteral("0") : kept);
        d.whole = kept.left(kept.size() - places);
        d.fraction = kept.right(places);
        while (d.whole.startsWith(u'0'))
            d.whole.remove(0, 1);
        return d;
    }
    const int k = -places;
    d.fraction.clear();
    // With fewer whole digits than places to clear, the value is below a tenth of the unit and
    // becomes zero: 40 to the thousands gives 0.
    if (d.whole.size() < k) {
        d.whole.clear();
        return d;
    }
    // 1250 with k = 2 looks at the digit 5, raises "12" to "13" and puts two zeros back for 1300.
    // 70 keeps nothing, starts from "0" and becomes 100.
    const bool up = !truncate && d.whole[d.whole.size() - k] >= u'5';
    QString kept = d.whole.left(d.whole.size() - k);
    if (up)
        kept = increment(kept.isEmpty() ? QStringLiteral("0") : kept);
    d.whole = kept == u"0" || kept.isEmpty() ? QString() : kept + QString(k, u'0');
    return d;
}

// Chooses the type of the result: an integer where the value is whole and short enough, otherwise
// a double.
OracleNumber numberOf(const Decimal &d)
{
    QString fraction = d.fraction;
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    // Any 18 digits fit a qint64, so the conversion cannot overflow; longer whole numbers go the
    // double way. Zero with a negative sign comes out as plain 0.
    if (fraction.isEmpty() && d.whole.size() <= 18) {
        const qint64 whole = d.whole.isEmpty() ? 0 : d.whole.toLongLong();
        return d.negative ? -whole : whole;
    }
    const QString text = (d.negative ? QStringLiteral("-") : QString()) + (d.whole.isEmpty() ? QStringLiteral("0") : d.whole)
        + (fraction.isEmpty() ? QString() : u'.' + fraction);
    return text.toDouble();
}

// `point` is kept apart from `fraction` because a format such as "99." has a point and no digits
// after it, and the point is still shown.
struct NumberFormat {
    bool fm = false;
    QString whole;    // the elements before the point
    QString fraction; // after it
    bool point = false;
};

// Splits at the first point, so "FM9,990.00" gives "9,990" and "00". A second point, or a comma
// after the point, lands in the fraction and is refused.
NumberFormat numberFormat(const QString &format)
{
    NumberFormat f;
    QString rest = format;
    if (rest.startsWith(QLatin1String("FM"), Qt::CaseInsensitive)) {
        f.fm = true;
        rest.remove(0, 2);
    }
    const qsizetype point = rest.indexOf(u'.');
    f.point = point >= 0;
    f.whole = f.point ? rest.left(point) : rest;
    f.fraction = f.point ? rest.mid(point + 1) : QString();
    static const QRegularExpression wholeForm(QStringLiteral("^[90,]*$"));
    static const QRegularExpression fractionForm(QStringLiteral("^[90]*$"));
    if (rest.isEmpty() || !wholeForm.match(f.whole).hasMatch() || !fractionForm.match(f.fraction).hasMatch())
        invalidFormat();
    return f;
}

} // namespace

// Writes a double without an exponent, the form decimalOf expects. Negative zero comes out as "0".
QString plainDecimal(double value)
{
    if (!std::isfinite(value))
        invalidNumber();
    if (value == 0)
        return QStringLiteral("0");
    // d.dddddddddddddde±x: 15 significant digits.
    const QString scientific = QString::number(std::fabs(value), 'e', 14);
    const qsizetype e = scientific.indexOf(u'e');
    QString digits = scientific.left(e).remove(u'.');
    const int exponent = scientific.mid(e + 1).toInt();
    while (digits.size() > 1 && digits.endsWith(u'0'))
        digits.chop(1);
    // Places the point by the exponent. 1234.5 has digits "12345" and point 4; 1500 has "15" and
    // point 4, so zeros are added behind; 0.00012 has "12" and point -3, so three zeros go in
    // front.
    const int point = exponent + 1; // digits before the point
    QString plain;
    if (point <= 0)
        plain = QStringLiteral("0.") + QString(-point, u'0') + digits;
    else if (point >= digits.size())
        plain = digits + QString(point - digits.size(), u'0');
    else
        plain = digits.left(point) + u'.' + digits.mid(point);
    return value < 0 ? u'-' + plain : plain;
}

// Normalises a decimal without passing through double, so long numbers keep every digit: "+007.50"
// gives "7.5" and "-0.0" gives "0". Exponents are not accepted and give NULL.
std::optional<QString> plainDecimalText(const QString &text)
{
    static const QRegularExpression form(QStringLiteral(R"(^\s*([+-]?)0*(\d*)(?:\.(\d*?)0*)?\s*$)"));
    const QRegularExpressionMatch match = form.match(text);
    // Every part of the pattern is optional, so "", "-" and "." match it too. A captured digit or
    // at least one 0 must be present to count as a number.
    if (!match.hasMatch() || (match.captured(2).isEmpty() && match.captured(3).isEmpty() && !text.contains(u'0')))
        return std::nullopt;
    const QString whole = match.captured(2).isEmpty() ? QStringLiteral("0") : match.captured(2);
    const QString fraction = match.captured(3);
    const bool zero = whole == u"0" && fraction.isEmpty();
    return (match.captured(1) == u"-" && !zero ? QStringLiteral("-") : QString()) + whole
        + (fraction.isEmpty() ? QString() : u'.' + fraction);
}

QString numberText(double value) { return numberText(plainDecimal(value)); }

// Drops the zero before the point: "0.5" becomes ".5" and "-0.5" becomes "-.5". A plain "0" has no
// point and stays.
QString numberText(const QString &decimal)
{
    QString text = decimal;
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1String("-0.")))
        text.remove(1, 1);
    return text;
}

QString numberText(double value, const QString &format) { return numberText(plainDecimal(value), format); }

// Rounds first, then fills the format's positions from the right, and places separators, fraction
// and sign last, because each of these depends on which digits are shown.
QString numberText(const QString &decimal, const QString &format)
{
    const NumberFormat f = numberFormat(format);
    const Decimal d = rounded(decimalOf(decimal), int(f.fraction.size()), false);
    const int positions = int(f.whole.count(u'9') + f.whole.count(u'0'));
    // Tested after rounding, which can add a digit: 99.95 under "99.9" becomes 100.0 and no longer
    // fits. The result is then "#####", one for each character of the format and one for the sign.
    if (d.whole.size() > positions)
        return QString(format.size() - (f.fm ? 2 : 0) + 1, u'#');

    // The whole part, right to left; '0' shows zeros from its position on.
    QString whole(f.whole.size(), u' ');
    const qsizetype firstZero = f.whole.indexOf(u'0');
    qsizetype digit = d.whole.size() - 1;
    for (qsizetype i = f.whole.size() - 1; i >= 0; --i) {
        if (f.whole[i] == u',')
            continue;
        // Digits left over fill from the right; beyond them, positions from the leftmost 0 onwards
        // show zeros. Under "0999", 5 becomes "0005".
        if (digit >= 0)
            whole[i] = d.whole[digit--];
        else if (firstZero >= 0 && i >= firstZero)
            whole[i] = u'0';
    }
    // Zero shows one digit where the format has no fraction, and under FM.
    if (whole.trimmed().isEmpty() && (f.fraction.isEmpty() || (f.fm && d.isZero()))) {
        // Zero under "999" shows "0" in the last digit position, while under "99.9" the whole part
        // stays blank and gives ".0".
        const qsizetype last = std::max(f.whole.lastIndexOf(u'9'), f.whole.lastIndexOf(u'0'));
        if (last >= 0)
            whole[last] = u'0';
    }
    // A group separator shows only after a digit.
    bool shown = false;
    // Under "9,999" 1234 shows "1,234", but 50 leaves the comma's place blank.
    for (qsizetype i = 0; i < f.whole.size(); ++i) {
        if (f.whole[i] == u',')
            whole[i] = shown ? u',' : u' ';
        else
            shown = shown || whole[i] != u' ';
    }
    QString fraction = d.fraction.leftJustified(f.fraction.size(), u'0');
    if (f.fm) {
        qsizetype end = fraction.size();
        // FM drops trailing zeros under a 9 and stops at a 0 in the format: 1 under "FM90.09"
        // gives "1.0".
        while (end > 0 && fraction[end - 1] == u'0' && f.fraction[end - 1] == u'9')
            --end;
        fraction.truncate(end);
    }
    // The leading blank is the place for the sign, so a minus fits even when every position is
    // filled.
    QString text = u' ' + whole + (f.point ? u'.' + fraction : QString());
    // A value rounded to zero loses its minus: -0.001 under "0.00" shows "0.00".
    if (d.negative && !d.isZero()) {
        qsizetype first = 0;
        while (first < text.size() && text[first] == u' ')
            ++first;
        text[std::max<qsizetype>(first - 1, 0)] = u'-';
    }
    // Must follow the placing of the sign, which needs a blank in front of the first character.
    if (f.fm) {
        qsizetype first = 0;
        while (first < text.size() && text[first] == u' ')
            ++first;
        text.remove(0, first);
    }
    return text;
}

// With a format, the text may have fewer digits than the format on either side of the point, but
// not more. Without one, an exponent is allowed as well.
OracleNumber toNumber(const QString &text, const std::optional<QString> &format)
{
    QString value = text.trimmed();
    if (format) {
        const NumberFormat f = numberFormat(*format);
        if (f.whole.contains(u','))
            value.remove(u',');
        static const QRegularExpression formatted(QStringLiteral(R"(^([+-]?)(\d*)(?:\.(\d*))?$)"));
        const QRegularExpressionMatch match = formatted.match(value);
        if (!match.hasMatch() || (match.captured(2).isEmpty() && match.captured(3).isEmpty())
            || match.captured(2).size() > f.whole.count(u'9') + f.whole.count(u'0')
            || match.captured(3).size() > f.fraction.size())
            invalidNumber();
    } else {
        static const QRegularExpression plain(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$)"));
        if (!plain.match(value).hasMatch())
            invalidNumber();
    }
    bool whole = false;
    // Tried before double so that whole numbers of up to 19 digits stay exact; a double holds just
    // about 15 to 17.
    const qint64 integer = value.toLongLong(&whole);
    if (whole)
        return integer;
    bool ok = false;
    const double number = value.toDouble(&ok);
    // A text of valid form can still be too large, such as "1e999", and ends as an invalid number.
    if (!ok || !std::isfinite(number))
        invalidNumber();
    return number;
}

// Goes through the 15-digit decimal text, so 2.675 to two places gives 2.68, though its binary
// value lies slightly below the half. Clamping the places keeps the cast within int.
OracleNumber roundNumber(double value, double places, bool truncate)
{
    const int digits = int(std::clamp(std::trunc(places), -40.0, 40.0));
    return numberOf(rounded(decimalOf(plainDecimal(value)), digits, truncate));
}

OracleNumber divide(const OracleNumber &a, const OracleNumber &b)
{
    const auto asDouble = [](const OracleNumber &n) {
        return std::holds_alternative<qint64>(n) ? double(std::get<qint64>(n)) : std::get<double>(n);
    };
    if (asDouble(b) == 0)
        throw OracleError(QStringLiteral("ORA-01476: divisor is equal to zero"));
    if (std::holds_alternative<qint64>(a) && std::holds_alternative<qint64>(b)) {
        const qint64 x = std::get<qint64>(a);
        const qint64 y = std::get<qint64>(b);
        // The smallest qint64 divided by -1 overflows, even in %, so it is ruled out before the
        // remainder is taken. 10 / 5 stays the integer 2, while 10 / 4 falls through to 2.5.
        if (!(x == std::numeric_limits<qint64>::min() && y == -1) && x % y == 0)
            return x / y;
    }
    return asDouble(a) / asDouble(b);
}

} // namespace visits::hostdb
