#pragma once
// The tables and views of the database a statement runs in, as far as the
// translator needs them: the type of every column. Oracle's date arithmetic
// and conversions depend on whether a value is a date, a number or a text,
// so the translator asks the engine's catalogue, through the connection.
#include "platform/sql/kinds.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace visits::sql {

struct Column {
    QString name; // as the engine stores it (upper case for the host's objects)
    DataType type = DataType::Unknown;
};

class Schema {
public:
    virtual ~Schema() = default;
    // The columns of the table or view named by `parts` (unquoted parts in
    // upper case, quoted ones as written), in order; nullopt when the engine
    // knows no such table. May be asked often: implementations cache.
    virtual std::optional<std::vector<Column>> columns(const QStringList &parts) = 0;
    // Forgets what it has read (after a statement that changes tables).
    virtual void forget() {}
};

} // namespace visits::sql
