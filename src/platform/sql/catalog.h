#pragma once
// The host database's routines that the module names, so that the translator
// recognises them written with or without parentheses, and how each engine
// names them.
#include "platform/sql/kinds.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace visits::sql {

struct Routine {
    enum class Kind { Function, Procedure };
    const char *name; // full dotted name, upper case
    Kind kind;
    int arguments;
};

const std::vector<Routine> &routines();
// `name`: full dotted name in any case.
const Routine *findRoutine(const QString &name);

// The engine's name of a routine given by its parts (upper case, or as quoted):
//   SQLite:     "KORVE.PKG_KORVE.GET_EMPRESA" (one name, as the host registers it)
//   PostgreSQL: "KORVE"."PKG_KORVE.GET_EMPRESA" (schema, then the rest with its dots)
QString routineName(const QStringList &parts, Engine engine);

// A quoted identifier: "NAME", any " inside doubled.
QString quoteName(const QString &name);

} // namespace visits::sql
