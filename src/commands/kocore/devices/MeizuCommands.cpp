/*
 * Supplies the keys and the QuickTime container step for an H.264 and an MPEG-4 command.
 */
#include "commands/kocore/devices/MeizuCommands.h"

namespace ConverterCmd {

QString TMOV_Meizu_MX4_H264_koCore_RipCmd::GetName() const
{
    return QStringLiteral("DVD_To_Android_MeizuMX4_MOV_H264_With_MEncoder");
}

bool TMOV_Meizu_MX4_H264_koCore_RipCmd::AddOutputFormat(TVideoConverter::TDataBase& item)
{
    // Only the container step and the key are replaced here; the codec steps still come from the
    // H.264 or MPEG-4 parent.
    return AddOptions(item, KoCoreOptions::MovContainer);
}

QString TMOV_Meizu_MX4_MPEG4_koCore_RipCmd::GetName() const
{
    return QStringLiteral("DVD_To_Android_MeizuMX4_MOV_MPEG4_With_MEncoder");
}

bool TMOV_Meizu_MX4_MPEG4_koCore_RipCmd::AddOutputFormat(TVideoConverter::TDataBase& item)
{
    return AddOptions(item, KoCoreOptions::MovContainer);
}

} // namespace ConverterCmd
