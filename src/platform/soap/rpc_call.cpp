/*
 * Builds the envelope of an RPC call as text in memory. rpcCall looks up the interface and the
 * operation in the registry, matches the arguments by position with the parameters that are sent,
 * and writes a typed element for each. encode turns an argument into a schema type and its text
 * according to the parameter's declared type, or gives nullopt when that type cannot take it,
 * which rpcCall turns into a SoapError. Nothing is kept between calls.
 */
#include "platform/soap/rpc_call.h"

#include "platform/soap/invoke_registry.h"
#include "platform/soap/xml_text.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QTime>
#include <QXmlStreamWriter>
#include <cmath>
#include <limits>
#include <optional>

namespace visits::soap {

namespace {

// One argument ready to be written. The empty xsdType separates nil from an empty text, which has
// the type xsd:string and no characters.
struct Encoded {
    QString xsdType; // empty: the value is nil
    QString text;
};

// Takes integers and text that parses as one; a Boolean, a double or an invalid variant leaves ok
// false and gives nullopt. Numbers pass through 64 bits, so 2147483648 is read as itself and then
// fails the range check instead of wrapping.
std::optional<qint32> wholeNumber(const QVariant &value)
{
    bool ok = false;
    qlonglong number = 0;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::SChar:
        number = value.toLongLong(&ok);
        break;
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UChar: {
        const qulonglong unsignedNumber = value.toULongLong(&ok);
        // The limit is tested while the number is still unsigned: 18446744073709551615 cast to
        // qlonglong would be -1 and pass the range check below.
        ok = ok && unsignedNumber <= qulonglong(std::numeric_limits<qint32>::max());
        number = qlonglong(unsignedNumber);
        break;
    }
    case QMetaType::QString:
        number = value.toString().toLongLong(&ok);
        break;
    default:
        break;
    }
    if (!ok || number < std::numeric_limits<qint32>::min() || number > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(number);
}

// XML Schema spells the special values NaN, INF and -INF, so they are written by hand. Seventeen
// significant digits bring a finite double back unchanged when it is read; 0.1 goes out as
// 0.10000000000000001.
QString doubleText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    return QString::number(value, 'g', 17);
}

// The parameter declares no type here, so the value's own type picks the schema type. Null is
// tested first because it has to become nil whatever the switch would say.
std::optional<Encoded> encodeVariant(const QVariant &value)
{
    if (value.isNull())
        return Encoded{};
    switch (value.typeId()) {
    case QMetaType::Bool:
        return Encoded{QStringLiteral("xsd:boolean"),
                       value.toBool() ? QStringLiteral("true") : QStringLiteral("false")};
    case QMetaType::Double:
    case QMetaType::Float:
        return Encoded{QStringLiteral("xsd:double"), doubleText(value.toDouble())};
    case QMetaType::QString:
        return Encoded{QStringLiteral("xsd:string"), value.toString()};
    case QMetaType::QDate:
        // An invalid date formats as an empty text, so it is refused instead; the time and
        // date-time cases follow the same rule.
        if (!value.toDate().isValid())
            return std::nullopt;
        return Encoded{QStringLiteral("xsd:date"), value.toDate().toString(Qt::ISODate)};
    case QMetaType::QTime:
        if (!value.toTime().isValid())
            return std::nullopt;
        return Encoded{QStringLiteral("xsd:time"), value.toTime().toString(Qt::ISODateWithMs)};
    case QMetaType::QDateTime:
        if (!value.toDateTime().isValid())
            return std::nullopt;
        return Encoded{QStringLiteral("xsd:dateTime"), value.toDateTime().toString(Qt::ISODateWithMs)};
    case QMetaType::QByteArray:
        return Encoded{QStringLiteral("xsd:base64Binary"), QString::fromLatin1(value.toByteArray().toBase64())};
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::SChar:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return Encoded{QStringLiteral("xsd:int"), QString::number(value.toInt())};
    // An unsigned int can exceed 2147483647 and needs its own schema type, while the shorter
    // unsigned types above fit xsd:int.
    case QMetaType::UInt:
        return Encoded{QStringLiteral("xsd:unsignedInt"), QString::number(value.toUInt())};
    case QMetaType::Long:
    case QMetaType::LongLong:
        return Encoded{QStringLiteral("xsd:long"), QString::number(value.toLongLong())};
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return Encoded{QStringLiteral("xsd:unsignedLong"), QString::number(value.toULongLong())};
    default:
        return std::nullopt;
    }
}

// A null text goes out as an empty xsd:string, not as nil; only the Variant kind can yield nil. A
// remotable type has no encoding here and ends in nullopt.
std::optional<Encoded> encode(const TypeRef &type, const QVariant &value)
{
    switch (type.kind) {
    case TypeRef::Kind::Text:
        if (value.isNull() || value.typeId() == QMetaType::QString)
            return Encoded{QStringLiteral("xsd:string"), value.toString()};
        return std::nullopt;
    case TypeRef::Kind::Integer:
        if (const std::optional<qint32> number = wholeNumber(value))
            return Encoded{QStringLiteral("xsd:int"), QString::number(*number)};
        return std::nullopt;
    case TypeRef::Kind::Variant:
        return encodeVariant(value);
    case TypeRef::Kind::Remotable:
        break;
    }
    return std::nullopt;
}

// Completes the sentence "The parameter ... takes ..." in rpcCall's error, so it has to agree with
// what encode accepts for the same kind.
QString kindOfValue(const TypeRef &type)
{
    switch (type.kind) {
    case TypeRef::Kind::Text:
        return QStringLiteral("text");
    case TypeRef::Kind::Integer:
        return QStringLiteral("a whole number in the 32-bit range");
    case TypeRef::Kind::Variant:
        return QStringLiteral("a simple value");
    case TypeRef::Kind::Remotable:
        break;
    }
    return QStringLiteral("an object of %1, which an RPC call does not carry").arg(type.name);
}

} // namespace

SoapCall rpcCall(const InvokeRegistry &registry, const QString &interfaceName, const QString &operationName,
                 const QVariantList &arguments)
{
    const InterfaceInfo &info = registry.interfaceInfo(interfaceName);
    info.requireStyle(InvokeStyle::Rpc);
    const OperationInfo &operation = info.operation(operationName);
    // Collecting the names first lets the error list them, and the size check that follows keeps
    // arguments.at(next++) in range.
    QStringList sent;
    for (const ParameterInfo &parameter : operation.parameters)
        if (parameter.isSent())
            sent << parameter.name;
    if (arguments.size() != sent.size())
        throw SoapError(QStringLiteral("The operation %1 of %2 takes %3 argument(s) (%4), not %5")
                            .arg(operationName, interfaceName)
                            .arg(sent.size())
                            .arg(sent.join(QStringLiteral(", ")))
                            .arg(arguments.size()));

    SoapCall call;
    call.soapAction = info.soapAction(operationName);
    QXmlStreamWriter writer(&call.envelope);
    startCall(writer, info, operationName);
    // QXmlStreamWriter takes attributes only directly after a start element, so this must come
    // before the first parameter is written.
    writer.writeAttribute(envelopeNamespace(), QStringLiteral("encodingStyle"), encodingNamespace());
    qsizetype next = 0;
    for (const ParameterInfo &parameter : operation.parameters) {
        if (!parameter.isSent())
            continue;
        // next moves for sent parameters only: with parameters in, out, in, the third one reads
        // the argument at index 1.
        const std::optional<Encoded> encoded = encode(parameter.type, arguments.at(next++));
        if (!encoded)
            throw SoapError(QStringLiteral("The parameter %1 of %2 takes %3")
                                .arg(parameter.name, operationName, kindOfValue(parameter.type)));
        // The check runs before the element is opened; when it throws, the half-written envelope
        // is dropped with the local call.
        checkXmlText(encoded->text, QStringLiteral("The parameter %1 of %2").arg(parameter.name, operationName));
        writer.writeStartElement(parameter.elementName());
        if (encoded->xsdType.isEmpty()) {
            writer.writeAttribute(instanceNamespace(), QStringLiteral("nil"), QStringLiteral("true"));
        } else {
            writer.writeAttribute(instanceNamespace(), QStringLiteral("type"), encoded->xsdType);
            writer.writeCharacters(encoded->text);
        }
        writer.writeEndElement();
    }
    finishCall(writer);
    return call;
}

} // namespace visits::soap
