#pragma once

#include <QString>

// Loading of the stand-in modules by full path (dlopen underneath). Each call is independent: a module
// loaded twice is freed twice, as the engines load and free their library around every operation. The
// program holds what it loads in a TDllInterface (platform/DllInterface.h), which frees it.
namespace ModuleLoader {

using Handle = void*;

// Loads the module at the full path; nullptr on failure, with SystemError set to ModuleNotFound (no such
// file) or BadModuleFormat and the loader's own message text.
Handle load(const QString& fullPath);

// The exported symbol, or nullptr when the module does not export it (no system error is set).
void* symbol(Handle module, const char* name);

// Frees one load of the module; a null handle is ignored.
void free(Handle module);

// Typed lookup: symbolAs<GetEncoderFn>(module, "GetAVEncoder").
template <typename Function> Function symbolAs(Handle module, const char* name)
{
    return reinterpret_cast<Function>(symbol(module, name));
}

// Fills `entry` with the exported symbol; false when the module does not export it. For tables of entries
// resolved in order: resolve(m, "A", table.a) && resolve(m, "B", table.b).
template <typename Function> bool resolve(Handle module, const char* name, Function& entry)
{
    entry = symbolAs<Function>(module, name);
    return entry != nullptr;
}

} // namespace ModuleLoader
