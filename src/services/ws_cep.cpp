/*
 * Describes the postal-code service to the SOAP registry: first its interface, then the types its
 * answers are made of. The interface starts as the shared data-provider description and gains two
 * lookups, one by code and one by address, which both answer with an array of CepStruct. Interface
 * and types are tied together by name only, so the strings in the result, the array and the class
 * must agree.
 */
#include "services/ws_cep.h"

#include "platform/soap/invoke_registry.h"
#include "services/remote_provider_interface.h"

namespace visits::services {

using soap::ParameterInfo;
using soap::TypeRef;

void registerWS_CEP(soap::InvokeRegistry &registry)
{
    const TypeRef text = TypeRef::text();
    // Refers to the array by name before it is registered below; both lookups share this result.
    const ParameterInfo addresses =
        ParameterInfo::result(soap::defaultReturnName(), TypeRef::remotable(QStringLiteral("CepStructArray")));

    soap::InterfaceInfo cep = remoteProviderInterface(QStringLiteral("IZDMCep"), QStringLiteral("urn:U_ZDM-IZDMCep"));
    // Appended, so the shared operations keep their places at the front.
    cep.operations.push_back({QStringLiteral("ConsultaCep"),
                              {ParameterInfo::in(QStringLiteral("pHashAut"), text),
                               ParameterInfo::in(QStringLiteral("cep"), text),
                               ParameterInfo::in(QStringLiteral("pInfo"), text)},
                              addresses});
    cep.operations.push_back({QStringLiteral("ConsultaEndereco"),
                              {ParameterInfo::in(QStringLiteral("pHashAut"), text),
                               ParameterInfo::in(QStringLiteral("endereco"), text),
                               ParameterInfo::in(QStringLiteral("bairro"), text),
                               ParameterInfo::in(QStringLiteral("nome_munic"), text),
                               ParameterInfo::in(QStringLiteral("uf"), text),
                               ParameterInfo::in(QStringLiteral("limit"), TypeRef::integer()),
                               ParameterInfo::in(QStringLiteral("pInfo"), text)},
                              addresses});
    registry.registerInterface(std::move(cep));

    const QString typesNamespace = QStringLiteral("urn:ActionWebService");
    // Each text() ties an element name to a member. Renaming a member means changing its pointer
    // here, while the string has to stay as the service writes it.
    registry.registerType(soap::RemotableClass<CepStruct>(QStringLiteral("CepStruct"), typesNamespace,
                                                          QStringLiteral("CepStruct"))
                              .text(QStringLiteral("cod_munic"), &CepStruct::cod_munic)
                              .text(QStringLiteral("cep"), &CepStruct::cep)
                              .text(QStringLiteral("endereco"), &CepStruct::endereco)
                              .text(QStringLiteral("uf"), &CepStruct::uf)
                              .text(QStringLiteral("nome_munic"), &CepStruct::nome_munic)
                              .text(QStringLiteral("bairro"), &CepStruct::bairro)
                              .build());
    // The last argument names the item type and has to match the name CepStruct is registered
    // under.
    registry.registerType(soap::RemotableType::array(QStringLiteral("CepStructArray"), typesNamespace,
                                                     QStringLiteral("CepStructArray"), QStringLiteral("CepStruct")));
}

} // namespace visits::services
