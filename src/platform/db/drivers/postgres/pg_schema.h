#pragma once
// The column types of a PostgreSQL database's tables and views, read from
// pg_catalog through the session's handle, for the translator.
#include "platform/sql/schema.h"

#include <QHash>
#include <memory>

namespace visits::db::postgres::detail {

class Session;

class PgSchema final : public sql::Schema {
public:
    explicit PgSchema(std::shared_ptr<Session> session) : session_(std::move(session)) {}

    // Each part a quoted name: KORVE_PEC.VISITANTE is "KORVE_PEC"."VISITANTE";
    // one part is found through the search path.
    std::optional<std::vector<sql::Column>> columns(const QStringList &parts) override;
    void forget() override { known_.clear(); }

private:
    std::shared_ptr<Session> session_;
    QHash<QString, std::vector<sql::Column>> known_; // tables found; a missing one is asked again
};

} // namespace visits::db::postgres::detail
