#pragma once
// The built library as a host loads it: dlopen, the exported C functions
// found with dlsym, and at the end LibExit and dlclose. One library at a
// time in a test process.
#include "visits/visits.h"

namespace visits::test {

struct HostLibrary {
    void *handle = nullptr;
    decltype(&::DBSync) dbSync = nullptr;
    decltype(&::EX_F_Visita) exFVisita = nullptr;
    decltype(&::EX_F_Evacuacao) exFEvacuacao = nullptr;
    decltype(&::LibExit) libExit = nullptr;
    decltype(&::visits_last_error) lastError = nullptr;
};

// The library loaded now; all null while none is.
HostLibrary &hostLibrary();
// Loads the library at `path` as a host does (its start-up runs then); a
// library that does not load or lacks a function fails the test.
void loadHostLibrary(const char *path);
// Unloads it after its LibExit has run, as a host ends with it.
void closeHostLibrary();

} // namespace visits::test
