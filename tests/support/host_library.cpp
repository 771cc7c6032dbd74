/*
 * Loads the library into one process-wide record of its handle and functions, which tests call
 * through. Loading must succeed before any of the pointers is used, and closing resets them all.
 */
#include "support/host_library.h"

#include <algorithm>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace visits::test {

namespace {

template <typename F>
bool find(void *handle, F &function, const char *name)
{
    function = reinterpret_cast<F>(dlsym(handle, name));
    EXPECT_NE(function, nullptr) << name;
    return function != nullptr;
}

} // namespace

HostLibrary &hostLibrary()
{
    static HostLibrary library;
    return library;
}

void loadHostLibrary(const char *path)
{
    HostLibrary &library = hostLibrary();
    library.handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library.handle, nullptr) << dlerror();
    // Filling an array runs every lookup, so each missing function is reported by name before the
    // test stops.
    const bool found[] = {
        find(library.handle, library.dbSync, "DBSync"),
        find(library.handle, library.exFVisita, "EX_F_Visita"),
        find(library.handle, library.exFEvacuacao, "EX_F_Evacuacao"),
        find(library.handle, library.libExit, "LibExit"),
        find(library.handle, library.lastError, "visits_last_error"),
    };
    ASSERT_TRUE(std::all_of(std::begin(found), std::end(found), [](bool f) { return f; }));
}

void closeHostLibrary()
{
    HostLibrary &library = hostLibrary();
    if (library.handle) {
        EXPECT_EQ(dlclose(library.handle), 0) << dlerror();
    }
    // The pointers lead into unloaded code after dlclose, so they are all set back to null.
    library = HostLibrary{};
}

} // namespace visits::test
