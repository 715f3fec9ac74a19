/*
 * Finds a converter command by walking a fixed, ordered table of registries and returning the
 * first match. A registry is asked only when its row lists the item's kind or the kind is empty.
 * The lambdas fetch their manager at each lookup, so building the table asks no registry for
 * anything.
 */
#include "tools/vector-tool/CommandSources.h"

#include "commands/ffmpeg/FfmpegCmdManager.h"
#include "commands/kocore/KoCoreCmdManager.h"

namespace ArgvInspect {

const std::vector<CommandSource>& CommandSources()
{
    static const std::vector<CommandSource> sources = {
        { "ffmpeg",
            { QStringLiteral("Video"), QStringLiteral("Merge"), QStringLiteral("Image"), QStringLiteral("Youtube") },
            [](const QString& key) { return ConverterCmd::GetFfmpegCmdManager()->FindCmd(key); } },
        { "koCore", { QStringLiteral("DVDTitle"), QStringLiteral("DVD") },
            [](const QString& key) { return ConverterCmd::GetKoCoreCmdManager()->FindCmd(key); } },
    };
    return sources;
}

ConverterCmd::TConverterCmd* FindCommand(const QString& kind, const QString& key)
{
    for (const CommandSource& source : CommandSources()) {
        if (!kind.isEmpty() && !source.kinds.contains(kind))
            continue;
        if (ConverterCmd::TConverterCmd* cmd = source.find(key))
            return cmd;
    }
    return nullptr;
}

} // namespace ArgvInspect
