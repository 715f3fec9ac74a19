/*
 * Supplies the key and the container step of the disc and the video-file variants of one H.264
 * target.
 */
#include "commands/kocore/devices/IPhoneCommands.h"

namespace ConverterCmd {

QString TiPhoneHD_H264_koCore_RipCmd::GetName() const
{
    return QStringLiteral("DVD_To_iPhoneHD_H264_With_MEncoder");
}

bool TiPhoneHD_H264_koCore_RipCmd::AddOutputFormat(TVideoConverter::TDataBase& item)
{
    // The same list serves both classes, which share no iPhone parent, so a container change has
    // to be made in both.
    return AddOptions(item, KoCoreOptions::IpodContainer);
}

QString TiPhoneHD_H264_koCore_ConverterCmd::GetName() const
{
    return QStringLiteral("Video_To_iPhoneHD_H264_With_MEncoder");
}

bool TiPhoneHD_H264_koCore_ConverterCmd::AddOutputFormat(TVideoConverter::TDataBase& item)
{
    return AddOptions(item, KoCoreOptions::IpodContainer);
}

} // namespace ConverterCmd
