#pragma once

// The ffmpeg-style commands for video targets: one class per output format, registered under the name
// key that profiles put into ArgvAssembler. Each differs from TFFMPEGConverterCmd only in the encoders,
// the container and, for a few formats, the frame rate, channels, letterboxing, codec profile and pixel
// format; every build order is the base's.

#include "commands/ffmpeg/FFMPEGConverterCmd.h"
#include "commands/ffmpeg/FormatRow.h"

// Names no encoder and no container: the engine chooses them by the output file's name.
VELT_FORMAT_COMMAND(TMuxConverterCmd, ConverterCmd::TFFMPEGConverterCmd)

namespace ConverterCmd {

VELT_FORMAT_COMMAND(TFFMPEGH265ConverterCmd, TFFMPEGConverterCmd)
VELT_FORMAT_COMMAND(TFFMPEG3g2ConverterCmd, TFFMPEGConverterCmd)
VELT_FORMAT_COMMAND(TFFMPEGF4vConverterCmd, TFFMPEGConverterCmd)
VELT_FORMAT_COMMAND(TFFMPEGRmConverterCmd, TFFMPEGConverterCmd)
VELT_FORMAT_COMMAND(TFFMPEGSwfConverterCmd, TFFMPEGConverterCmd)
VELT_FORMAT_COMMAND(TFFMPEGWebmConverterCmd, TFFMPEGConverterCmd)
VELT_FORMAT_COMMAND(TFFMPEGWmvConverterCmd, TFFMPEGConverterCmd)
// DVD targets: "-target" names the encoders and sizes, and every picture is letterboxed into the frame.
VELT_FORMAT_COMMAND(TFFMPEGNtscConverterCmd, TFFMPEGConverterCmd)
VELT_FORMAT_COMMAND(TFFMPEGPalConverterCmd, TFFMPEGConverterCmd)

// H.264 baseline with AAC in an MP4-family container: "ipod" or "mov" when the target's FileFormat says
// so (any letter case), "mp4" otherwise.
class TFFMPEGH264ConverterCmd : public TFFMPEGConverterCmd {
public:
    QString GetName() const override;
    bool AddVideoCodec(TVideoConverter::TDataBase& item) override;
    bool AddAudioCodec(TVideoConverter::TDataBase& item) override;
    bool AddOutputFormat(TVideoConverter::TDataBase& item) override;
};

class TFFMPEGH264HDConverterCmd : public TFFMPEGH264ConverterCmd {
public:
    QString GetName() const override;
    bool AddVideoCodec(TVideoConverter::TDataBase& item) override;
};

// MPEG-4 with AAC in an MP4-family container. Sources whose rate the encoder cannot keep (RealVideo 4,
// WVP2, no known rate, or safe mode) get 24000/1001 when the profile asks for the source rate.
class TFFMPEGMPEG4ConverterCmd : public TFFMPEGConverterCmd {
public:
    QString GetName() const override;
    bool AddVideoCodec(TVideoConverter::TDataBase& item) override;
    bool AddFrameRate(TVideoConverter::TDataBase& item) override;
    bool AddAudioCodec(TVideoConverter::TDataBase& item) override;
    bool AddOutputFormat(TVideoConverter::TDataBase& item) override;
};

class TFFMPEGAsfConverterCmd : public TFFMPEGMPEG4ConverterCmd {
public:
    QString GetName() const override;
    bool AddAudioCodec(TVideoConverter::TDataBase& item) override;
    bool AddOutputFormat(TVideoConverter::TDataBase& item) override;
};

// MPEG-4 tagged as Xvid or DivX after the target's VideoCodec; false for any other codec name.
class TFFMPEGAviConverterCmd : public TFFMPEGMPEG4ConverterCmd {
public:
    QString GetName() const override;
    bool AddAudioCodec(TVideoConverter::TDataBase& item) override;
    bool AddOutputFormat(TVideoConverter::TDataBase& item) override;
};

class TFFMPEGMPEG4MP3ConverterCmd : public TFFMPEGMPEG4ConverterCmd {
public:
    QString GetName() const override;
    bool AddAudioCodec(TVideoConverter::TDataBase& item) override;
};

// Xvid or H.264 baseline after the target's VideoCodec; false for any other codec name.
class TFFMPEG3gpConverterCmd : public TFFMPEGConverterCmd {
public:
    QString GetName() const override;
    bool AddVideoCodec(TVideoConverter::TDataBase& item) override;
    bool AddAudioCodec(TVideoConverter::TDataBase& item) override;
    bool AddOutputFormat(TVideoConverter::TDataBase& item) override;
};

// H.264 main or Sorenson H.263 after the target's VideoCodec; false for any other codec name.
class TFFMPEGFlvConverterCmd : public TFFMPEGConverterCmd {
public:
    QString GetName() const override;
    bool AddVideoCodec(TVideoConverter::TDataBase& item) override;
    bool AddAudioCodec(TVideoConverter::TDataBase& item) override;
    bool AddOutputFormat(TVideoConverter::TDataBase& item) override;
};

// Matroska with the video and audio encoders the target's codec names choose; false for names it
// does not know.
class TFFMPEGMkvConverterCmd : public TFFMPEGConverterCmd {
public:
    QString GetName() const override;
    bool AddVideoCodec(TVideoConverter::TDataBase& item) override;
    bool AddAudioCodec(TVideoConverter::TDataBase& item) override;
    bool AddOutputFormat(TVideoConverter::TDataBase& item) override;
};

class TFFMPEGMkvHDConverterCmd : public TFFMPEGMkvConverterCmd {
public:
    QString GetName() const override;
    bool AddVideoCodec(TVideoConverter::TDataBase& item) override;
};

// MPEG-1 and MPEG-2 accept only rates above 20 and up to 150 frames per second; others become
// 24000/1001. A profile rate that is no number keeps the source's rate where it is acceptable.
// False when the target has no rate.
class TFFMPEGMpeg1ConverterCmd : public TFFMPEGConverterCmd {
public:
    QString GetName() const override;
    bool AddVideoCodec(TVideoConverter::TDataBase& item) override;
    bool AddFrameRate(TVideoConverter::TDataBase& item) override;
    bool AddAudioCodec(TVideoConverter::TDataBase& item) override;
    // Always two channels.
    bool AddChannels(TVideoConverter::TDataBase& item) override;
};

class TFFMPEGMpeg2ConverterCmd : public TFFMPEGConverterCmd {
public:
    QString GetName() const override;
    bool AddVideoCodec(TVideoConverter::TDataBase& item) override;
    bool AddFrameRate(TVideoConverter::TDataBase& item) override;
    bool AddAudioCodec(TVideoConverter::TDataBase& item) override;
};

class TFFMPEGMpeg2Ac3ConverterCmd : public TFFMPEGMpeg2ConverterCmd {
public:
    QString GetName() const override;
    bool AddAudioCodec(TVideoConverter::TDataBase& item) override;
};

// DV: "-target" names the encoders, NTSC for a 720x480 target and PAL for every other size; every picture
// is letterboxed into the frame. Only video-file items can be written as DV.
class TFFMPEGDvConverterCmd : public TFFMPEGConverterCmd {
public:
    QString GetName() const override;
    bool AddVideoCodec(TVideoConverter::TDataBase& item) override;
    bool AddAudioCodec(TVideoConverter::TDataBase& item) override;
    bool AddAspect(TVideoConverter::TDataBase& item) override;
    bool AddVideoFilter(TVideoConverter::TDataBase& item) override;
    bool AddOutputFormat(TVideoConverter::TDataBase& item) override;
};

// ProRes 4:2:2 10-bit with AAC in a QuickTime container; the classes below choose the profile.
class TFFMPEGProResConverterCmd : public TFFMPEGConverterCmd {
public:
    // The encoder group, then the profile, then the pixel format.
    bool AddVideoCodec(TVideoConverter::TDataBase& item) override;
    bool AddAudioCodec(TVideoConverter::TDataBase& item) override;
    bool AddOutputFormat(TVideoConverter::TDataBase& item) override;
    // "-profile:v" and the profile number.
    virtual bool AddProfile(TVideoConverter::TDataBase& item) = 0;
    virtual bool AddPixelFormat(TVideoConverter::TDataBase& item);

protected:
    bool AppendProfile(const char* number);
};

// A ProRes command: its key and profile number.
struct ProResProfile {
    const char* key;
    const char* number;
};

} // namespace ConverterCmd

#define VELT_PRORES_COMMAND(Class)                                                                                     \
    class Class : public TFFMPEGProResConverterCmd {                                                                   \
    public:                                                                                                            \
        QString GetName() const override { return QString::fromLatin1(Profile.key); }                                  \
        bool AddProfile(TVideoConverter::TDataBase&) override { return AppendProfile(Profile.number); }                \
                                                                                                                       \
    private:                                                                                                           \
        static const ProResProfile Profile;                                                                            \
    };

namespace ConverterCmd {

VELT_PRORES_COMMAND(TFFMPEGProRes422HQConverterCmd)
VELT_PRORES_COMMAND(TFFMPEGProRes422ConverterCmd)
VELT_PRORES_COMMAND(TFFMPEGProRes422LTConverterCmd)
VELT_PRORES_COMMAND(TFFMPEGProRes422PoxyConverterCmd)

} // namespace ConverterCmd

#undef VELT_PRORES_COMMAND
