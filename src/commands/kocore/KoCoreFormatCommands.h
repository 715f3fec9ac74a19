#pragma once

#include "commands/kocore/KoCoreHDConverterCmd.h"

// The format classes of the koCore commands. Each replaces the container, encoder and merged-titles steps
// of the base and has no key of its own: the keyed commands below them are the ones a registry makes.
namespace ConverterCmd {

// MP4 with H.264 by x264 and AAC by faac. A merged build keeps the audio options and copies the video.
class TKoCoreHDH264ConverterCmd : public TKoCoreHDConverterCmd {
public:
    bool BuildMergeCommand(TVideoConverter::TDataBase& item) override;
    bool AddOutputFormat(TVideoConverter::TDataBase& item) override;
    bool AddAudioCodec(TVideoConverter::TDataBase& item) override;
    bool AddVideoCodec(TVideoConverter::TDataBase& item) override;
};

// MP4 with MPEG-4 Part 2 and AAC, both by lavc: the audio codec rides in the video's "-lavcopts". The chain
// ends in a plain "fixpts". A merged build logs its finished vector, one entry per line.
class TKoCoreHDMPEG4ConverterCmd : public TKoCoreHDConverterCmd {
public:
    bool BuildMergeCommand(TVideoConverter::TDataBase& item) override;
    bool AddOutputFormat(TVideoConverter::TDataBase& item) override;
    bool AddAudioCodec(TVideoConverter::TDataBase& item) override;
    bool AddVideoCodec(TVideoConverter::TDataBase& item) override;
    QString GetFixPtsOption(TVideoConverter::TDataBase& item) override;
};

// An MPEG program stream in DVD layout with MPEG-2 video by lavc and the title's audio copied; the chain
// ends in a plain "fixpts". A merged build copies both streams.
class TKoCoreHDMPEG2ConverterCmd : public TKoCoreHDConverterCmd {
public:
    bool BuildMergeCommand(TVideoConverter::TDataBase& item) override;
    bool AddOutputFormat(TVideoConverter::TDataBase& item) override;
    bool AddAudioCodec(TVideoConverter::TDataBase& item) override;
    bool AddVideoCodec(TVideoConverter::TDataBase& item) override;
    QString GetFixPtsOption(TVideoConverter::TDataBase& item) override;
};

// The parent of the MPEG-2 DVD commands; it adds nothing.
class TMPEG2_koCore_RipCmd : public TKoCoreHDMPEG2ConverterCmd { };

// Flash video by lavc (the heavier option set with the high-quality switch) and MP3 by LAME at an average
// bit rate. A merged build copies both streams.
class TKoCoreHDFlvConveterCmd : public TKoCoreHDConverterCmd {
public:
    bool BuildMergeCommand(TVideoConverter::TDataBase& item) override;
    bool AddOutputFormat(TVideoConverter::TDataBase& item) override;
    bool AddAudioCodec(TVideoConverter::TDataBase& item) override;
    bool AddVideoCodec(TVideoConverter::TDataBase& item) override;
};

// AVI with MPEG-4 Part 2 video and MP3 or copied audio. A video codec name containing "xvid" (any case)
// selects Xvid with the fourcc "XVID", else lavc with "DX50"; an audio codec name containing "mp3" selects
// LAME at a constant rate, else the title's stream is copied, without audio filter and with the cache
// whatever safe mode says. In lavc mode the chain ends in a plain "fixpts". A merged build copies both.
class TKoCoreHDAviConverterCmd : public TKoCoreHDConverterCmd {
public:
    bool BuildMergeCommand(TVideoConverter::TDataBase& item) override;
    bool AddOutputFormat(TVideoConverter::TDataBase& item) override;
    bool AddAudioFilter(TVideoConverter::TDataBase& item) override;
    bool AddAudioCodec(TVideoConverter::TDataBase& item) override;
    bool AddVideoCodec(TVideoConverter::TDataBase& item) override;
    bool AddDecoderOptions(TVideoConverter::TDataBase& item) override;
    QString GetFixPtsOption(TVideoConverter::TDataBase& item) override;
};

// ASF through lavf with WMV2 video by lavc and no audio encoder of its own. A merged build copies both.
class TKoCoreHDWmvConverterCmd : public TKoCoreHDConverterCmd {
public:
    bool BuildMergeCommand(TVideoConverter::TDataBase& item) override;
    bool AddOutputFormat(TVideoConverter::TDataBase& item) override;
    bool AddVideoCodec(TVideoConverter::TDataBase& item) override;
};

// The root of the audio-only commands.
class TKoCoreHDMusicConverterCmd : public TKoCoreHDConverterCmd {
public:
    bool AddVideoTrack(TVideoConverter::TDataBase& item) override;
};

// Extracts a title's sound: a build without any picture step, with "-ovc" "frameno". A merged build copies
// the audio and names no video option.
class TMusic_koCore_RipCmd : public TKoCoreHDMusicConverterCmd {
public:
    bool BuildCommand(TVideoConverter::TDataBase& item) override;
    bool BuildMergeCommand(TVideoConverter::TDataBase& item) override;
    bool AddVideoCodec(TVideoConverter::TDataBase& item) override;
};

} // namespace ConverterCmd
