#pragma once
// A remotable type as the SOAP layer knows it: a class with its members in
// order, or an array of a class. The registry keeps these; the XML writers
// and readers reach an object's members only through them.
#include "platform/soap/remotable.h"
#include "platform/soap/soap_error.h"
#include "platform/soap/type_ref.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace visits::soap {

struct MemberInfo {
    QString name;
    TypeRef type;
    QString externalName;  // the element's name when it differs from name
    QString arrayItemName; // the name of each item's element when type is an array
    bool optional = false; // written only when its "specified" flag is set
    bool unqualified = false;

    std::function<bool(const TRemotable &)> isSpecified; // optional members
    // Simple members.
    std::function<QVariant(const TRemotable &)> get;
    std::function<void(TRemotable &, const QVariant &)> set;
    // Array members: the items in order, and handing over a new list.
    std::function<std::vector<const TRemotable *>(const TRemotable &)> getItems;
    std::function<void(TRemotable &, RemotableArray<TRemotable>)> setItems;

    QString elementName() const { return externalName.isEmpty() ? name : externalName; }
    QString itemElementName() const { return arrayItemName.isEmpty() ? elementName() : arrayItemName; }
    bool isArray() const { return bool(getItems); }
    bool isWritten(const TRemotable &object) const { return !optional || !isSpecified || isSpecified(object); }
};

struct RemotableType {
    enum class Kind { Class, Array };
    QString name;         // the class's own name
    QString namespaceUri; // registered namespace
    QString externalName; // registered (XML) name
    Kind kind = Kind::Class;
    TypeRef itemType;                // arrays
    std::vector<MemberInfo> members; // classes, in order
    std::function<std::unique_ptr<TRemotable>()> create;
    std::function<bool(const TRemotable &)> holds; // the object is of this class

    const MemberInfo *findMember(const QString &name) const;
    const MemberInfo *findMemberByElement(const QString &elementName) const;

    static RemotableType array(const QString &name, const QString &namespaceUri, const QString &externalName,
                               const QString &itemTypeName);
};

// Describes a class member by member, in the order the contract gives:
//   RemotableClass<fieldTO>("fieldTO", ns, "fieldTO")
//       .text("key", &fieldTO::key, &fieldTO::setKey).optional(&fieldTO::key_Specified).unqualified()
//       .build();
// A text member is reached through a data member, or a getter and a setter.
template <class T>
class RemotableClass {
public:
    RemotableClass(const QString &name, const QString &namespaceUri, const QString &externalName)
    {
        type_.name = name;
        type_.namespaceUri = namespaceUri;
        type_.externalName = externalName;
        type_.create = [] { return std::unique_ptr<TRemotable>(std::make_unique<T>()); };
        type_.holds = [](const TRemotable &object) { return dynamic_cast<const T *>(&object) != nullptr; };
    }

    RemotableClass &text(const QString &name, QString T::*field) { return text(name, field, field); }

    template <class Get, class Set>
    RemotableClass &text(const QString &name, Get get, Set set)
    {
        MemberInfo member;
        member.name = name;
        member.type = TypeRef::text();
        member.get = [get](const TRemotable &object) {
            return QVariant(QString(std::invoke(get, static_cast<const T &>(object))));
        };
        member.set = [set](TRemotable &object, const QVariant &value) {
            T &target = static_cast<T &>(object);
            if constexpr (std::is_member_object_pointer_v<Set>)
                target.*set = value.toString();
            else
                (target.*set)(value.toString());
        };
        type_.members.push_back(std::move(member));
        return *this;
    }

    // An array member of the registered array type arrayType whose items are U.
    template <class U>
    RemotableClass &array(const QString &name, const QString &arrayType, const RemotableArray<U> &(T::*get)() const,
                          void (T::*set)(RemotableArray<U>))
    {
        MemberInfo member;
        member.name = name;
        member.type = TypeRef::remotable(arrayType);
        member.getItems = [get](const TRemotable &object) {
            std::vector<const TRemotable *> items;
            for (const std::unique_ptr<U> &item : (static_cast<const T &>(object).*get)())
                items.push_back(item.get());
            return items;
        };
        member.setItems = [set, name](TRemotable &object, RemotableArray<TRemotable> items) {
            (static_cast<T &>(object).*set)(downcast<U>(std::move(items), QStringLiteral("the member ") + name));
        };
        type_.members.push_back(std::move(member));
        return *this;
    }

    // The last member is left out of the XML unless its flag is set.
    RemotableClass &optional(bool (T::*specified)() const)
    {
        MemberInfo &member = type_.members.back();
        member.optional = true;
        member.isSpecified = [specified](const TRemotable &object) {
            return (static_cast<const T &>(object).*specified)();
        };
        return *this;
    }
    RemotableClass &unqualified()
    {
        type_.members.back().unqualified = true;
        return *this;
    }
    RemotableClass &externalName(const QString &name)
    {
        type_.members.back().externalName = name;
        return *this;
    }
    RemotableClass &arrayItemName(const QString &name)
    {
        type_.members.back().arrayItemName = name;
        return *this;
    }

    RemotableType build() const { return type_; }

private:
    RemotableType type_;
};

} // namespace visits::soap
