/*
 * Builds the argument list for grabbing one picture, where order carries meaning: options before
 * "-i" act on the input, those after it on the output.
 */
#include "commands/ffmpeg/ScreenshotCmd.h"

namespace ConverterCmd {

bool TScreenshotCmd::BuildCommand(const TScreenshotParameter& parameter)
{
    if (parameter.OutputImage.isEmpty())
        return false;
    const auto add = [this](const QString& text) { AppendArg(text.toUtf8()); };
    add(QStringLiteral("mencoder"));
    if (parameter.InputFile.isEmpty())
        return false;
    for (const char* arg : { "-d", "-hide_banner", "-y" })
        add(QString::fromLatin1(arg));
    // Seeking on the input side skips ahead instead of decoding everything before the wanted time.
    if (parameter.SeekTime != 0) {
        add(QStringLiteral("-ss"));
        add(QString::number(parameter.SeekTime));
    }
    if (parameter.CodecFourcc.toLower() == u"mp2v") {
        add(QStringLiteral("-c:v"));
        add(QStringLiteral("mpeg2video"));
    }
    add(QStringLiteral("-i"));
    add(parameter.InputFile);
    // The -1 derives the width from the aspect ratio: 1920x1080 becomes 420x236.
    for (const char* arg : { "-f", "image2", "-vcodec", "mjpeg", "-vf", "scale=-1:236", "-vframes", "1" })
        add(QString::fromLatin1(arg));
    // The stream number wins over the position; with neither, the engine picks the stream.
    if (parameter.StreamId >= 0) {
        add(QStringLiteral("-map"));
        add(QStringLiteral("0:%1").arg(parameter.StreamId));
    } else if (parameter.StreamIndex >= 0) {
        add(QStringLiteral("-map"));
        add(QStringLiteral("0:v:%1").arg(parameter.StreamIndex));
    }
    add(parameter.OutputImage);
    return true;
}

} // namespace ConverterCmd
