#pragma once

#include <QList>
#include <QString>
#include <QTemporaryDir>

// Helpers of the preview player's tests.
namespace PlayerSupport {

// A 10 s clip of 320 x 240 at 25 frames per second with a key frame every 5 frames and a tone, made once
// per run; empty when it could not be made.
QString tenSecondClip();

// The process ids of this process's "mplayer" children (a fake player counts too).
QList<qint64> playerChildren();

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
