#pragma once

#include "TransformEffect/TransformEffectApi.h"
#include "platform/DllInterface.h"
#include "slideshow/ManualResetEvent.h"

#include <QMutex>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <deque>

// The frame producer of a slideshow over the transition module: the job thread adds picture files, the
// picture reader has the module render each transition and picture, and the pipe writer takes the frames.
// At most MaxQueuedFrames frames, and no more than MaxQueuedBytes of them, wait; the producer holds while
// they do and the writer while none does. Stop releases every wait of both threads.
class CTransform {
public:
    static constexpr int MaxQueuedFrames = 50;
    // Fifty large frames would hold hundreds of megabytes, and a long slideshow fills the queue whenever its
    // writer falls behind for a moment: the bytes set the bound for large frames, so that a slideshow of
    // many pictures needs no more memory than one of a few. A few frames are enough: the writer repeats
    // each still picture for its whole display time, which covers the reading of the next picture. One
    // frame is always let in, however large.
    static constexpr qint64 MaxQueuedBytes = 8 * 1024 * 1024;

    CTransform();
    // Gives back the job, the previous picture and the frames still queued, then frees the module.
    ~CTransform();
    CTransform(const CTransform&) = delete;
    CTransform& operator=(const CTransform&) = delete;

    // Loads the transition module from the program folder and resolves its entries: false without any of the
    // six that every transition module has (CreateTransformJob, OpenImage, Transform and the three frees).
    // The display shape's entry is taken where the module has it.
    bool InitLib();
    // Creates the transition job for frames of width x height at the given rate.
    bool Init(int width, int height, bool keepAspect, bool smooth, int framesPerSecond);
    // The shape the frames are shown at (the output's display aspect), which pictures keep their
    // proportions to; unset or empty, or with a module without the entry, the frames' pixels are shown
    // square. Call after Init.
    void SetDisplayShape(QSize shown);

    // The job thread's side: pictures in slideshow order, then the end of the list.
    void AddPictureFile(const QString& path, int transition);
    void AddFinished();

    // The producer's step: renders the next picture with its transition. False when there is nothing
    // more to do (all pictures rendered, a stop, or no job).
    bool Transform();
    // Queues one frame from the module; waits while the queue is full.
    void AddTransformBuffer(uint8_t* bytes, int32_t count, int32_t still);
    // Takes the next frame, waiting for one; zeros at the end of the frames or on a stop.
    void GetTransformBuffer(uint8_t*& bytes, int32_t& count, int32_t& still);
    // Gives a taken frame's bytes back to the module.
    void FreeBuffer(uint8_t*& bytes);

    void Stop();

    // The pictures the module could not open, in slideshow order: the show goes on without them, and the
    // run names them to the user.
    QStringList UnreadablePictures() const;

private:
    struct CPictureInfo {
        QString path;
        int32_t transition;
    };
    struct TransformBuffer {
        uint8_t* bytes;
        int32_t count;
        int32_t still;
    };

    static void frameCallback(uint8_t* bytes, int32_t count, int32_t still, void* user);
    bool stopRequested();
    // Under the frame lock: the queue holds as many frames or bytes as it may.
    bool queueFull() const;

    TransformJob* m_job = nullptr;
    mutable QMutex m_pictureLock;
    std::deque<CPictureInfo> m_pictures;
    QStringList m_unreadable; // under the picture lock
    QMutex m_frameLock;
    std::deque<TransformBuffer> m_frames;
    qint64 m_queuedBytes = 0;
    TransformImage* m_previous = nullptr;
    ManualResetEvent RoomEvent { true };
    ManualResetEvent FrameEvent;
    ManualResetEvent PictureEvent;
    QMutex m_addedLock;
    bool AllAdded = false;
    QMutex m_doneLock;
    bool TransformDone = false;
    QMutex m_stopLock;
    bool StopRequested = false;

    TDllInterface m_library;
    CreateTransformJobFunction m_createTransformJob = nullptr;
    SetDisplayShapeFunction m_setDisplayShape = nullptr;
    OpenImageFunction m_openImage = nullptr;
    TransformFunction m_transform = nullptr;
    FreeTransformJobFunction m_freeTransformJob = nullptr;
    FreeMyImageFunction m_freeMyImage = nullptr;
    FreebufferFunction m_freebuffer = nullptr;
};
