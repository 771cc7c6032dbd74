#pragma once
// The module's text forms of values: what a field prints and what it reads
// back. Whole numbers print without decimals; a date-time prints as the short
// date, a blank and the long time, the time left out at exactly midnight.
#include "platform/db/types.h"

#include <QDateTime>

namespace visits::db {

struct FormatSettings {
    QString shortDateFormat = QStringLiteral("dd/mm/yyyy"); // the module's notation: mm month, nn minutes
    QString longTimeFormat = QStringLiteral("hh:nn:ss");
    QChar decimalSeparator = QLatin1Char(',');
    QChar dateSeparator = QLatin1Char('/');
};

// The settings in force for the whole module (one instance, made on first use).
FormatSettings &formatSettings();

// A date/time pattern in the module's notation (d, m, y, h, n, s; "mm" right
// after an hour means minutes) as a Qt pattern.
QString toQtDateTimePattern(const QString &pattern, bool afterHourMeansMinutes = true);

QString dateTimeToText(const QDateTime &value);
QString floatToText(double value);
QString valueToText(const QVariant &value, DataType type);

// Applies a display pattern: for numbers "0", "0.00", "#,##0.00"; for
// date-times the module's date/time notation. An empty pattern gives valueToText.
QString formatValue(const QVariant &value, DataType type, const QString &pattern);

// Reads a date (short date format, optionally followed by hh:nn[:ss]);
// an invalid QDateTime when the text is not one.
QDateTime textToDateTime(const QString &text);

// The local date-time that shows `date` at `time`; without a time, the
// day's start (QDate::startOfDay: midnight, or the first moment of a day
// whose midnight the clocks skip). A time the clocks skipped is placed as far
// after the gap as it was into it. Invalid only for an invalid date.
QDateTime dateAt(const QDate &date, const QTime &time = QTime());

// Reads a number written with the module's decimal separator (no thousands
// separators, no other separator); false in *ok when it is not one.
double parseDecimal(const QString &text, bool *ok);

// Reads `text` as a value of `type`; an empty text is null. Throws DbError
// (Usage) with a message naming the text when it is not a valid value.
QVariant textToValue(const QString &text, DataType type);

} // namespace visits::db
