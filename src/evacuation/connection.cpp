/*
 * Gives access to the module's connection, looked up by alias on each call, and checks that its
 * server still answers before work that would otherwise hang.
 */
#include "evacuation/connection.h"

#include "data/data_base.h"
#include "platform/db/database.h"

#include <stdexcept>

namespace visits::evacuation {

db::Database &dataBase()
{
    db::Database *database = db::Database::find(data::dataBaseAlias());
    if (!database)
        throw std::runtime_error("The module's connection Data_Base does not exist");
    return *database;
}

void exigeResposta(db::Database &database)
{
    // The limit is in milliseconds and the message in whole seconds: 3000 / 1000 shows 3.
    if (!database.answersWithin(prazoDoServidorMs))
        throw db::DbError(db::DbError::Kind::Connection,
                          QStringLiteral("O servidor não respondeu em %1 segundos.").arg(prazoDoServidorMs / 1000));
}

db::Database *conectada()
{
    db::Database *database = db::Database::find(data::dataBaseAlias());
    return database && database->connected() ? database : nullptr;
}

} // namespace visits::evacuation
