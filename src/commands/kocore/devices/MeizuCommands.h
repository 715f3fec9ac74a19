#pragma once

#include "commands/kocore/devices/PlatformCommands.h"

// The Meizu MX4. Its MOV commands write a QuickTime container in place of MP4.
namespace ConverterCmd {

VELT_KOCORE_GROUP(TH264_Meizu_koCore_RipCmd, TH264_Android_koCore_RipCmd)
VELT_KOCORE_DEVICE(
    TH264_Meizu_MX4_MP4_koCore_RipCmd, TH264_Meizu_koCore_RipCmd, "DVD_To_Android_MeizuMX4_MP4_H264_With_MEncoder")

// Writes a QuickTime container in place of MP4.
class TMOV_Meizu_MX4_H264_koCore_RipCmd : public TH264_Meizu_koCore_RipCmd {
public:
    QString GetName() const override;
    bool AddOutputFormat(TVideoConverter::TDataBase& item) override;
};

VELT_KOCORE_GROUP(TMPEG4_Meizu_koCore_RipCmd, TMPEG4_Android_koCore_RipCmd)
VELT_KOCORE_DEVICE(
    TMPEG4_Meizu_MX4_MP4_koCore_RipCmd, TMPEG4_Meizu_koCore_RipCmd, "DVD_To_Android_MeizuMX4_MP4_MPEG4_With_MEncoder")

// Writes a QuickTime container in place of MP4.
class TMOV_Meizu_MX4_MPEG4_koCore_RipCmd : public TMPEG4_Meizu_koCore_RipCmd {
public:
    QString GetName() const override;
    bool AddOutputFormat(TVideoConverter::TDataBase& item) override;
};

} // namespace ConverterCmd
