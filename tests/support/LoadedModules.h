#pragma once

#include "platform/ProgramFolders.h"

#include <QString>

#include <dlfcn.h>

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

} // namespace TestSupport
