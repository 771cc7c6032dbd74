/*
 * Keeps interfaces and types in two separate vectors and finds entries by a linear search for the
 * exact name. Registration uses the same search to refuse a name already taken, and the throwing
 * look-ups wrap the ones that return null.
 */
#include "platform/soap/invoke_registry.h"

#include "platform/soap/soap_error.h"

namespace visits::soap {

void InvokeRegistry::registerInterface(InterfaceInfo info)
{
    if (findInterface(info.name))
        throw SoapError(QStringLiteral("The interface %1 is registered already").arg(info.name));
    // Growing the vector can move its entries, which invalidates pointers and references handed
    // out earlier; the same holds for types_. Register everything before keeping a reference.
    interfaces_.push_back(std::move(info));
}

void InvokeRegistry::registerType(RemotableType type)
{
    if (findType(type.name))
        throw SoapError(QStringLiteral("The type %1 is registered already").arg(type.name));
    types_.push_back(std::move(type));
}

const InterfaceInfo *InvokeRegistry::findInterface(const QString &name) const
{
    for (const InterfaceInfo &info : interfaces_)
        if (info.name == name)
            return &info;
    return nullptr;
}

const RemotableType *InvokeRegistry::findType(const QString &name) const
{
    for (const RemotableType &type : types_)
        if (type.name == name)
            return &type;
    return nullptr;
}

const InterfaceInfo &InvokeRegistry::interfaceInfo(const QString &name) const
{
    if (const InterfaceInfo *info = findInterface(name))
        return *info;
    throw SoapError(QStringLiteral("The interface %1 is not registered").arg(name));
}

const RemotableType &InvokeRegistry::type(const QString &name) const
{
    if (const RemotableType *type = findType(name))
        return *type;
    throw SoapError(QStringLiteral("The type %1 is not registered").arg(name));
}

InvokeRegistry &invokeRegistry()
{
    // Built at the first call, so code that registers during static initialisation finds it ready.
    // The language guards only this construction; the registry's own methods take no lock.
    static InvokeRegistry registry;
    return registry;
}

} // namespace visits::soap
