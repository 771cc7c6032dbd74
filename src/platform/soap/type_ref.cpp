/*
 * Gives a type a printable name: a fixed word for the simple kinds, the registered name for a
 * remotable one.
 */
#include "platform/soap/type_ref.h"

namespace visits::soap {

QString TypeRef::displayName() const
{
    switch (kind) {
    case Kind::Text:
        return QStringLiteral("string");
    case Kind::Integer:
        return QStringLiteral("int");
    case Kind::Variant:
        return QStringLiteral("Variant");
    case Kind::Remotable:
        break;
    }
    return name;
}

} // namespace visits::soap
