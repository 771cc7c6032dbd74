/*
 * Opens the visits library, resolves its C functions into typed pointers and turns their failures
 * into exceptions. The constructor either leaves the required pointers set or throws; each later
 * call goes through one of them, and its result passes through check(). The destructor calls into
 * the library before unmapping it.
 */
#include "host/module_loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <dlfcn.h>
#include <stdexcept>

namespace visits::host {

namespace {

template <typename T>
T symbol(void *library, const char *name)
{
    void *found = dlsym(library, name);
    if (!found)
        throw std::runtime_error(std::string("The module has no function ") + name);
    return reinterpret_cast<T>(found);
}

} // namespace

QString defaultModulePath()
{
    const QDir here(QCoreApplication::applicationDirPath());
    for (const QString &candidate : {here.filePath(QStringLiteral("libvisits.so")),
                                     here.filePath(QStringLiteral("../src/module/libvisits.so"))})
        if (QFileInfo::exists(candidate))
            return QFileInfo(candidate).canonicalFilePath();
    // With neither file present, the path beside the executable is returned anyway, so that
    // dlopen's error names it.
    return here.filePath(QStringLiteral("libvisits.so"));
}

ModuleLoader::ModuleLoader(const QString &path)
{
    library_ = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library_)
        throw std::runtime_error(std::string("Cannot load the visits module: ") + dlerror());
    try {
        dbSync_ = symbol<decltype(dbSync_)>(library_, "DBSync");
        exFVisita_ = symbol<decltype(exFVisita_)>(library_, "EX_F_Visita");
        libExit_ = symbol<decltype(libExit_)>(library_, "LibExit");
        lastError_ = symbol<decltype(lastError_)>(library_, "visits_last_error");
        // Looked up without symbol(), because this function may be absent: the pointer then stays
        // null and hasEvacuation() returns false.
        exFEvacuacao_ = reinterpret_cast<decltype(exFEvacuacao_)>(dlsym(library_, "EX_F_Evacuacao"));
    } catch (...) {
        // A constructor that throws gets no destructor call, so the library is closed here.
        dlclose(library_);
        throw;
    }
}

ModuleLoader::~ModuleLoader()
{
    libExit_();
    dlclose(library_);
}

void ModuleLoader::check(int result)
{
    // Zero means success.
    if (result != 0)
        throw std::runtime_error(lastError_());
}

void ModuleLoader::dbSync(const visits_db_handle &handle) { check(dbSync_(nullptr, &handle, nullptr)); }

void ModuleLoader::openRegister(bool modal) { check(exFVisita_(nullptr, modal ? 1 : 0)); }

void ModuleLoader::openEvacuation()
{
    if (!exFEvacuacao_)
        throw std::runtime_error("This version of the visits module has no evacuation roll call");
    check(exFEvacuacao_(nullptr));
}

} // namespace visits::host
