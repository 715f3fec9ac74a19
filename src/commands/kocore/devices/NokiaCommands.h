#pragma once

#include "commands/kocore/devices/PlatformCommands.h"

// Nokia phones: the Lumia WP8 models and Nokia's own targets. The 3GP commands write a 3GP container in place
// of MP4.
namespace ConverterCmd {

VELT_KOCORE_GROUP(TH264_Nokia_WP8_koCore_RipCmd, TH264_WP8_koCore_RipCmd)
VELT_KOCORE_DEVICE(
    TH264_Nokia_Lumia920_koCore_RipCmd, TH264_Nokia_WP8_koCore_RipCmd, "DVD_To_WP8_Lumia920_H264_With_MEncoder")
VELT_KOCORE_DEVICE(
    TH264_Nokia_Lumia820_koCore_RipCmd, TH264_Nokia_WP8_koCore_RipCmd, "DVD_To_WP8_Lumia820_H264_With_MEncoder")
VELT_KOCORE_GROUP(TMPEG4_Nokia_WP8_koCore_RipCmd, TMPEG4_WP8_koCore_RipCmd)
VELT_KOCORE_DEVICE(
    TMPEG4_Nokia_Lumia920_koCore_RipCmd, TMPEG4_Nokia_WP8_koCore_RipCmd, "DVD_To_WP8_Lumia920_MPEG4_With_MEncoder")
VELT_KOCORE_DEVICE(
    TMPEG4_Nokia_Lumia820_koCore_RipCmd, TMPEG4_Nokia_WP8_koCore_RipCmd, "DVD_To_WP8_Lumia820_MPEG4_With_MEncoder")
VELT_KOCORE_DEVICE(TAvi_Nokia_koCore_RipCmd, TAvi_koCore_RipCmd, "DVD_To_Nokia_XviD_With_MEncoder")
VELT_KOCORE_DEVICE(TH264_Nokia_koCore_RipCmd, TH264_koCore_RipCmd, "DVD_To_Nokia_H264_With_MEncoder")

// Writes a 3GP container in place of MP4.
class TH264_Nokia_3GP_koCore_RipCmd : public TH264_Nokia_koCore_RipCmd {
public:
    QString GetName() const override;
    bool AddOutputFormat(TVideoConverter::TDataBase& item) override;
};

VELT_KOCORE_DEVICE(TMPEG4_Nokia_koCore_RipCmd, TMPEG4_koCore_RipCmd, "DVD_To_Nokia_MPEG4_With_MEncoder")

// Writes a 3GP container in place of MP4.
class TMPEG4_Nokia_3GP_koCore_RipCmd : public TMPEG4_Nokia_koCore_RipCmd {
public:
    QString GetName() const override;
    bool AddOutputFormat(TVideoConverter::TDataBase& item) override;
};

} // namespace ConverterCmd
