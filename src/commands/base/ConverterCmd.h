#pragma once

#include "commands/base/CmdBase.h"

#include <QString>

namespace TVideoConverter {
class TDataBase;
}

namespace ConverterCmd {

// The interface of a command that an engine job runs. Registries find a command by GetName, compared
// exactly with the item's ArgvAssembler; command bases that need more builders add them and are reached
// by a dynamic downcast.
class TConverterCmd : public TCmdBase {
public:
    ~TConverterCmd() override;

    // Fills the vector for the item. True when it is complete and ready for the engine; false when the
    // command does not handle the item's kind or a step failed (the partial vector must not be run).
    virtual bool BuildCommand(TVideoConverter::TDataBase& item) = 0;

    // The command's name key.
    virtual QString GetName() const = 0;
};

} // namespace ConverterCmd
