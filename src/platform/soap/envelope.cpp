#include "platform/soap/envelope.h"

#include <QXmlStreamWriter>

namespace visits::soap {

void startEnvelope(QXmlStreamWriter &writer)
{
    writer.writeStartDocument();
    writer.writeNamespace(envelopeNamespace(), QStringLiteral("soap"));
    writer.writeNamespace(encodingNamespace(), QStringLiteral("soapenc"));
    writer.writeNamespace(schemaNamespace(), QStringLiteral("xsd"));
    writer.writeNamespace(instanceNamespace(), QStringLiteral("xsi"));
    writer.writeStartElement(envelopeNamespace(), QStringLiteral("Envelope"));
    writer.writeStartElement(envelopeNamespace(), QStringLiteral("Body"));
}

void finishEnvelope(QXmlStreamWriter &writer)
{
    writer.writeEndElement(); // Body
    writer.writeEndElement(); // Envelope
    writer.writeEndDocument();
}

} // namespace visits::soap
