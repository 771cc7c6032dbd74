#pragma once
// The column types of a SQLite database's tables and views, read from its
// catalogue through the connection's handle, for the translator.
#include "platform/sql/schema.h"

#include <QHash>
#include <sqlite3.h>

namespace visits::db::sqlite::detail {

class SqliteSchema final : public sql::Schema {
public:
    // `handle` points at the connection's handle, which may change or become null.
    explicit SqliteSchema(sqlite3 *const *handle) : handle_(handle) {}

    // A dotted Oracle name is one SQLite name ("KORVE_PEC.VISITANTE"); TEMP tables count.
    std::optional<std::vector<sql::Column>> columns(const QStringList &parts) override;
    void forget() override { known_.clear(); }

private:
    sqlite3 *const *handle_;
    QHash<QString, std::vector<sql::Column>> known_; // tables found; a missing one is asked again
};

} // namespace visits::db::sqlite::detail
