/*
 * Decides when the update description is fetched and which window answers it. The check from the
 * menu runs the progress window and then opens one of two result windows, one modal loop after the
 * other. The check at start first asks the saved settings and the age of the local copy, then
 * downloads in the background and shows a window only for a newer version.
 */
#include "ui/online/UpdateCheck.h"

#include "foundation/DataCenter.h"
#include "foundation/GlobalOption.h"
#include "platform/DebugLog.h"
#include "platform/WinIniFile.h"
#include "ui/dialogs/VariableUnit.h"
#include "ui/online/Progress.h"
#include "ui/online/UnregForm.h"
#include "ui/online/Upgrade.h"
#include "ui/online/UpgradeDescription.h"
#include "ui/online/UpgradeThread.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>

#include <array>

namespace {

// The age after which the description is fetched again, by "Check For Update Index"; a negative age
// means at every start, none means never.
constexpr std::array<qint64, 4> DueAfterDays { -1, 1, 7, 30 };

bool checkIsDue()
{
    const WinIniFile ini = TGlobalOption::OpenConfigFile();
    const QString section = QStringLiteral("Global Settings");
    const QString key = QStringLiteral("Check For Update Index");
    // A missing entry means that no choice was saved, so nothing is fetched.
    if (!ini.valueExists(section, key))
        return false;
    const int index = ini.readInteger(section, key, -1);
    // Index 4 lies just past the table's four entries and so is never due.
    if (index < 0 || size_t(index) >= DueAfterDays.size())
        return false;
    const qint64 days = DueAfterDays[size_t(index)];
    const QFileInfo kept(UpgradeFile::LocalPath());
    // daysTo counts calendar days, not spans of 24 hours: with index 1, a copy written at 23:50 is
    // due again at 00:10. With index 2, a copy six days old is not yet due.
    return days < 0 || !kept.exists() || kept.lastModified().daysTo(QDateTime::currentDateTime()) >= days;
}

} // namespace

namespace UpdateCheck {

int CheckForUpdates(TProgress& progress, TUpgrade& upgrade, TUnregForm& unreg)
{
    const int result = progress.exec();
    if (result != ModalResult::Ok)
        return result;
    const QString version = UpgradeDescription::LatestVersion(UpgradeFile::LocalPath());
    if (UpgradeDescription::IsNewer(version, TDataCenter::Instance()->ProductVersion))
        unreg.exec();
    else
        upgrade.exec();
    return result;
}

QPointer<UpgradeThread> StartupUpdateCheck(TUnregForm& unreg, const QString& address)
{
    if (!checkIsDue())
        return nullptr;
    auto* thread = new UpgradeThread(address);
    QPointer<TUnregForm> window(&unreg);
    // The thread object is the context, so the lambda runs on the thread that created it, where
    // windows may be used, and not in the download.
    QObject::connect(thread, &QThread::finished, thread, [thread, window] {
        const QString path = UpgradeFile::LocalPath();
        const QString version
            = thread->Succeeded && QFileInfo::exists(path) ? UpgradeDescription::LatestVersion(path) : QString();
        // After a failed download the version is empty and compares as 0, which is not newer.
        if (window && UpgradeDescription::IsNewer(version, TDataCenter::Instance()->ProductVersion))
            window->show();
        else
            DebugLog::send(QStringLiteral("Update check at start: no newer version found"));
        // Deleting the object also ends its aboutToQuit connection and clears the pointer handed
        // to the caller.
        thread->deleteLater();
    });
    // A check still running when the program ends is waited for (its time-outs bound the wait).
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, thread, [thread] { thread->wait(); });
    thread->start();
    return thread;
}

} // namespace UpdateCheck
