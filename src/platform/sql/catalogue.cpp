#include "platform/sql/catalogue.h"

namespace visits::sql {

namespace {

// The catalogue of a database that offers nothing beyond the engine.
class EmptyCatalogue final : public Catalogue {
public:
    const Routine *routine(const QString &) const override { return nullptr; }
    QStringList setRoleRoutine() const override { return {}; }
    QString helper(Engine, const QString &) const override { return {}; }
};

struct Installed {
    std::shared_ptr<const Catalogue> catalogue = std::make_shared<EmptyCatalogue>();
    unsigned generation = 0;
};

// The module runs in its host's GUI thread only.
Installed &installed()
{
    static Installed state;
    return state;
}

} // namespace

void installCatalogue(std::shared_ptr<const Catalogue> catalogue)
{
    Installed &state = installed();
    state.catalogue = catalogue ? std::move(catalogue) : std::make_shared<EmptyCatalogue>();
    ++state.generation;
}

std::shared_ptr<const Catalogue> installedCatalogue() { return installed().catalogue; }

unsigned catalogueGeneration() { return installed().generation; }

} // namespace visits::sql
