// The exported C functions: each runs its work and turns any error into a
// non-zero result with the raw message kept for visits_last_error().
#include "evacuation/evacuacao.h"
#include "module/module.h"
#include "platform/soap/invoke_registry.h"
#include "platform/ui/event_guard.h"
#include "services/contracts.h"

#include <string>

namespace {

std::string &lastError()
{
    static std::string message;
    return message;
}

template <typename F>
int runExport(F &&work) noexcept
{
    try {
        lastError().clear();
        work();
        return 0;
    } catch (...) {
        try {
            lastError() = visits::ui::errorMessage(std::current_exception()).toStdString();
        } catch (...) {
            lastError() = "error";
        }
        return 1;
    }
}

// Start-up when the library is loaded, after the web-service contracts are
// registered. Where there is no display it fails without a word (a load has
// no result to give) and the first call that needs the module returns the
// error.
__attribute__((constructor)) void loadVisitsModule()
{
    runExport([] {
        visits::services::registerServiceContracts(visits::soap::invokeRegistry(),
                                                   visits::services::providerNamespaceSetting());
    });
    runExport([] { visits::module::startUp(); });
}

} // namespace

extern "C" {

// A host may load the library again after LibExit while the system kept it
// in memory (its start-up then does not run again): the first call starts
// the module anew.
VISITS_API int EX_F_Visita(void *, int modal)
{
    return runExport([modal] {
        visits::module::startUp();
        visits::module::EX_F_Visita(modal != 0);
    });
}

VISITS_API int EX_F_Evacuacao(void *)
{
    return runExport([] {
        visits::module::startUp();
        visits::evacuation::EX_F_Evacuacao();
    });
}

VISITS_API int DBSync(void *, const visits_db_handle *handle, void *)
{
    return runExport([handle] {
        visits::module::startUp();
        visits::module::DBSync(handle);
    });
}

VISITS_API void LibExit(void)
{
    runExport([] { visits::module::libExit(); });
}

VISITS_API const char *visits_last_error(void) { return lastError().c_str(); }

} // extern "C"
