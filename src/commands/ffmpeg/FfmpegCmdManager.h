#pragma once

#include "commands/base/CmdRegistry.h"

namespace ConverterCmd {

// The registry of the ffmpeg-style commands: one instance of every command, in a fixed order.
class TFfmpegCmdManager : public TCmdRegistry {
public:
    // Makes every command, in registry order.
    TFfmpegCmdManager();
};

// The process-wide registry, made by the first call. Callers are on the user-interface thread.
TFfmpegCmdManager* GetFfmpegCmdManager();

// Deletes the process-wide registry at shut-down; a later GetFfmpegCmdManager makes a new one.
void DeleteFfmpegCmdManager();

} // namespace ConverterCmd
