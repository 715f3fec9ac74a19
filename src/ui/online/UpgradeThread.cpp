/*
 * Fetches the update description in a worker thread, one download at a time across the program.
 * While it runs, the download is reachable through an atomic pointer and its percentages are
 * posted to the thread object's own thread.
 */
#include "ui/online/UpgradeThread.h"

#include "foundation/GlobalOption.h"
#include "online/HttpDownload.h"

#include <QMutexLocker>

#include <memory>

QMutex UpgradeInProgress;

QString UpgradeFile::LocalPath()
{
    return TGlobalOption::GetConfigDir() + QStringLiteral("upgrade.plist");
}

UpgradeThread::UpgradeThread(QString address)
    : m_address(std::move(address))
{
}

void UpgradeThread::run()
{
    QMutexLocker lock(&UpgradeInProgress);
    auto download = std::make_unique<THttpDownload>();
    Download = download.get();
    if (download->Initialize()) {
        download->ProgressEvent = [this](int percent, double) {
            QMetaObject::invokeMethod(
                this,
                [this, percent] {
                    if (OnProgress)
                        OnProgress(percent);
                },
                Qt::QueuedConnection);
        };
        Succeeded = download->Download(m_address, UpgradeFile::LocalPath());
    }
    // Cleared before the download is destroyed on return, so the pointer does not outlive it.
    Download = nullptr;
}
