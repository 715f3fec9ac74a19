#include "readers/GetMediaInfoThread.h"

#include "items/MediaFileInfo.h"
#include "platform/DebugLog.h"
#include "readers/MediaProbe.h"

TGetMediaInfoThread::TGetMediaInfoThread(QObject* parent)
    : QThread(parent)
{
}

TGetMediaInfoThread::~TGetMediaInfoThread()
{
    Stop();
    wait();
}

void TGetMediaInfoThread::Stop()
{
    requestInterruption();
}

void TGetMediaInfoThread::run()
{
    Execute();
}

void TGetMediaInfoThread::Execute()
{
    QStringList unreadable;
    for (qsizetype i = 0; i < m_Files.size() && !isInterruptionRequested(); ++i) {
        const QString path = m_Files.at(i);
        postWindowMessage(m_LoaderWindow, WM_LOADER_PROGRESS, 0, path);
        auto info = std::make_shared<std::unique_ptr<MediaFileInfo>>(std::make_unique<MediaFileInfo>());
        if (!TMediaProbe::Probe(path, **info, m_ThumbnailFolder)) {
            info->reset();
            unreadable.append(path);
        }
        // The call belongs to this object, which lives on the user-interface thread: it runs there, after
        // the progress message above, and is dropped if the object goes first.
        QMetaObject::invokeMethod(
            this, [this, info] { UpdateInfo(std::move(*info)); }, Qt::QueuedConnection);
    }
    // The end goes the hand-overs' way, behind the last of them: the owner posts each file's item from its
    // hand-over, and the window must have every item of the add when it hears that loading finished. The
    // window's own queue carries it, so it still comes when this object is deleted first.
    if (QObject* window = m_LoaderWindow) {
        QMetaObject::invokeMethod(
            window, [window, unreadable] { postWindowMessage(window, WM_LOADING_FINISHED, 0, unreadable); },
            Qt::QueuedConnection);
    }
}

void TGetMediaInfoThread::UpdateInfo(std::unique_ptr<MediaFileInfo> info)
{
    DebugLog::send(QStringLiteral("TGetMediaInfoThread::UpdateInfo"));
    if (m_OnMediaInfo)
        m_OnMediaInfo(std::move(info), this);
}
