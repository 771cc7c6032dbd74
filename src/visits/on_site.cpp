/*
 * Holds one program-wide set of callbacks, replaced whole by the setter and read through a const
 * reference.
 */
#include "visits/on_site.h"

namespace visits::visitas {

namespace {

OnSiteHooks &hooks()
{
    static OnSiteHooks connected;
    return connected;
}

} // namespace

void setOnSiteHooks(OnSiteHooks connected) { hooks() = std::move(connected); }
const OnSiteHooks &onSiteHooks() { return hooks(); }

} // namespace visits::visitas
