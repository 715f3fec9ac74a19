/*
 * Supplies the keys and the 3GP container step for an H.264 and an MPEG-4 command.
 */
#include "commands/kocore/devices/NokiaCommands.h"

namespace ConverterCmd {

QString TH264_Nokia_3GP_koCore_RipCmd::GetName() const
{
    return QStringLiteral("DVD_To_Nokia_H264_3GP_With_MEncoder");
}

bool TH264_Nokia_3GP_koCore_RipCmd::AddOutputFormat(TVideoConverter::TDataBase& item)
{
    // The plain Nokia parent's container step is not run first, so this list has to hold every
    // container option the command needs.
    return AddOptions(item, KoCoreOptions::ThreeGpContainer);
}

QString TMPEG4_Nokia_3GP_koCore_RipCmd::GetName() const
{
    return QStringLiteral("DVD_To_Nokia_MPEG4_3GP_With_MEncoder");
}

bool TMPEG4_Nokia_3GP_koCore_RipCmd::AddOutputFormat(TVideoConverter::TDataBase& item)
{
    return AddOptions(item, KoCoreOptions::ThreeGpContainer);
}

} // namespace ConverterCmd
