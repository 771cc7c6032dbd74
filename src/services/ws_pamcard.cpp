/*
 * Registers the execute operation with its request and answer types, builds the call from a
 * requestTO and turns the reply back into fieldTO objects. registerWS_PamCard has to run on a
 * registry before executeCall and readExecuteAnswer use it, since both look the interface up there
 * by name. The setters store a value and raise its flag together, and the registered types are
 * given those flags to tell which members are present.
 */
#include "services/ws_pamcard.h"

#include "data/module_settings.h"
#include "platform/soap/document_answer.h"
#include "platform/soap/document_call.h"
#include "platform/soap/invoke_registry.h"

namespace visits::services {

namespace {

// Registration, call and answer take their names from these two functions, so they stay in
// agreement.
QString interfaceName() { return QStringLiteral("WSTransacional"); }
QString operationName() { return QStringLiteral("execute"); }

} // namespace

// An empty key counts as set too: the flag goes up whatever the text is, and no setter lowers it
// again.
void fieldTO::setKey(const QString &key)
{
    Fkey = key;
    Fkey_Specified = true;
}

void fieldTO::setValue(const QString &value)
{
    Fvalue = value;
    Fvalue_Specified = true;
}

requestTO::~requestTO() = default;

void requestTO::setContext(const QString &context)
{
    Fcontext = context;
    Fcontext_Specified = true;
}

// Takes the list by value and moves it in. An empty list still counts as specified.
void requestTO::setFields(responseTO fields)
{
    Ffields = std::move(fields);
    Ffields_Specified = true;
}

void registerWS_PamCard(soap::InvokeRegistry &registry, const QString &providerNamespace)
{
    using soap::ParameterInfo;
    using soap::TypeRef;

    ParameterInfo request = ParameterInfo::in(QStringLiteral("arg0"), TypeRef::remotable(QStringLiteral("requestTO")));
    request.unqualified = true;
    ParameterInfo answer =
        ParameterInfo::result(soap::defaultReturnName(), TypeRef::remotable(QStringLiteral("responseTO")));
    // The items of the answer's list come as elements named fields, the same item name that
    // requestTO uses below.
    answer.arrayItemName = QStringLiteral("fields");
    answer.optional = true;
    answer.unqualified = true;

    soap::InterfaceInfo transactional;
    transactional.name = interfaceName();
    // An empty namespace is accepted here, so loading goes on without the setting; executeCall
    // refuses it later.
    transactional.namespaceUri = providerNamespace;
    transactional.style = soap::InvokeStyle::DocumentLiteral;
    transactional.operations.push_back({operationName(), {request}, answer});
    registry.registerInterface(std::move(transactional));

    registry.registerType(soap::RemotableType::array(QStringLiteral("responseTO"), providerNamespace,
                                                     QStringLiteral("responseTO"), QStringLiteral("fieldTO")));
    // optional, unqualified and arrayItemName apply to the member named just before them, so their
    // place in the chain matters.
    registry.registerType(
        soap::RemotableClass<requestTO>(QStringLiteral("requestTO"), providerNamespace, QStringLiteral("requestTO"))
            .text(QStringLiteral("context"), &requestTO::context, &requestTO::setContext)
            .optional(&requestTO::context_Specified)
            .unqualified()
            .array(QStringLiteral("fields"), QStringLiteral("responseTO"), &requestTO::fields, &requestTO::setFields)
            .optional(&requestTO::fields_Specified)
            .unqualified()
            .arrayItemName(QStringLiteral("fields"))
            .build());
    registry.registerType(
        soap::RemotableClass<fieldTO>(QStringLiteral("fieldTO"), providerNamespace, QStringLiteral("fieldTO"))
            .text(QStringLiteral("key"), &fieldTO::key, &fieldTO::setKey)
            .optional(&fieldTO::key_Specified)
            .unqualified()
            .text(QStringLiteral("value"), &fieldTO::value, &fieldTO::setValue)
            .optional(&fieldTO::value_Specified)
            .unqualified()
            .build());
}

soap::SoapCall executeCall(const soap::InvokeRegistry &registry, const requestTO &request)
{
    // Tests the namespace as it was at registration: a setting made in the file afterwards counts
    // only once the interface is registered with it.
    if (registry.interfaceInfo(interfaceName()).namespaceUri.isEmpty())
        throw soap::SoapError(QStringLiteral("The namespace of the freight-payment service is not set "
                                             "(services/pamcard_namespace in %1, a file only its owner may read)")
                                  .arg(data::moduleSettingsPath()));
    return soap::documentCall(registry, interfaceName(), operationName(), request);
}

responseTO readExecuteAnswer(const soap::InvokeRegistry &registry, const QByteArray &answer)
{
    // The items are read in a general form first; downcast gives them the type fieldTO, from which
    // callers read keys and values.
    return soap::downcast<fieldTO>(soap::readArrayResult(registry, interfaceName(), operationName(), answer),
                                   QStringLiteral("the answer to execute"));
}

} // namespace visits::services
