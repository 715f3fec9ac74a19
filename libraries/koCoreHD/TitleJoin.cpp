/*
 * Decides whether ffmpeg can join a vector's converted files and builds the run that does.
 * joinRequest settles container and sound encoder and gives nothing if either stays empty;
 * titleJoinRun relies on both being set and does not check again.
 */
#include "TitleJoin.h"

#include "ConcatData.h"
#include "SoundEncoders.h"

namespace KoCoreHD {

std::optional<JoinRequest> joinRequest(const VectorOptions& options)
{
    JoinRequest request { options.files, {}, {}, {}, options.fourcc };
    // DVD layout goes before whatever container the options name.
    if (options.dvdLayout())
        request.container = "dvd";
    else if (options.container == "lavf")
        request.container = options.lavfFormat;
    else if (options.container == "avi" || options.container == "asf")
        request.container = options.container;
    const std::string& codec = options.audioCodec;
    if (codec == "copy") {
        request.soundEncoder = "copy";
    } else if (codec == "faac" || codec == "mp3lame" || codec == "lavc") {
        const AskedSound asked = askedSound(options);
        // An encoder not found here leaves the name empty, which refuses the join below.
        if (const SoundEncoder* known = ffmpegSoundEncoder(asked.encoder))
            request.soundEncoder = known->ffmpeg;
        request.soundBitrate = asked.bitrate;
    }
    if (request.container.empty() || request.soundEncoder.empty())
        return std::nullopt;
    return request;
}

TranslatedRun titleJoinRun(const JoinRequest& request, const std::string& output)
{
    TranslatedRun run;
    run.firstProgram = "ffmpeg";
    run.output = output;
    // The list goes in as data, so no file of it is left behind; its entries are read as plain paths.
    std::vector<std::string>& ffmpeg = run.firstStage;
    // "data" admits the list itself and "file" its entries; the "?" lets files without sound join
    // too.
    ffmpeg = { "-hide_banner", "-nostdin", "-y", "-f", "concat", "-safe", "0", "-protocol_whitelist", "file,data", "-i",
        concatData(concatList(request.inputs)), "-map", "0:v:0", "-map", "0:a:0?", "-c:v", "copy" };
    if (!request.fourcc.empty())
        ffmpeg.insert(ffmpeg.end(), { "-tag:v", request.fourcc });
    ffmpeg.insert(ffmpeg.end(), { "-c:a", request.soundEncoder });
    // A copied sound is not encoded, so its bitrate is left out; "128" is passed as "128k".
    if (!request.soundBitrate.empty() && request.soundEncoder != "copy")
        ffmpeg.insert(ffmpeg.end(), { "-b:a", request.soundBitrate + "k" });
    // The output comes last, as ffmpeg applies options to the file named after them.
    ffmpeg.insert(ffmpeg.end(), { "-f", request.container, output });
    return run;
}

} // namespace KoCoreHD
