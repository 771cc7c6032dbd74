#pragma once
// The SQLite interface as the host routines' loadable extension uses it:
// every call goes through the routines table of the SQLite that loads it
// (sqlite3ext.h), so the extension works in any program, the sqlite3 shell
// among them, whatever copy of SQLite that program carries.
#include <sqlite3ext.h>

SQLITE_EXTENSION_INIT3
