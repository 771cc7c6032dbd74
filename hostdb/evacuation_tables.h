#pragma once
// The evacuation roll calls' tables (KORVE_PEC.EVACUACAO, KORVE_PEC.EVACUACAO_PESSOA
// and the sequence KORVE_PEC.SQ_EVACUACAO), made with the host's other objects
// and added to a database made before them, from one script per engine
// (sql/*_evacuacao.sql).
#include "platform/db/driver.h"

namespace visits::hostdb {

// True when the database has the host's objects but lacks one of these
// (read from the engine's catalogue).
bool evacuationTablesMissing(db::Connection &connection);

// Makes those that are missing, inside whatever transaction is open. Throws db::DbError.
void createEvacuationTables(db::Connection &connection);

} // namespace visits::hostdb
