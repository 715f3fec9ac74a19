#include "TitleJoin.h"

namespace KoCoreHD {

namespace {

std::string base64(const std::string& bytes)
{
    static const char Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t group = uint32_t(uint8_t(bytes[i])) << 16;
        if (i + 1 < bytes.size())
            group |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        if (i + 2 < bytes.size())
            group |= uint8_t(bytes[i + 2]);
        for (size_t digit = 0; digit < 4; ++digit)
            text += i + digit <= bytes.size() ? Digits[(group >> (18 - 6 * digit)) & 63] : '=';
    }
    return text;
}

} // namespace

std::string concatList(const std::vector<std::string>& inputs)
{
    std::string list;
    for (const std::string& input : inputs) {
        // The reader takes the list's own place for the files' folder: the file protocol names them
        // wherever the list comes from.
        list += "file 'file:";
        for (const char c : input)
            list += c == '\'' ? std::string("'\\''") : std::string(1, c);
        list += "'\n";
    }
    return list;
}

TranslatedRun titleJoinRun(const JoinRequest& request, const std::string& output)
{
    TranslatedRun run;
    run.firstProgram = "ffmpeg";
    run.output = output;
    // The list goes in as data, so no file of it is left behind; its entries are read as plain paths.
    std::vector<std::string>& ffmpeg = run.firstStage;
    ffmpeg = { "-hide_banner", "-nostdin", "-y", "-f", "concat", "-safe", "0", "-protocol_whitelist", "file,data", "-i",
        "data:text/plain;base64," + base64(concatList(request.inputs)), "-map", "0:v:0", "-map", "0:a:0?", "-c:v",
        "copy" };
    if (!request.fourcc.empty())
        ffmpeg.insert(ffmpeg.end(), { "-tag:v", request.fourcc });
    ffmpeg.insert(ffmpeg.end(), { "-c:a", request.soundEncoder });
    if (!request.soundBitrate.empty() && request.soundEncoder != "copy")
        ffmpeg.insert(ffmpeg.end(), { "-b:a", request.soundBitrate + "k" });
    ffmpeg.insert(ffmpeg.end(), { "-f", request.container, output });
    return run;
}

} // namespace KoCoreHD
