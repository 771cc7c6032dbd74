/*
 * Writes the opening and the closing of a SOAP request around content the caller supplies.
 * startCall leaves the envelope, body and operation elements open, the caller writes the arguments
 * with the same writer, and finishCall closes the three.
 */
#include "platform/soap/envelope.h"

#include "platform/soap/interface_info.h"
#include "platform/soap/soap_error.h"

#include <QXmlStreamWriter>

namespace visits::soap {

void startCall(QXmlStreamWriter &writer, const InterfaceInfo &info, const QString &operationName)
{
    if (info.namespaceUri.isEmpty())
        throw SoapError(QStringLiteral("The interface %1 has no namespace").arg(info.name));
    writer.writeStartDocument();
    // A namespace declared before a start element is attached to that next element: these four
    // land on Envelope, and ns1 below on the operation's element.
    writer.writeNamespace(envelopeNamespace(), QStringLiteral("soap"));
    writer.writeNamespace(encodingNamespace(), QStringLiteral("soapenc"));
    writer.writeNamespace(schemaNamespace(), QStringLiteral("xsd"));
    writer.writeNamespace(instanceNamespace(), QStringLiteral("xsi"));
    writer.writeStartElement(envelopeNamespace(), QStringLiteral("Envelope"));
    writer.writeStartElement(envelopeNamespace(), QStringLiteral("Body"));
    writer.writeNamespace(info.namespaceUri, QStringLiteral("ns1"));
    writer.writeStartElement(info.namespaceUri, operationName);
}

void finishCall(QXmlStreamWriter &writer)
{
    // Closes the innermost open element, so the caller must have closed its own by now.
    writer.writeEndElement(); // the operation
    writer.writeEndElement(); // Body
    writer.writeEndElement(); // Envelope
    writer.writeEndDocument();
}

} // namespace visits::soap
