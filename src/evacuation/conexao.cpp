/*
 * Looks up the module's connection by alias on each call, so no pointer is kept here that could
 * outlive it, and offers a rollback that lets no error out.
 */
#include "evacuation/conexao.h"

#include "platform/db/database.h"

#include <stdexcept>

namespace visits::evacuation {

QString nomeDataBase() { return QStringLiteral("Data_Base"); }

db::Database &dataBase()
{
    db::Database *database = db::Database::find(nomeDataBase());
    if (!database)
        throw std::runtime_error("The module's connection Data_Base does not exist");
    return *database;
}

db::Database *conectada()
{
    db::Database *database = db::Database::find(nomeDataBase());
    return database && database->connected() ? database : nullptr;
}

void desfaz(db::Database &database) noexcept
{
    try {
        if (database.inTransaction())
            database.rollback();
    } catch (...) {
    }
}

} // namespace visits::evacuation
