/*
 * Describes the taxpayer-registry service to the SOAP registry. The interface starts as the shared
 * data-provider description and gains one lookup, which answers with a single TPessoa rather than
 * an array. The lookup refers to that type by name, and the class is registered under the same
 * name right after the interface.
 */
#include "services/ws_sefaz.h"

#include "platform/soap/invoke_registry.h"
#include "services/remote_provider_interface.h"

namespace visits::services {

using soap::ParameterInfo;
using soap::TypeRef;

void registerWS_SEFAZ(soap::InvokeRegistry &registry)
{
    const TypeRef text = TypeRef::text();

    soap::InterfaceInfo cad = remoteProviderInterface(QStringLiteral("IZDMCad"), QStringLiteral("urn:U_ZDM-IZDMCad"));
    // Five text arguments; the names, including their p prefix, are part of the contract with the
    // service and do not follow C++ naming here.
    cad.operations.push_back({QStringLiteral("ConsultaPessoa"),
                              {ParameterInfo::in(QStringLiteral("pHashAut"), text),
                               ParameterInfo::in(QStringLiteral("pTipoDocumento"), text),
                               ParameterInfo::in(QStringLiteral("pCNPJ"), text),
                               ParameterInfo::in(QStringLiteral("pUF"), text),
                               ParameterInfo::in(QStringLiteral("pInfo"), text)},
                              ParameterInfo::result(soap::defaultReturnName(),
                                                    TypeRef::remotable(QStringLiteral("TPessoa")))});
    // cad is moved into the registry, so further operations have to be appended above this line.
    registry.registerInterface(std::move(cad));

    // The type lives in urn:U_ZDM, without the -IZDMCad ending of the interface's namespace, so
    // the two strings cannot share one constant. A member added to TPessoa stays out of the
    // mapping until it gets its own text() entry here.
    registry.registerType(
        soap::RemotableClass<TPessoa>(QStringLiteral("TPessoa"), QStringLiteral("urn:U_ZDM"), QStringLiteral("TPessoa"))
            .text(QStringLiteral("XML"), &TPessoa::XML)
            .text(QStringLiteral("SituacaoRetorno"), &TPessoa::SituacaoRetorno)
            .text(QStringLiteral("MotivoRetorno"), &TPessoa::MotivoRetorno)
            .text(QStringLiteral("SituacaoCadastro"), &TPessoa::SituacaoCadastro)
            .text(QStringLiteral("Nome"), &TPessoa::Nome)
            .text(QStringLiteral("CNPJ"), &TPessoa::CNPJ)
            .text(QStringLiteral("IE"), &TPessoa::IE)
            .text(QStringLiteral("Endereco"), &TPessoa::Endereco)
            .text(QStringLiteral("Numero"), &TPessoa::Numero)
            .text(QStringLiteral("Bairro"), &TPessoa::Bairro)
            .text(QStringLiteral("Cidade"), &TPessoa::Cidade)
            .text(QStringLiteral("CEP"), &TPessoa::CEP)
            .text(QStringLiteral("UF"), &TPessoa::UF)
            .text(QStringLiteral("RegimeApuracao"), &TPessoa::RegimeApuracao)
            .text(QStringLiteral("CNAE"), &TPessoa::CNAE)
            .build());
}

} // namespace visits::services
