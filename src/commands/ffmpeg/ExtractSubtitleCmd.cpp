/*
 * Builds the vector that writes one subtitle stream to a file. It appends without clearing, so a
 * second build on the same object would extend the first.
 */
#include "commands/ffmpeg/ExtractSubtitleCmd.h"

#include "platform/ShortPath.h"

namespace ConverterCmd {

bool TExtractSubtitleCmd::BuildCommand(const TExtractSubtitle& parameter)
{
    if (parameter.OutputPath.isEmpty() || parameter.SubtitleIndex < 0)
        return false;
    const QByteArray input = GetShortPath(parameter.InputPath);
    AppendArg("mencoder");
    if (input.isEmpty())
        return false;
    // "-y" overwrites an existing output without asking; index 2 gives "0:s:2", the third subtitle
    // stream of the first input.
    for (const QByteArray& arg : { QByteArray("-y"), QByteArray("-hide_banner"), QByteArray("-i"), input,
             QByteArray("-vn"), QByteArray("-an"), QByteArray("-map"),
             QByteArray("0:s:") + QByteArray::number(parameter.SubtitleIndex), parameter.OutputPath.toUtf8() })
        AppendArg(arg);
    return true;
}

} // namespace ConverterCmd
