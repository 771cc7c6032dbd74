/*
 * Answers questions about one service interface from its list of operations. The look-ups compare
 * names exactly, case included, and the throwing ones build on findOperation, which reports a miss
 * as null.
 */
#include "platform/soap/interface_info.h"

#include "platform/soap/soap_error.h"

namespace visits::soap {

const OperationInfo *InterfaceInfo::findOperation(const QString &operationName) const
{
    // The pointer returned leads into the operations vector and holds only until that vector
    // changes.
    for (const OperationInfo &candidate : operations)
        if (candidate.name == operationName)
            return &candidate;
    return nullptr;
}

const OperationInfo &InterfaceInfo::operation(const QString &operationName) const
{
    if (const OperationInfo *found = findOperation(operationName))
        return *found;
    throw SoapError(QStringLiteral("The interface %1 has no operation %2").arg(name, operationName));
}

void InterfaceInfo::requireStyle(InvokeStyle required) const
{
    if (style != required)
        throw SoapError(QStringLiteral("The interface %1 is not called in %2 style")
                            .arg(name, required == InvokeStyle::Rpc ? QStringLiteral("RPC")
                                                                    : QStringLiteral("document-literal")));
}

QString InterfaceInfo::soapAction(const QString &operationName) const
{
    // Called only for its check: an unknown operation throws here.
    operation(operationName);
    // A copy, because replace changes the string in place. "urn:x#%operationName%" for getList
    // gives "urn:x#getList"; a text without the placeholder comes back unchanged.
    QString action = defaultSoapAction;
    return action.replace(QStringLiteral("%operationName%"), operationName);
}

} // namespace visits::soap
