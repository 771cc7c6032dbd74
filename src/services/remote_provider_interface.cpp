/*
 * Builds the description of a data-provider interface from a name and a namespace and returns it
 * by value. registerWS_CEP and registerWS_SEFAZ each take such a description, append their own
 * operation or operations and only then register it. Nothing is kept between calls, so what one
 * caller appends does not reach the other.
 */
#include "services/remote_provider_interface.h"

namespace visits::services {

using soap::OperationInfo;
using soap::ParameterInfo;
using soap::TypeRef;

namespace {

// Each entry gives the operation's name, its parameters in order and its result.
// AS_GetProviderNames takes no parameters, and AS_Execute has std::nullopt because it returns
// nothing besides its in-out parameters.
std::vector<OperationInfo> remoteProviderOperations()
{
    const TypeRef text = TypeRef::text();
    const TypeRef integer = TypeRef::integer();
    const TypeRef variant = TypeRef::variant();
    // This parameter and the two below are copied into the entries that share them, so a change
    // here alters each operation that lists them.
    const ParameterInfo providerName = ParameterInfo::in(QStringLiteral("ProviderName"), text);
    const ParameterInfo ownerData = ParameterInfo::inOut(QStringLiteral("OwnerData"), variant);
    const ParameterInfo result = ParameterInfo::result(soap::defaultReturnName(), variant);
    return {
        {QStringLiteral("AS_ApplyUpdates"),
         {providerName, ParameterInfo::in(QStringLiteral("Delta"), variant),
          ParameterInfo::in(QStringLiteral("MaxErrors"), integer), ownerData,
          ParameterInfo::out(QStringLiteral("ErrorCount"), integer)},
         result},
        {QStringLiteral("AS_GetRecords"),
         {providerName, ParameterInfo::in(QStringLiteral("Count"), integer),
          ParameterInfo::in(QStringLiteral("Options"), integer), ParameterInfo::in(QStringLiteral("CommandText"), text),
          ParameterInfo::inOut(QStringLiteral("Params"), variant), ownerData,
          ParameterInfo::out(QStringLiteral("RecsOut"), integer)},
         result},
        {QStringLiteral("AS_DataRequest"), {providerName, ParameterInfo::in(QStringLiteral("Data"), variant)}, result},
        {QStringLiteral("AS_GetProviderNames"), {}, result},
        {QStringLiteral("AS_GetParams"), {providerName, ownerData}, result},
        {QStringLiteral("AS_RowRequest"),
         {providerName, ParameterInfo::in(QStringLiteral("Row"), variant),
          ParameterInfo::in(QStringLiteral("RequestType"), integer), ownerData},
         result},
        {QStringLiteral("AS_Execute"),
         {providerName, ParameterInfo::in(QStringLiteral("CommandText"), text),
          ParameterInfo::inOut(QStringLiteral("Params"), variant), ownerData},
         std::nullopt},
    };
}

} // namespace

soap::InterfaceInfo remoteProviderInterface(const QString &name, const QString &namespaceUri)
{
    soap::InterfaceInfo info;
    info.name = name;
    info.namespaceUri = namespaceUri;
    info.wsdlEncoding = QStringLiteral("utf-8");
    // The part after the # stays a placeholder here: urn:U_ZDM-IZDMCep gives
    // urn:U_ZDM-IZDMCep#%operationName%, so the one pattern also serves operations appended later.
    info.defaultSoapAction = namespaceUri + QStringLiteral("#%operationName%");
    info.style = soap::InvokeStyle::Rpc;
    info.operations = remoteProviderOperations();
    return info;
}

} // namespace visits::services
