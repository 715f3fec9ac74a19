#include "readers/GetMediaInfoThread.h"

#include "items/MediaFileInfo.h"
#include "platform/AllocatorSettings.h"
#include "platform/DebugLog.h"
#include "platform/RegularFile.h"
#include "readers/MediaProbe.h"

#include <QFile>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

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

// A few, since each probe waits on the disc and decodes on one thread.
int TGetMediaInfoThread::ProbeThreadCount()
{
    return 1 + std::clamp(QThread::idealThreadCount() - 1, 0, 3);
}

namespace {

// How far the helpers may read ahead of the file being handed over.
constexpr qsizetype ReadAhead = 8;

// Whether the file's first bytes can be read: a file the probe could not describe is then no media it reads.
// Only a regular file is opened: opening a FIFO waits for a writer, and the load with it.
bool bytesReadable(const QString& path)
{
    QFile file(path);
    char head[4096];
    return !path.isEmpty() && RegularFile::isRegular(QFile::encodeName(path).constData())
        && file.open(QIODevice::ReadOnly) && file.read(head, sizeof head) >= 0;
}

} // namespace

// The files of one Execute and who probes which: each file is probed once, by a helper that took it ahead
// or by the thread itself when its turn comes first.
class TGetMediaInfoThread::Reading {
public:
    Reading(const QStringList& files, const QString& thumbnailFolder)
        : m_Files(files)
        , m_ThumbnailFolder(thumbnailFolder)
        , m_Slots(size_t(files.size()))
    {
    }

    // Probes the files ahead of `turn` until the list ends or the reading is ended.
    void Help()
    {
        std::unique_lock lock(m_Mutex);
        while (true) {
            m_Changed.wait(lock, [&] { return HasFreeFileLocked() || m_Ended || m_NextFree >= m_Files.size(); });
            if (!HasFreeFileLocked())
                return;
            ProbeLocked(lock, m_NextFree);
        }
    }

    // The description of file `index`, probed here unless a helper has taken it. While a helper probes it,
    // this thread probes the files ahead as a helper does instead of waiting: it is one of the threads the
    // files are probed on, and idle it would leave one processor of them unused for the whole list.
    std::unique_ptr<MediaFileInfo> Take(qsizetype index)
    {
        std::unique_lock lock(m_Mutex);
        m_Turn = index;
        m_Changed.notify_all();
        Slot& slot = m_Slots[size_t(index)];
        if (!slot.Taken)
            ProbeLocked(lock, index);
        while (!slot.Done) {
            if (HasFreeFileLocked())
                ProbeLocked(lock, m_NextFree);
            else
                m_Changed.wait(lock);
        }
        return std::move(slot.Info);
    }

    void End()
    {
        std::lock_guard lock(m_Mutex);
        m_Ended = true;
        m_Changed.notify_all();
    }

private:
    struct Slot {
        bool Taken = false;
        bool Done = false;
        std::unique_ptr<MediaFileInfo> Info;
    };

    // Whether a file waits to be probed ahead, within the read-ahead of the turn, while the reading goes on.
    bool HasFreeFileLocked() const
    {
        return !m_Ended && m_NextFree < m_Files.size() && m_NextFree < m_Turn + ReadAhead;
    }

    // Takes file `index` (the next free one or the turn's), probes it with the lock released and keeps
    // the result.
    void ProbeLocked(std::unique_lock<std::mutex>& lock, qsizetype index)
    {
        Slot& slot = m_Slots[size_t(index)];
        slot.Taken = true;
        while (m_NextFree < m_Files.size() && m_Slots[size_t(m_NextFree)].Taken)
            ++m_NextFree;
        lock.unlock();
        auto info = std::make_unique<MediaFileInfo>();
        if (!TMediaProbe::Probe(m_Files.at(index), *info, m_ThumbnailFolder))
            info.reset();
        lock.lock();
        slot.Info = std::move(info);
        slot.Done = true;
        m_Changed.notify_all();
    }

    const QStringList& m_Files;
    const QString& m_ThumbnailFolder;
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::vector<Slot> m_Slots;
    qsizetype m_NextFree = 0;
    qsizetype m_Turn = 0;
    bool m_Ended = false;
};

void TGetMediaInfoThread::Execute()
{
    auto engine = std::make_unique<TMediaProbe::EngineHold>();
    Reading reading(m_Files, m_ThumbnailFolder);
    std::vector<std::thread> helpers;
    for (int i = 1; i < ProbeThreadCount() && i < m_Files.size(); ++i)
        helpers.emplace_back([&reading] {
            reading.Help();
            AllocatorSettings::HandBackThreadHeap();
        });
    LeftOutFiles leftOut;
    for (qsizetype i = 0; i < m_Files.size() && !isInterruptionRequested(); ++i) {
        postWindowMessage(m_LoaderWindow, WM_LOADER_PROGRESS, 0, m_Files.at(i));
        auto info = std::make_shared<std::unique_ptr<MediaFileInfo>>(reading.Take(i));
        if (!*info)
            (bytesReadable(m_Files.at(i)) ? leftOut.NotMedia : leftOut.CouldNotRead).append(m_Files.at(i));
        // The call belongs to this object, which lives on the user-interface thread: it runs there, after
        // the progress message above, and is dropped if the object goes first.
        QMetaObject::invokeMethod(
            this, [this, info] { UpdateInfo(std::move(*info)); }, Qt::QueuedConnection);
    }
    reading.End();
    for (std::thread& helper : helpers)
        helper.join();
    // The probes are over: the engine's libraries go, and what the probes' threads kept free for the next
    // file goes back to the system.
    engine.reset();
    AllocatorSettings::HandBackThreadHeap();
    AllocatorSettings::HandBackFreedMemory();
    // The end goes the hand-overs' way, behind the last of them: the owner posts each file's item from its
    // hand-over, and the window must have every item of the add when it hears that loading finished. The
    // window's own queue carries it, so it still comes when this object is deleted first.
    if (QObject* window = m_LoaderWindow) {
        QMetaObject::invokeMethod(
            window,
            [window, leftOut] { postWindowMessage(window, WM_LOADING_FINISHED, 0, QVariant::fromValue(leftOut)); },
            Qt::QueuedConnection);
    }
}

void TGetMediaInfoThread::UpdateInfo(std::unique_ptr<MediaFileInfo> info)
{
    DebugLog::send(QStringLiteral("TGetMediaInfoThread::UpdateInfo"));
    if (m_OnMediaInfo)
        m_OnMediaInfo(std::move(info), this);
}
