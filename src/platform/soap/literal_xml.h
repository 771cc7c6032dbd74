#pragma once
// The document-literal form of remotable objects: an object is an element
// whose members are child elements in the class's order; a member whose
// "specified" flag is not set is left out; an array member repeats one
// element per item under its item name. Members are matched by element name
// when read; elements the class does not know are passed over.
#include "platform/soap/remotable.h"

#include <QString>

class QXmlStreamReader;
class QXmlStreamWriter;

namespace visits::soap {

class InvokeRegistry;
struct RemotableType;

// Writes the object as the element elementName, in namespaceUri or
// unqualified when that is empty.
void writeLiteralObject(QXmlStreamWriter &writer, const InvokeRegistry &registry, const RemotableType &type,
                        const TRemotable &object, const QString &elementName, const QString &namespaceUri = {});

// Reads the object of the reader's current start element; the reader ends
// on the element's end. Throws SoapError when the XML is not well formed.
std::unique_ptr<TRemotable> readLiteralObject(QXmlStreamReader &reader, const InvokeRegistry &registry,
                                              const RemotableType &type);

// Reads the items of an array held in the reader's current start element,
// each an element named itemElementName; the reader ends on the element's end.
RemotableArray<TRemotable> readLiteralItems(QXmlStreamReader &reader, const InvokeRegistry &registry,
                                            const RemotableType &arrayType, const QString &itemElementName);

} // namespace visits::soap
