/*
 * Names the generic AVI command and gives it its A/V-sync step.
 */
#include "commands/kocore/devices/PlatformCommands.h"

#include "items/DataBase.h"

namespace ConverterCmd {

QString TAvi_koCore_RipCmd::GetName() const
{
    return QStringLiteral("AVI_KOCORE_CONVERTER_CMD");
}

bool TAvi_koCore_RipCmd::AddAVSync(TVideoConverter::TDataBase& item)
{
    // MEncoder's -mc limits the sync correction per frame, so 0 turns it off. Without the flag
    // nothing is added, and the step still succeeds.
    if (item.Global.NoAVSyncCorrection) {
        AddArg("-mc");
        AddArg("0");
    }
    return true;
}

} // namespace ConverterCmd
