#pragma once
// The host database as the translator sees it: its routines and packages
// (KORVE.SO_NUMERO, KORVE.PKG_KORVE.GET_EMPRESA ...), the routine that checks
// a role's password, and the helper functions that give each engine Oracle's
// built-ins (SQLite: ORA_SUBSTR ...; PostgreSQL: "ORA"."SUBSTR" ...).
#include "platform/sql/catalogue.h"

#include <memory>

namespace visits::hostdb {

std::shared_ptr<const sql::Catalogue> catalogue();

// Makes every translation in the process use it. Safe to call more than once.
void installCatalogue();

} // namespace visits::hostdb
