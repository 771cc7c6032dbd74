/*
 * Builds a text that names the database behind a connection, with a prefix for the engine so that
 * the two kinds cannot be confused.
 */
#include "evacuation/database_identity.h"

#include "platform/db/database.h"

namespace visits::evacuation {

QString identidadeDaBase(const db::Database &database)
{
    const std::optional<db::ConnectionIdentity> identity = database.identity();
    if (!identity)
        return {};
    if (identity->engine == db::Engine::SQLite)
        return QStringLiteral("sqlite:") + identity->database;
    // Both values go in with one arg call, so a percent sign in the server name is not taken for a
    // placeholder.
    return QStringLiteral("postgresql://%1/%2").arg(identity->server, identity->database);
}

} // namespace visits::evacuation
