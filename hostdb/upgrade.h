#pragma once
// Brings a host database made by an earlier version of these kits up to the
// current schema, keeping every row. Each step reads from the engine's
// catalogue whether a database still needs it, so a database created with the
// current schema needs none, and running the upgrade twice changes nothing the
// second time. The steps (upgrade.cpp) include the visit's name widened to 100
// characters, the evacuation tables, the role password's key derivation, the
// audit trail's trigger and, on PostgreSQL, the routines as this version
// writes them, KORVE_USER without standing members and the session views as
// security barriers, and the index of visits without an exit, which the
// pending list, the roll call and the copy of who is on site read through;
// last, the personal data's settings (retention period, document masking)
// and the users' right to see documents.
#include "platform/db/database.h"

#include <QStringList>

namespace visits::hostdb {

// The steps the database still needs, described for a person ("the visit's
// name to 100 characters"); empty when it is current.
QStringList pendingUpgrades(db::Database &db);

// Applies the pending steps in one transaction of their own: on any error
// nothing is changed and the error (db::DbError) reaches the caller. Refuses
// to run inside an open transaction. Returns the steps applied.
QStringList upgrade(db::Database &db);

} // namespace visits::hostdb
