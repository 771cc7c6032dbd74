#pragma once
// The interfaces of the remote data-provider servers behind the postal-code
// and the taxpayer-registry services: RPC style, described in UTF-8, the
// SOAP action the namespace followed by "#" and the operation's name, and
// the same seven operations first.
#include "platform/soap/interface_info.h"

namespace visits::services {

soap::InterfaceInfo remoteProviderInterface(const QString &name, const QString &namespaceUri);

} // namespace visits::services
