/*
 * Supplies what single video formats add to the shared build: name, encoder groups, container and,
 * for some, the frame rate, channel, aspect or filter step. Plain formats are rows of data that
 * name their encoder steps by member pointer, while formats that must look at the target or the
 * source first override the steps in code. The order of the steps stays with the base class, whose
 * builds call these overrides to append to one vector. The helpers in the unnamed namespace are
 * not members and cannot reach the protected AddArg, so they work through an Append callback or
 * through public steps.
 */
#include "commands/ffmpeg/FFMPEGFormatCommands.h"

#include "commands/ffmpeg/SourceStreams.h"
#include "items/ParseDecimalText.h"
#include "items/SourceData.h"
#include "items/TargetText.h"
#include "items/VideoData.h"
#include "platform/DebugLog.h"

#include <functional>
#include <iterator>

using C = ConverterCmd::TFFMPEGConverterCmd;

// Only the key is set; a row without encoder steps or container entries leaves those fields at
// their defaults.
const ConverterCmd::FormatRow TMuxConverterCmd::Row { .key = "MUX" };

namespace ConverterCmd {

// Designated initialisers must follow the order in which FormatRow declares its fields, so key,
// video, audio, container and expand keep this order in every row.
const FormatRow TFFMPEGH265ConverterCmd::Row { .key = "Video_To_X265_MKV_With_AVEncoder",
    .video = &C::AddH265VideoCodec,
    .audio = &C::AddAacAudioCodec,
    .container = { "-f", "matroska" } };
const FormatRow TFFMPEG3g2ConverterCmd::Row { .key = "Video_To_3G2_With_AVEncoder",
    .video = &C::AddXvidVideoCodec,
    .audio = &C::AddAacAudioCodec,
    .container = { "-f", "3g2" } };
// The H264Main group makes this format fail under constant rate when the target has no
// VideoBitrate.
const FormatRow TFFMPEGF4vConverterCmd::Row { .key = "Video_To_F4V_With_AVEncoder",
    .video = &C::AddH264MainVideoCodec,
    .audio = &C::AddMp3AudioCodec,
    .container = { "-f", "f4v" } };
const FormatRow TFFMPEGRmConverterCmd::Row { .key = "Video_To_RM_With_AVEncoder",
    .video = &C::AddRv20VideoCodec,
    .audio = &C::AddAc3AudioCodec,
    .container = { "-f", "rm" } };
const FormatRow TFFMPEGSwfConverterCmd::Row { .key = "Video_To_SWF_With_AVEncoder",
    .video = &C::AddFlv1VideoCodec,
    .audio = &C::AddMp3AudioCodec,
    .container = { "-f", "swf" } };
const FormatRow TFFMPEGWebmConverterCmd::Row { .key = "Video_To_WEBM_With_AVEncoder",
    .video = &C::AddVp8VideoCodec,
    .audio = &C::AddVorbisAudioCodec,
    .container = { "-f", "webm" } };
const FormatRow TFFMPEGWmvConverterCmd::Row {
    .key = "Video_To_WMV2_With_AVEncoder", .video = &C::AddWmv2VideoCodec, .audio = &C::AddWmaAudioCodec
};
// "-target" is a preset of the engine that sets codecs, rates and buffer sizes for a DVD, which is
// why neither this row nor the PAL one names an encoder.
const FormatRow TFFMPEGNtscConverterCmd::Row {
    .key = "Video_To_NTSCDVD_With_AVEncoder", .container = { "-target", "ntsc-dvd", "-f", "dvd" }, .expand = true
};
const FormatRow TFFMPEGPalConverterCmd::Row {
    .key = "Video_To_PALDVD_With_AVEncoder", .container = { "-target", "pal-dvd", "-f", "dvd" }, .expand = true
};

// The second text is the ProRes profile number, kept as text because it goes into the vector
// unchanged. A higher number means a higher data rate, from 0 for the proxy profile to 3 for HQ.
const ProResProfile TFFMPEGProRes422HQConverterCmd::Profile { "Video_To_ProRes422HQ_With_AVEncoder", "3" };
const ProResProfile TFFMPEGProRes422ConverterCmd::Profile { "Video_To_ProRes422_With_AVEncoder", "2" };
const ProResProfile TFFMPEGProRes422LTConverterCmd::Profile { "Video_To_ProRes422LT_With_AVEncoder", "1" };
const ProResProfile TFFMPEGProRes422PoxyConverterCmd::Profile { "Video_To_ProRes422Poxy_With_AVEncoder", "0" };

namespace {

// About 23.976 frames per second. The fraction states the rate exactly, where a rounded decimal
// would drift over a long film.
const QString NTSC_FILM_RATE = QStringLiteral("24000/1001");

const char* const ASF_CONTAINER[] = { "-f", "asf" };
const char* const CONTAINER_3GP[] = { "-f", "3gp" };
const char* const FLV_CONTAINER[] = { "-f", "flv" };
const char* const MATROSKA_CONTAINER[] = { "-f", "matroska" };
const char* const MOV_CONTAINER[] = { "-f", "mov" };
const char* const TWO_CHANNELS[] = { "-ac", "2" };
const char* const PRORES_PIXEL_FORMAT[] = { "-pix_fmt", "yuv422p10le" };

using Append = std::function<void(const QString&)>;

// The first group whose fragment the lower-cased codec name holds; null when none does.
struct CodecChoice {
    // Must be written in lower case, because only the codec name is lowered before the search.
    const char16_t* fragment;
    EncoderStep step;
};

// The order of the choices matters: a name that holds two fragments takes the earlier one. "H264"
// is lowered to "h264" and matches "264". A name without a match, the empty one included, is
// logged and ends the build. The result is that of the chosen step, so a group that fails for lack
// of a bitrate fails here too.
bool RunChosenGroup(TFFMPEGConverterCmd& cmd, TVideoConverter::TDataBase& item, const QString& codecName,
    std::initializer_list<CodecChoice> choices)
{
    const QString name = codecName.toLower();
    for (const CodecChoice& choice : choices) {
        if (name.contains(QStringView(choice.fragment)))
            return (cmd.*choice.step)(item);
    }
    DebugLog::sendError(
        QStringLiteral("The command %1 has no encoder for the codec \"%2\"").arg(cmd.GetName(), codecName));
    return false;
}

void AppendAll(const Append& append, std::initializer_list<QString> entries)
{
    for (const QString& entry : entries)
        append(entry);
}

// The MP4-family container named by the target's FileFormat.
void AppendMp4Container(const TVideoConverter::TDataBase& item, const Append& append)
{
    // "iPod" gives "-f" "ipod" and "MOV" gives "-f" "mov"; any other format, the empty text
    // included, becomes "mp4". The comparison is for the whole name, not a part of it.
    const QString format = item.Target.FileFormat.toLower();
    const bool named = format == u"ipod" || format == u"mov";
    AppendAll(append, { QStringLiteral("-f"), named ? format : QStringLiteral("mp4") });
}

// The bounds are not alike: 150 still counts as inside, 20 already as outside. A rate of 0 is
// outside as well, so an unknown rate ends up as the film rate.
bool OutsideMpegRates(double rate)
{
    return rate > 150 || rate <= 20;
}

// The frame rate step of the MPEG-1 and MPEG-2 encoders.
bool AppendMpegFrameRate(const TVideoConverter::TDataBase& item, const Append& append)
{
    // An empty rate is refused before IsNumeric is asked, because IsNumeric takes the empty text
    // for a number.
    const QString& rate = item.Target.Framerate;
    if (rate.isEmpty()) {
        DebugLog::sendError(QStringLiteral("dataBase->Target.Framerate is empty"));
        return false;
    }
    if (IsNumeric(rate)) {
        double value = 0;
        ParseDecimalText(rate, value);
        QString chosen = rate;
        // 23.97 and 29.97 lie inside the range, so they need tests of their own to become exact
        // fractions. "25" is passed on as "25", "29.97" becomes "30000/1001", and "15" is out of
        // range and becomes "24000/1001".
        if (rate == u"23.97" || OutsideMpegRates(value))
            chosen = NTSC_FILM_RATE;
        else if (rate == u"29.97")
            chosen = QStringLiteral("30000/1001");
        AppendAll(append, { QStringLiteral("-r"), chosen });
        return true;
    }
    // The profile asks for the source's rate: the engine keeps it unless the encoders cannot take it.
    const Video* first = SourceStreams::FirstVideo(SourceStreams::Of(item));
    // A source without a video stream is no error here: no rate is appended and the build goes on.
    if (!first)
        return true;
    DebugLog::send(QStringLiteral("sourc FPS:") + first->m_FrameRate);
    double sourceRate = 0;
    ParseDecimalText(first->m_FrameRate, sourceRate);
    // A source of 25 gets no "-r" and keeps its rate, while one of 15 is converted to the film
    // rate.
    if (OutsideMpegRates(sourceRate))
        AppendAll(append, { QStringLiteral("-r"), NTSC_FILM_RATE });
    return true;
}

// Whether the MPEG-4 encoder must be given a rate for a source whose own rate it cannot keep.
bool NeedsMpeg4FilmRate(const TVideoConverter::TDataBase& item)
{
    // A number in the profile takes precedence, and the base step handles it. The empty text
    // counts as numeric, so it goes to the base as well.
    if (IsNumeric(item.Target.Framerate))
        return false;
    const Video* first = SourceStreams::FirstVideo(SourceStreams::Of(item));
    if (!first)
        return false;
    const QString codec = first->m_Codec.toLower();
    // Any one of these reasons is enough; safe mode applies whatever the codec. The small bound
    // stands in for a comparison with zero, so a rate that was never determined, or a negative
    // one, also gets the film rate.
    return codec.contains(u"rv40") || codec.contains(u"wvp2") || item.Global.UseSafeMode
        || first->m_FrameRateValue <= 0.0000001;
}

} // namespace

// Changes the item itself, so the setting outlives the build and every later step sees it. An item
// that is not a TSourceData is left alone.
void ForceAutoExpand(TVideoConverter::TDataBase& item)
{
    if (auto* source = dynamic_cast<TVideoConverter::TSourceData*>(&item))
        source->VideoEditInfo.AutoExpand = true;
}

// H.264

QString TFFMPEGH264ConverterCmd::GetName() const
{
    return QStringLiteral("Video_To_H264_With_AVEncoder");
}

bool TFFMPEGH264ConverterCmd::AddVideoCodec(TVideoConverter::TDataBase& item)
{
    return AddH264BaselineVideoCodec(item);
}

bool TFFMPEGH264ConverterCmd::AddAudioCodec(TVideoConverter::TDataBase& item)
{
    return AddAacAudioCodec(item);
}

bool TFFMPEGH264ConverterCmd::AddOutputFormat(TVideoConverter::TDataBase& item)
{
    AppendMp4Container(item, [this](const QString& arg) { AddArg(arg); });
    return true;
}

QString TFFMPEGH264HDConverterCmd::GetName() const
{
    return QStringLiteral("Video_To_HD_H264_With_AVEncoder");
}

bool TFFMPEGH264HDConverterCmd::AddVideoCodec(TVideoConverter::TDataBase& item)
{
    // The HD group has equal levels and no rate limits, so the target's quality level and rate
    // mode do not change the picture settings added here.
    return AddH264HDVideoCodec(item);
}

// MPEG-4

QString TFFMPEGMPEG4ConverterCmd::GetName() const
{
    return QStringLiteral("Video_To_MPEG4_With_AVEncoder");
}

bool TFFMPEGMPEG4ConverterCmd::AddVideoCodec(TVideoConverter::TDataBase& item)
{
    return AddMpeg4VideoCodec(item);
}

bool TFFMPEGMPEG4ConverterCmd::AddFrameRate(TVideoConverter::TDataBase& item)
{
    // Either the base step or the film rate adds the "-r", never both, so the vector does not get
    // two competing rates from this step.
    if (!NeedsMpeg4FilmRate(item))
        return TFFMPEGConverterCmd::AddFrameRate(item);
    AddArg(QStringLiteral("-r"));
    AddArg(NTSC_FILM_RATE);
    return true;
}

bool TFFMPEGMPEG4ConverterCmd::AddAudioCodec(TVideoConverter::TDataBase& item)
{
    return AddAacAudioCodec(item);
}

bool TFFMPEGMPEG4ConverterCmd::AddOutputFormat(TVideoConverter::TDataBase& item)
{
    AppendMp4Container(item, [this](const QString& arg) { AddArg(arg); });
    return true;
}

QString TFFMPEGAsfConverterCmd::GetName() const
{
    return QStringLiteral("Video_To_ASF_With_AVEncoder");
}

bool TFFMPEGAsfConverterCmd::AddAudioCodec(TVideoConverter::TDataBase& item)
{
    return AddWmaAudioCodec(item);
}

bool TFFMPEGAsfConverterCmd::AddOutputFormat(TVideoConverter::TDataBase&)
{
    return AddArgs(ASF_CONTAINER, int(std::size(ASF_CONTAINER)));
}

QString TFFMPEGAviConverterCmd::GetName() const
{
    return QStringLiteral("Video_To_AVI_With_AVEncoder");
}

bool TFFMPEGAviConverterCmd::AddAudioCodec(TVideoConverter::TDataBase& item)
{
    return AddMp3AudioCodec(item);
}

bool TFFMPEGAviConverterCmd::AddOutputFormat(TVideoConverter::TDataBase& item)
{
    // The encoder is MPEG-4 either way; players pick their decoder by the tag.
    const QString codec = item.Target.VideoCodec.toLower();
    QString tag;
    // "Xvid" gives "-tag:v" "XVID" "-f" "avi". A name that holds both fragments takes XVID, as
    // that is tested first.
    if (codec.contains(u"xvid"))
        tag = QStringLiteral("XVID");
    else if (codec.contains(u"divx"))
        tag = QStringLiteral("DIVX");
    else {
        // An unknown codec is noticed only in this late step, when codec and filter options are
        // already in the vector, so the whole build is given up.
        DebugLog::sendError(QStringLiteral("An AVI of the video codec \"%1\" has no tag").arg(item.Target.VideoCodec));
        return false;
    }
    AppendAll([this](const QString& arg) { AddArg(arg); },
        { QStringLiteral("-tag:v"), tag, QStringLiteral("-f"), QStringLiteral("avi") });
    return true;
}

QString TFFMPEGMPEG4MP3ConverterCmd::GetName() const
{
    return QStringLiteral("Video_To_MP4_MP3Audio_With_AVEncoder");
}

bool TFFMPEGMPEG4MP3ConverterCmd::AddAudioCodec(TVideoConverter::TDataBase& item)
{
    return AddMp3AudioCodec(item);
}

// 3GP and FLV

QString TFFMPEG3gpConverterCmd::GetName() const
{
    return QStringLiteral("Video_To_3GP_With_AVEncoder");
}

bool TFFMPEG3gpConverterCmd::AddVideoCodec(TVideoConverter::TDataBase& item)
{
    // "Xvid" takes the Xvid group and "H264" the baseline one; any other codec name stops the
    // build.
    return RunChosenGroup(*this, item, item.Target.VideoCodec,
        { { u"xvid", &C::AddXvidVideoCodec }, { u"264", &C::AddH264BaselineVideoCodec } });
}

bool TFFMPEG3gpConverterCmd::AddAudioCodec(TVideoConverter::TDataBase& item)
{
    return AddAacAudioCodec(item);
}

bool TFFMPEG3gpConverterCmd::AddOutputFormat(TVideoConverter::TDataBase&)
{
    return AddArgs(CONTAINER_3GP, int(std::size(CONTAINER_3GP)));
}

QString TFFMPEGFlvConverterCmd::GetName() const
{
    return QStringLiteral("Video_To_FLV_With_AVEncoder");
}

bool TFFMPEGFlvConverterCmd::AddVideoCodec(TVideoConverter::TDataBase& item)
{
    // H.264 uses the main group here, not the baseline one of 3GP and MKV, and so needs a
    // VideoBitrate under constant rate. The engine's "flv" encoder writes the Sorenson variant of
    // H.263, hence the fragment "263".
    return RunChosenGroup(*this, item, item.Target.VideoCodec,
        { { u"264", &C::AddH264MainVideoCodec }, { u"263", &C::AddFlvVideoCodec } });
}

bool TFFMPEGFlvConverterCmd::AddAudioCodec(TVideoConverter::TDataBase& item)
{
    return AddMp3AudioCodec(item);
}

bool TFFMPEGFlvConverterCmd::AddOutputFormat(TVideoConverter::TDataBase&)
{
    return AddArgs(FLV_CONTAINER, int(std::size(FLV_CONTAINER)));
}

// Matroska

QString TFFMPEGMkvConverterCmd::GetName() const
{
    return QStringLiteral("Video_To_MKV_With_AVEncoder");
}

bool TFFMPEGMkvConverterCmd::AddVideoCodec(TVideoConverter::TDataBase& item)
{
    return RunChosenGroup(*this, item, item.Target.VideoCodec,
        { { u"264", &C::AddH264BaselineVideoCodec }, { u"xvid", &C::AddXvidVideoCodec } });
}

bool TFFMPEGMkvConverterCmd::AddAudioCodec(TVideoConverter::TDataBase& item)
{
    // The audio encoder follows the target's AudioCodec, independently of the video choice. A
    // codec outside these three, such as "dts", ends the build.
    return RunChosenGroup(*this, item, item.Target.AudioCodec,
        { { u"mp3", &C::AddMp3AudioCodec }, { u"aac", &C::AddAacAudioCodec }, { u"ac3", &C::AddAc3AudioCodec } });
}

bool TFFMPEGMkvConverterCmd::AddOutputFormat(TVideoConverter::TDataBase&)
{
    return AddArgs(MATROSKA_CONTAINER, int(std::size(MATROSKA_CONTAINER)));
}

QString TFFMPEGMkvHDConverterCmd::GetName() const
{
    return QStringLiteral("Video_To_HD_MKV_With_AVEncoder");
}

bool TFFMPEGMkvHDConverterCmd::AddVideoCodec(TVideoConverter::TDataBase& item)
{
    // The target's VideoCodec is not looked at, so unlike the plain MKV command this step cannot
    // fail over an unknown codec name.
    return AddH264HDVideoCodec(item);
}

// MPEG-1 and MPEG-2

QString TFFMPEGMpeg1ConverterCmd::GetName() const
{
    return QStringLiteral("Video_To_MPEG1_With_AVEncoder");
}

bool TFFMPEGMpeg1ConverterCmd::AddVideoCodec(TVideoConverter::TDataBase& item)
{
    return AddMpeg1VideoCodec(item);
}

bool TFFMPEGMpeg1ConverterCmd::AddFrameRate(TVideoConverter::TDataBase& item)
{
    // MPEG video allows only a fixed list of frame rates, so this replaces the base step instead
    // of adding to it. False comes back only for an empty target rate.
    return AppendMpegFrameRate(item, [this](const QString& arg) { AddArg(arg); });
}

bool TFFMPEGMpeg1ConverterCmd::AddAudioCodec(TVideoConverter::TDataBase& item)
{
    return AddMp2AudioCodec(item);
}

bool TFFMPEGMpeg1ConverterCmd::AddChannels(TVideoConverter::TDataBase&)
{
    // MPEG-1 audio has at most two channels, so a source with more is mixed down and the target's
    // channel setting is not read.
    return AddArgs(TWO_CHANNELS, int(std::size(TWO_CHANNELS)));
}

QString TFFMPEGMpeg2ConverterCmd::GetName() const
{
    return QStringLiteral("Video_To_MPEG2_With_AVEncoder");
}

bool TFFMPEGMpeg2ConverterCmd::AddVideoCodec(TVideoConverter::TDataBase& item)
{
    return AddMpeg2VideoCodec(item);
}

bool TFFMPEGMpeg2ConverterCmd::AddFrameRate(TVideoConverter::TDataBase& item)
{
    // The same rule as for MPEG-1, through the shared helper, so both formats treat a given rate
    // alike.
    return AppendMpegFrameRate(item, [this](const QString& arg) { AddArg(arg); });
}

bool TFFMPEGMpeg2ConverterCmd::AddAudioCodec(TVideoConverter::TDataBase& item)
{
    return AddMp2AudioCodec(item);
}

QString TFFMPEGMpeg2Ac3ConverterCmd::GetName() const
{
    return QStringLiteral("Video_To_MPEG2AC3_With_AVEncoder");
}

bool TFFMPEGMpeg2Ac3ConverterCmd::AddAudioCodec(TVideoConverter::TDataBase& item)
{
    return AddAc3AudioCodec(item);
}

// DV

QString TFFMPEGDvConverterCmd::GetName() const
{
    return QStringLiteral("Video_To_DV_With_AVEncoder");
}

bool TFFMPEGDvConverterCmd::AddVideoCodec(TVideoConverter::TDataBase&)
{
    // The "-target" preset in AddOutputFormat selects the DV codecs. Nothing is appended here, but
    // the step must still return true, because false would end the build.
    return true;
}

bool TFFMPEGDvConverterCmd::AddAudioCodec(TVideoConverter::TDataBase&)
{
    return true;
}

bool TFFMPEGDvConverterCmd::AddAspect(TVideoConverter::TDataBase& item)
{
    // The aspect step comes first and shows the frame's shape, which the bars fill.
    ForceAutoExpand(item);
    return TFFMPEGConverterCmd::AddAspect(item);
}

bool TFFMPEGDvConverterCmd::AddVideoFilter(TVideoConverter::TDataBase& item)
{
    // Set again although the aspect step has done so already, so this step does not depend on
    // having run after it; setting the flag twice changes nothing.
    ForceAutoExpand(item);
    return TFFMPEGConverterCmd::AddVideoFilter(item);
}

bool TFFMPEGDvConverterCmd::AddOutputFormat(TVideoConverter::TDataBase& item)
{
    // Any item that is not a TVideoData ends the build here, without a line in the log.
    if (!dynamic_cast<TVideoConverter::TVideoData*>(&item))
        return false;
    // Only the target resolution decides between the two standards; every size that is not an NTSC
    // one is treated as PAL.
    const bool ntsc = TargetText::IsNtscSize(item.Target.Resolution);
    AppendAll([this](const QString& arg) { AddArg(arg); },
        { QStringLiteral("-target"), ntsc ? QStringLiteral("ntsc-dv") : QStringLiteral("pal-dv"), QStringLiteral("-f"),
            QStringLiteral("dv") });
    return true;
}

// ProRes

bool TFFMPEGProResConverterCmd::AddVideoCodec(TVideoConverter::TDataBase& item)
{
    // The && keeps the order and stops at the first failure. With "VBR" and quality level 1 the
    // group gives "-c:v" "prores" "-qmin" "2" "-qmax" "28" "-qscale:v" "3"; the profile and then
    // the pixel format follow.
    return AddProResVideoCodec(item) && AddProfile(item) && AddPixelFormat(item);
}

bool TFFMPEGProResConverterCmd::AddAudioCodec(TVideoConverter::TDataBase& item)
{
    return AddAacAudioCodec(item);
}

bool TFFMPEGProResConverterCmd::AddOutputFormat(TVideoConverter::TDataBase&)
{
    return AddArgs(MOV_CONTAINER, int(std::size(MOV_CONTAINER)));
}

bool TFFMPEGProResConverterCmd::AddPixelFormat(TVideoConverter::TDataBase&)
{
    // Appended whatever the source's format is, as ProRes 422 is a 10-bit 4:2:2 codec. The ProRes
    // group itself adds no "-pix_fmt", so the option appears once.
    return AddArgs(PRORES_PIXEL_FORMAT, int(std::size(PRORES_PIXEL_FORMAT)));
}

bool TFFMPEGProResConverterCmd::AppendProfile(const char* number)
{
    // The number is not checked: "3" gives "-profile:v" "3". The result is always true, so a
    // caller can return it directly as the result of its step.
    AddArg(QStringLiteral("-profile:v"));
    AddArg(QString::fromLatin1(number));
    return true;
}

} // namespace ConverterCmd
