#pragma once

#include "platform/DllInterface.h"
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

// The process-wide preview player over the playback module "koplayer.so". Each preview loads the module,
// plays an argument vector (ConverterCmd::TPlayCmd) in a window, forwards pause, resume, seek, snapshot and
// quit, polls the position and the stream cache once a second, notices the natural end, and frees the
// module again. Everything runs on the user-interface thread and nothing here waits on it: the start and
// the end of a preview are states that a 100 ms poll of the module advances from the event loop.
//
// Every Play that returns true is answered by exactly one OnFinished: from Stop, at the natural end, or
// when the start fails later (not seen in time; a start queued behind an ending preview that cannot load).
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
// 6. A window that closes stops the preview and clears the handlers before it goes.
class TPlayerCore {
public:
    static TPlayerCore* GetInstance();
    // Stops a preview (OnFinished runs), waits a bounded time for the module to end without running events
    // (the program is shutting down), and destroys the instance; nothing when there is none.
    static void FreeInstance();

    // Loads the module and starts playing the vector, whose strings are copied. False, with nothing
    // changed, when a preview is already starting, playing or queued, when the module does not load or
    // lacks an entry, or when the module refuses the start (no player, a title copy running). While an
    // earlier preview is still ending, the start is queued and begins once that one has ended. `videoArea`
    // may be null (no picture); `owner` gets WM_USER+3519. A start not seen within 10 s is quit.
    bool Play(int argc, char** argv, QWidget* videoArea, QObject* owner);
    // While playing: "pause 1" and "pause" (the module keeps them idempotent).
    void Pause();
    void Continue();
    // While playing: seeks to the percentage (0..100) of the title; a seek resumes playing.
    void Seek(int percent);
    // While playing: the shown picture is written as "shotNNNN.png" into the options' snapshot folder
    // (the first free number); the process's current folder is left alone.
    void Snapshot();
    // Ends the preview that is starting, playing or queued: sends "quit" (not for a queued one), calls
    // OnFinished at once and frees the module when it reports the end (up to 10 s, or as long as a start
    // is queued behind it; a module that still runs then is never freed, logged). Nothing while idle or
    // while only an ended preview is going.
    void Stop();
    // 0 when not playing; else the title length in seconds.
    int GetTitleLengthTime();
    // 0 when not playing; else non-zero when the picture size is known: the height into *first, the width
    // into *second.
    int GetVideoResolution(int* first, int* second);

    // Called once a second while playing, with the position in seconds and the cache fill in percent
    // (below 0: no cache figure). Empty: not called.
    std::function<void(int position, int cacheStatus)> OnProgress;
    // Called once per accepted Play (above). Empty: not called (and the natural end is not noticed).
    std::function<void()> OnFinished;

    // The state, for windows and tests.
    bool Loaded() const { return m_loaded; }
    bool Playing() const { return m_playing; }
    // A start was accepted and the module has not reported it yet (it may be queued behind an ending one).
    bool Starting() const;
    bool TimerActive() const;

private:
    enum class Phase { Idle, Starting, Playing, Ending };
    struct QueuedStart;

    TPlayerCore();
    ~TPlayerCore();

    bool LoadPlayer();
    void Unload();
    void TimerTick();
    // Loads the module and hands it the vector; false when nothing will start.
    bool BeginStart(int argc, char** argv, QWidget* videoArea, QObject* owner);
    void WaitTick();
    void CheckStarted();
    void CheckEnded();
    // After "quit": the module is freed once it reports the end.
    void BeginEnding();
    void StartQueued();
    void Finished();

    std::unique_ptr<TDllInterface> Library;
    std::unique_ptr<QTimer> Timer;
    // Polls the module while a start or an end is awaited.
    std::unique_ptr<QTimer> WaitTimer;
    std::unique_ptr<KoPlayerEntries> Entries;
    std::unique_ptr<QueuedStart> Queued;
    Phase m_phase = Phase::Idle;
    int m_waitedMs = 0;
    bool m_loaded = false;
    bool m_playing = false;
};
