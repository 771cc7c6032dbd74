/*
 * Checks Oracle-style format strings and turns date formats into PostgreSQL ones, throwing a
 * TranslationError that names the construct and the offending piece when something is not
 * supported. Date formats pass through one reader that splits them into literals and elements and
 * hands these to callbacks, so checking and converting accept the same input. Number formats and
 * date units have their own checks against fixed sets. No state is kept between calls.
 */
#include "platform/sql/formats.h"

#include "platform/sql/translator.h"

#include <QStringList>
#include <cstring>

namespace visits::sql {

namespace {

[[noreturn]] void refuse(const QString &construct, const QString &what)
{
    throw TranslationError(QStringLiteral("%1: the format element %2 cannot be translated").arg(construct, what));
}

} // namespace

namespace {

// Longest first, so that MONTH is not read as MON and TH.
const char *const dateElements[] = {"MONTH", "HH24", "HH12", "YYYY", "RRRR", "A.M.", "P.M.", "MON", "DAY", "YY", "RR",
                                    "MM", "DD", "DY", "HH", "MI", "SS", "AM", "PM", "FM", "D"};

// Reads a date format: `literal` gets quoted text and punctuation as written,
// `element` each element (upper case) with its text as written.
template <typename Literal, typename Element>
void readDateFormat(const QString &format, const QString &construct, Literal literal, Element element)
{
    const QString upper = format.toUpper();
    qsizetype i = 0;
    while (i < upper.size()) {
        const QChar c = upper[i];
        if (c == u'"') {
            const qsizetype close = upper.indexOf(u'"', i + 1);
            if (close < 0)
                refuse(construct, QStringLiteral("\" (a quoted text without its end)"));
            // The quotes stay part of the literal, so quoted text reaches the PostgreSQL format
            // still quoted.
            literal(format.mid(i, close + 1 - i));
            i = close + 1;
            continue;
        }
        if (!c.isLetterOrNumber()) {
            literal(QString(format[i]));
            ++i;
            continue;
        }
        const QStringView rest = QStringView(upper).mid(i);
        // Must run before the table lookup, which would split DDD into DD and D, or YYYYYY into
        // YYYY and YY, and accept both.
        if (rest.startsWith(u"DDD") || rest.startsWith(u"YYYYY"))
            refuse(construct, rest.left(rest.startsWith(u"DDD") ? 3 : 5).toString());
        qsizetype length = 0;
        for (const char *name : dateElements) {
            if (rest.startsWith(QLatin1String(name))) {
                length = qsizetype(strlen(name));
                break;
            }
        }
        // The message names the whole run of letters and digits from here on: in MMQ1, MM is
        // accepted and Q1 is reported.
        if (length == 0) {
            qsizetype end = i;
            while (end < upper.size() && upper[end].isLetterOrNumber())
                ++end;
            refuse(construct, format.mid(i, end - i));
        }
        element(upper.mid(i, length), format.mid(i, length));
        i += length;
    }
}

} // namespace

void checkDateFormat(const QString &format, const QString &construct)
{
    // The callbacks do nothing, since only the reader's exception matters here.
    readDateFormat(format, construct, [](const QString &) {}, [](const QString &, const QString &) {});
}

QString postgresDateFormat(const QString &format)
{
    QString out;
    // FM in the source switches fill mode for all that follows, but PostgreSQL applies it to one
    // element, so it is repeated: FMDD.MM.YYYY becomes FMDD.FMMM.FMYYYY. A second FM switches it
    // off again.
    bool fill = false;
    readDateFormat(
        format, QStringLiteral("TO_CHAR"), [&](const QString &text) { out += text; },
        [&](const QString &element, const QString &written) {
            if (element == u"FM") {
                fill = !fill;
                return;
            }
            const bool meridian = element.contains(u'M') && (element.startsWith(u'A') || element.startsWith(u'P'));
            if (fill && !meridian)
                out += QStringLiteral("FM");
            if (element == u"RRRR")
                out += QStringLiteral("YYYY");
            else if (element == u"RR")
                out += QStringLiteral("YY");
            else
                out += written;
        });
    return out;
}

void checkNumberFormat(const QString &format, const QString &construct)
{
    QStringView rest(format);
    if (rest.startsWith(u"FM", Qt::CaseInsensitive))
        rest = rest.mid(2);
    if (rest.isEmpty())
        refuse(construct, format.isEmpty() ? QStringLiteral("''") : format);
    // Commas are accepted only before the point, and the point only once: FM9,990.00 passes, while
    // 9.9,9 is refused at its comma.
    bool point = false;
    for (QChar c : rest) {
        if (c == u'9' || c == u'0')
            continue;
        if (c == u'.' && !point) {
            point = true;
            continue;
        }
        if (c == u',' && !point)
            continue;
        refuse(construct, QString(c));
    }
}

void checkDateUnit(const QString &unit, const QString &construct)
{
    static const QStringList units = {
        QStringLiteral("DD"),   QStringLiteral("DDD"),  QStringLiteral("J"),     QStringLiteral("MM"),
        QStringLiteral("MON"),  QStringLiteral("MONTH"), QStringLiteral("YYYY"), QStringLiteral("YYY"),
        QStringLiteral("YY"),   QStringLiteral("Y"),    QStringLiteral("YEAR"),  QStringLiteral("Q"),
        QStringLiteral("HH"),   QStringLiteral("HH12"), QStringLiteral("HH24"),  QStringLiteral("MI"),
        QStringLiteral("D"),    QStringLiteral("DY"),   QStringLiteral("DAY"),   QStringLiteral("IW"),
    };
    // Case and outer spaces are ignored for the lookup, but the message shows the unit as given.
    if (!units.contains(unit.trimmed().toUpper()))
        refuse(construct, unit);
}

} // namespace visits::sql
