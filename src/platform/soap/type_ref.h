#pragma once
// The type of a parameter, a result or a member: one of the simple types the
// contracts use, or a remotable type registered under its name.
#include <QString>

namespace visits::soap {

struct TypeRef {
    enum class Kind { Text, Integer, Variant, Remotable };
    Kind kind = Kind::Text;
    QString name; // the registered type's name when kind is Remotable

    static TypeRef text() { return {Kind::Text, {}}; }
    static TypeRef integer() { return {Kind::Integer, {}}; }
    static TypeRef variant() { return {Kind::Variant, {}}; }
    static TypeRef remotable(const QString &name) { return {Kind::Remotable, name}; }

    // "string", "int", "Variant" or the registered name.
    QString displayName() const;

    friend bool operator==(const TypeRef &, const TypeRef &) = default;
};

} // namespace visits::soap
