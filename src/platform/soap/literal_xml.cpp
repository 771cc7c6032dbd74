/*
 * Converts objects to plain XML elements and back, guided by the member descriptions in the
 * registry. Writing and reading both recurse: an array member leads through its array type to the
 * class of its items, and each item is handled as an object of its own. Reading moves a single
 * stream reader forward, and every function leaves it at the end of the element it was given,
 * which the calling loop relies on.
 */
#include "platform/soap/literal_xml.h"

#include "platform/soap/invoke_registry.h"
#include "platform/soap/xml_text.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <map>

namespace visits::soap {

namespace {

// Follows an array type to the class of its items by name, throwing when either step leads to
// something else.
const RemotableType &itemTypeOf(const InvokeRegistry &registry, const RemotableType &arrayType)
{
    if (arrayType.kind != RemotableType::Kind::Array)
        throw SoapError(QStringLiteral("The type %1 is not an array").arg(arrayType.name));
    if (arrayType.itemType.kind != TypeRef::Kind::Remotable)
        throw SoapError(QStringLiteral("The items of %1 are not objects").arg(arrayType.name));
    const RemotableType &itemType = registry.type(arrayType.itemType.name);
    if (itemType.kind != RemotableType::Kind::Class)
        throw SoapError(QStringLiteral("The items of %1 are not objects").arg(arrayType.name));
    return itemType;
}

void startElement(QXmlStreamWriter &writer, const QString &name, const QString &namespaceUri)
{
    if (namespaceUri.isEmpty())
        writer.writeStartElement(name);
    else
        writer.writeStartElement(namespaceUri, name);
}

// Skipping does not report broken XML by itself, so the reader's error state is checked
// afterwards.
void readPastElement(QXmlStreamReader &reader)
{
    reader.skipCurrentElement();
    if (reader.hasError())
        throwReadError(reader);
}

} // namespace

void writeLiteralObject(QXmlStreamWriter &writer, const InvokeRegistry &registry, const RemotableType &type,
                        const TRemotable &object, const QString &elementName, const QString &namespaceUri)
{
    // The accessors in the member descriptions cast the object to the type's class without
    // checking. This test must come before them, since a foreign object would make those casts
    // undefined behaviour.
    if (type.kind != RemotableType::Kind::Class || !type.holds || !type.holds(object))
        throw SoapError(QStringLiteral("The object written as %1 is not a %2").arg(elementName, type.name));
    startElement(writer, elementName, namespaceUri);
    for (const MemberInfo &member : type.members) {
        if (!member.isWritten(object))
            continue;
        // Members take the namespace of their own type, not the one passed in for the enclosing
        // element.
        const QString memberNamespace = member.unqualified ? QString() : type.namespaceUri;
        if (member.isArray()) {
            // The array gets no element of its own. Items a, null and b under the item name "row"
            // give two row elements side by side, and an empty array writes nothing.
            const RemotableType &itemType = itemTypeOf(registry, registry.type(member.type.name));
            for (const TRemotable *item : member.getItems(object))
                if (item)
                    writeLiteralObject(writer, registry, itemType, *item, member.itemElementName(), memberNamespace);
            continue;
        }
        const QString text = member.get(object).toString();
        checkXmlText(text, QStringLiteral("The member %1 of %2").arg(member.name, type.name));
        startElement(writer, member.elementName(), memberNamespace);
        writer.writeCharacters(text);
        writer.writeEndElement();
    }
    writer.writeEndElement();
}

std::unique_ptr<TRemotable> readLiteralObject(QXmlStreamReader &reader, const InvokeRegistry &registry,
                                              const RemotableType &type)
{
    if (type.kind != RemotableType::Kind::Class || !type.create)
        throw SoapError(QStringLiteral("The type %1 is not a class").arg(type.name));
    std::unique_ptr<TRemotable> object = type.create();
    // Items of one array may be interleaved with other members, and setItems hands over a whole
    // list, so they are gathered here and set once at the end. The keys point into type.members,
    // which must not change meanwhile.
    std::map<const MemberInfo *, RemotableArray<TRemotable>> arrays; // filled as their items come
    while (reader.readNextStartElement()) {
        const MemberInfo *member = type.findMemberByElement(reader.name().toString());
        if (!member) {
            readPastElement(reader);
        } else if (member->isArray()) {
            const RemotableType &itemType = itemTypeOf(registry, registry.type(member->type.name));
            // The entry is created even when the item is nil, so an array with only nil items is
            // set to an empty list, while setItems is not called for one that never appears.
            RemotableArray<TRemotable> &items = arrays[member];
            if (isNil(reader))
                readPastElement(reader);
            else
                items.push_back(readLiteralObject(reader, registry, itemType));
        } else if (isNil(reader)) {
            // A nil element leaves the member as create made it; the setter is not called.
            readPastElement(reader);
        } else {
            // A child element inside a simple member is an error here, not text to be merged or
            // skipped.
            const QString text = reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
            if (reader.hasError())
                throwReadError(reader);
            member->set(*object, text);
        }
    }
    // The loop ends both at the object's end and on broken XML; this tells the two apart before
    // any array is set.
    if (reader.hasError())
        throwReadError(reader);
    for (auto &[member, items] : arrays)
        member->setItems(*object, std::move(items));
    return object;
}

RemotableArray<TRemotable> readLiteralItems(QXmlStreamReader &reader, const InvokeRegistry &registry,
                                            const RemotableType &arrayType, const QString &itemElementName)
{
    const RemotableType &itemType = itemTypeOf(registry, arrayType);
    RemotableArray<TRemotable> items;
    while (reader.readNextStartElement()) {
        // Nil items are dropped rather than kept as null entries, so positions in the list can
        // differ from those in the XML.
        if (reader.name() != itemElementName || isNil(reader))
            readPastElement(reader);
        else
            items.push_back(readLiteralObject(reader, registry, itemType));
    }
    if (reader.hasError())
        throwReadError(reader);
    return items;
}

} // namespace visits::soap
