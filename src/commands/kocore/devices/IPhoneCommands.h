#pragma once

#include "commands/kocore/devices/PlatformCommands.h"

// The iPhone commands. The H.264 iPhone HD commands write the MP4 variant "ipod"; their models inherit it.
namespace ConverterCmd {

// Writes the MP4 variant "ipod", in every build that asks for the container.
class TiPhoneHD_H264_koCore_RipCmd : public TH264_koCore_RipCmd {
public:
    QString GetName() const override;
    bool AddOutputFormat(TVideoConverter::TDataBase& item) override;
};

// Writes the MP4 variant "ipod", in every build that asks for the container.
class TiPhoneHD_H264_koCore_ConverterCmd : public TH264_koCore_ConverterCmd {
public:
    QString GetName() const override;
    bool AddOutputFormat(TVideoConverter::TDataBase& item) override;
};

VELT_KOCORE_DEVICE(TiPhoneHD_MPEG4_koCore_RipCmd, TMPEG4_koCore_RipCmd, "DVD_To_iPhoneHD_MPEG_With_MEncoder")
VELT_KOCORE_DEVICE(
    TiPhoneHD_MPEG4_koCore_ConverterCmd, TMPEG4_koCore_ConverterCmd, "Video_To_iPhoneHD_MPEG4_With_MEncoder")
VELT_KOCORE_DEVICE(
    TiPhone3GSAndBelow_H264_koCore_RipCmd, TiPhoneHD_H264_koCore_RipCmd, "DVD_To_iPhone3GSAndBelow_H264_With_MEncoder")
VELT_KOCORE_DEVICE(
    TiPhone5_H264_koCore_ConverterCmd, TiPhoneHD_H264_koCore_ConverterCmd, "DVD_To_iPhone5_H264_With_MEncoder")
VELT_KOCORE_DEVICE(
    TiPhone4s_H264_koCore_ConverterCmd, TiPhoneHD_H264_koCore_ConverterCmd, "DVD_To_iPhone4S_H264_With_MEncoder")
VELT_KOCORE_DEVICE(TiPhone3GSAndBelow_MPEG4_koCore_RipCmd, TiPhoneHD_MPEG4_koCore_RipCmd,
    "DVD_To_iPhone3GSAndBelow_MPEG4_With_MEncoder")
VELT_KOCORE_DEVICE(TiPhone5_MPEG4_koCore_RipCmd, TiPhoneHD_MPEG4_koCore_RipCmd, "DVD_To_iPhone5_MPEG4_With_MEncoder")
VELT_KOCORE_DEVICE(TiPhone4s_MPEG4_koCore_RipCmd, TiPhoneHD_MPEG4_koCore_RipCmd, "DVD_To_iPhone4S_MPEG4_With_MEncoder")

} // namespace ConverterCmd
