#pragma once

#include "platform/ModuleLoader.h"

#include <QString>

// The holder of one load of a stand-in module, and the one way the program holds a module: a job's
// engine, the preview player, the picture transform and the readers each keep theirs in one of these and
// look its entries up with ModuleLoader::symbolAs or ModuleLoader::resolve. Empty until Load; the module
// is freed by Unload, by the next Load and when the holder goes.
class TDllInterface {
public:
    TDllInterface() = default;
    ~TDllInterface() { Unload(); }
    TDllInterface(const TDllInterface&) = delete;
    TDllInterface& operator=(const TDllInterface&) = delete;

    // Frees a held module, then loads the one at the full path. False after a failed load, with nothing
    // held and the system error set as ModuleLoader::load sets it; the caller shows or logs it.
    bool Load(const QString& fullPath);
    // Load of the program folder's module `stem` ("AVEncoder" for AVEncoder.so); a failed load shows the
    // load-failure box (ShowLastErrorBox) before it returns false.
    bool LoadProgramModule(const QString& stem);
    // Frees the held module and clears the handle; nothing when none is held.
    void Unload()
    {
        ModuleLoader::free(m_handle);
        m_handle = nullptr;
    }
    // Gives the handle up without freeing it: the module stays loaded for the rest of the process, for a
    // module whose threads may still run or whose entries are kept.
    void Abandon() { m_handle = nullptr; }

    bool Loaded() const { return m_handle != nullptr; }
    // The held module, for ModuleLoader::symbolAs and ModuleLoader::resolve; nullptr when none is held.
    ModuleLoader::Handle Handle() const { return m_handle; }

private:
    ModuleLoader::Handle m_handle = nullptr;
};
