/*
 * Plans a two-stage copy of one sound: the first ffmpeg takes the stream out of the framed title
 * copy into a raw intermediate, and the second trims that into the output. The intermediate's
 * format must be the same in both stages.
 */
#include "SoundCopyTrim.h"

#include "TextParts.h"

#include <algorithm>

namespace KoCoreHD {

TranslatedRun soundCopyTrimRun(const std::vector<std::string>& arguments, const SoundTrim& trim,
    const TitleLanding& landing, const ChosenSound& sound, const TranslationContext& context, const std::string& output)
{
    // ffmpeg's raw format of the sound's kind, whose reader counts its frames.
    const std::string format = sound.kind == DiscSound::Dts ? "dts" : "ac3";
    TranslatedRun run;
    run.titleStreamCopy = framedCopy(arguments, context, landing);
    run.firstProgram = "ffmpeg";
    run.firstStage = { "-hide_banner", "-nostdin", "-y", "-f", "mpeg", "-i", context.titleStream, "-map",
        "0:i:" + std::to_string(sound.id), "-c", "copy", "-f", format, context.intermediate };
    // The raw sound counts from its own first frame: a trim at 100 s with the sound landing at
    // 99.4 s skips 0.600 s. Sound landing after the trim skips nothing.
    run.secondStage = { "-hide_banner", "-nostdin", "-y", "-f", format, "-i", context.intermediate, "-ss",
        filterSeconds(std::max(0.0, trim.start - landing.sound)) };
    if (!trim.length.empty())
        run.secondStage.insert(run.secondStage.end(), { "-t", trim.length });
    run.secondStage.insert(run.secondStage.end(), { "-c", "copy", "-f", format, output });
    run.output = output;
    run.soundAlone = true;
    run.landing = landing;
    return run;
}

} // namespace KoCoreHD
