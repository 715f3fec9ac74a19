#pragma once

#include "commands/kocore/devices/PlatformCommands.h"

// BlackBerry phones and tablets. The two 3GP commands write a 3GP container in place of MP4.
namespace ConverterCmd {

VELT_KOCORE_DEVICE(TMP4_BlackBerry_H264_koCore_RipCmd, TH264_koCore_RipCmd, "DVD_to_BlackBerry_H264_With_Mencoder")
VELT_KOCORE_DEVICE(TMPEG4_BlackBerry_koCore_RipCmd, TMPEG4_koCore_RipCmd, "DVD_to_BlackBerry_MPEG_With_Mencoder")

// Writes a 3GP container in place of MP4, in every build that asks for the container.
class T3GP_BlackBerry_H264_koCore_RipCmd : public TMP4_BlackBerry_H264_koCore_RipCmd {
public:
    QString GetName() const override;
    bool AddOutputFormat(TVideoConverter::TDataBase& item) override;
};

VELT_KOCORE_DEVICE(TMP4_BlackBerry_TORCH9860_H264_RipCmd, TMP4_BlackBerry_H264_koCore_RipCmd,
    "DVD_to_BlackBerryTORCH9860_H264_With_Mencoder")
VELT_KOCORE_DEVICE(
    TMP4_BlackBerry_PB_H264_RipCmd, TMP4_BlackBerry_H264_koCore_RipCmd, "DVD_to_BlackBerry_PB_H264_With_Mencoder")

// Writes a 3GP container in place of MP4, in every build that asks for the container.
class T3GP_BlackBerry_MPEG4_koCore_RipCmd : public TMPEG4_BlackBerry_koCore_RipCmd {
public:
    QString GetName() const override;
    bool AddOutputFormat(TVideoConverter::TDataBase& item) override;
};

VELT_KOCORE_DEVICE(TMPEG4_BlackBerry_TORCH9860_koCore_RipCmd, TMPEG4_BlackBerry_koCore_RipCmd,
    "DVD_to_BlackBerryTORCH9860_MPEG4_With_Mencoder")
VELT_KOCORE_DEVICE(
    TMPEG4_BlackBerry_PB_koCore_RipCmd, TMPEG4_BlackBerry_koCore_RipCmd, "DVD_to_BlackBerry_PB_MPEG4_With_Mencoder")
VELT_KOCORE_DEVICE(TAvi_BlackBerry_koCore_RipCmd, TAvi_koCore_RipCmd, "DVD_to_BlackBerry_XviDDviX_With_Mencoder")
VELT_KOCORE_DEVICE(TAvi_BlackBerry_TORCH9860_koCore_RipCmd, TAvi_BlackBerry_koCore_RipCmd,
    "DVD_to_BlackBerryTORCH9860_XviDDviX_With_Mencoder")
VELT_KOCORE_DEVICE(TWmv_BlackBerry_koCore_RipCmd, TWmv_MP3_koCore_RipCmd, "DVD_to_BlackBerry_WMV2_With_Mencoder")

} // namespace ConverterCmd
