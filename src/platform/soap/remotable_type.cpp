/*
 * Finds a class's members by their own name or by their XML element, and builds the description of
 * an array type. Both searches return the first match in contract order, or null.
 */
#include "platform/soap/remotable_type.h"

namespace visits::soap {

const MemberInfo *RemotableType::findMember(const QString &memberName) const
{
    for (const MemberInfo &member : members)
        if (member.name == memberName)
            return &member;
    return nullptr;
}

const MemberInfo *RemotableType::findMemberByElement(const QString &elementName) const
{
    // Array items stand directly in the object's element, so an array member is recognised by its
    // item name, not its own element name.
    for (const MemberInfo &member : members)
        if (member.isArray() ? member.itemElementName() == elementName : member.elementName() == elementName)
            return &member;
    return nullptr;
}

RemotableType RemotableType::array(const QString &name, const QString &namespaceUri, const QString &externalName,
                                   const QString &itemTypeName)
{
    RemotableType type;
    type.name = name;
    type.namespaceUri = namespaceUri;
    type.externalName = externalName;
    type.kind = Kind::Array;
    // Only the item type's name is stored, so that type may be registered later; it is looked up
    // when XML is written or read.
    type.itemType = TypeRef::remotable(itemTypeName);
    return type;
}

} // namespace visits::soap
