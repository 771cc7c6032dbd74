#pragma once
// A service interface as the SOAP layer knows it: its namespace, the
// encoding its description declares, the SOAP action of each operation, its
// style, and its operations with their parameters and result.
#include "platform/soap/type_ref.h"

#include <QString>
#include <optional>
#include <vector>

namespace visits::soap {

enum class Direction { In, InOut, Out };

// Rpc: the body holds an element named after the operation in the
// interface's namespace, the arguments SOAP-encoded with their types beside
// them. DocumentLiteral: the body holds the operation's element with its
// parameters as plain elements described only by the contract.
enum class InvokeStyle { Rpc, DocumentLiteral };

struct ParameterInfo {
    QString name;
    TypeRef type;
    Direction direction = Direction::In;
    QString externalName;  // the element's name when it differs from name
    QString arrayItemName; // the name of each item's element when type is an array
    bool optional = false; // may be absent (or nil) in the XML
    bool unqualified = false;

    static ParameterInfo in(const QString &name, const TypeRef &type) { return make(name, type, Direction::In); }
    static ParameterInfo inOut(const QString &name, const TypeRef &type) { return make(name, type, Direction::InOut); }
    static ParameterInfo out(const QString &name, const TypeRef &type) { return make(name, type, Direction::Out); }
    // An operation's result, carried in the element `name`.
    static ParameterInfo result(const QString &name, const TypeRef &type) { return make(name, type, Direction::Out); }
    static ParameterInfo make(const QString &name, const TypeRef &type, Direction direction)
    {
        ParameterInfo info;
        info.name = name;
        info.type = type;
        info.direction = direction;
        return info;
    }

    QString elementName() const { return externalName.isEmpty() ? name : externalName; }
    QString itemElementName() const { return arrayItemName.isEmpty() ? elementName() : arrayItemName; }
    bool isSent() const { return direction != Direction::Out; }
};

struct OperationInfo {
    QString name;
    std::vector<ParameterInfo> parameters;
    std::optional<ParameterInfo> result; // its name is the element the answer carries it in
};

struct InterfaceInfo {
    QString name;
    QString namespaceUri;
    QString wsdlEncoding;
    QString defaultSoapAction; // "%operationName%" stands for the operation's name
    InvokeStyle style = InvokeStyle::Rpc;
    std::vector<OperationInfo> operations;

    const OperationInfo *findOperation(const QString &operationName) const;
    // Throws SoapError when the interface has no such operation.
    const OperationInfo &operation(const QString &operationName) const;
    QString soapAction(const QString &operationName) const;
    // Throws SoapError when the interface is called in another style.
    void requireStyle(InvokeStyle required) const;
};

// The name every result element has unless the contract names another.
inline QString defaultReturnName() { return QStringLiteral("return"); }

} // namespace visits::soap
