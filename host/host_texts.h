#pragma once
// The host program's own texts in the three languages the module knows
// (1 Portuguese, 2 Spanish, 3 English): its menus, its hint and its
// messages follow the language it hands over to the module.
#include <QString>

namespace visits::host {

enum class HostText {
    Hint,            // the main window's centre
    RegisterMenu,    // "&Registro"
    Visits,          // the register command
    Evacuation,      // the roll call command
    Quit,
    LanguageMenu,
    HelpMenu,
    Connection,      // the connection's description
    RegisterFailed,  // before the module's own message
    EvacuationFailed,
    HandOverFailed,  // the connection could not be handed over
};

// The text in `language`; Portuguese for any other number.
QString hostText(HostText text, int language);

} // namespace visits::host
