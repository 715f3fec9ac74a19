/*
 * Supplies keys, the PSP container step and encoder options for the Sony parents, whose device
 * rows inherit them.
 */
#include "commands/kocore/devices/SonyCommands.h"

namespace ConverterCmd {

namespace O = KoCoreOptions;

QString TH264_Sony_koCore_RipCmd::GetName() const
{
    return QStringLiteral("DVD_to_Sony_Tablet_H264_With_Mencoder");
}

bool TH264_Sony_koCore_RipCmd::AddOutputFormat(TVideoConverter::TDataBase& item)
{
    return AddOptions(item, O::PspContainer);
}

bool TH264_Sony_koCore_RipCmd::AddVideoCodec(TVideoConverter::TDataBase& item)
{
    // The qualified call goes straight to TKoCoreHDConverterCmd, passing over any override in the
    // classes between. The x264 options follow only if that step returns true.
    return TKoCoreHDConverterCmd::AddVideoCodec(item) && AddOptions(item, O::SonyX264Video);
}

bool TMPEG2_Sony_koCore_RipCmd::AddOutputFormat(TVideoConverter::TDataBase& item)
{
    return AddOptions(item, O::PspContainer);
}

QString TMPEG4_Sony_koCore_RipCmd::GetName() const
{
    return QStringLiteral("DVD_to_Sony_Tablet_MPEG4_With_Mencoder");
}

bool TMPEG4_Sony_koCore_RipCmd::AddOutputFormat(TVideoConverter::TDataBase& item)
{
    return AddOptions(item, O::PspContainer);
}

bool TMPEG4_Sony_koCore_RipCmd::AddVideoCodec(TVideoConverter::TDataBase& item)
{
    // Unlike the H.264 version, this runs no base step first.
    return AddOptions(item, O::SonyMpeg4LavcVideo);
}

} // namespace ConverterCmd
