/*
 * Feeds the transform's frames to a reader at the other end of a named pipe. The constructor opens
 * the pipe, run waits for the reader and then loops: take a buffer, look for a stop, write it
 * through writeFrame, give it back. stop sets a flag under the lock and then stops the pipe, which
 * ends a loop between two writes as well as one waiting in the pipe.
 */
#include "slideshow/WritePictureThread.h"

#include "platform/EngineDiagnostics.h"
#include "slideshow/BmpPixels.h"
#include "slideshow/Transform.h"

#include <cmath>

TWritePictureThread::TWritePictureThread(CTransform* transform, double seconds, const QString& pipePath)
    : m_transform(transform)
    , m_seconds(seconds)
{
    m_pipeReady = m_pipe.Open(pipePath);
    if (!m_pipeReady)
        TraceLog("TWritePictureThread::TWritePictureThread", __LINE__, "Open Pipe Server %s Error",
            pipePath.toUtf8().constData());
}

bool TWritePictureThread::stopRequested()
{
    QMutexLocker lock(&m_lock);
    return m_stop;
}

void TWritePictureThread::SetRawFrames(int32_t numerator, int32_t denominator)
{
    QMutexLocker lock(&m_lock);
    m_raw = true;
    m_rateNumerator = numerator;
    m_rateDenominator = denominator;
}

bool TWritePictureThread::writeFrame(FrameTimeline& timeline, bool raw, const uint8_t* bytes, int32_t count, bool still)
{
    // A still picture lasts its display time in 25ths, rounded up: 2.5 s gives 63.
    const int64_t copies = timeline.copies(still ? int64_t(std::ceil(FramesPerSecond * m_seconds)) : 1);
    // Pointer and count move together past the BMP header, so that only pixels are written; a
    // negative offset ends the frame like a failed write.
    if (raw) {
        const int32_t offset = BmpPixelOffset(bytes, count);
        if (offset < 0)
            return false;
        bytes += offset;
        count -= offset;
    }
    for (int64_t written = 0; written < copies; ++written) {
        if (!m_pipe.Write(bytes, count))
            return false;
    }
    return true;
}

void TWritePictureThread::run()
{
    TraceLog("TWritePictureThread::Execute", __LINE__, "Wait For Connect");
    if (!m_pipe.Connect()) {
        m_outcome = Outcome::NotConnected;
        return;
    }
    TraceLog("TWritePictureThread::Execute", __LINE__, "Connected");
    if (m_seconds <= 0)
        m_seconds = 1.0;
    bool raw = false;
    // Flag and rate are copied under one lock, after the connection: a SetRawFrames call made
    // before the reader came counts, a later one changes nothing.
    FrameTimeline timeline = [this, &raw] {
        QMutexLocker lock(&m_lock);
        raw = m_raw;
        return FrameTimeline(m_rateNumerator, m_rateDenominator);
    }();
    Outcome outcome = Outcome::Finished;
    for (;;) {
        uint8_t* bytes = nullptr;
        int32_t count = 0;
        int32_t still = 0;
        m_transform->GetTransformBuffer(bytes, count, still);
        // Looked at after the buffer arrives, so a stop during that call gives Stopped even if the
        // buffer is empty.
        if (stopRequested()) {
            TraceLog("TWritePictureThread::Execute", __LINE__, "User stop Write!!!   break");
            m_transform->FreeBuffer(bytes);
            outcome = Outcome::Stopped;
            break;
        }
        if (!bytes || count == 0)
            break;
        const bool written = writeFrame(timeline, raw, bytes, count, still != 0);
        m_transform->FreeBuffer(bytes);
        if (!written) {
            TraceLog("TWritePictureThread::Execute", __LINE__, "Write Error!!!");
            // A stop also breaks off a write under way; the flag tells that from a lost reader.
            outcome = stopRequested() ? Outcome::Stopped : Outcome::WriteFailed;
            break;
        }
    }
    TraceLog("TWritePictureThread::Execute", __LINE__, "write break");
    m_pipe.Close();
    TraceLog("TWritePictureThread::Execute", __LINE__, "pipe Destroy!!!");
    m_outcome = outcome;
}

void TWritePictureThread::stop()
{
    {
        QMutexLocker lock(&m_lock);
        m_stop = true;
    }
    TraceLog("TWritePictureThread::stop", __LINE__, "User stop Write!!!");
    m_pipe.Stop();
}
