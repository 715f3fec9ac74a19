#pragma once

#include "commands/base/CmdRegistry.h"

namespace ConverterCmd {

// The registry of the koCore commands (DVD titles and discs for the mencoder-style engine).
class TKoCoreCmdManager : public TCmdRegistry {
public:
    // Makes one command of every class of the registration list, in list order.
    TKoCoreCmdManager();
    // Makes one command by each entry of `registration`, in order.
    using TCmdRegistry::TCmdRegistry;
};

// The koCore registration list: which classes the registry makes, in which order (KoCoreRegistration.cpp).
std::span<const TCmdRegistry::Make> KoCoreRegistration();

// The process-wide registry, made by the first call. Callers are on the user-interface thread.
TKoCoreCmdManager* GetKoCoreCmdManager();

// Deletes the process-wide registry at shut-down; a later GetKoCoreCmdManager makes a new one.
void DeleteKoCoreCmdManager();

} // namespace ConverterCmd
