/*
 * Loads modules into their holder, freeing the held one first, so that a failed load leaves the
 * holder empty.
 */
#include "platform/DllInterface.h"

#include "platform/EngineDiagnostics.h"
#include "platform/ProgramFolders.h"

bool TDllInterface::Load(const QString& fullPath)
{
    Unload();
    m_handle = ModuleLoader::load(fullPath);
    return m_handle != nullptr;
}

bool TDllInterface::LoadProgramModule(const QString& stem)
{
    if (Load(ProgramFolders::modulePath(stem)))
        return true;
    ShowLastErrorBox();
    return false;
}
