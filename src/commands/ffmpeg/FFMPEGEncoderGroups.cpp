// The fixed encoder option groups of the ffmpeg-style command base, kept as data: the fixed entries of
// each encoder, its options per rate mode and quality level, and the rate limits that follow them.
#include "commands/ffmpeg/FFMPEGConverterCmd.h"

#include "commands/ffmpeg/SourceStreams.h"
#include "items/DataBase.h"
#include "platform/DebugLog.h"

#include <array>
#include <vector>

namespace ConverterCmd {

namespace {

using Entries = std::vector<const char*>;

// Decides which half of a group AddEncoderGroup reads: levels and cap under variable rate,
// constant otherwise. Under AlwaysVariable the constant field is never read.
enum class RateMode {
    ByTarget, // variable rate when BitrateModel is exactly "VBR", constant otherwise
    AlwaysVariable, // no rate-mode test: the level options and the cap always apply
};

// What follows the level options under variable rate.
enum class VariableCap {
    None,
    MaxRateOr2500, // "-maxrate" MaxVideoBitrate"k", or a bare "2500" when none is set
    MaxRateBufsize, // "-maxrate" MaxVideoBitrate"k" "-bufsize" "18350k"
};

// What constant rate appends.
enum class ConstantRate {
    None,
    MinMaxBufsize, // "-minrate" and "-maxrate" VideoBitrate"k", "-bufsize" "18350k"
    MinMaxBufsizeNeedsBitrate, // the same; the group fails without a VideoBitrate
    MinMaxBufsizeExceptIpod, // nothing for an iPod container, else MinMaxBufsize
};

} // namespace

// Defined outside the unnamed namespace because the header declares ConverterCmd::EncoderGroup for
// the signature of AddEncoderGroup. The groups below are initialised by position, so the order of
// the fields is part of every initialiser.
struct EncoderGroup {
    // Holds pointers, not copies of the text. The entries must live as long as the group, which
    // string literals do.
    Entries fixed;
    RateMode mode = RateMode::ByTarget;
    // Indexed by quality level 0, 1, 2; every other level takes the options of level 0.
    std::array<Entries, 3> levels;
    VariableCap cap = VariableCap::None;
    ConstantRate constant = ConstantRate::None;
    // "-pix_fmt" "yuv420p" for slideshows and for sources of another pixel format.
    bool yuv420p = false;
};

namespace {

using Group = EncoderGroup;

// A lower "-qscale:v" means a finer picture and a larger file, so level 0 is the coarsest and
// level 2 the finest. The upper quantizer bound tightens along with it: 41, 28, 15.
const std::array<Entries, 3> MpegLevels = { {
    { "-qmin", "2", "-qmax", "41", "-qscale:v", "10" },
    { "-qmin", "2", "-qmax", "28", "-qscale:v", "4" },
    { "-qmin", "2", "-qmax", "15", "-qscale:v", "2" },
} };

// Differs from MpegLevels only in the "-qscale:v" of levels 1 and 2, which is 3 and 1 here instead
// of 4 and 2.
const std::array<Entries, 3> Mpeg4Levels = { {
    { "-qmin", "2", "-qmax", "41", "-qscale:v", "10" },
    { "-qmin", "2", "-qmax", "28", "-qscale:v", "3" },
    { "-qmin", "2", "-qmax", "15", "-qscale:v", "1" },
} };

// Only the encoder name differs between MPEG-1 and MPEG-2, so a change here reaches both. "-g"
// "12" puts at most 12 frames in a group, half a second at 24 frames per second.
Entries mpeg12Fixed(const char* encoder)
{
    return { "-c:v", encoder, "-g", "12", "-mbd", "rd", "-trellis", "1", "-flags", "+mv0", "-cmp", "0", "-subcmp",
        "2" };
}

// Shared by the Mpeg4 and Xvid groups. "-bf" "0" turns B-frames off, and "-g" "250" allows ten
// seconds between key frames at 25 frames per second.
Entries mpeg4Fixed(const char* encoder)
{
    return { "-c:v", encoder, "-mbd", "2", "-flags", "+mv4+aic", "-trellis", "2", "-cmp", "2", "-subcmp", "2", "-bf",
        "0", "-level", "3", "-g", "250" };
}

// The only group that fails without a VideoBitrate under constant rate, and the only one with the
// 2500 fallback under variable rate. A lower "-crf" means better quality, so the levels run from
// 24 through 22 to 15, with "-qmax" narrowing from 41 to 15.
const Group H264Main {
    { "-c:v", "libx264", "-flags", "+loop", "-cmp", "chroma", "-partitions", "+parti4x4+partp8x8+partb8x8",
        "-me_method", "hex", "-subq", "6", "-me_range", "16", "-g", "250", "-keyint_min", "25", "-sc_threshold", "40",
        "-i_qfactor", "0.71", "-b_strategy", "1", "-qcomp", "0.6", "-qdiff", "4", "-bf", "3", "-coder", "1", "-refs",
        "3", "-direct-pred", "1", "-trellis", "1", "-wpredp", "2" },
    RateMode::ByTarget,
    { {
        { "-crf", "24", "-qmin", "2", "-qmax", "41" },
        { "-crf", "22", "-qmin", "2", "-qmax", "30" },
        { "-crf", "15", "-qmin", "2", "-qmax", "15" },
    } },
    VariableCap::MaxRateOr2500,
    ConstantRate::MinMaxBufsizeNeedsBitrate,
    true,
};

// The baseline profile allows neither B-frames nor CABAC coding, so "-bf" "0" and "-coder" "0"
// have to stay together with "-profile:v" "baseline". H264Main uses both features and therefore
// cannot simply take over this profile entry.
const Group H264Baseline {
    { "-c:v", "libx264", "-flags", "+loop", "-cmp", "chroma", "-deblock", "0:0", "-bt", "256k", "-coder", "0",
        "-me_method", "epzs", "-me_range", "16", "-subq", "5", "-partitions", "+parti4x4+parti8x8+partp8x8", "-g",
        "200", "-keyint_min", "25", "-trellis", "2", "-sc_threshold", "40", "-i_qfactor", "0.71", "-b_strategy", "1",
        "-qcomp", "0.6", "-qdiff", "4", "-refs", "2", "-direct-pred", "1", "-wpredp", "2", "-rc_lookahead", "30",
        "-profile:v", "baseline", "-level", "30", "-bf", "0", "-coder", "0" },
    RateMode::ByTarget,
    { {
        { "-crf", "28", "-qmin", "10", "-qmax", "41" },
        { "-crf", "22", "-qmin", "5", "-qmax", "30" },
        { "-crf", "16", "-qmin", "5", "-qmax", "20" },
    } },
    VariableCap::MaxRateBufsize,
    ConstantRate::MinMaxBufsize,
    true,
};

// The quality level picks an encoder preset here, not a quantizer range: a slower preset spends
// more time to compress better. No "-crf" is given, so the encoder's own default rate control
// applies below the cap.
const Group H265 {
    { "-c:v", "libx265" },
    RateMode::AlwaysVariable,
    { {
        { "-preset:v", "veryfast" },
        { "-preset:v", "fast" },
        { "-preset:v", "slow" },
    } },
    VariableCap::MaxRateBufsize,
    ConstantRate::None,
    true,
};

// The three levels are equal, so VbrQuality makes no difference to this group. Under constant rate
// just the fixed entries and the pixel format remain.
const Group H264Hd {
    { "-c:v", "libx264", "-preset", "slower" },
    RateMode::ByTarget,
    { {
        { "-crf", "20", "-qp", "0" },
        { "-crf", "20", "-qp", "0" },
        { "-crf", "20", "-qp", "0" },
    } },
    VariableCap::None,
    ConstantRate::None,
    true,
};

// MpegLevels is copied in when the program starts. Objects of one source file are initialised from
// top to bottom, so the level tables must stay above the groups that use them.
const Group Mpeg1 { mpeg12Fixed("mpeg1video"), RateMode::ByTarget, MpegLevels, VariableCap::MaxRateBufsize,
    ConstantRate::MinMaxBufsize, false };
const Group Mpeg2 { mpeg12Fixed("mpeg2video"), RateMode::ByTarget, MpegLevels, VariableCap::MaxRateBufsize,
    ConstantRate::MinMaxBufsize, false };
// This group and Xvid are the two that leave out the rate limits for an iPod container under
// constant rate; under variable rate the container makes no difference.
const Group Mpeg4 { mpeg4Fixed("mpeg4"), RateMode::ByTarget, Mpeg4Levels, VariableCap::MaxRateBufsize,
    ConstantRate::MinMaxBufsizeExceptIpod, false };
// Has the fixed entries of Mpeg4 but the levels of MPEG-1 and MPEG-2: quality level 1 gives
// "-qscale:v" "4" where Mpeg4 gives "3".
const Group Xvid { mpeg4Fixed("libxvid"), RateMode::ByTarget, MpegLevels, VariableCap::MaxRateBufsize,
    ConstantRate::MinMaxBufsizeExceptIpod, false };

// The VP8 quantizer scale ends at 63, so "-qmax" "63" at level 0 sets no upper bound. Variable
// rate has no cap here; constant rate still adds the limits.
const Group Vp8 {
    { "-c:v", "vp8" },
    RateMode::ByTarget,
    { {
        { "-crf", "30", "-qmin", "4", "-qmax", "63" },
        { "-crf", "10", "-qmin", "4", "-qmax", "30" },
        { "-crf", "5", "-qmin", "4", "-qmax", "15" },
    } },
    VariableCap::None,
    ConstantRate::MinMaxBufsize,
    false,
};

// The yuv420p flag must stay false: TFFMPEGProResConverterCmd::AddVideoCodec appends its own
// 10-bit 4:2:2 "-pix_fmt" after this group. Under constant rate only the encoder name is appended.
const Group ProRes {
    { "-c:v", "prores" },
    RateMode::ByTarget,
    { {
        { "-qmin", "2", "-qmax", "41", "-qscale:v", "6" },
        { "-qmin", "2", "-qmax", "28", "-qscale:v", "3" },
        { "-qmin", "2", "-qmax", "15", "-qscale:v", "1" },
    } },
    VariableCap::None,
    ConstantRate::None,
    false,
};

// Makes a group that gives the same entries in either rate mode: its levels are empty, which
// AddEncoderGroup skips, and it has neither cap nor constant limits.
Group fixedOnly(Entries entries)
{
    return { std::move(entries), RateMode::ByTarget, {}, VariableCap::None, ConstantRate::None, false };
}

// Groups of fixed entries only.
const Group Rv20 = fixedOnly({ "-c:v", "rv20" });
const Group Flv = fixedOnly({ "-c:v", "flv" });
const Group Flv1 = fixedOnly({ "-c:v", "flv1" });
const Group Wmv2 = fixedOnly({ "-c:v", "wmv2" });
// Encoder names that begin with "lib" belong to external libraries, so the engine must have been
// built with them.
const Group Aac = fixedOnly({ "-c:a", "libfdk_aac" });
const Group Ac3 = fixedOnly({ "-c:a", "ac3" });
// "-strict" "-2" lets the engine use an encoder that it marks as experimental.
const Group Dts = fixedOnly({ "-c:a", "dts", "-strict", "-2" });
const Group Flac = fixedOnly({ "-c:a", "flac" });
const Group Alac = fixedOnly({ "-c:a", "alac" });
const Group Vorbis = fixedOnly({ "-c:a", "libvorbis" });
const Group Wma = fixedOnly({ "-c:a", "wmav2" });
const Group Mp2 = fixedOnly({ "-c:a", "mp2" });
const Group Mp3 = fixedOnly({ "-c:a", "libmp3lame" });

// The engine reads the suffix as thousands, so "4000" becomes "4000k", which is 4,000,000 bits per
// second.
QString kSuffixed(const QString& value)
{
    return value + u'k';
}

} // namespace

// Appends the fixed entries, then the rate options, then the pixel format. For H264Main with
// "VBR", quality level 1 and MaxVideoBitrate "4000", the fixed entries are followed by "-crf" "22"
// "-qmin" "2" "-qmax" "30" "-maxrate" "4000k", and by "-pix_fmt" "yuv420p" where AddPixelFormat
// finds it needed.
bool TFFMPEGConverterCmd::AddEncoderGroup(TVideoConverter::TDataBase& item, const EncoderGroup& group)
{
    const auto& target = item.Target;
    // The groups made by fixedOnly have empty level lists. AddArgs refuses an empty table, so they
    // are skipped before the call.
    const auto addEntries = [this](const Entries& entries) {
        if (!entries.empty())
            AddArgs(entries.data(), int(entries.size()));
    };
    // Equal lower and upper limits hold the rate constant: VideoBitrate "1500" gives "-minrate"
    // "1500k" "-maxrate" "1500k" "-bufsize" "18350k".
    const auto addMinMaxBufsize = [this, &target] {
        for (const QString& arg :
            { QStringLiteral("-minrate"), kSuffixed(target.VideoBitrate), QStringLiteral("-maxrate"),
                kSuffixed(target.VideoBitrate), QStringLiteral("-bufsize"), QStringLiteral("18350k") })
            AddArg(arg);
    };

    addEntries(group.fixed);
    // The comparison is case-sensitive, so "vbr" or an empty model takes the constant branch.
    const bool variable = group.mode == RateMode::AlwaysVariable || target.BitrateModel == u"VBR";
    if (variable) {
        // Keeps the index inside the array of three: a level of -1 or 5 from a profile falls back
        // to 0.
        const int level = target.VbrQuality == 1 || target.VbrQuality == 2 ? target.VbrQuality : 0;
        addEntries(group.levels[size_t(level)]);
        switch (group.cap) {
        case VariableCap::None:
            break;
        case VariableCap::MaxRateOr2500:
            AddArg(QStringLiteral("-maxrate"));
            // Without a maximum the bare number is passed, as profiles have always produced it.
            AddArg(target.MaxVideoBitrate.isEmpty() ? QStringLiteral("2500") : kSuffixed(target.MaxVideoBitrate));
            break;
        case VariableCap::MaxRateBufsize:
            for (const QString& arg : { QStringLiteral("-maxrate"), kSuffixed(target.MaxVideoBitrate),
                     QStringLiteral("-bufsize"), QStringLiteral("18350k") })
                AddArg(arg);
            break;
        }
    } else {
        switch (group.constant) {
        case ConstantRate::None:
            break;
        case ConstantRate::MinMaxBufsizeNeedsBitrate:
            if (target.VideoBitrate.isEmpty()) {
                // The fixed entries are already in the vector at this point, so the caller has to
                // stop the build on false.
                DebugLog::sendError(QStringLiteral("dataBase->Target.VideoBitrate is empty"));
                return false;
            }
            addMinMaxBufsize();
            break;
        case ConstantRate::MinMaxBufsizeExceptIpod:
            // Tests for a part of the lower-cased name, so "iPod" matches, and so does a longer
            // name that contains it.
            if (target.FileFormat.toLower().contains(u"ipod"))
                break;
            addMinMaxBufsize();
            break;
        case ConstantRate::MinMaxBufsize:
            addMinMaxBufsize();
            break;
        }
    }
    if (group.yuv420p)
        AddPixelFormat(item);
    return true;
}

// Converts only where needed, since 8-bit 4:2:0 is the layout players support most widely.
// Slideshow frames arrive as bitmaps, so they are converted in every case.
void TFFMPEGConverterCmd::AddPixelFormat(TVideoConverter::TDataBase& item)
{
    bool convert = item.GetType() == u"Image";
    if (!convert && dynamic_cast<TVideoConverter::TVideoData*>(&item)) {
        const auto* video = static_cast<TVideoConverter::TVideoData*>(&item);
        const Video* chosen = SourceStreams::VideoAt(video->VideoFile.get(), video->VideoEditInfo.VideoIndex);
        // Looks at the stream chosen by VideoIndex. Without one nothing is appended, and the
        // encoder settles the format itself. The match is exact, so "yuvj420p" is converted too.
        convert = chosen && chosen->m_PixelFormat != u"yuv420p";
    }
    if (convert) {
        AddArg(QStringLiteral("-pix_fmt"));
        AddArg(QStringLiteral("yuv420p"));
    }
}

// This and the functions below each bind one group to the common step signature, so that format
// rows and codec choices can name them by member pointer without knowing EncoderGroup. The audio
// groups have fixed entries only, so the rate mode does not affect them and their steps return
// true.
bool TFFMPEGConverterCmd::AddAacAudioCodec(TVideoConverter::TDataBase& item)
{
    return AddEncoderGroup(item, Aac);
}
bool TFFMPEGConverterCmd::AddAc3AudioCodec(TVideoConverter::TDataBase& item)
{
    return AddEncoderGroup(item, Ac3);
}
bool TFFMPEGConverterCmd::AddDtsAudioCodec(TVideoConverter::TDataBase& item)
{
    return AddEncoderGroup(item, Dts);
}
bool TFFMPEGConverterCmd::AddFlacAudioCodec(TVideoConverter::TDataBase& item)
{
    return AddEncoderGroup(item, Flac);
}
bool TFFMPEGConverterCmd::AddAlacAudioCodec(TVideoConverter::TDataBase& item)
{
    return AddEncoderGroup(item, Alac);
}
bool TFFMPEGConverterCmd::AddVorbisAudioCodec(TVideoConverter::TDataBase& item)
{
    return AddEncoderGroup(item, Vorbis);
}
bool TFFMPEGConverterCmd::AddWmaAudioCodec(TVideoConverter::TDataBase& item)
{
    return AddEncoderGroup(item, Wma);
}
bool TFFMPEGConverterCmd::AddMp2AudioCodec(TVideoConverter::TDataBase& item)
{
    return AddEncoderGroup(item, Mp2);
}
bool TFFMPEGConverterCmd::AddMp3AudioCodec(TVideoConverter::TDataBase& item)
{
    return AddEncoderGroup(item, Mp3);
}
// The only one of these group steps that can return false; a command that chooses it depends on
// the target's VideoBitrate under constant rate.
bool TFFMPEGConverterCmd::AddH264MainVideoCodec(TVideoConverter::TDataBase& item)
{
    return AddEncoderGroup(item, H264Main);
}
bool TFFMPEGConverterCmd::AddH264BaselineVideoCodec(TVideoConverter::TDataBase& item)
{
    return AddEncoderGroup(item, H264Baseline);
}
// BitrateModel is not consulted: the preset of the quality level and the cap from MaxVideoBitrate
// are appended even for a constant-rate target.
bool TFFMPEGConverterCmd::AddH265VideoCodec(TVideoConverter::TDataBase& item)
{
    return AddEncoderGroup(item, H265);
}
bool TFFMPEGConverterCmd::AddH264HDVideoCodec(TVideoConverter::TDataBase& item)
{
    return AddEncoderGroup(item, H264Hd);
}
bool TFFMPEGConverterCmd::AddMpeg1VideoCodec(TVideoConverter::TDataBase& item)
{
    return AddEncoderGroup(item, Mpeg1);
}
bool TFFMPEGConverterCmd::AddMpeg2VideoCodec(TVideoConverter::TDataBase& item)
{
    return AddEncoderGroup(item, Mpeg2);
}
bool TFFMPEGConverterCmd::AddMpeg4VideoCodec(TVideoConverter::TDataBase& item)
{
    return AddEncoderGroup(item, Mpeg4);
}
bool TFFMPEGConverterCmd::AddXvidVideoCodec(TVideoConverter::TDataBase& item)
{
    return AddEncoderGroup(item, Xvid);
}
// Rv20, like the two FLV groups and Wmv2, appends just the encoder name; the quality level and
// rate limits of the target have no effect in this step.
bool TFFMPEGConverterCmd::AddRv20VideoCodec(TVideoConverter::TDataBase& item)
{
    return AddEncoderGroup(item, Rv20);
}
bool TFFMPEGConverterCmd::AddFlvVideoCodec(TVideoConverter::TDataBase& item)
{
    return AddEncoderGroup(item, Flv);
}
bool TFFMPEGConverterCmd::AddFlv1VideoCodec(TVideoConverter::TDataBase& item)
{
    return AddEncoderGroup(item, Flv1);
}
bool TFFMPEGConverterCmd::AddVp8VideoCodec(TVideoConverter::TDataBase& item)
{
    return AddEncoderGroup(item, Vp8);
}
bool TFFMPEGConverterCmd::AddWmv2VideoCodec(TVideoConverter::TDataBase& item)
{
    return AddEncoderGroup(item, Wmv2);
}
// Adds neither profile nor pixel format; the ProRes command appends those itself after this call.
bool TFFMPEGConverterCmd::AddProResVideoCodec(TVideoConverter::TDataBase& item)
{
    return AddEncoderGroup(item, ProRes);
}

} // namespace ConverterCmd
