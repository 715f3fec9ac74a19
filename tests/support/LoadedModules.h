#pragma once

#include "platform/DllInterface.h"
#include "platform/ProgramFolders.h"

#include <QString>

#include <dlfcn.h>
#include <link.h>

namespace TestSupport {

// Whether the process holds the program folder's module `stem` now; asks the system's loader without
// loading it, so that a test sees a module freed or kept.
inline bool programModuleLoaded(const QString& stem)
{
    void* held = dlopen(ProgramFolders::modulePath(stem).toUtf8().constData(), RTLD_NOW | RTLD_NOLOAD);
    if (held)
        dlclose(held);
    return held != nullptr;
}

// How many shared objects this process has loaded so far, each load of one that was freed before counted again.
inline unsigned long long objectsEverLoaded()
{
    unsigned long long adds = 0;
    dl_iterate_phdr(
        [](dl_phdr_info* object, size_t, void* count) {
            *static_cast<unsigned long long*>(count) = object->dlpi_adds;
            return 1;
        },
        &adds);
    return adds;
}

// How many shared objects one load of the module at `path` brings into the process, the module included, as
// long as nothing holds it yet; 0 when it does not load.
inline unsigned long long objectsOneLoadBrings(const QString& path)
{
    const unsigned long long before = objectsEverLoaded();
    TDllInterface module;
    if (!module.Load(path))
        return 0;
    return objectsEverLoaded() - before;
}

} // namespace TestSupport
