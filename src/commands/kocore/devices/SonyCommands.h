#pragma once

#include "commands/kocore/devices/PlatformCommands.h"

// Sony tablets, PSP, PS Vita and PS3. The H.264, MPEG-2 and MPEG-4 commands write the PSP container, and the
// H.264 and MPEG-4 ones their own encoder options; the AVI and WMV commands build as their bases.
namespace ConverterCmd {

VELT_KOCORE_GROUP(TAvi_Sony_koCore_RipCmd, TAvi_koCore_RipCmd)
VELT_KOCORE_DEVICE(TAvi_Sony_PS3_koCore_RipCmd, TAvi_Sony_koCore_RipCmd, "DVD_To_SonyPS3_AVI_With_MEncoder")

// The PSP container and the players' x264 options. A merged build copies the video as the H.264 format does.
class TH264_Sony_koCore_RipCmd : public TH264_koCore_RipCmd {
public:
    QString GetName() const override;
    bool AddOutputFormat(TVideoConverter::TDataBase& item) override;
    bool AddVideoCodec(TVideoConverter::TDataBase& item) override;
};

VELT_KOCORE_DEVICE(TH264_Sony_PSP_koCore_RipCmd, TH264_Sony_koCore_RipCmd, "DVD_To_SonyPSP_AVC_With_MEncoder")
VELT_KOCORE_DEVICE(TH264_Sony_PS3_koCore_RipCmd, TH264_Sony_koCore_RipCmd, "DVD_To_SonyPS3_H264_With_MEncoder")

// The PSP container. No key of its own: only its PS3 command is made.
class TMPEG2_Sony_koCore_RipCmd : public TMPEG2_koCore_RipCmd {
public:
    bool AddOutputFormat(TVideoConverter::TDataBase& item) override;
};

VELT_KOCORE_DEVICE(TMPEG2_Sony_PS3_koCore_RipCmd, TMPEG2_Sony_koCore_RipCmd, "DVD_To_SonyPS3_MPEG2_With_MEncoder")

// The PSP container and the players' lavc options, which carry the audio codec as in every MPEG-4 command.
class TMPEG4_Sony_koCore_RipCmd : public TMPEG4_koCore_RipCmd {
public:
    QString GetName() const override;
    bool AddOutputFormat(TVideoConverter::TDataBase& item) override;
    bool AddVideoCodec(TVideoConverter::TDataBase& item) override;
};

VELT_KOCORE_DEVICE(TMPEG4_Sony_PS3_koCore_RipCmd, TMPEG4_Sony_koCore_RipCmd, "DVD_To_SonyPS3_MPEG4_With_MEncoder")
VELT_KOCORE_DEVICE(TMPEG4_Sony_PSP_koCore_RipCmd, TMPEG4_Sony_koCore_RipCmd, "DVD_To_SonyPSP_MPEG4_With_MEncoder")
VELT_KOCORE_GROUP(TWmv_Sony_koCore_RipCmd, TWmv_MP3_koCore_RipCmd)
VELT_KOCORE_DEVICE(TWmv_Sony_PS3_koCore_RipCmd, TWmv_Sony_koCore_RipCmd, "DVD_To_SonyPS3_WMV2_With_MEncoder")
VELT_KOCORE_DEVICE(
    TH264_Sony_PSPVita_koCore_RipCmd, TH264_Sony_PSP_koCore_RipCmd, "DVD_to_SonyPSPVita_H264_With_Mencoder")

} // namespace ConverterCmd
