#pragma once
// Value types shared by the data layer and its drivers.
#include "platform/sql/kinds.h"

#include <QString>
#include <QVariant>
#include <stdexcept>
#include <vector>

namespace visits::db {

// Column and parameter types as the module sees them, whatever the engine calls them.
using DataType = sql::DataType;
using Engine = sql::Engine;

const char *dataTypeName(DataType type);

// Converts a value to the QVariant form that belongs to `type` (qint64, double,
// QString, QDateTime, QByteArray, bool); a null or empty QVariant stays null.
QVariant coerce(const QVariant &value, DataType type);

// The type a value carries when a parameter is given one without naming a type.
DataType typeOfValue(const QVariant &value);

// A named bind parameter. Names compare without regard to case.
struct Param {
    QString name;
    DataType type = DataType::Unknown;
    QVariant value; // null QVariant is SQL NULL
    bool isNull() const { return value.isNull() || !value.isValid(); }
};

using ParamList = std::vector<Param>;

// Every failure of the data layer. message() is the engine's raw text, never
// containing a bound value.
class DbError : public std::runtime_error {
public:
    enum class Kind {
        Statement,  // the engine refused a statement
        Connection, // no connection, a lost connection, a null handle
        Update,     // a cached update touched a number of rows other than one
        Usage       // the layer was used in a way it does not allow
    };
    DbError(Kind kind, const QString &message);
    Kind kind() const { return kind_; }
    QString message() const { return message_; }

private:
    Kind kind_;
    QString message_;
};

} // namespace visits::db
