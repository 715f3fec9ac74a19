#include "SoundCopyTrim.h"

#include "TextParts.h"
#include "TitleReading.h"

#include <algorithm>

namespace KoCoreHD {

TranslatedRun soundCopyTrimRun(const std::vector<std::string>& arguments, const SoundTrim& trim,
    const TitleLanding& landing, uint32_t sound, const TranslationContext& context, const std::string& output)
{
    TranslatedRun run;
    run.titleStreamCopy = framedCopy(arguments, context, landing);
    run.firstProgram = "ffmpeg";
    run.firstStage = { "-hide_banner", "-nostdin", "-y", "-f", "mpeg", "-i", context.titleStream, "-map",
        "0:i:" + std::to_string(sound), "-c", "copy", "-f", "ac3", context.intermediate };
    run.secondStage = { "-hide_banner", "-nostdin", "-y", "-f", "ac3", "-i", context.intermediate, "-ss",
        filterSeconds(std::max(0.0, trim.start - landing.sound)) };
    if (!trim.length.empty())
        run.secondStage.insert(run.secondStage.end(), { "-t", trim.length });
    run.secondStage.insert(run.secondStage.end(), { "-c", "copy", "-f", "ac3", output });
    run.output = output;
    run.soundAlone = true;
    run.landing = landing;
    return run;
}

} // namespace KoCoreHD
