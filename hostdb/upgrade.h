#pragma once
// Brings a host database made by an earlier version of these kits up to the
// current schema, keeping every row. Each step knows how to tell whether a
// database still needs it, so a database created with the current schema
// needs none, and running the upgrade twice changes nothing the second time.
//
// The steps, oldest first:
//   1. The visit's name holds 100 characters (it held 60): the fill-in copies
//      a registered person's name, which may be that long, into it.
//   2. The index of visits without an exit, which the pending list, the roll
//      call and the copy of who is on site read through.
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
