#pragma once

#include "commands/kocore/devices/PlatformCommands.h"

// MPEG transport streams (TS, and M2TS and MTS built on it): the transport-stream container, and own encoder
// options for H.264 and MPEG-4.
namespace ConverterCmd {

// The transport-stream container and its own x264 options. A merged build copies the video.
class TH264_TS_koCore_RipCmd : public TH264_koCore_RipCmd {
public:
    QString GetName() const override;
    bool AddOutputFormat(TVideoConverter::TDataBase& item) override;
    bool AddVideoCodec(TVideoConverter::TDataBase& item) override;
};

VELT_KOCORE_DEVICE(TH264_M2TS_koCore_RipCmd, TH264_TS_koCore_RipCmd, "DVD_to_M2TS_Video_H264_With_Mencoder")

// The transport-stream container over the MPEG-2 build.
class TMPEG2_TS_koCore_RipCmd : public TMPEG2_koCore_RipCmd {
public:
    QString GetName() const override;
    bool AddOutputFormat(TVideoConverter::TDataBase& item) override;
};

VELT_KOCORE_DEVICE(TMPEG2_M2TS_koCore_RipCmd, TMPEG2_TS_koCore_RipCmd, "DVD_to_M2TS_Video_MPEG2_With_Mencoder")

// The transport-stream container and its own lavc options, which carry the audio codec.
class TMPEG4_TS_koCore_RipCmd : public TMPEG4_koCore_RipCmd {
public:
    QString GetName() const override;
    bool AddOutputFormat(TVideoConverter::TDataBase& item) override;
    bool AddVideoCodec(TVideoConverter::TDataBase& item) override;
};

VELT_KOCORE_DEVICE(TMPEG4_M2TS_koCore_RipCmd, TMPEG4_TS_koCore_RipCmd, "DVD_to_M2TS_Video_MPEG4_With_Mencoder")
VELT_KOCORE_DEVICE(TH264_MTS_koCore_RipCmd, TH264_TS_koCore_RipCmd, "DVD_to_MTS_Video_H264_With_Mencoder")
VELT_KOCORE_DEVICE(TMPEG4_MTS_koCore_RipCmd, TMPEG4_TS_koCore_RipCmd, "DVD_to_MTS_Video_MPEG4_With_Mencoder")
VELT_KOCORE_DEVICE(TMPEG2_MTS_koCore_RipCmd, TMPEG2_TS_koCore_RipCmd, "DVD_to_MTS_Video_MPEG2_With_Mencoder")

} // namespace ConverterCmd
