#pragma once
// Running the creation's own statements. Scripts and catalog queries are
// written in each engine's dialect and go straight to the engine's API on the
// connection's handle (inside whatever transaction is open there); rows with
// values go through the data layer with bound parameters, in statements that
// name tables and columns only in quotes, which every dialect reads alike.
#include "platform/db/driver.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace visits::hostdb {

// "KORVE_PEC.VISITANTE" on SQLite (one name), "KORVE_PEC"."VISITANTE" on PostgreSQL.
QString nativeTable(db::Engine engine, const QString &dottedName);

// Runs statements separated by semicolons. Throws db::DbError with the engine's text.
void runNative(db::Connection &connection, const QByteArray &script);

// The first column of the first row as text; empty when there is none.
QString nativeScalar(db::Connection &connection, const QByteArray &query);

// PostgreSQL: the scripts' notices ("... does not exist, skipping") are not
// printed for the rest of the open transaction; the session's own setting
// comes back when it ends. Nothing on SQLite.
void quietForThisTransaction(db::Connection &connection);

// INSERT INTO table (columns) VALUES (values), the values bound by name.
void insertRow(db::Connection &connection, const QString &dottedTable, const QStringList &columns,
               const std::vector<QVariant> &values);

} // namespace visits::hostdb
