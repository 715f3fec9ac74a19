/*
 * Builds the argument vectors for sound-only conversions of video items. A constant row for each
 * format holds its name key and what sets it apart, such as the codec step, container arguments or
 * stereo. The shared BuildCommand checks the item, then runs a fixed sequence of steps that each
 * append their part, and the overrides below switch off picture and subtitles or add nothing.
 */
#include "commands/ffmpeg/FFMPEGAudioConverterCmd.h"

#include "commands/ffmpeg/SourceStreams.h"
#include "platform/DebugLog.h"

namespace ConverterCmd {

using C = TFFMPEGConverterCmd;

// Members left out of a row keep their defaults. The key is compared exactly with the item's
// ArgvAssembler, so changing its spelling breaks the lookup.
const FormatRow TFFMPEGAiffConverterCmd::Row { .key = "Video_To_AIFF_With_AVEncoder", .container = { "-f", "aiff" } };
const FormatRow TFFMPEGMp3ConverterCmd::Row {
    .key = "Video_To_MP3_With_AVEncoder", .container = { "-f", "mp3" }, .stereo = true
};
const FormatRow TFFMPEGAacConverterCmd::Row { .key = "Video_To_AAC_With_AVEncoder", .audio = &C::AddAacAudioCodec };
const FormatRow TFFMPEGAc3ConverterCmd::Row { .key = "Video_To_AC3_With_AVEncoder", .audio = &C::AddAc3AudioCodec };
const FormatRow TFFMPEGAuConverterCmd::Row { .key = "Video_To_AU_With_AVEncoder" };
const FormatRow TFFMPEGCafConverterCmd::Row { .key = "Video_To_CAF_With_AVEncoder", .container = { "-f", "caf" } };
const FormatRow TFFMPEGDtsConverterCmd::Row {
    .key = "Video_To_DTS_With_AVEncoder", .audio = &C::AddDtsAudioCodec, .container = { "-f", "dts" }
};
const FormatRow TFFMPEGFlacConverterCmd::Row {
    .key = "Video_To_FLAC_With_AVEncoder", .audio = &C::AddFlacAudioCodec, .container = { "-f", "flac" }
};
const FormatRow TFFMPEGM4rConverterCmd::Row {
    .key = "Video_To_M4R_With_AVEncoder", .audio = &C::AddAacAudioCodec, .container = { "-f", "mp4" }
};
const FormatRow TFFMPEGAlacConverterCmd::Row { .key = "Video_To_ALAC_With_AVEncoder", .audio = &C::AddAlacAudioCodec };
const FormatRow TFFMPEGOggConverterCmd::Row { .key = "Video_To_OGG_With_AVEncoder", .audio = &C::AddVorbisAudioCodec };
// The container is named apart from the codec: this row puts AC3 sound into "rm", as the M4R row
// puts AAC into "mp4".
const FormatRow TFFMPEGRaConverterCmd::Row {
    .key = "Video_To_RA_With_AVEncoder", .audio = &C::AddAc3AudioCodec, .container = { "-f", "rm" }
};
const FormatRow TFFMPEGWavConverterCmd::Row { .key = "Video_To_WAV_With_AVEncoder", .container = { "-f", "wav" } };
const FormatRow TFFMPEGWmaConverterCmd::Row { .key = "Video_To_WMA_With_AVEncoder", .audio = &C::AddWmaAudioCodec };

bool TFFMPEGAudioConverterCmd::BuildCommand(TVideoConverter::TDataBase& item)
{
    const QString type = item.GetType();
    if (type != u"Video" && type != u"Youtube")
        return false;
    // Null for an item that is no video file or online video, or whose source is not known.
    const MediaFileInfo* source = SourceStreams::Of(item);
    // The null test must come first, as the audio count is read through the pointer.
    if (!source || source->m_AudioCount == 0) {
        DebugLog::sendError(QStringLiteral("The source has no sound to convert"));
        return false;
    }
    // Begun only after the checks, so a refused item leaves the vector as it was.
    BeginVector();

    // The trim always goes before the input: no picture is made, so no subtitle file needs its timing.
    using Step = bool (C::*)(TVideoConverter::TDataBase&);
    // Order matters because ffmpeg applies options to the next file named: those for the output
    // must stand between the input and the output path, which comes last.
    for (Step step : { &C::AddTrim, &C::AddInput, &C::AddAudioCodec, &C::AddSampleRate, &C::AddAudioBitrate,
             &C::AddChannels, &C::AddAudioFilter, &C::AddInfo, &C::AddVideoTrack, &C::AddAudioTrack, &C::AddSubtitles,
             &C::AddOutputFormat, &C::AddThreads, &C::AddOutput }) {
        // A pointer to a virtual member calls the object's own override. The first failing step
        // ends the build and leaves a partial vector.
        if (!(this->*step)(item))
            return false;
    }
    return true;
}

// Not among the steps of BuildCommand; no picture is encoded.
bool TFFMPEGAudioConverterCmd::AddVideoCodec(TVideoConverter::TDataBase&)
{
    return true;
}

// Adds nothing but reports success, since false would end the build.
bool TFFMPEGAudioConverterCmd::AddAudioCodec(TVideoConverter::TDataBase&)
{
    return true;
}

bool TFFMPEGAudioConverterCmd::AddOutputFormat(TVideoConverter::TDataBase&)
{
    return true;
}

// Takes the place of a picture track choice: "-vn" keeps video streams out of the output.
bool TFFMPEGAudioConverterCmd::AddVideoTrack(TVideoConverter::TDataBase&)
{
    return AddArg(QStringLiteral("-vn"));
}

// Without "-sn" ffmpeg could pick a subtitle stream by itself for a container that takes one.
bool TFFMPEGAudioConverterCmd::AddSubtitles(TVideoConverter::TDataBase&)
{
    return AddArg(QStringLiteral("-sn"));
}

} // namespace ConverterCmd
