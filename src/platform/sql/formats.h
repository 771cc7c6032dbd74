#pragma once
// Oracle's format models as the translator accepts them in a text literal:
// the elements the engines' helpers read and write alike. Anything else is
// refused at translation, naming the element.
#include <QString>

namespace visits::sql {

// Date formats of TO_CHAR and TO_DATE: DD MM YYYY YY RRRR RR HH24 HH12 HH MI SS
// DY DAY MON MONTH D AM PM A.M. P.M., FM, punctuation and "quoted text".
void checkDateFormat(const QString &format, const QString &construct);

// The same format for PostgreSQL's to_char: Oracle's FM holds until the next
// FM, PostgreSQL's only for the element after it; RR and RRRR are YY and YYYY.
QString postgresDateFormat(const QString &format);

// Number formats of TO_CHAR and TO_NUMBER: 9 0 . , with FM before them.
void checkNumberFormat(const QString &format, const QString &construct);

// The units of TRUNC and ROUND for dates: DD DDD J, MM MON MONTH, YYYY YYY YY Y
// YEAR, Q, HH HH12 HH24, MI, D DY DAY, IW.
void checkDateUnit(const QString &unit, const QString &construct);

} // namespace visits::sql
