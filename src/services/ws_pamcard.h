#pragma once
// The transactional service of the freight-payment provider: the interface
// WSTransacional, called document-literal, whose one operation takes a
// request of key-value fields and answers with fields.
//
// Every member is optional: assigning it sets its "specified" flag, and only
// members whose flag is set are sent. A request owns its fields.
#include "platform/soap/envelope.h"
#include "platform/soap/remotable.h"

#include <QString>

namespace visits::soap {
class InvokeRegistry;
}

namespace visits::services {

class fieldTO : public soap::TRemotable {
public:
    const QString &key() const { return Fkey; }
    void setKey(const QString &key);
    bool key_Specified() const { return Fkey_Specified; }

    const QString &value() const { return Fvalue; }
    void setValue(const QString &value);
    bool value_Specified() const { return Fvalue_Specified; }

private:
    QString Fkey;
    bool Fkey_Specified = false;
    QString Fvalue;
    bool Fvalue_Specified = false;
};

using responseTO = soap::RemotableArray<fieldTO>;

class requestTO : public soap::TRemotable {
public:
    ~requestTO() override; // destroys the fieldTO objects held in fields

    const QString &context() const { return Fcontext; }
    void setContext(const QString &context);
    bool context_Specified() const { return Fcontext_Specified; }

    const responseTO &fields() const { return Ffields; }
    // Takes the fields over; the ones held before are destroyed.
    void setFields(responseTO fields);
    bool fields_Specified() const { return Ffields_Specified; }

private:
    QString Fcontext;
    bool Fcontext_Specified = false;
    responseTO Ffields;
    bool Ffields_Specified = false;
};

// WSTransacional in the provider's namespace, then responseTO, requestTO and fieldTO.
void registerWS_PamCard(soap::InvokeRegistry &registry, const QString &providerNamespace);

// The call of execute with the request as arg0. Throws SoapError when the
// provider's namespace is not set.
soap::SoapCall executeCall(const soap::InvokeRegistry &registry, const requestTO &request);

// The fields of execute's answer, carried in its "return" element.
responseTO readExecuteAnswer(const soap::InvokeRegistry &registry, const QByteArray &answer);

} // namespace visits::services
