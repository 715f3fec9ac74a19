#pragma once

#include "commands/base/ConverterCmd.h"

#include <QString>

#include <memory>
#include <vector>

namespace ConverterCmd {

// The registry of the ffmpeg-style commands: one instance of every command, in a fixed order, found by
// its name key. The set is fixed when the registry is made; it owns the commands.
class TFfmpegCmdManager {
public:
    using Entries = std::vector<std::unique_ptr<TConverterCmd>>;

    // Makes every command, in registry order.
    TFfmpegCmdManager();
    // Deletes the commands in registry order.
    ~TFfmpegCmdManager();

    TFfmpegCmdManager(const TFfmpegCmdManager&) = delete;
    TFfmpegCmdManager& operator=(const TFfmpegCmdManager&) = delete;

    // The first command whose GetName equals `key` exactly (letter case and blanks count); null when none
    // does. The registry keeps the command.
    TConverterCmd* FindCmd(const QString& key) const;

    const Entries& Commands() const { return m_Commands; }

private:
    Entries m_Commands;
};

// The process-wide registry, made by the first call. Callers are on the user-interface thread.
TFfmpegCmdManager* GetFfmpegCmdManager();

// Deletes the process-wide registry at shut-down; a later GetFfmpegCmdManager makes a new one.
void DeleteFfmpegCmdManager();

} // namespace ConverterCmd
