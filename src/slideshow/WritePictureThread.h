#pragma once

#include "slideshow/FrameTimeline.h"
#include "slideshow/NamedPipe.h"

#include <QMutex>
#include <QThread>

#include <atomic>

class CTransform;

// The consumer thread of a slideshow: makes the picture pipe when it is created, waits for the engine to
// open it, and writes the transform's frames into it: each still picture for its display time, each
// transition frame for a 25th of a second. By default the frames are the module's BMP files at 25 frames
// per second; once the engine reads raw frames at its output's rate (SetRawFrames), only their pixels go,
// each frame as often as that rate shows it (FrameTimeline). Closing the pipe at the end ends the engine's
// input. Started by its owner; it never deletes itself.
class TWritePictureThread : public QThread {
    Q_OBJECT
public:
    static constexpr int FramesPerSecond = FrameTimeline::SlotsPerSecond;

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

    // Before the engine opens the pipe: it reads raw frames at numerator / denominator frames per second.
    void SetRawFrames(int32_t numerator, int32_t denominator);

    // The FIFO was made: the engine can open it.
    bool PipeReady() const { return m_pipeReady; }
    Outcome Result() const { return m_outcome; }

    // Ends the writing soon, also a write or a connection wait under way.
    void stop();

protected:
    void run() override;

private:
    bool stopRequested();
    // Writes one frame (its pixels alone when raw) as often as the timeline shows it; false when a write
    // failed.
    bool writeFrame(FrameTimeline& timeline, bool raw, const uint8_t* bytes, int32_t count, bool still);

    CTransform* const m_transform;
    CNamedPipe m_pipe;
    double m_seconds;
    bool m_pipeReady = false;
    QMutex m_lock;
    bool m_stop = false;
    bool m_raw = false; // these three under the lock
    int32_t m_rateNumerator = FramesPerSecond;
    int32_t m_rateDenominator = 1;
    std::atomic<Outcome> m_outcome = Outcome::Running;
};
