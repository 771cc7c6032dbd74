#pragma once
// The SOAP 1.1 envelope every call is wrapped in, and what a call is made of.
#include <QByteArray>
#include <QString>

class QXmlStreamWriter;

namespace visits::soap {

inline QString envelopeNamespace() { return QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/"); }
inline QString encodingNamespace() { return QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/"); }
inline QString schemaNamespace() { return QStringLiteral("http://www.w3.org/2001/XMLSchema"); }
inline QString instanceNamespace() { return QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"); }

// What is sent to the service: the SOAPAction header's value and the request's body.
struct SoapCall {
    QString soapAction;
    QByteArray envelope;
};

struct InterfaceInfo;

// Writes the XML declaration, the envelope with its namespace prefixes, its
// body and the operation's element in the interface's namespace; finishCall
// closes them. Throws SoapError when the interface has no namespace.
void startCall(QXmlStreamWriter &writer, const InterfaceInfo &info, const QString &operationName);
void finishCall(QXmlStreamWriter &writer);

} // namespace visits::soap
