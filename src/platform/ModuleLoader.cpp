/*
 * Wraps the dl calls and turns a failed load into the thread's system error.
 */
#include "platform/ModuleLoader.h"

#include "platform/SystemError.h"

#include <QFileInfo>

#include <dlfcn.h>

namespace ModuleLoader {

Handle load(const QString& fullPath)
{
    const QByteArray path = fullPath.toUtf8();
    // RTLD_NOW makes a module with unresolved functions fail here and not at a later call;
    // RTLD_LOCAL keeps its symbols from resolving those of modules loaded later.
    Handle module = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* message = dlerror();
        const int code = QFileInfo::exists(fullPath) ? SystemError::BadModuleFormat : SystemError::ModuleNotFound;
        SystemError::setLast(code, message ? QString::fromLocal8Bit(message) : QString());
    }
    return module;
}

void* symbol(Handle module, const char* name)
{
    return module ? dlsym(module, name) : nullptr;
}

void free(Handle module)
{
    if (module)
        dlclose(module);
}

} // namespace ModuleLoader
