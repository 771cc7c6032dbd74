#pragma once
// Where the register meets who is on site. The register's buttons open the
// roll call (B_Evacuacao, Ctrl+E) and the shift-change review (B_Revisao),
// and after every search and every committed save or delete it says that
// who is on site may have changed. The windows and the workstation's copy
// that answer live in a layer above the register (src/evacuation), which
// reads the register's data; the module's start-up connects them here.
#include <functional>

namespace visits::visitas {

struct OnSiteHooks {
    std::function<void()> openRollCall;  // returns when the roll call is closed
    std::function<void()> openReview;    // returns when the review is closed
    std::function<void()> onSiteChanged; // never throws: the register's work goes on whatever happens there
};

// Set by the module's start-up, emptied by LibExit.
void setOnSiteHooks(OnSiteHooks hooks);
const OnSiteHooks &onSiteHooks();

} // namespace visits::visitas
