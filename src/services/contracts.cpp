#include "services/contracts.h"

#include "data/module_settings.h"
#include "services/ws_cep.h"
#include "services/ws_pamcard.h"
#include "services/ws_sefaz.h"

#include <exception>

namespace visits::services {

void registerServiceContracts(soap::InvokeRegistry &registry, const QString &providerNamespace)
{
    registerWS_CEP(registry);
    registerWS_PamCard(registry, providerNamespace);
    registerWS_SEFAZ(registry);
}

QString providerNamespaceSetting()
{
    try {
        return data::readModuleSettings().pamCardNamespace.trimmed();
    } catch (const std::exception &) {
        // Loading goes on: the module calls none of the provider's operations.
        return {};
    }
}

} // namespace visits::services
