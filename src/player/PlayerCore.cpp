#include "player/PlayerCore.h"

#include "foundation/GlobalOption.h"
#include "koplayer/KoPlayerApi.h"
#include "platform/DebugLog.h"
#include "platform/WindowMessage.h"

#include <QGuiApplication>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <vector>

// The module's entries, resolved by name in this order; every one must be present.
struct KoPlayerEntries {
    ZZXMyXdllPlayerFunction player = nullptr;
    KoPlayerTextFunction runCommand = nullptr;
    KoPlayerGetTextFunction getCmd = nullptr;
    KoPlayerTextFunction cmd = nullptr;
    KoPlayerIntFunction cacheStatus = nullptr;
    KoPlayerIntFunction finished = nullptr;
    KoPlayerIntFunction copyTime = nullptr;
    KoPlayerIntFunction titleLength = nullptr;
    KoPlayerIntFunction position = nullptr;
    XPGetPlayerVideoResolutionFunction resolution = nullptr;
    XPSetMessagePosterFunction setPoster = nullptr;
    KoPlayerTextFunction setSnapshotFolder = nullptr;
};

namespace {

// Awaiting the start or the end gives up after this long.
constexpr int WaitLimitMs = 10000;
constexpr int WaitStepMs = 100;
constexpr int ProgressIntervalMs = 1000;

TPlayerCore* instance = nullptr;
// The preview the module's messages belong to, and its owner window.
uintptr_t currentPreview = 0;
QPointer<QObject> currentOwner;

// Receives the module's messages, posted from its thread, on the user-interface thread and passes them to
// the owner of the preview that sent them while that preview is the current one and its owner exists. It
// lives for the process: a module the core could not free may still post.
class InfoRelay : public QObject {
protected:
    bool event(QEvent* event) override
    {
        const WindowMessage* message = WindowMessage::from(event);
        if (!message)
            return QObject::event(event);
        if (message->wParam().value<quintptr>() == currentPreview && currentOwner)
            postWindowMessage(currentOwner, message->message());
        return true;
    }
};

InfoRelay* relay()
{
    static InfoRelay* const created = new InfoRelay;
    return created;
}

void postInfo(void* preview, uint32_t message)
{
    postWindowMessage(relay(), message, QVariant::fromValue(quintptr(preview)));
}

bool resolveAll(ModuleLoader::Handle module, KoPlayerEntries& entries)
{
    return ModuleLoader::resolve(module, "ZZ_XMyXdll_Player", entries.player)
        && ModuleLoader::resolve(module, "zz_XMyXdll_run_command", entries.runCommand)
        && ModuleLoader::resolve(module, "zz_XMyXdll_Get_Cmd", entries.getCmd)
        && ModuleLoader::resolve(module, "zz_XMyXdll_Cmd", entries.cmd)
        && ModuleLoader::resolve(module, "zz_XMyXdll_Cache_Status", entries.cacheStatus)
        && ModuleLoader::resolve(module, "XP_Get_Finished", entries.finished)
        && ModuleLoader::resolve(module, "XP_Get_Current_Copy_Time_Progress", entries.copyTime)
        && ModuleLoader::resolve(module, "XP_Get_TitleLength_Time", entries.titleLength)
        && ModuleLoader::resolve(module, "XP_Get_Player_Video_Progress_Time", entries.position)
        && ModuleLoader::resolve(module, "XP_Get_Player_Video_Resolution", entries.resolution)
        && ModuleLoader::resolve(module, "XP_Set_Message_Poster", entries.setPoster)
        && ModuleLoader::resolve(module, "XP_Set_Snapshot_Folder", entries.setSnapshotFolder);
}

// An X window for the player to draw into, or 0: only the xcb platform has X windows.
uint64_t xWindowOf(QWidget* area)
{
    if (!area || QGuiApplication::platformName() != QLatin1String("xcb"))
        return 0;
    return uint64_t(area->winId());
}

} // namespace

// A start accepted while an earlier preview was still ending: the vector and the windows, kept until that
// one has ended.
struct TPlayerCore::QueuedStart {
    std::vector<QByteArray> arguments;
    QPointer<QWidget> videoArea;
    QPointer<QObject> owner;
};

TPlayerCore::TPlayerCore()
    : Timer(std::make_unique<QTimer>())
    , WaitTimer(std::make_unique<QTimer>())
{
    Timer->setInterval(ProgressIntervalMs);
    QObject::connect(Timer.get(), &QTimer::timeout, [this] { TimerTick(); });
    WaitTimer->setInterval(WaitStepMs);
    QObject::connect(WaitTimer.get(), &QTimer::timeout, [this] { WaitTick(); });
}

TPlayerCore::~TPlayerCore() = default;

TPlayerCore* TPlayerCore::GetInstance()
{
    if (!instance)
        instance = new TPlayerCore;
    return instance;
}

void TPlayerCore::FreeInstance()
{
    if (!instance)
        return;
    instance->Stop();
    // The event loop may not run again: the end is awaited here, bounded, without running events.
    while (instance->m_phase == Phase::Ending) {
        QThread::msleep(WaitStepMs);
        instance->m_waitedMs += WaitStepMs;
        instance->CheckEnded();
    }
    delete instance;
    instance = nullptr;
}

bool TPlayerCore::Starting() const
{
    return m_phase == Phase::Starting || Queued != nullptr;
}

bool TPlayerCore::TimerActive() const
{
    return Timer->isActive();
}

bool TPlayerCore::LoadPlayer()
{
    if (m_loaded || m_playing)
        return false;
    Library = std::make_unique<TDllInterface>();
    if (!Library->LoadProgramModule(QStringLiteral("koplayer"))) {
        DebugLog::sendError(QStringLiteral("Load koplayer.dll Failed!!"));
        Library.reset();
        return false;
    }
    auto entries = std::make_unique<KoPlayerEntries>();
    if (!resolveAll(Library->Handle(), *entries)) {
        // Nothing of a module with a missing entry is used: it goes at once.
        DebugLog::sendError(QStringLiteral("Load koplayer.dll Failed!!"));
        Library.reset();
        return false;
    }
    Entries = std::move(entries);
    relay();
    Entries->setPoster(postInfo);
    m_loaded = true;
    return true;
}

void TPlayerCore::Unload()
{
    if (!m_loaded)
        return;
    Library.reset();
    Entries.reset();
    m_loaded = false;
    currentOwner.clear(); // a message of an ended preview reaches no one
    DebugLog::send(QStringLiteral("Clear"));
}

bool TPlayerCore::Play(int argc, char** argv, QWidget* videoArea, QObject* owner)
{
    if (m_phase == Phase::Idle)
        return BeginStart(argc, argv, videoArea, owner);
    if (m_phase != Phase::Ending || Queued)
        return false;
    Queued = std::make_unique<QueuedStart>();
    Queued->arguments.assign(argv, argv + std::max(argc, 0));
    Queued->videoArea = videoArea;
    Queued->owner = owner;
    return true;
}

bool TPlayerCore::BeginStart(int argc, char** argv, QWidget* videoArea, QObject* owner)
{
    if (!LoadPlayer())
        return false;
    currentOwner = owner;
    ++currentPreview;
    const int started = Entries->player(argc, argv, xWindowOf(videoArea), reinterpret_cast<void*>(currentPreview));
    DebugLog::send(QStringLiteral("ZZ_XMyXdll_Player %1").arg(started));
    if (started != KOPLAYER_STARTED) {
        // The module refused (no player program, a title copy running): nothing will start.
        Unload();
        return false;
    }
    m_phase = Phase::Starting;
    m_waitedMs = 0;
    WaitTimer->start();
    CheckStarted();
    return true;
}

void TPlayerCore::WaitTick()
{
    m_waitedMs += WaitStepMs;
    if (m_phase == Phase::Starting)
        CheckStarted();
    else if (m_phase == Phase::Ending)
        CheckEnded();
}

void TPlayerCore::CheckStarted()
{
    if (Entries->finished() != 1) {
        WaitTimer->stop();
        DebugLog::send(QStringLiteral("Play Thread Start"));
        m_phase = Phase::Playing;
        m_playing = true;
        Timer->start();
        return;
    }
    if (m_waitedMs < WaitLimitMs)
        return;
    DebugLog::sendError(QStringLiteral("The player did not start in time"));
    Entries->runCommand("quit");
    BeginEnding();
    Finished();
    CheckEnded();
}

void TPlayerCore::BeginEnding()
{
    m_phase = Phase::Ending;
    m_waitedMs = 0;
    WaitTimer->start();
}

void TPlayerCore::CheckEnded()
{
    if (m_phase != Phase::Ending)
        return;
    if (Entries->finished() != 1) {
        // The module takes no start before its preview has ended, so a start queued behind it waits for that
        // end however long a busy machine takes to end the player; the user's Stop drops the queued start.
        if (m_waitedMs < WaitLimitMs || Queued)
            return;
        // Its threads still run: unloading the module would pull their code away.
        DebugLog::sendError(QStringLiteral("The player does not end; koplayer stays loaded"));
        Library->Abandon();
    }
    WaitTimer->stop();
    Unload();
    m_phase = Phase::Idle;
    StartQueued();
}

void TPlayerCore::StartQueued()
{
    if (!Queued)
        return;
    const std::unique_ptr<QueuedStart> start = std::move(Queued);
    std::vector<char*> argv;
    for (QByteArray& argument : start->arguments)
        argv.push_back(argument.data());
    if (!BeginStart(int(argv.size()), argv.data(), start->videoArea, start->owner))
        Finished();
}

void TPlayerCore::Finished()
{
    if (OnFinished)
        OnFinished();
}

void TPlayerCore::Pause()
{
    if (!m_playing)
        return;
    DebugLog::send(QStringLiteral("Pause"));
    Entries->cmd("pause 1");
}

void TPlayerCore::Continue()
{
    if (!m_playing)
        return;
    DebugLog::send(QStringLiteral("continue"));
    Entries->cmd("pause");
}

void TPlayerCore::Seek(int percent)
{
    if (!m_playing)
        return;
    Entries->cmd(QByteArray("seek " + QByteArray::number(percent) + " 1\n").constData());
}

void TPlayerCore::Snapshot()
{
    if (!m_playing)
        return;
    const QString folder = TGlobalOption::Instance()->SnapshotFolder;
    DebugLog::send(folder);
    Entries->setSnapshotFolder(folder.toUtf8().constData());
    Entries->runCommand("screenshot 0");
}

void TPlayerCore::Stop()
{
    if (m_phase == Phase::Idle || (m_phase == Phase::Ending && !Queued))
        return;
    if (m_phase == Phase::Ending) {
        Queued.reset();
    } else {
        Timer->stop();
        Entries->runCommand("quit");
        m_playing = false;
        BeginEnding();
    }
    // A handler that starts the next preview finds this one ending, so that start is queued behind it.
    Finished();
    DebugLog::send(QStringLiteral("Stop"));
    CheckEnded();
}

int TPlayerCore::GetTitleLengthTime()
{
    return m_playing ? Entries->titleLength() : 0;
}

int TPlayerCore::GetVideoResolution(int* first, int* second)
{
    return m_playing ? Entries->resolution(first, second) : 0;
}

void TPlayerCore::TimerTick()
{
    if (OnProgress && m_playing) {
        const int cache = Entries->cacheStatus();
        const int position = Entries->position();
        OnProgress(position, cache);
    }
    if (m_playing && OnFinished && Entries && Entries->finished() == 1) {
        Timer->stop();
        m_playing = false;
        m_phase = Phase::Idle;
        Unload();
        OnFinished();
    }
}
