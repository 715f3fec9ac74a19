#include "PictureEncoders.h"

#include "SoundEncoders.h"
#include "TextParts.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace KoCoreHD {

namespace {

// The lossless picture mencoder hands ffmpeg: fast to encode and decode, and read back picture for picture.
constexpr const char* LosslessPicture = "vcodec=ffvhuff";

// The items that say how the picture is to be shown, which the lossless picture carries to ffmpeg's encoder.
bool isAspectItem(const std::string& item)
{
    const std::string key = itemKey(item);
    return key == "autoaspect" || key == "aspect";
}

// The lavc picture items that are one of ffmpeg's options with the same value, and the unit ffmpeg reads it in.
struct ValueOption {
    const char* option;
    const char* unit;
};
const std::map<std::string, ValueOption> LavcValueOptions = { { "keyint", { "-g", "" } },
    { "threads", { "-threads", "" } }, { "vmax_b_frames", { "-bf", "" } }, { "vb_strategy", { "-b_strategy", "" } },
    { "vrc_buf_size", { "-bufsize", "k" } }, { "vrc_maxrate", { "-maxrate", "k" } },
    { "vrc_minrate", { "-minrate", "k" } }, { "vstrict", { "-strict:v", "" } }, { "last_pred", { "-last_pred", "" } },
    { "mbd", { "-mbd", "" } }, { "level", { "-level:v", "" } }, { "vqscale", { "-q:v", "" } },
    { "vqmin", { "-qmin", "" } }, { "vqmax", { "-qmax", "" } } };

// The lavc picture items that set one of the encoder's flags, by the flag option and the flag.
const std::map<std::string, std::pair<const char*, const char*>> LavcFlags = { { "v4mv", { "-flags:v", "+mv4" } },
    { "mv0", { "-mpv_flags", "+mv0" } }, { "cbp", { "-mpv_flags", "+cbp_rd" } } };

// An encoder option's value after its key; empty for a bare flag.
std::string valueOf(const std::string& item)
{
    const size_t equals = item.find('=');
    return equals == std::string::npos ? std::string() : item.substr(equals + 1);
}

// mencoder reads a picture bit rate up to 16000 in kb/s, above it in b/s.
std::string bitrate(const std::string& value)
{
    const auto digits = std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
    return digits && !value.empty() && value.size() <= 5 && std::stoi(value) <= 16000 ? value + "k" : value;
}

std::optional<std::vector<std::string>> lavcEncoder(const std::vector<std::string>& items)
{
    // mencoder's lavc makes MPEG-4 unless told otherwise, with a key picture every 250 at most where ffmpeg's
    // makes one every 12.
    std::vector<std::string> ffmpeg = { "-c:v", itemValue(items, "vcodec").value_or("mpeg4") };
    if (!itemValue(items, "keyint"))
        ffmpeg.insert(ffmpeg.end(), { "-g", "250" });
    std::map<std::string, std::string> flags;
    for (const std::string& item : items) {
        const std::string key = itemKey(item);
        const std::string value = valueOf(item);
        if (isSoundItem(item) || isAspectItem(item) || key == "vcodec")
            continue;
        if (const auto option = LavcValueOptions.find(key); option != LavcValueOptions.end() && !value.empty()) {
            ffmpeg.insert(ffmpeg.end(), { option->second.option, value + option->second.unit });
        } else if (key == "vbitrate" && !value.empty()) {
            ffmpeg.insert(ffmpeg.end(), { "-b:v", bitrate(value) });
        } else if (const auto flag = LavcFlags.find(key); flag != LavcFlags.end() && value.empty()) {
            flags[flag->second.first] += flag->second.second;
        } else if (key == "trell" && value.empty()) {
            ffmpeg.insert(ffmpeg.end(), { "-trellis", "1" });
        } else if (key == "vhq" && value.empty()) {
            ffmpeg.insert(ffmpeg.end(), { "-mbd", "2" });
        } else if (key == "vglobal" && value == "1") {
            flags["-flags:v"] += "+global_header";
        } else {
            return std::nullopt; // "turbo" among others
        }
    }
    for (const auto& [option, set] : flags)
        ffmpeg.insert(ffmpeg.end(), { option, set });
    return ffmpeg;
}

// ffmpeg's Xvid takes the finer search levels of Xvid's "vhq" in two steps ("-mbd").
constexpr const char* ModeDecisionOfVhq[] = { "0", "1", "1", "2", "2" };

// ffmpeg's Xvid works as mencoder's does unless told otherwise: the finest motion search, which also gives a block
// four motions, trellis quantisation, fine prediction of a key block's coefficients, the mode of each block decided
// by rate and distortion ("vhq=1"), and a key picture at least every ten seconds, where ffmpeg's Xvid would make
// one every 12 pictures. ffmpeg's Xvid has no chroma optimiser ("chroma_opt", a filter before the encoder that
// smooths colour at edges): it is left out.
std::optional<std::vector<std::string>> xvidEncoder(const std::vector<std::string>& items, double framesASecond)
{
    std::vector<std::string> ffmpeg = { "-c:v", "libxvid" };
    std::string modeDecision = ModeDecisionOfVhq[1];
    bool mpegQuantiser = false;
    for (const std::string& item : items) {
        const std::string key = itemKey(item);
        const std::string value = valueOf(item);
        if (key == "bitrate" && !value.empty())
            ffmpeg.insert(ffmpeg.end(), { "-b:v", bitrate(value) });
        else if (key == "threads" && !value.empty())
            ffmpeg.insert(ffmpeg.end(), { "-threads", value });
        else if (key == "vhq" && value.size() == 1 && value[0] >= '0' && value[0] <= '4')
            modeDecision = ModeDecisionOfVhq[value[0] - '0'];
        else if (key == "quant_type" && (value == "mpeg" || value == "h263"))
            mpegQuantiser = value == "mpeg";
        else if (key != "autoaspect" && key != "chroma_opt")
            return std::nullopt;
    }
    const int keyInterval = int(std::floor(10 * framesASecond + 1e-6));
    ffmpeg.insert(ffmpeg.end(),
        { "-g", std::to_string(keyInterval), "-me_quality", "6", "-trellis", "1", "-flags:v", "+mv4+aic", "-mbd",
            modeDecision });
    if (mpegQuantiser)
        ffmpeg.insert(ffmpeg.end(), { "-mpeg_quant", "1" });
    return ffmpeg;
}

// x264 reads its own options in the same words whether mencoder or ffmpeg hands them over, but for those mencoder
// reads itself; ffmpeg wants a value with each.
std::optional<std::vector<std::string>> x264Encoder(const std::vector<std::string>& items)
{
    std::vector<std::string> ffmpeg = { "-c:v", "libx264" };
    std::vector<std::string> parameters;
    for (const std::string& item : items) {
        const std::string key = itemKey(item);
        const std::string value = valueOf(item);
        // x264's own passes, which the program does not name.
        if (key == "pass" || key == "turbo" || key == "stats")
            return std::nullopt;
        if (item.empty())
            continue;
        if (key == "global_header")
            ffmpeg.insert(ffmpeg.end(), { "-flags:v", "+global_header" });
        else if ((key == "profile" || key == "preset" || key == "tune") && !value.empty())
            ffmpeg.insert(ffmpeg.end(), { "-" + key + ":v", value });
        else
            parameters.push_back(value.empty() ? key + "=1" : item);
    }
    if (!parameters.empty())
        ffmpeg.insert(ffmpeg.end(), { "-x264-params", join(parameters, ':') });
    return ffmpeg;
}

std::optional<std::vector<std::string>> encoderOfCodec(
    const VectorOptions& options, const std::vector<std::string>& lavcItems, double framesASecond)
{
    if (options.videoCodec == "lavc")
        return lavcEncoder(lavcItems);
    if (!options.places.videoEncoderOptions)
        return std::nullopt;
    const std::vector<std::string> items = split(options.arguments[*options.places.videoEncoderOptions], ':');
    if (options.videoCodec == "xvid")
        return xvidEncoder(items, framesASecond);
    if (options.videoCodec == "x264")
        return x264Encoder(items);
    return std::nullopt;
}

} // namespace

std::optional<std::vector<std::string>> ffmpegPictureEncoder(const VectorOptions& options, double framesASecond)
{
    // The program marks a pass of two among lavc's items whatever the encoder, and names its log.
    std::vector<std::string> lavcItems = options.lavcItems;
    const std::optional<std::string> pass = itemValue(lavcItems, "vpass");
    removeItems(lavcItems, { "vpass" });
    std::optional<std::vector<std::string>> encoder = encoderOfCodec(options, lavcItems, framesASecond);
    if (!encoder || !pass)
        return encoder;
    const std::optional<std::string> log = optionValue(options.arguments, "-passlogfile");
    if ((*pass != "1" && *pass != "2") || !log)
        return std::nullopt;
    encoder->insert(encoder->end(), { "-pass", *pass, "-passlogfile", *log });
    return encoder;
}

void encodePictureLosslessly(VectorOptions& options)
{
    OptionPlaces& places = options.places;
    bool autoaspect = false;
    if (places.videoEncoderOptions) {
        const std::vector<std::string> items = split(options.arguments[*places.videoEncoderOptions], ':');
        autoaspect = std::find(items.begin(), items.end(), "autoaspect") != items.end();
        options.eraseAt(*places.videoEncoderOptions - 1, 2);
        places.videoEncoderOptions.reset();
    }
    std::erase_if(options.lavcItems, [](const std::string& item) { return !isSoundItem(item) && !isAspectItem(item); });
    options.lavcItems.push_back(LosslessPicture);
    if (autoaspect)
        options.lavcItems.push_back("autoaspect");
    options.eraseOption("-passlogfile");
    options.replaceValue("-ovc", "lavc");
    options.videoCodec = "lavc";
    if (!places.lavc) {
        const auto codec = std::find(options.arguments.begin(), options.arguments.end(), "-ovc");
        const size_t at = size_t(codec - options.arguments.begin()) + 2;
        options.insertAt(at, { "-lavcopts", "" });
        places.lavc = at + 1;
    }
}

} // namespace KoCoreHD
