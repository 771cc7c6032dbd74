#pragma once
// The call of an operation of an RPC interface. The body holds an element
// named after the operation in the interface's namespace and, inside it,
// one element per parameter that is sent (in, or in and out) with its XML
// Schema type beside it. Out parameters are not sent.
#include "platform/soap/envelope.h"

#include <QVariantList>

namespace visits::soap {

class InvokeRegistry;

// One argument per sent parameter, in the parameters' order. A text
// parameter takes text only (null sends empty text), an integer parameter a
// whole number in the 32-bit range (or text that is one), a variant
// parameter null, a Boolean, a number, text, a date, a time, a date-time or
// bytes. Throws SoapError when the call cannot be made; no argument's value
// is quoted in the message.
SoapCall rpcCall(const InvokeRegistry &registry, const QString &interfaceName, const QString &operationName,
                 const QVariantList &arguments);

} // namespace visits::soap
