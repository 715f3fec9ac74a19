/*
 * Gives two BlackBerry commands their keys and their container step. AddOutputFormat replaces the
 * inherited step instead of extending it, and AddOptions decides the result.
 */
#include "commands/kocore/devices/BlackBerryCommands.h"

namespace ConverterCmd {

QString T3GP_BlackBerry_H264_koCore_RipCmd::GetName() const
{
    return QStringLiteral("DVD_to_BlackBerry_H264_3GP_With_Mencoder");
}

bool T3GP_BlackBerry_H264_koCore_RipCmd::AddOutputFormat(TVideoConverter::TDataBase& item)
{
    // The parent's version is not called, so the container options come from this list alone.
    return AddOptions(item, KoCoreOptions::ThreeGpContainer);
}

QString T3GP_BlackBerry_MPEG4_koCore_RipCmd::GetName() const
{
    return QStringLiteral("DVD_to_BlackBerry_MPEG_3GP_With_Mencoder");
}

bool T3GP_BlackBerry_MPEG4_koCore_RipCmd::AddOutputFormat(TVideoConverter::TDataBase& item)
{
    return AddOptions(item, KoCoreOptions::ThreeGpContainer);
}

} // namespace ConverterCmd
