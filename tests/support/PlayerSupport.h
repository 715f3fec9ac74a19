#pragma once

#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <functional>

// Helpers of the preview player's tests.
namespace PlayerSupport {

// A 10 s clip of 320 x 240 at 25 frames per second with a key frame every 5 frames and a tone, made once
// per run; empty when it could not be made.
QString tenSecondClip();

// The process ids of this process's "mplayer" children (a fake player counts too).
QList<qint64> playerChildren();

// Records the positions a preview reports once a second (the core's OnProgress) while it lives, passing
// each on to the handler it wraps, and puts that handler back when it goes. Install it after the window
// has claimed the core's handlers.
class ProgressTicks {
public:
    explicit ProgressTicks(std::function<void(int position, int cacheStatus)>& handler);
    ~ProgressTicks();
    ProgressTicks(const ProgressTicks&) = delete;
    ProgressTicks& operator=(const ProgressTicks&) = delete;

    const QList<int>& positions() const { return m_positions; }

private:
    std::function<void(int, int)>& m_handler;
    std::function<void(int, int)> m_wrapped;
    QList<int> m_positions;
};

// True once the last three ticks reported one position: a pause reaches the player on its own time, and
// from then on the position holds, while a playing preview moves a second a tick (a tick may come a
// little early, so two equal ticks do not yet tell).
bool positionHeld(const QList<int>& positions);

// Puts a folder of fake "mplayer" scripts first on PATH while it lives. `script` is the body of a POSIX
// shell script; with an empty body PATH holds the folder alone, so no mplayer is found.
class FakePlayer {
public:
    explicit FakePlayer(const QByteArray& script);
    ~FakePlayer();
    FakePlayer(const FakePlayer&) = delete;
    FakePlayer& operator=(const FakePlayer&) = delete;

    // The folder the script lives in (for files it leaves).
    QString folder() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
    QByteArray m_savedPath;
};

} // namespace PlayerSupport
