#pragma once
// How SQLite's declared types and stored values map to the module's types,
// and how date-times are written to and read from SQLite.
#include "platform/db/types.h"

#include <QDateTime>
#include <sqlite3.h>

namespace visits::db::sqlite::detail {

// The module's type for a column declared as `declaredType` (any case);
// Unknown when the declaration is empty or names nothing recognised.
DataType typeOfDeclaration(const QString &declaredType);
// The width of a declared text type ("VARCHAR2(60)": 60); 0 for other types
// or none given.
int sizeOfDeclaration(const QString &declaredType);

// The module's type for a value stored with SQLite storage class
// `storageClass` (SQLITE_INTEGER, ...); NULL counts as text.
DataType typeOfStorageClass(int storageClass);

// One stored value as SQLite hands it out: its storage class and its number
// or bytes. The bytes belong to whoever holds them (the statement's current
// row, or rows kept in memory).
struct StoredValue {
    int storage = SQLITE_NULL;
    sqlite3_int64 integer = 0;
    double real = 0;
    const char *bytes = nullptr; // TEXT (UTF-8) or BLOB
    int size = 0;
};

// Column `index` of the current row of `stmt`, with what reading it as
// `type` needs: a number read as text or bytes comes as SQLite's text form.
StoredValue storedValue(sqlite3_stmt *stmt, int index, DataType type);

// A stored value read as a value of `type`. One that cannot take that type
// comes back as it is stored rather than being lost.
QVariant readValue(const StoredValue &value, DataType type);

// Column `index` of the current row of `stmt`, read as a value of `type`.
inline QVariant readColumn(sqlite3_stmt *stmt, int index, DataType type)
{
    return readValue(storedValue(stmt, index, type), type);
}

// "yyyy-MM-dd hh:mm:ss" in local time, with ".zzz" when the milliseconds are not zero.
QString formatDateTime(const QDateTime &value);

// Reads "yyyy-MM-dd", "yyyy-MM-dd hh:mm[:ss[.fff]]" (blank or 'T' between
// date and time, optional 'Z' or ±hh:mm) as local time; invalid otherwise.
QDateTime parseDateTime(const QString &text);

// The same for the UTF-8 bytes of a stored value. The forms this driver
// writes (no blanks around, no zone) are read straight from the bytes; any
// other text goes through the QString overload, with the same result.
QDateTime parseDateTime(const char *text, qsizetype size);

// The local date-time of a Julian day number, as SQLite's julianday() writes it.
QDateTime fromJulianDay(double julianDay);

} // namespace visits::db::sqlite::detail
