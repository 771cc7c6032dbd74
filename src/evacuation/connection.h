#pragma once
// The module's one connection as the roll call and the review use it.
#include <QString>

namespace visits::db {
class Database;
}

namespace visits::evacuation {

// The module's connection; throws when the module has none.
db::Database &dataBase();
// The same when it holds a connection now; nothing is opened.
db::Database *conectada();
// How long the roll call waits for the server before it goes on without it.
inline constexpr int prazoDoServidorMs = 3000;
// Throws db::DbError (Connection) when the server of the module's connection
// does not answer within prazoDoServidorMs: a network that is down makes the
// roll call wait for no operating system's time-out.
void exigeResposta(db::Database &database);

} // namespace visits::evacuation
