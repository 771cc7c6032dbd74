#pragma once
// The invocation registry: the service interfaces and remotable types the
// module's contracts make known to the SOAP layer, each kept in the order it
// was registered. A name is registered once.
#include "platform/soap/interface_info.h"
#include "platform/soap/remotable_type.h"

#include <vector>

namespace visits::soap {

class InvokeRegistry {
public:
    // Both throw SoapError when the name is registered already.
    void registerInterface(InterfaceInfo info);
    void registerType(RemotableType type);

    const std::vector<InterfaceInfo> &interfaces() const { return interfaces_; }
    const std::vector<RemotableType> &types() const { return types_; }

    const InterfaceInfo *findInterface(const QString &name) const;
    const RemotableType *findType(const QString &name) const;
    // Both throw SoapError when nothing is registered under the name.
    const InterfaceInfo &interfaceInfo(const QString &name) const;
    const RemotableType &type(const QString &name) const;

private:
    std::vector<InterfaceInfo> interfaces_;
    std::vector<RemotableType> types_;
};

// The module's registry: filled when the library is loaded, emptied when it
// is unloaded.
InvokeRegistry &invokeRegistry();

} // namespace visits::soap
