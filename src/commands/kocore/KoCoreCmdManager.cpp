/*
 * Makes the koCore registry from its registration list, hands out the shared instance and resets
 * it on request.
 */
#include "commands/kocore/KoCoreCmdManager.h"

namespace ConverterCmd {

TKoCoreCmdManager::TKoCoreCmdManager()
    : TCmdRegistry(KoCoreRegistration())
{
}

TKoCoreCmdManager* GetKoCoreCmdManager()
{
    return GetRegistry<TKoCoreCmdManager>();
}

void DeleteKoCoreCmdManager()
{
    RegistryInstance<TKoCoreCmdManager>().reset();
}

} // namespace ConverterCmd
