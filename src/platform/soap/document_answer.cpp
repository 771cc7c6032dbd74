/*
 * Turns the XML answer of a document-literal call into a list of objects. The contract is looked
 * up and checked first, then one forward pass walks from the envelope to its body and to the
 * body's first element, which is read either as a fault or as the wrapper of the result. What the
 * pass finds is held back until the whole document has been read, so broken XML is reported ahead
 * of a fault or a missing body.
 */
#include "platform/soap/document_answer.h"

#include "platform/soap/envelope.h"
#include "platform/soap/invoke_registry.h"
#include "platform/soap/literal_xml.h"
#include "platform/soap/xml_text.h"

#include <QXmlStreamReader>
#include <optional>

namespace visits::soap {

namespace {

// Compares the namespace and the local name, so the prefix the service chose does not matter.
bool isEnvelopeElement(const QXmlStreamReader &reader, QStringView name)
{
    return reader.namespaceUri() == envelopeNamespace() && reader.name() == name;
}

// The reader stands on the Fault element; returns the service's text.
QString readFault(QXmlStreamReader &reader)
{
    QString code;
    QString text;
    // Children are matched by local name in whatever order they come; others, such as detail, are
    // skipped.
    while (reader.readNextStartElement()) {
        if (reader.name() == u"faultcode")
            code = reader.readElementText(QXmlStreamReader::SkipChildElements);
        else if (reader.name() == u"faultstring")
            text = reader.readElementText(QXmlStreamReader::SkipChildElements);
        else
            reader.skipCurrentElement();
    }
    // The code "soap:Server" with the text "No access" gives "The service answered with a fault:
    // No access (soap:Server)"; a blank code leaves the parentheses out.
    QString message = QStringLiteral("The service answered with a fault: ") + text.trimmed();
    if (!code.trimmed().isEmpty())
        message += QStringLiteral(" (%1)").arg(code.trimmed());
    return message;
}

// The reader stands on the operation's answer element.
RemotableArray<TRemotable> readResult(QXmlStreamReader &reader, const InvokeRegistry &registry,
                                      const ParameterInfo &result, const RemotableType &arrayType)
{
    RemotableArray<TRemotable> items;
    while (reader.readNextStartElement()) {
        // The element's namespace is not compared. Should the result element come twice, the later
        // items replace the earlier ones.
        if (reader.name() == result.elementName() && !isNil(reader))
            items = readLiteralItems(reader, registry, arrayType, result.itemElementName());
        else
            reader.skipCurrentElement();
    }
    return items;
}

} // namespace

RemotableArray<TRemotable> readArrayResult(const InvokeRegistry &registry, const QString &interfaceName,
                                           const QString &operationName, const QByteArray &answer)
{
    const InterfaceInfo &info = registry.interfaceInfo(interfaceName);
    info.requireStyle(InvokeStyle::DocumentLiteral);
    const OperationInfo &operation = info.operation(operationName);
    if (!operation.result || operation.result->type.kind != TypeRef::Kind::Remotable)
        throw SoapError(
            QStringLiteral("The operation %1 of %2 answers with no array").arg(operationName, interfaceName));
    const RemotableType &arrayType = registry.type(operation.result->type.name);

    if (answer.trimmed().isEmpty())
        throw SoapError(QStringLiteral("The answer to %1 is empty").arg(operationName));
    QXmlStreamReader reader(answer);
    // SOAP forbids a document type declaration: its entities could make a
    // small answer expand into gigabytes.
    while (!reader.atEnd() && reader.readNext() != QXmlStreamReader::StartElement) {
        if (reader.tokenType() == QXmlStreamReader::DTD)
            throw SoapError(QStringLiteral("The answer to %1 carries a document type declaration, which SOAP forbids")
                                .arg(operationName));
    }
    // The loop also stops when the reader fails or runs out of input, and then there is no root
    // element to examine.
    if (!reader.isStartElement())
        throwReadError(reader);
    if (!isEnvelopeElement(reader, u"Envelope"))
        throw SoapError(QStringLiteral("The answer to %1 is not a SOAP envelope").arg(operationName));

    bool bodySeen = false;
    // Kept rather than thrown at once, so that the rest of the answer is still parsed.
    std::optional<QString> fault;
    RemotableArray<TRemotable> items;
    while (reader.readNextStartElement()) {
        // Skips a Header and any Body after the first.
        if (!isEnvelopeElement(reader, u"Body") || bodySeen) {
            reader.skipCurrentElement();
            continue;
        }
        bodySeen = true;
        bool answerSeen = false;
        while (reader.readNextStartElement()) {
            // Only the first element in the body counts. Its name is compared with Fault alone;
            // any other name is taken as the operation's wrapper.
            if (answerSeen)
                reader.skipCurrentElement();
            else if (isEnvelopeElement(reader, u"Fault"))
                fault = readFault(reader);
            else
                items = readResult(reader, registry, *operation.result, arrayType);
            answerSeen = true;
        }
    }
    // The whole answer must be well formed, whatever was found in it.
    while (!reader.atEnd())
        reader.readNext();
    // readNextStartElement returns false at an element's end and on an error alike, so the loops
    // above end quietly on a truncated answer. Without this check such an answer could pass for a
    // short or empty list.
    if (reader.hasError())
        throwReadError(reader);
    if (!bodySeen)
        throw SoapError(QStringLiteral("The answer to %1 has no SOAP body").arg(operationName));
    if (fault)
        throw SoapError(*fault);
    return items;
}

} // namespace visits::soap
