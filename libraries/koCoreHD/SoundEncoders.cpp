/*
 * Translates mencoder's sound choices into ffmpeg's: the options yield an encoder name and bit
 * rate, the name finds an ffmpeg encoder, and that encoder finds the container for a sound written
 * alone.
 */
#include "SoundEncoders.h"

#include "TextParts.h"

#include <map>

namespace KoCoreHD {

namespace {

const std::map<std::string, SoundEncoder> SoundEncoders = { { "faac", { "aac", true } }, { "libfaac", { "aac", true } },
    { "aac", { "aac", true } }, { "ac3_fixed", { "ac3", true } }, { "wmav2", { "wmav2", true } },
    { "mp3lame", { "libmp3lame", false } }, { "mp3", { "libmp3lame", false } },
    { "libmp3lame", { "libmp3lame", false } }, { "mp2", { "mp2", false } }, { "pcm", { "pcm_s16le", false } } };

// Keyed by ffmpeg's names, not mencoder's. Each encoder in the table above needs an entry here, or
// the lookup in `soundOnlyContainer` throws.
const std::map<std::string, std::string> SoundOnlyContainers = { { "aac", "adts" }, { "ac3", "ac3" },
    { "wmav2", "asf" }, { "pcm_s16le", "wav" }, { "libmp3lame", "mp3" }, { "mp2", "mp2" } };

} // namespace

AskedSound askedSound(const VectorOptions& options)
{
    const std::string& codec = options.audioCodec;
    // For lavc the encoder is named inside its items; without an "acodec" the name stays empty.
    if (codec == "lavc")
        return { itemValue(options.lavcItems, "acodec").value_or(""),
            itemValue(options.lavcItems, "abitrate").value_or("") };
    if (codec == "faac")
        return { codec, itemValue(split(options.faacOptions, ':'), "br").value_or("") };
    if (codec == "mp3lame")
        return { codec, itemValue(split(options.lameOptions, ':'), "br").value_or("") };
    return { codec, {} };
}

const SoundEncoder* ffmpegSoundEncoder(const std::string& mencoderName)
{
    // The pointer leads into a constant table, so callers may keep it and must not free it.
    const auto found = SoundEncoders.find(mencoderName);
    return found == SoundEncoders.end() ? nullptr : &found->second;
}

std::string soundOnlyContainer(const std::string& ffmpegEncoder)
{
    return SoundOnlyContainers.at(ffmpegEncoder);
}

bool isSoundItem(const std::string& item)
{
    const std::string key = itemKey(item);
    return key == "acodec" || key == "abitrate" || key == "aglobal";
}

void removeSoundItems(std::vector<std::string>& lavcItems)
{
    std::erase_if(lavcItems, isSoundItem);
}

} // namespace KoCoreHD
