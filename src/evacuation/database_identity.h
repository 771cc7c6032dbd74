#pragma once
// Which database the module's connection is on, as a text to tell one
// database from another (engine, server, port and name; never a password),
// read from the connection's own handle, which keeps them also after the
// server went away.
#include <QString>

namespace visits::db {
class Database;
}

namespace visits::evacuation {

// Empty when the database holds no connection.
QString identidadeDaBase(const db::Database &database);

} // namespace visits::evacuation
