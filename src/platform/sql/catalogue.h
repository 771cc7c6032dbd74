#pragma once
// What the database the module works in offers beyond Oracle's own built-ins:
// its routines and packages, the routine that checks a role's password, and
// the helper functions through which an engine gets Oracle's semantics for a
// built-in it lacks. The translator knows none of these by itself; the
// database's kit supplies a catalogue (installCatalogue) and the translator
// asks it. Without one, every routine call and every built-in that needs a
// helper is refused at translation.
#include "platform/sql/kinds.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace visits::sql {

struct Routine {
    enum class Kind { Function, Procedure };
    QString name; // full dotted name, upper case
    Kind kind = Kind::Function;
    int arguments = 0;
    DataType result = DataType::Unknown; // a function's result
};

class Catalogue {
public:
    virtual ~Catalogue() = default;

    // The routine of that full dotted name (upper case), or nullptr.
    virtual const Routine *routine(const QString &dottedName) const = 0;

    // The parts of the routine that SET ROLE r IDENTIFIED BY p calls with
    // (r, p) to check the password; empty when the database has none.
    virtual QStringList setRoleRoutine() const = 0;

    // The engine's name of the helper function `helper` (one of the names the
    // dialects ask for, listed in dialect.h), written as the engine calls it;
    // empty when the database does not provide it.
    virtual QString helper(Engine engine, const QString &helper) const = 0;
};

// The catalogue every translation uses from now on; nullptr goes back to an
// empty one. Translations made with another catalogue are forgotten.
void installCatalogue(std::shared_ptr<const Catalogue> catalogue);
std::shared_ptr<const Catalogue> installedCatalogue();
// Grows by one at every installCatalogue(): caches keyed on it forget older translations.
unsigned catalogueGeneration();

} // namespace visits::sql
