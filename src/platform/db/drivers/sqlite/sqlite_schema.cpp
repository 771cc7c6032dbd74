#include "sqlite_schema.h"

#include "sqlite_values.h"

namespace visits::db::sqlite::detail {

std::optional<std::vector<sql::Column>> SqliteSchema::columns(const QStringList &parts)
{
    const QString name = parts.join(QLatin1Char('.'));
    if (const auto found = known_.constFind(name); found != known_.constEnd())
        return *found;
    // Read through the pointer on each call, because the connection may have closed or changed its
    // handle since the last one.
    sqlite3 *db = *handle_;
    if (!db)
        return std::nullopt;
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name, type FROM pragma_table_info(?1)", -1, &stmt, nullptr) != SQLITE_OK)
        return std::nullopt;
    const QByteArray table = name.toUtf8();
    sqlite3_bind_text(stmt, 1, table.constData(), int(table.size()), SQLITE_TRANSIENT);
    std::vector<sql::Column> columns;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto *column = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0));
        const auto *type = reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1));
        columns.push_back({QString::fromUtf8(column), typeOfDeclaration(QString::fromUtf8(type ? type : ""))});
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE || columns.empty())
        return std::nullopt;
    known_.insert(name, columns);
    return columns;
}

} // namespace visits::db::sqlite::detail
