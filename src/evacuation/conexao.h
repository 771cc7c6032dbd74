#pragma once
// The module's one connection as the roll call and the review use it.
#include <QString>

namespace visits::db {
class Database;
}

namespace visits::evacuation {

// "Data_Base", the alias every query of the module names.
QString nomeDataBase();
// The module's connection; throws when the module has none.
db::Database &dataBase();
// The same when it holds a connection now; nothing is opened.
db::Database *conectada();
// Rolls back what is open. A connection that is gone cannot, and the error
// that brought the caller here is the one to report: nothing is thrown.
void desfaz(db::Database &database) noexcept;

} // namespace visits::evacuation
