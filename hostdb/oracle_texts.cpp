// Oracle's LPAD, INSTR, UPPER and LOWER, counting characters (code points).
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

template <typename Map>
QString byLetter(const QString &text, Map map)
{
    QList<uint> points = text.toUcs4();
    for (uint &point : points)
        point = map(point);
    return fromCodePoints(points);
}

} // namespace

std::optional<QString> oracleLpad(const QString &text, double length, const QString &pad)
{
    if (std::isnan(length) || text.isEmpty() || pad.isEmpty() || std::trunc(length) < 1)
        return std::nullopt;
    const double wanted = std::trunc(length);
    if (wanted > 32767)
        throw OracleError(QStringLiteral("ORA-01489: result of string concatenation is too long"));
    const QList<uint> points = text.toUcs4();
    if (points.size() >= wanted)
        return fromCodePoints(points.mid(0, qsizetype(wanted)));
    const QList<uint> padding = pad.toUcs4();
    QList<uint> out;
    for (qsizetype i = 0; out.size() + points.size() < wanted; ++i)
        out.append(padding[i % padding.size()]);
    out.append(points);
    return fromCodePoints(out);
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
