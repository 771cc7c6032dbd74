#pragma once
// libvisits as the host loads it: dlopen, the four C functions, LibExit
// before dlclose.
#include "visits/visits.h"

#include <QString>

namespace visits::host {

class ModuleLoader {
public:
    // Throws std::runtime_error with dlerror()'s text when the library or one
    // of its functions cannot be found.
    explicit ModuleLoader(const QString &path);
    ~ModuleLoader(); // LibExit, then dlclose

    // Each throws std::runtime_error with the module's own message on failure.
    void dbSync(const visits_db_handle &handle);
    void openRegister(bool modal);
    // The evacuation roll call; a library without it (an older one) has none.
    bool hasEvacuation() const { return exFEvacuacao_ != nullptr; }
    void openEvacuation();

private:
    void check(int result);

    void *library_ = nullptr;
    decltype(&::DBSync) dbSync_ = nullptr;
    decltype(&::EX_F_Visita) exFVisita_ = nullptr;
    decltype(&::EX_F_Evacuacao) exFEvacuacao_ = nullptr;
    decltype(&::LibExit) libExit_ = nullptr;
    decltype(&::visits_last_error) lastError_ = nullptr;
};

// The library beside the host's executable, or in ../src/module of a build tree.
QString defaultModulePath();

} // namespace visits::host
