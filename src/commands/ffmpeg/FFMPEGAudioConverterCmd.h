#pragma once

#include "commands/ffmpeg/FFMPEGConverterCmd.h"
#include "commands/ffmpeg/FormatRow.h"

namespace ConverterCmd {

// Base of the commands that turn a video file or an online video into an audio file: its conversion
// build keeps only the input, trim, audio, tag, stream, container, thread and output options and switches
// video and subtitle streams off. The other builds are the base's.
class TFFMPEGAudioConverterCmd : public TFFMPEGConverterCmd {
public:
    // False, without touching the vector, for an item that is not a video file or online video or whose
    // source has no audio stream.
    bool BuildCommand(TVideoConverter::TDataBase& item) override;

    bool AddVideoCodec(TVideoConverter::TDataBase& item) override;
    bool AddAudioCodec(TVideoConverter::TDataBase& item) override;
    bool AddOutputFormat(TVideoConverter::TDataBase& item) override;
    // "-vn".
    bool AddVideoTrack(TVideoConverter::TDataBase& item) override;
    // "-sn".
    bool AddSubtitles(TVideoConverter::TDataBase& item) override;
};

VELT_FORMAT_COMMAND(TFFMPEGAiffConverterCmd, TFFMPEGAudioConverterCmd)
VELT_FORMAT_COMMAND(TFFMPEGMp3ConverterCmd, TFFMPEGAudioConverterCmd)
VELT_FORMAT_COMMAND(TFFMPEGAacConverterCmd, TFFMPEGAudioConverterCmd)
VELT_FORMAT_COMMAND(TFFMPEGAc3ConverterCmd, TFFMPEGAudioConverterCmd)
VELT_FORMAT_COMMAND(TFFMPEGAuConverterCmd, TFFMPEGAudioConverterCmd)
VELT_FORMAT_COMMAND(TFFMPEGCafConverterCmd, TFFMPEGAudioConverterCmd)
VELT_FORMAT_COMMAND(TFFMPEGDtsConverterCmd, TFFMPEGAudioConverterCmd)
VELT_FORMAT_COMMAND(TFFMPEGFlacConverterCmd, TFFMPEGAudioConverterCmd)
VELT_FORMAT_COMMAND(TFFMPEGM4rConverterCmd, TFFMPEGAudioConverterCmd)
VELT_FORMAT_COMMAND(TFFMPEGAlacConverterCmd, TFFMPEGAudioConverterCmd)
VELT_FORMAT_COMMAND(TFFMPEGOggConverterCmd, TFFMPEGAudioConverterCmd)
VELT_FORMAT_COMMAND(TFFMPEGRaConverterCmd, TFFMPEGAudioConverterCmd)
VELT_FORMAT_COMMAND(TFFMPEGWavConverterCmd, TFFMPEGAudioConverterCmd)
VELT_FORMAT_COMMAND(TFFMPEGWmaConverterCmd, TFFMPEGAudioConverterCmd)

} // namespace ConverterCmd
