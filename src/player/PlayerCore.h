#pragma once

#include "platform/ModuleLoader.h"
#include "platform/WindowMessage.h"

#include <QPointer>

#include <functional>
#include <memory>

class QObject;
class QTimer;
class QWidget;
struct KoPlayerEntries;

// Posted to a preview's owner window once the title length and the picture size are known.
constexpr unsigned WM_PLAYER_INFO = WM_USER + 3519;

// Holder of one module handle, created empty by whoever loads a module; Unload frees what it holds.
class TDllInterface {
public:
    TDllInterface() = default;
    ~TDllInterface();
    TDllInterface(const TDllInterface&) = delete;
    TDllInterface& operator=(const TDllInterface&) = delete;

    bool Load(const QString& fullPath);
    // Frees the held module and clears the handle; nothing when none is held.
    void Unload();
    // Gives the handle up without freeing it: the module stays loaded for the rest of the process.
    void Abandon() { m_handle = nullptr; }
    ModuleLoader::Handle Handle() const { return m_handle; }

private:
    ModuleLoader::Handle m_handle = nullptr;
};

// The process-wide preview player over the playback module "koplayer.so". Each preview loads the module,
// plays an argument vector (ConverterCmd::TPlayCmd) in a window, forwards pause, resume, seek, snapshot and
// quit, polls the position and the stream cache once a second, notices the natural end, and frees the
// module again. Everything runs on the user-interface thread; the start and stop waits let pending events
// run (every 100 ms), so handlers may run inside them; nested Play and Stop calls return at once.
//
// How a window shows a preview:
// 1. Store its handlers in OnProgress and OnFinished (again after another window has replaced them).
// 2. Build a TPlayCmd for the item with its play-area widget; take argc (1..128) and the entries.
// 3. Stop(), then Play(argc, argv, play area, the window). The play area must be a native window on the
//    xcb platform (Qt must not paint over it while the player draws); on another platform the preview
//    plays without a picture. The command may be destroyed after Play returns.
// 4. Handle the window message WM_USER+3519 (posted to the window once the title length and picture size
//    are known) by asking GetTitleLengthTime and GetVideoResolution.
// 5. Pause / Continue / Seek / Snapshot as the user asks; end with Stop or wait for OnFinished.
// 6. A window that closes while InWait() is true holds its close back until the wait has ended, stops the
//    preview, and clears the handlers before it goes. FreeInstance during a wait is held back likewise.
class TPlayerCore {
public:
    static TPlayerCore* GetInstance();
    // Stops a preview (when one plays or the module is loaded) and destroys the instance; nothing when
    // there is none. Called during a start or stop wait, it takes effect when the wait has ended.
    static void FreeInstance();

    // Loads the module and starts playing; false when already inside Play, when the module does not load
    // or lacks an entry, when the module refuses the start (no player, a title copy running), or when
    // the start is not seen within 10 s. `videoArea` may be null (no picture); `owner` gets WM_USER+3519.
    bool Play(int argc, char** argv, QWidget* videoArea, QObject* owner);
    // While playing: "pause 1" and "pause" (the module keeps them idempotent).
    void Pause();
    void Continue();
    // While playing: seeks to the percentage (0..100) of the title; a seek resumes playing.
    void Seek(int percent);
    // While playing: the shown picture is written as "shotNNNN.png" into the options' snapshot folder
    // (the first free number); the process's current folder is left alone.
    void Snapshot();
    // While playing: sends "quit", waits (up to 10 s) for the end, calls OnFinished and frees the module.
    // A module that still reports a running preview then is never freed (logged).
    void Stop();
    // 0 when not playing; else the title length in seconds.
    int GetTitleLengthTime();
    // 0 when not playing; else non-zero when the picture size is known: the height into *first, the width
    // into *second.
    int GetVideoResolution(int* first, int* second);

    // A start or stop wait is running (handlers may be running inside it).
    bool InWait() const;

    // Called once a second while playing, with the position in seconds and the cache fill in percent
    // (below 0: no cache figure). Empty: not called.
    std::function<void(int position, int cacheStatus)> OnProgress;
    // Called after a stop or at the natural end. Empty: not called (and the natural end is not noticed).
    std::function<void()> OnFinished;

    // The state, for windows and tests.
    bool Loaded() const { return m_loaded; }
    bool Playing() const { return m_playing; }
    bool TimerActive() const;

private:
    TPlayerCore();
    ~TPlayerCore();

    bool LoadPlayer();
    void Unload();
    void TimerTick();
    // Lets pending events run, then sleeps 100 ms.
    static void WaitStep();
    // Waits while the module's finished value equals `value`; false when the limit ran out.
    bool WaitWhileFinishedIs(int value, int limitMs);

    std::unique_ptr<TDllInterface> Library;
    std::unique_ptr<QTimer> Timer;
    std::unique_ptr<KoPlayerEntries> Entries;
    bool m_loaded = false;
    bool m_playing = false;
    // The re-entry guards of LoadPlayer, Play and Stop.
    bool m_inLoad = false;
    bool m_inPlay = false;
    bool m_inStop = false;
};
