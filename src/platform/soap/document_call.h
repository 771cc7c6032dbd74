#pragma once
// The call of an operation of a document-literal interface that takes one
// object: the body holds the operation's element in the interface's
// namespace, and inside it the object under the parameter's name.
#include "platform/soap/envelope.h"

namespace visits::soap {

class InvokeRegistry;
class TRemotable;

// Throws SoapError when the interface is not document-literal or has no
// namespace, or when the argument is not of the parameter's class.
SoapCall documentCall(const InvokeRegistry &registry, const QString &interfaceName, const QString &operationName,
                      const TRemotable &argument);

} // namespace visits::soap
