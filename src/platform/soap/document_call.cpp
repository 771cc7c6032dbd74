/*
 * Builds the request for an operation that takes a single object. The registry supplies the
 * interface, the operation and the parameter's type, and each is checked before any XML is
 * written; the object is then written between startCall and finishCall.
 */
#include "platform/soap/document_call.h"

#include "platform/soap/invoke_registry.h"
#include "platform/soap/literal_xml.h"

#include <QXmlStreamWriter>

namespace visits::soap {

SoapCall documentCall(const InvokeRegistry &registry, const QString &interfaceName, const QString &operationName,
                      const TRemotable &argument)
{
    const InterfaceInfo &info = registry.interfaceInfo(interfaceName);
    info.requireStyle(InvokeStyle::DocumentLiteral);
    const OperationInfo &operation = info.operation(operationName);
    if (operation.parameters.size() != 1 || operation.parameters.front().type.kind != TypeRef::Kind::Remotable)
        throw SoapError(
            QStringLiteral("The operation %1 of %2 does not take one object").arg(operationName, interfaceName));
    const ParameterInfo &parameter = operation.parameters.front();
    const RemotableType &type = registry.type(parameter.type.name);

    SoapCall call;
    call.soapAction = info.soapAction(operationName);
    // The writer appends straight into call.envelope through this pointer, so call has to stay in
    // place until finishCall is done.
    QXmlStreamWriter writer(&call.envelope);
    startCall(writer, info, operationName);
    // An empty namespace makes writeLiteralObject write the element unqualified.
    writeLiteralObject(writer, registry, type, argument, parameter.elementName(),
                       parameter.unqualified ? QString() : info.namespaceUri);
    finishCall(writer);
    return call;
}

} // namespace visits::soap
