#pragma once

#include "commands/kocore/KoCoreCommands.h"
#include "commands/kocore/devices/DeviceCommandRow.h"

// The generic commands of the H.264, AVI and FLV formats, the ConverterCmd twins of the H.264 and MPEG-4
// commands, and the platform bases that group the Android and Windows Phone 8 ("WP8") devices.
namespace ConverterCmd {

VELT_KOCORE_DEVICE(TH264_koCore_RipCmd, TKoCoreHDH264ConverterCmd, "H264_koCore_RipCmd")
VELT_KOCORE_DEVICE(TH264_koCore_ConverterCmd, TKoCoreHDH264ConverterCmd, "H264_koCore_ConverterCmd")
VELT_KOCORE_DEVICE(TH264_Android_koCore_RipCmd, TH264_koCore_RipCmd, "DVD_To_Android_GeneralPad_H264_With_MEncoder")
VELT_KOCORE_GROUP(TH264_WP8_koCore_RipCmd, TH264_koCore_RipCmd)
VELT_KOCORE_DEVICE(TMPEG4_koCore_ConverterCmd, TKoCoreHDMPEG4ConverterCmd, "MPEG4_koCore_Converter")
VELT_KOCORE_DEVICE(TMPEG4_Android_koCore_RipCmd, TMPEG4_koCore_RipCmd, "DVD_To_Android_GeneralPad_MPEG4_With_MEncoder")
VELT_KOCORE_GROUP(TMPEG4_WP8_koCore_RipCmd, TMPEG4_koCore_RipCmd)
VELT_KOCORE_DEVICE(TAvi_koCore_ConverterCmd, TKoCoreHDAviConverterCmd, "DVD_To_PCGen_AVI_With_MEncoder")

// The generic AVI command. It has an A/V-sync step of its own, which behaves as the base's.
class TAvi_koCore_RipCmd : public TKoCoreHDAviConverterCmd {
public:
    QString GetName() const override;
    bool AddAVSync(TVideoConverter::TDataBase& item) override;
};

VELT_KOCORE_DEVICE(TAvi_DivX_koCore_RipCmd, TAvi_koCore_RipCmd, "DVD_To_Video_Other_AVI_DIVX_With_MEncoder")
VELT_KOCORE_GROUP(TAvi_Android_koCore_RipCmd, TAvi_koCore_RipCmd)
VELT_KOCORE_GROUP(TAvi_WP8_koCore_RipCmd, TAvi_koCore_RipCmd)
VELT_KOCORE_DEVICE(TWmv_WP8_koCore_RipCmd, TWmv_MP3_koCore_RipCmd, "DVD_To_WP8Mobile_General_WMV_With_MEncoder")
VELT_KOCORE_DEVICE(TWmv_WP8_Pad_koCore_RipCmd, TWmv_WP8_koCore_RipCmd, "DVD_To_WP8Pad_General_WMV_With_MEncoder")
VELT_KOCORE_DEVICE(TFlv_koCore_RipCmd, TKoCoreHDFlvConveterCmd, "DVD_To_WebVideo_FLV_With_MEncoder")

} // namespace ConverterCmd
