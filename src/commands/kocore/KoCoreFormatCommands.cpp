/*
 * Supplies the container, encoder and merge steps by which the output formats differ, mostly by
 * appending a fixed option set. The base class's BuildCommand calls these steps in its own order,
 * except for the audio-only commands, which run a shorter list. Merges go through
 * BuildMergedTitles, which calls the given lambda at the point where the codec options belong. The
 * AVI steps also read the target's codec names, and several of them must reach the same decision.
 */
#include "commands/kocore/KoCoreFormatCommands.h"

#include "commands/kocore/KoCoreOptions.h"
#include "items/SourceData.h"
#include "platform/DebugLog.h"

namespace ConverterCmd {

namespace O = KoCoreOptions;

namespace {

// Container, video encoder and timestamp filter all ask this one test, so that the fourcc, the
// encoder and the end of the filter chain agree. A name such as "XviD MPEG-4" matches.
bool xvidMode(const TVideoConverter::TDataBase& item)
{
    return item.Target.VideoCodec.toLower().contains(u"xvid");
}

// Shared by the audio filter, audio encoder and decoder steps: a stream that is copied must get
// neither a filter nor an encoder. A name without "mp3" means copying.
bool mp3Mode(const TVideoConverter::TDataBase& item)
{
    return item.Target.AudioCodec.toLower().contains(u"mp3");
}

} // namespace

// H.264

bool TKoCoreHDH264ConverterCmd::BuildMergeCommand(TVideoConverter::TDataBase& item)
{
    // AddAudioCodec is a virtual call, so a keyed class whose row names an audio encoder would use
    // it in the merge as well.
    return BuildMergedTitles(item,
        [this](TVideoConverter::TDataBase& disc) { return AddAudioCodec(disc) && AddOptions(disc, O::CopyVideo); });
}

bool TKoCoreHDH264ConverterCmd::AddOutputFormat(TVideoConverter::TDataBase& item)
{
    return AddOptions(item, O::Mp4Container);
}

bool TKoCoreHDH264ConverterCmd::AddAudioCodec(TVideoConverter::TDataBase& item)
{
    return AddOptions(item, O::FaacAudio);
}

bool TKoCoreHDH264ConverterCmd::AddVideoCodec(TVideoConverter::TDataBase& item)
{
    // The base step appends nothing and returns true, so the x264 set is the whole result unless
    // the base step gains options.
    return TKoCoreHDConverterCmd::AddVideoCodec(item) && AddOptions(item, O::X264Video);
}

// MPEG-4

bool TKoCoreHDMPEG4ConverterCmd::BuildMergeCommand(TVideoConverter::TDataBase& item)
{
    const bool built = BuildMergedTitles(
        item, [this](TVideoConverter::TDataBase& disc) { return AddOptions(disc, O::Mpeg4MergeAudioCopyVideo); });
    // A failed build leaves a partial vector, which is not logged.
    if (built) {
        for (const QByteArray& arg : GetArgs())
            DebugLog::send(QString::fromUtf8(arg));
    }
    return built;
}

bool TKoCoreHDMPEG4ConverterCmd::AddOutputFormat(TVideoConverter::TDataBase& item)
{
    return AddOptions(item, O::Mp4Container);
}

bool TKoCoreHDMPEG4ConverterCmd::AddAudioCodec(TVideoConverter::TDataBase& item)
{
    // Hands the audio to lavc; the codec it uses is named in the options of AddVideoCodec, so
    // replacing that step also affects the sound.
    return AddOptions(item, O::LavcAudio);
}

bool TKoCoreHDMPEG4ConverterCmd::AddVideoCodec(TVideoConverter::TDataBase& item)
{
    return AddOptions(item, O::Mpeg4LavcVideo);
}

QString TKoCoreHDMPEG4ConverterCmd::GetFixPtsOption(TVideoConverter::TDataBase&)
{
    return QStringLiteral("fixpts");
}

// MPEG-2

bool TKoCoreHDMPEG2ConverterCmd::BuildMergeCommand(TVideoConverter::TDataBase& item)
{
    return BuildMergedTitles(item, [this](TVideoConverter::TDataBase& disc) { return AddOptions(disc, O::CopyBoth); });
}

bool TKoCoreHDMPEG2ConverterCmd::AddOutputFormat(TVideoConverter::TDataBase& item)
{
    return AddOptions(item, O::DvdMpegContainer);
}

bool TKoCoreHDMPEG2ConverterCmd::AddAudioCodec(TVideoConverter::TDataBase& item)
{
    // The keyed MPEG-2 commands replace this copy with an encoder through their rows.
    return AddOptions(item, O::CopyAudio);
}

bool TKoCoreHDMPEG2ConverterCmd::AddVideoCodec(TVideoConverter::TDataBase& item)
{
    return AddOptions(item, O::Mpeg2Video);
}

QString TKoCoreHDMPEG2ConverterCmd::GetFixPtsOption(TVideoConverter::TDataBase&)
{
    return QStringLiteral("fixpts");
}

// FLV

bool TKoCoreHDFlvConveterCmd::BuildMergeCommand(TVideoConverter::TDataBase& item)
{
    // The inputs of the merge are the titles' own output files, already encoded for this format,
    // so copying both streams is enough.
    return BuildMergedTitles(item, [this](TVideoConverter::TDataBase& disc) { return AddOptions(disc, O::CopyBoth); });
}

bool TKoCoreHDFlvConveterCmd::AddOutputFormat(TVideoConverter::TDataBase& item)
{
    return AddOptions(item, O::FlvContainer);
}

bool TKoCoreHDFlvConveterCmd::AddAudioCodec(TVideoConverter::TDataBase& item)
{
    return AddOptions(item, O::Mp3AbrAudio);
}

bool TKoCoreHDFlvConveterCmd::AddVideoCodec(TVideoConverter::TDataBase& item)
{
    return AddOptions(item, item.Global.UseHq ? O::FlvHqVideo : O::FlvVideo);
}

// AVI

bool TKoCoreHDAviConverterCmd::BuildMergeCommand(TVideoConverter::TDataBase& item)
{
    return BuildMergedTitles(item, [this](TVideoConverter::TDataBase& disc) { return AddOptions(disc, O::CopyBoth); });
}

bool TKoCoreHDAviConverterCmd::AddOutputFormat(TVideoConverter::TDataBase& item)
{
    return AddOptions(item, xvidMode(item) ? O::AviXvidContainer : O::AviDx50Container);
}

bool TKoCoreHDAviConverterCmd::AddAudioFilter(TVideoConverter::TDataBase& item)
{
    // The test comes before the copy shortcut, so an item without source data fails even when its
    // audio would be copied.
    if (!dynamic_cast<const TVideoConverter::TSourceData*>(&item))
        return false;
    // A copied stream is not decoded, so no filter could change it.
    if (!mp3Mode(item))
        return true;
    return TKoCoreHDConverterCmd::AddAudioFilter(item);
}

bool TKoCoreHDAviConverterCmd::AddAudioCodec(TVideoConverter::TDataBase& item)
{
    return AddOptions(item, mp3Mode(item) ? O::Mp3CbrAudio : O::CopyAudio);
}

bool TKoCoreHDAviConverterCmd::AddVideoCodec(TVideoConverter::TDataBase& item)
{
    const bool hq = item.Global.UseHq;
    // Two switches choose among four sets: "xvid" with high quality on gives XvidHqVideo, any
    // other codec name with it off gives DivxVideo.
    if (xvidMode(item))
        return AddOptions(item, hq ? O::XvidHqVideo : O::XvidVideo);
    return AddOptions(item, hq ? O::DivxHqVideo : O::DivxVideo);
}

bool TKoCoreHDAviConverterCmd::AddDecoderOptions(TVideoConverter::TDataBase& item)
{
    if (mp3Mode(item))
        return TKoCoreHDConverterCmd::AddDecoderOptions(item);
    return AddOptions(item, O::CachedDecoders);
}

QString TKoCoreHDAviConverterCmd::GetFixPtsOption(TVideoConverter::TDataBase& item)
{
    if (xvidMode(item))
        return TKoCoreHDConverterCmd::GetFixPtsOption(item);
    return QStringLiteral("fixpts");
}

// WMV

bool TKoCoreHDWmvConverterCmd::BuildMergeCommand(TVideoConverter::TDataBase& item)
{
    return BuildMergedTitles(item, [this](TVideoConverter::TDataBase& disc) { return AddOptions(disc, O::CopyBoth); });
}

bool TKoCoreHDWmvConverterCmd::AddOutputFormat(TVideoConverter::TDataBase& item)
{
    return AddOptions(item, O::AsfContainer);
}

// There is no audio step beside this one; the base step appends nothing, so the keyed commands'
// rows bring the audio encoder.
bool TKoCoreHDWmvConverterCmd::AddVideoCodec(TVideoConverter::TDataBase& item)
{
    return AddOptions(item, O::Wmv2Video);
}

// Audio only

bool TKoCoreHDMusicConverterCmd::AddVideoTrack(TVideoConverter::TDataBase&)
{
    // Appending nothing still counts as success, so a build that includes this step goes on.
    return true;
}

bool TMusic_koCore_RipCmd::BuildCommand(TVideoConverter::TDataBase& item)
{
    BeginVector();
    using C = TKoCoreHDConverterCmd;
    // Keeps the base order but leaves out aspect, video filter, frame rate, info, video track,
    // subtitles and A/V sync. The steps are named through the base class yet dispatch virtually,
    // so AddVideoCodec reaches the override below and a row's audio options are used.
    return RunSteps(*this, item, &C::AddInput, &C::AddStartPos, &C::AddOutputFormat, &C::AddAudioFilter,
               &C::AddSampleRate, &C::AddChannels, &C::AddAudioCodec, &C::AddVideoCodec, &C::AddAudioTrack)
        && AddOutput(item.Target) && RunSteps(*this, item, &C::AddEndPos, &C::AddDecoderOptions, &C::Finish);
}

bool TMusic_koCore_RipCmd::BuildMergeCommand(TVideoConverter::TDataBase& item)
{
    return BuildMergedTitles(item, [this](TVideoConverter::TDataBase& disc) { return AddOptions(disc, O::CopyAudio); });
}

bool TMusic_koCore_RipCmd::AddVideoCodec(TVideoConverter::TDataBase& item)
{
    // Takes the place of a video encoder in the one-title build; the merge above does not call it.
    return AddOptions(item, O::FramenoVideo);
}

} // namespace ConverterCmd
