#pragma once
// Reading the answer to a call of a document-literal operation whose result
// is an array of objects.
#include "platform/soap/remotable.h"

#include <QByteArray>
#include <QString>

namespace visits::soap {

class InvokeRegistry;

// The answer is a whole SOAP envelope. Its body's first element wraps the
// result element, named as the operation's result says; each item of the
// array is an element under the result's item name. An absent or nil result
// gives no items. Throws SoapError with the service's own text when the
// answer is a fault, and with the place of the fault when the XML is not
// well formed or is not a SOAP envelope.
RemotableArray<TRemotable> readArrayResult(const InvokeRegistry &registry, const QString &interfaceName,
                                           const QString &operationName, const QByteArray &answer);

} // namespace visits::soap
