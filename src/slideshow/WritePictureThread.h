#pragma once

#include "slideshow/NamedPipe.h"

#include <QMutex>
#include <QThread>

#include <atomic>

class CTransform;

// The consumer thread of a slideshow: makes the picture pipe when it is created, waits for the engine to
// open it, and writes the transform's frames into it at 25 frames per second of input: each still picture
// for its display time, each transition frame once. Closing the pipe at the end ends the engine's input.
// Started by its owner; it never deletes itself.
class TWritePictureThread : public QThread {
    Q_OBJECT
public:
    static constexpr int FramesPerSecond = 25;

    // How the writing ended.
    enum class Outcome {
        Running,
        Finished, // every frame was written
        Stopped, // stop was called
        NotConnected, // stopped before a reader came
        WriteFailed, // the reader went away or the write failed
    };

    // Makes the FIFO at pipePath (a name in a private folder that does not exist yet).
    TWritePictureThread(CTransform* transform, double seconds, const QString& pipePath);

    // The FIFO was made: the engine can open it.
    bool PipeReady() const { return m_pipeReady; }
    Outcome Result() const { return m_outcome; }

    // Ends the writing soon, also a write or a connection wait under way.
    void stop();

protected:
    void run() override;

private:
    bool stopRequested();
    // Writes one frame as often as it is shown; false when a write failed.
    bool writeFrame(const uint8_t* bytes, int32_t count, bool still);

    CTransform* const m_transform;
    CNamedPipe m_pipe;
    double m_seconds;
    bool m_pipeReady = false;
    QMutex m_lock;
    bool m_stop = false;
    std::atomic<Outcome> m_outcome = Outcome::Running;
};
