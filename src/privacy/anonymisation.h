#pragma once
// Anonymising visits: the visitor's name, document, vehicle, plate and
// remarks of a closed visit are replaced by a fixed marker (a value that was
// empty stays empty); its number, dates, times, employee and companies stay,
// so every count and statistic of the register stays true. The people of
// the stored roll calls lose the same data. A visit still on site (no exit)
// is never touched, nor a roll call's person whose visit is still on site.
// A row anonymised already is not counted again, so a second run finds
// nothing to do.
#include "privacy/selection.h"

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <optional>

namespace visits::privacy {

// What stands in place of personal data; it has no digit, so that no
// document ever matches it.
inline constexpr QStringView anonymousMarker = u"ANONIMO";

// The retention period of the configuration, in months; none (nothing is
// ever anonymised by age) when it is empty.
std::optional<int> retentionMonths();
// The first day whose visits keep their personal data: `months` before `today`.
QDate retentionCutOff(const QDate &today, int months);

// What an anonymisation would do, read before it is done.
struct Preview {
    qint64 visits = 0;         // closed visits still holding personal data
    qint64 rollCallPeople = 0; // people of roll calls still holding it
    QDateTime oldest;          // the earliest of those visits' dates
    // The first visits by date (at most sampleSize): number, date, name, visitor's firm.
    QList<QStringList> sample;
};
inline constexpr int sampleSize = 10;
Preview preview(const Selection &selection);

// What was done.
struct Outcome {
    qint64 visits = 0;
    qint64 rollCallPeople = 0;
    QList<qint64> visitNumbers; // the visits anonymised, in number order
};

// Anonymises the selection in one transaction of its own with one audit
// row, `auditText` followed by the counts (and, for a person, the numbers
// of the visits): all of it or, on any error, nothing. Inside a transaction
// the host began nothing runs (db::ForeignTransactionError).
Outcome anonymise(const Selection &selection, const QString &auditText, const QString &form);

// The audit text of a retention run.
QString retentionAuditText(const QDate &cutOff, int months);

} // namespace visits::privacy
