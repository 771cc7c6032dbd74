#pragma once
// The names a query block can see, and the types of their columns: the FROM
// items of the block (tables from the engine's catalogue, derived tables from
// their own select lists, common table expressions), then those of the blocks
// around it, as Oracle resolves a column.
#include "platform/sql/code.h"
#include "platform/sql/schema.h"

#include <map>
#include <optional>
#include <vector>

namespace visits::sql {

struct NamedType {
    QString name; // empty for an expression without a name of its own
    ValueType type = ValueType::Unknown;
};
// nullopt: the columns are not known.
using ColumnTypes = std::optional<std::vector<NamedType>>;

struct Source {
    // The qualifiers that name it: its alias, else its name whole and its last part.
    QStringList keys;
    ColumnTypes columns;
};

struct Scope {
    const Scope *outer = nullptr;
    std::vector<Source> sources;
    std::map<QString, ColumnTypes> commonTables; // WITH name AS (...), by upper-case name

    // The type of the column `parts` (qualifiers, then the column), its name
    // matched as the engine matches it; Unknown when the translator cannot tell.
    ValueType columnType(const QStringList &parts, Qt::CaseSensitivity nameCase) const;
    // The columns of the common table expression `name` visible here, or nullptr.
    const ColumnTypes *commonTable(const QString &name) const;
};

ValueType valueTypeOf(DataType type);

// The columns of a table or view as the schema gives them; nullopt when there is no schema or no such table.
ColumnTypes tableColumns(Schema *schema, const QStringList &parts);

} // namespace visits::sql
