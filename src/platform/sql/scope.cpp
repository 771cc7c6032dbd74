/*
 * Finds the type of a column by searching the sources of a block and then the blocks around it,
 * following outer. Column types come from the schema through tableColumns, and doubt is passed on
 * as nullopt or Unknown rather than guessed. Scopes point to their outer ones without owning them,
 * so an enclosing scope must outlive those inside it.
 */
#include "platform/sql/scope.h"

namespace visits::sql {

namespace {

// found tells a column whose type is Unknown from one that is not there; the search must stop at
// the first and go on after the second.
ValueType find(const ColumnTypes &columns, const QString &name, Qt::CaseSensitivity nameCase, bool &found)
{
    found = false;
    if (!columns)
        return ValueType::Unknown;
    for (const NamedType &column : *columns) {
        if (column.name.compare(name, nameCase) == 0) {
            found = true;
            return column.type;
        }
    }
    return ValueType::Unknown;
}

} // namespace

ValueType valueTypeOf(DataType type)
{
    switch (type) {
    case DataType::Integer:
    case DataType::Boolean: return ValueType::Integer;
    case DataType::Float: return ValueType::Number;
    case DataType::Text: return ValueType::Text;
    case DataType::DateTime: return ValueType::Date;
    case DataType::Blob: return ValueType::Other;
    case DataType::Unknown: break;
    }
    return ValueType::Unknown;
}

ColumnTypes tableColumns(Schema *schema, const QStringList &parts)
{
    if (!schema)
        return std::nullopt;
    const std::optional<std::vector<Column>> columns = schema->columns(parts);
    if (!columns)
        return std::nullopt;
    std::vector<NamedType> types;
    types.reserve(columns->size());
    for (const Column &column : *columns)
        types.push_back({column.name, valueTypeOf(column.type)});
    return types;
}

ValueType Scope::columnType(const QStringList &parts, Qt::CaseSensitivity nameCase) const
{
    if (parts.isEmpty())
        return ValueType::Unknown;
    const QString column = parts.last();
    const QString qualifier = parts.mid(0, parts.size() - 1).join(QLatin1Char('.'));
    for (const Scope *scope = this; scope; scope = scope->outer) {
        bool unknownSource = false;
        for (const Source &source : scope->sources) {
            // Qualifiers are compared exactly, whatever nameCase says. One that fits no source
            // here is looked for in the outer block.
            if (!qualifier.isEmpty() && !source.keys.contains(qualifier))
                continue;
            bool found = false;
            const ValueType type = find(source.columns, column, nameCase, found);
            if (found)
                return type;
            // The search still goes on through this block: a later source that does list the
            // column decides its type.
            if (!source.columns)
                unknownSource = true;
            if (!qualifier.isEmpty())
                return ValueType::Unknown; // the qualifier names it, and it has no such column
        }
        // A column of an unknown table may be the one meant: the blocks around cannot tell.
        if (unknownSource)
            return ValueType::Unknown;
    }
    return ValueType::Unknown;
}

// The innermost definition hides outer ones of the same name. nullptr means no such name; a
// pointer to nullopt means the name exists but its columns are not known. The pointer leads into
// the scope's own map.
const ColumnTypes *Scope::commonTable(const QString &name) const
{
    for (const Scope *scope = this; scope; scope = scope->outer) {
        const auto found = scope->commonTables.find(name);
        if (found != scope->commonTables.end())
            return &found->second;
    }
    return nullptr;
}

} // namespace visits::sql
