#pragma once
// Runs the script an anonymous block was translated into (sql::Step), the
// same way on every engine:
// - a block is one statement: when no transaction is open it runs in one of
//   its own, committed at the end; inside the caller's transaction it runs
//   behind a savepoint;
// - an error outside a protected region undoes the block (its own
//   transaction rolled back, or the caller's back to the savepoint) and is
//   raised again;
// - a protected region is a savepoint: an error inside it rolls back to the
//   savepoint, releases it and goes on after the region, raising nothing;
// - Commit commits the session's transaction, whoever began it; when steps
//   remain a new one begins and the savepoints of the regions still open are
//   set again.
#include "platform/db/driver.h"
#include "platform/sql/translator.h"

#include <functional>
#include <string>
#include <vector>

namespace visits::db {

// Runs one engine text with the values of `params` named by `names`, in order.
using RunText = std::function<void(const std::string &text, const std::vector<QString> &names)>;

// Every value a step needs is checked before anything runs (DbError Usage).
// `params` holds the hidden values already (withHiddenValues); none of
// `hidden` appears in an error the script raises.
void runScript(Connection &connection, const sql::Translation &translation, const ParamList &params,
               const std::vector<QString> &hidden, const RunText &run);

// `params` and one text parameter "#1", "#2" ... per hidden value (the
// translation's, with the secret of its statement given back: SecretStatement).
ParamList withHiddenValues(const ParamList &params, const std::vector<QString> &hidden);

} // namespace visits::db
