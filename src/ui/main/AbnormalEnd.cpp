/*
 * Turns the stored start flag into an answer that is given once.
 */
#include "ui/main/AbnormalEnd.h"

#include "foundation/GlobalOption.h"
#include "platform/WinIniFile.h"

#include <QFileInfo>

namespace AbnormalEnd {

bool TakeRecord()
{
    WinIniFile logConfig(TGlobalOption::GetLogConfigFile());
    const bool started = logConfig.readBool(QStringLiteral("status"), QStringLiteral("StartRecord"), false);
    // Cleared even if the log is missing, so an old flag is not reported again.
    logConfig.writeBool(QStringLiteral("status"), QStringLiteral("StartRecord"), false);
    return started && QFileInfo::exists(TGlobalOption::GetDvdLogFile());
}

} // namespace AbnormalEnd
