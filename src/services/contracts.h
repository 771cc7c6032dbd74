#pragma once
// The web-service contracts the module makes known to the SOAP layer when
// the library is loaded, before its start-up.
#include <QString>

namespace visits::soap {
class InvokeRegistry;
}

namespace visits::services {

// WS_CEP, WS_PamCard and WS_SEFAZ, in this order.
void registerServiceContracts(soap::InvokeRegistry &registry, const QString &providerNamespace);

// The freight-payment provider's namespace from the module's settings; empty
// when it is not set or the settings file is refused (a call to the provider
// then says which setting to make).
QString providerNamespaceSetting();

} // namespace visits::services
