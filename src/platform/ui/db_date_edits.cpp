/*
 * Converts between date-time fields and masked text for three edits that differ in their pattern.
 * The shared base formats the field with pattern(), derives the mask from it and clears the field
 * for blank text; other text goes to the subclass's writeTyped(). Each of those parses first and
 * sets the field last, so a refused text leaves the old value untouched.
 */
#include "platform/ui/db_date_edits.h"

#include "platform/db/field.h"
#include "platform/db/textformat.h"

#include <QRegularExpression>

namespace visits::ui {

namespace {

const char *const timePattern = "hh:nn";

QString datePattern() { return db::formatSettings().shortDateFormat; }
QString dateTimePattern() { return datePattern() + QStringLiteral(" ") + QLatin1String(timePattern); }

QDateTime dateTimeOf(const QVariant &value)
{
    // Null becomes an invalid QDateTime, which the writers test with isValid() to tell whether
    // there is an old part to keep.
    if (value.isNull())
        return {};
    return value.toDateTime();
}

QString formatted(const FieldLink &link, const QString &pattern)
{
    const QVariant value = link.value();
    return value.isNull() ? QString() : db::formatValue(value, db::DataType::DateTime, pattern);
}

// The day a time without a date belongs to: day zero of the module's date-times.
const QDate dayZero(1899, 12, 30);

QTime readTime(const QString &text)
{
    // Both parts must be in range: "08:30" passes, "25:00" raises the error below.
    const QTime time = QTime::fromString(text, QStringLiteral("HH:mm"));
    if (!time.isValid())
        throw db::DbError(db::DbError::Kind::Usage, QStringLiteral("'%1' is not a valid time value").arg(text));
    return time;
}

} // namespace

// With "/" as separator, "dd/mm/yyyy" gives "00/00/0000;1;_"; "hh:nn" gives "00:00;1;_". Letter
// case in the pattern does not matter.
QString maskOfPattern(const QString &pattern)
{
    QString mask;
    for (const QChar c : pattern) {
        const QChar lower = c.toLower();
        if (lower == u'd' || lower == u'm' || lower == u'y' || lower == u'h' || lower == u'n' || lower == u's') {
            mask += u'0';
        } else if (c == u'/') {
            // A slash stands for the configured separator, so the mask has to use that character
            // to match the formatted text.
            mask += db::formatSettings().dateSeparator;
        } else {
            if (QStringLiteral("LlAaCc09#<>\\").contains(c))
                mask += QLatin1Char('\\'); // a separator that is a mask character stays a literal
            mask += c;
        }
    }
    return mask + QStringLiteral(";1;_");
}

// ---- DbPatternEdit ------------------------------------------------------------

DbPatternEdit::DbPatternEdit(QWidget *parent) : DbEdit(parent) {}

QString DbPatternEdit::ownMask() const { return maskOfPattern(pattern()); }

QString DbPatternEdit::fieldText() const { return formatted(link(), pattern()); }

void DbPatternEdit::writeField(db::Field &field, const QString &text)
{
    // Handled here for all three edits, so writeTyped() can rely on there being something to
    // parse.
    if (text.trimmed().isEmpty())
        field.clear();
    else
        writeTyped(field, text);
}

// ---- DbDateEdit ---------------------------------------------------------------

DbDateEdit::DbDateEdit(QWidget *parent) : DbPatternEdit(parent) {}

QString DbDateEdit::pattern() const { return datePattern(); }

void DbDateEdit::writeTyped(db::Field &field, const QString &text)
{
    const QDate date = db::textToValue(text, db::DataType::DateTime).toDateTime().date();
    const QDateTime before = dateTimeOf(field.value());
    // Changing 14/03/2024 08:30 to the 15th stores 15/03/2024 08:30. Without an old value a null
    // QTime is passed, as DbDateTimeEdit does for midnight.
    field.setValue(db::dateAt(date, before.isValid() ? before.time() : QTime()));
}

// ---- DbTimeEdit ---------------------------------------------------------------

DbTimeEdit::DbTimeEdit(QWidget *parent) : DbPatternEdit(parent) {}

QString DbTimeEdit::pattern() const { return QLatin1String(timePattern); }

void DbTimeEdit::writeTyped(db::Field &field, const QString &text)
{
    const QTime time = readTime(text);
    const QDateTime before = dateTimeOf(field.value());
    // Typing 14:30 into an empty field stores 30/12/1899 14:30; an existing date is kept.
    field.setValue(db::dateAt(before.isValid() ? before.date() : dayZero, time));
}

// ---- DbDateTimeEdit -----------------------------------------------------------

DbDateTimeEdit::DbDateTimeEdit(QWidget *parent) : DbPatternEdit(parent) {}

QString DbDateTimeEdit::pattern() const { return dateTimePattern(); }

// Unlike the other two edits this replaces the whole value, so nothing of the old one is read.
void DbDateTimeEdit::writeTyped(db::Field &field, const QString &text)
{
    const QString trimmed = text.trimmed();
    // The first blank must be the one dateTimePattern() puts between the parts, which requires a
    // short date format without blanks. "15/03/2024 08:30" splits at position 10.
    const qsizetype blank = trimmed.indexOf(u' ');
    const QString datePart = blank < 0 ? trimmed : trimmed.left(blank);
    QString timePart = blank < 0 ? QString() : trimmed.mid(blank + 1).trimmed();
    // An untouched time can still leave its ":" behind, so the test is for a digit and not for
    // emptiness. A partly typed time has digits and goes on to readTime().
    if (!timePart.contains(QRegularExpression(QStringLiteral("\\d"))))
        timePart.clear(); // the time left untyped: midnight
    const QDate date = db::textToValue(datePart, db::DataType::DateTime).toDateTime().date();
    field.setValue(db::dateAt(date, timePart.isEmpty() ? QTime() : readTime(timePart)));
}

} // namespace visits::ui
