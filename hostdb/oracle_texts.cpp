// Oracle's LPAD and RPAD, which count display columns, and INSTR, UPPER and
// LOWER, which count characters (code points).
#include "hostdb/oracle_builtins.h"

#include <QList>
#include <cmath>

namespace visits::hostdb {

namespace {

QString fromCodePoints(const QList<uint> &points)
{
    QString out;
    for (uint point : points)
        out += QString::fromUcs4(reinterpret_cast<const char32_t *>(&point), 1);
    return out;
}

// The columns a character takes on a terminal: two for the East Asian wide
// and full-width ones (Hangul, CJK, kana, full-width forms), one for any other.
int displayWidth(uint c)
{
    const bool wide = c >= 0x1100
        && (c <= 0x115F || c == 0x2329 || c == 0x232A || (c >= 0x2E80 && c <= 0xA4CF && c != 0x303F)
            || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE10 && c <= 0xFE19)
            || (c >= 0xFE30 && c <= 0xFE6F) || (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6)
            || (c >= 0x20000 && c <= 0x2FFFD) || (c >= 0x30000 && c <= 0x3FFFD));
    return wide ? 2 : 1;
}

qint64 displayWidth(const QList<uint> &points)
{
    qint64 width = 0;
    for (uint point : points)
        width += displayWidth(point);
    return width;
}

// The start of `points` that fills `columns`; a wide character that would
// stand half outside gives its place to a blank.
QList<uint> fitted(const QList<uint> &points, qint64 columns)
{
    QList<uint> out;
    qint64 used = 0;
    for (uint point : points) {
        const int width = displayWidth(point);
        if (used + width > columns)
            break;
        out.append(point);
        used += width;
    }
    for (; used < columns; ++used)
        out.append(u' ');
    return out;
}

template <typename Map>
QString byLetter(const QString &text, Map map)
{
    QList<uint> points = text.toUcs4();
    for (uint &point : points)
        point = map(point);
    return fromCodePoints(points);
}

} // namespace

namespace {

std::optional<QString> oraclePad(const QString &text, double length, const QString &pad, bool left)
{
    if (std::isnan(length) || text.isEmpty() || pad.isEmpty() || std::trunc(length) < 1)
        return std::nullopt;
    const double wanted = std::trunc(length);
    if (wanted > 32767)
        throw OracleError(QStringLiteral("ORA-01489: result of string concatenation is too long"));
    const qint64 columns = qint64(wanted);
    const QList<uint> points = text.toUcs4();
    const qint64 width = displayWidth(points);
    if (width >= columns)
        return fromCodePoints(fitted(points, columns));
    // The pad repeated as often as the missing columns could take it, then cut to them.
    const QList<uint> padding = pad.toUcs4();
    QList<uint> repeated;
    for (qint64 i = 0; i < columns - width; ++i)
        repeated.append(padding[qsizetype(i % padding.size())]);
    const QList<uint> filler = fitted(repeated, columns - width);
    return fromCodePoints(left ? filler + points : points + filler);
}

} // namespace

std::optional<QString> oracleLpad(const QString &text, double length, const QString &pad)
{
    return oraclePad(text, length, pad, true);
}

std::optional<QString> oracleRpad(const QString &text, double length, const QString &pad)
{
    return oraclePad(text, length, pad, false);
}

qint64 oracleInstr(const QString &text, const QString &sought, double position, double occurrence)
{
    const double start = std::trunc(position);
    const double nth = std::trunc(occurrence);
    if (nth < 1)
        throw OracleError(QStringLiteral("ORA-01428: argument '%1' is out of range").arg(occurrence));
    if (start == 0)
        return 0;
    const QList<uint> t = text.toUcs4();
    const QList<uint> s = sought.toUcs4();
    const qint64 n = t.size();
    const qint64 m = s.size();
    if (m == 0 || m > n || std::fabs(start) > double(n))
        return 0;
    const auto matchesAt = [&](qint64 i) {
        for (qint64 j = 0; j < m; ++j)
            if (t[i + j] != s[j])
                return false;
        return true;
    };
    qint64 found = 0;
    if (start > 0) {
        for (qint64 i = qint64(start) - 1; i + m <= n; ++i)
            if (matchesAt(i) && ++found == qint64(nth))
                return i + 1;
        return 0;
    }
    for (qint64 i = std::min(n + qint64(start), n - m); i >= 0; --i)
        if (matchesAt(i) && ++found == qint64(nth))
            return i + 1;
    return 0;
}

QString oracleUpper(const QString &text) { return byLetter(text, [](uint c) { return QChar::toUpper(c); }); }

QString oracleLower(const QString &text) { return byLetter(text, [](uint c) { return QChar::toLower(c); }); }

} // namespace visits::hostdb
