/*
 * Probes a list of media files on a worker thread and hands each result to a callback on the
 * application's thread. Every file is announced to the loader window first, and one finishing
 * message follows the last.
 */
#include "common/readers/GetMediaInfoThread.h"

#include "common/DataManager/MediaFileInfo.h"
#include "common/readers/MediaProbe.h"
#include "platform/DebugLog.h"

#include <QCoreApplication>

TGetMediaInfoThread::TGetMediaInfoThread(QObject* parent)
    : QThread(parent)
{
}

TGetMediaInfoThread::~TGetMediaInfoThread() = default;

void TGetMediaInfoThread::run()
{
    Execute();
}

void TGetMediaInfoThread::Execute()
{
    for (qsizetype i = 0; i < m_Files.size(); ++i) {
        const QString path = m_Files.at(i);
        postWindowMessage(m_LoaderWindow, WM_LOADER_PROGRESS, 0, path);
        m_CurrentInfo = std::make_unique<MediaFileInfo>();
        if (!TMediaProbe::Probe(path, *m_CurrentInfo, m_ThumbnailFolder))
            m_CurrentInfo.reset();
        // Blocking lets both threads use m_CurrentInfo without a lock. The application's thread
        // must not wait for this one meanwhile, or both hang.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [this] { UpdateInfo(); }, Qt::BlockingQueuedConnection);
    }
    postWindowMessage(m_LoaderWindow, WM_LOADING_FINISHED, 0, 0);
}

void TGetMediaInfoThread::UpdateInfo()
{
    DebugLog::send(QStringLiteral("TGetMediaInfoThread::UpdateInfo"));
    std::unique_ptr<MediaFileInfo> info = std::move(m_CurrentInfo);
    // A null `info` tells the callback that the probe failed.
    if (m_OnMediaInfo)
        m_OnMediaInfo(std::move(info), this);
}
