/*
 * Collects the program's folders, version texts and link tag once, in the constructor, and shares
 * them through Instance as a constant object.
 */
#include "foundation/DataCenter.h"

#include "foundation/ExeVersionInfo.h"
#include "platform/DebugLog.h"
#include "platform/ProgramFolders.h"
#include "platform/WinIniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

QString runningExecutable()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    // Without an application object Qt cannot name the program, so the kernel's link to the
    // running executable is followed.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

} // namespace

const TDataCenter* TDataCenter::Instance()
{
    static const TDataCenter instance;
    return &instance;
}

TDataCenter::TDataCenter()
{
    TExeVersionInfo version;
    // When no record can be read, both texts simply stay empty.
    if (version.Load(runningExecutable())) {
        FileDescription = version.GetValue(QStringLiteral("FileDescription"));
        ProductVersion = version.GetValue(QStringLiteral("ProductVersion"));
    }
    // Must be set before FriendTag, whose file path is built from it.
    ExeDir = ProgramFolders::programFolder();
    MakeAppDataDir();
    FriendTag = WinIniFile(ExeDir + QStringLiteral("config.ini"))
                    .readString(QStringLiteral("config"), QStringLiteral("friend"), QString());
}

void TDataCenter::MakeAppDataDir()
{
    DataDir = ProgramFolders::dataFolder();
    if (!QDir().mkpath(DataDir))
        DebugLog::sendError(QStringLiteral("The data folder %1 cannot be created").arg(DataDir));
}
