/*
 * Links the module's data types to QVariant: a type can be named for messages, inferred from a
 * value or imposed on one, and failures travel as DbError.
 */
#include "types.h"

#include <QDateTime>

namespace visits::db {

const char *dataTypeName(DataType type)
{
    switch (type) {
    case DataType::Unknown: return "unknown";
    case DataType::Integer: return "integer";
    case DataType::Float: return "float";
    case DataType::Text: return "text";
    case DataType::DateTime: return "datetime";
    case DataType::Blob: return "blob";
    case DataType::Boolean: return "boolean";
    }
    // Reached for a number outside the enumeration that was cast to DataType.
    return "unknown";
}

DataType typeOfValue(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort: return DataType::Integer;
    case QMetaType::Double:
    case QMetaType::Float: return DataType::Float;
    case QMetaType::Bool: return DataType::Boolean;
    case QMetaType::QDateTime:
    case QMetaType::QDate: return DataType::DateTime;
    case QMetaType::QByteArray: return DataType::Blob;
    case QMetaType::QString: return DataType::Text;
    // A valid value of another kind passes as text, while an empty QVariant has no type to offer.
    // The type id decides, not the content, so a null QString still counts as Text.
    default: return value.isValid() ? DataType::Text : DataType::Unknown;
    }
}

QVariant coerce(const QVariant &value, DataType type)
{
    // A typed null loses its type here and comes out as an empty QVariant.
    if (value.isNull() || !value.isValid())
        return {};
    switch (type) {
    case DataType::Integer: return QVariant(value.toLongLong());
    case DataType::Float: return QVariant(value.toDouble());
    case DataType::Text: return QVariant(value.toString());
    case DataType::DateTime:
        // A date without a time becomes the first moment of that day in local time.
        if (value.typeId() == QMetaType::QDate)
            return QVariant(value.toDate().startOfDay());
        return QVariant(value.toDateTime());
    case DataType::Blob: return QVariant(value.toByteArray());
    case DataType::Boolean: return QVariant(value.toBool());
    case DataType::Unknown: return value;
    }
    return value;
}

// The text is held twice, as UTF-8 for what() and as a QString for message().
DbError::DbError(Kind kind, const QString &message)
    : std::runtime_error(message.toStdString()), kind_(kind), message_(message)
{
}

} // namespace visits::db
