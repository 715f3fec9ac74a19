/*
 * Turns a list of pictures into a stream of frames through a loaded module, with one locked queue
 * on each side. Transform takes a picture from the first queue and hands it to the module, whose
 * frames come back through frameCallback into the second, where GetTransformBuffer collects them.
 * Manual-reset events hold a thread while its queue has nothing to take or no room. InitLib must
 * succeed before Init, and Init before the first Transform.
 */
#include "slideshow/Transform.h"

#include "platform/EngineDiagnostics.h"

CTransform::CTransform() = default;

CTransform::~CTransform()
{
    // No lock is taken here, so both threads must have ended. The entries are called in the body
    // because m_library, which holds their code, is destroyed only after it.
    if (m_freebuffer) {
        for (TransformBuffer& frame : m_frames)
            m_freebuffer(&frame.bytes);
    }
    if (m_job && m_freeTransformJob)
        m_freeTransformJob(&m_job);
    if (m_previous && m_freeMyImage)
        m_freeMyImage(&m_previous);
}

bool CTransform::InitLib()
{
    if (!m_library.LoadProgramModule(QStringLiteral("TransformEffect"))) {
        TraceLog("CTransform::InitLib", __LINE__, "!!!!!!!!!Load Dll Error!!!!!!!!!");
        return false;
    }
    const ModuleLoader::Handle library = m_library.Handle();
    if (!ModuleLoader::resolve(library, "CreateTransformJob", m_createTransformJob)
        || !ModuleLoader::resolve(library, "OpenImage", m_openImage)
        || !ModuleLoader::resolve(library, "Transform", m_transform)
        || !ModuleLoader::resolve(library, "FreeTransformJob", m_freeTransformJob)
        || !ModuleLoader::resolve(library, "FreeMyImage", m_freeMyImage)
        || !ModuleLoader::resolve(library, "Freebuffer", m_freebuffer)) {
        TraceLog("CTransform::InitLib", __LINE__, "!!!!!!!!!Load Get Function Error!!!!!!!!!");
        return false;
    }
    // Six entries make a transition module. One without the display shape keeps pictures in proportion to the
    // frame's pixels: right for every output of square pixels, stretched in one shown at another shape (a
    // 720 x 576 frame shown 16:9).
    m_setDisplayShape = ModuleLoader::symbolAs<SetDisplayShapeFunction>(library, "SetDisplayShape");
    TraceLog("CTransform::InitLib", __LINE__, "Init lib");
    return true;
}

bool CTransform::Init(int width, int height, bool keepAspect, bool smooth, int framesPerSecond)
{
    if (!m_createTransformJob) {
        TraceLog("CTransform::Init", __LINE__, "!!!!!!!!!dCreateTransformJob == NULL!!!!!!!!!");
        return false;
    }
    // The module gets this object as its user pointer and frameCallback casts it back, so the
    // object must outlive the job.
    m_job = m_createTransformJob(width, height, keepAspect, smooth, framesPerSecond, &CTransform::frameCallback, this);
    if (!m_job) {
        TraceLog("CTransform::Init", __LINE__, "!!!!!!!!!init Error!!!!!!!!!");
        return false;
    }
    TraceLog("CTransform::Init", __LINE__, "Init");
    return true;
}

void CTransform::SetDisplayShape(QSize shown)
{
    if (m_job && m_setDisplayShape)
        m_setDisplayShape(m_job, shown.width(), shown.height());
}

void CTransform::AddPictureFile(const QString& path, int transition)
{
    TraceLog("CTransform::AddPictureFile", __LINE__, "Add Picture %s", path.toUtf8().constData());
    // Set under the lock: the producer, which resets the event when it empties the queue, must never
    // see the event of a picture it has already taken.
    QMutexLocker lock(&m_pictureLock);
    m_pictures.push_back({ path, transition });
    PictureEvent.set();
}

void CTransform::AddFinished()
{
    {
        // The flag is set before the queue is looked at. A producer that empties the queue later
        // sees it and leaves the event set; one that emptied it earlier has reset the event, which
        // is set again below.
        QMutexLocker lock(&m_addedLock);
        AllAdded = true;
    }
    TraceLog("CTransform::AddFinished", __LINE__, "Add Picture Finished");
    QMutexLocker lock(&m_pictureLock);
    if (m_pictures.empty()) {
        PictureEvent.set();
        TraceLog("CTransform::AddFinished", __LINE__, "WaitForFile->SetEvent()");
    }
}

bool CTransform::stopRequested()
{
    QMutexLocker lock(&m_stopLock);
    return StopRequested;
}

bool CTransform::Transform()
{
    if (!m_openImage || !m_transform || !m_freeMyImage || !m_job)
        return false;
    PictureEvent.wait();
    if (stopRequested()) {
        TraceLog("CTransform::Transform", __LINE__, "User stop Transform!!!   return");
        return false;
    }
    CPictureInfo picture;
    {
        QMutexLocker lock(&m_pictureLock);
        // Without a stop, a set event over an empty queue means that AddFinished was called:
        // otherwise taking the last picture would have reset the event.
        if (m_pictures.empty()) {
            m_freeMyImage(&m_previous);
            TraceLog("CTransform::Transform", __LINE__, "Transform finished");
            {
                QMutexLocker done(&m_doneLock);
                TransformDone = true;
            }
            FrameEvent.set();
            return false;
        }
        picture = std::move(m_pictures.front());
        m_pictures.pop_front();
        // Once the list is complete the event stays set over the empty queue, so that the next
        // call gets through the wait and ends the show.
        QMutexLocker added(&m_addedLock);
        if (m_pictures.empty() && !AllAdded)
            PictureEvent.reset();
    }
    const QByteArray path = picture.path.toUtf8();
    TransformImage* image = m_openImage(reinterpret_cast<const char16_t*>(picture.path.utf16()), m_job);
    if (!image) {
        // The picture is skipped: the previous one stays, so the next transition starts from it.
        TraceLog("CTransform::Transform", __LINE__, "Transform Error....%s", path.constData());
        // Returning true keeps the producer loop going. The lock is needed because
        // UnreadablePictures may be called from another thread.
        QMutexLocker lock(&m_pictureLock);
        m_unreadable.append(picture.path);
        return true;
    }
    // The previous picture is freed only after the transition from it has been rendered. It is
    // null for the first picture that opens.
    m_transform(m_previous, image, picture.transition, m_job);
    m_freeMyImage(&m_previous);
    m_previous = image;
    TraceLog("CTransform::Transform", __LINE__, "Transform....%s", path.constData());
    return true;
}

void CTransform::frameCallback(uint8_t* bytes, int32_t count, int32_t still, void* user)
{
    static_cast<CTransform*>(user)->AddTransformBuffer(bytes, count, still);
}

void CTransform::AddTransformBuffer(uint8_t* bytes, int32_t count, int32_t still)
{
    if (!bytes || count == 0)
        return;
    // The wait comes before the frame lock is taken: GetTransformBuffer needs that lock to make
    // room.
    RoomEvent.wait();
    if (stopRequested()) {
        TraceLog("CTransform::AddTransformBuffer", __LINE__, "User stop Transform AddTransformBuffer!!!   return");
        // The frame is given back at once: nothing will take it.
        m_freebuffer(&bytes);
        return;
    }
    QMutexLocker lock(&m_frameLock);
    m_frames.push_back({ bytes, count, still });
    m_queuedBytes += count;
    FrameEvent.set();
    if (queueFull())
        RoomEvent.reset();
}

bool CTransform::queueFull() const
{
    // Tested after a frame is added, so an empty queue takes a frame of any size. With frames of
    // 3,000,000 bytes, two leave room, the third makes 9,000,000, over the limit of 8,388,608, and
    // holds the producer; taking one opens the queue again.
    return m_frames.size() >= size_t(MaxQueuedFrames) || m_queuedBytes >= MaxQueuedBytes;
}

void CTransform::GetTransformBuffer(uint8_t*& bytes, int32_t& count, int32_t& still)
{
    bytes = nullptr;
    count = 0;
    still = 0;
    FrameEvent.wait();
    if (stopRequested()) {
        TraceLog("CTransform::GetTransformBuffer", __LINE__, "User stop GetTransformBuffer!!!   return");
        return;
    }
    QMutexLocker lock(&m_frameLock);
    // After the last frame the event stays set, so later calls come here and return the null and
    // zeros set above.
    if (m_frames.empty()) {
        TraceLog("CTransform::GetTransformBuffer", __LINE__, "!!!!!!!!!can't get buffer!!!!!!!!!");
        return;
    }
    const TransformBuffer frame = m_frames.front();
    m_frames.pop_front();
    m_queuedBytes -= frame.count;
    bytes = frame.bytes;
    count = frame.count;
    still = frame.still;
    // Transform sets TransformDone under this lock and only then sets the event. Either the flag
    // is seen here and the event stays set, or the reset comes first and Transform's set follows
    // it, so the writer does not sleep through the end.
    QMutexLocker done(&m_doneLock);
    if (m_frames.empty() && !TransformDone)
        FrameEvent.reset();
    if (!queueFull())
        RoomEvent.set();
}

void CTransform::FreeBuffer(uint8_t*& bytes)
{
    if (m_freebuffer)
        m_freebuffer(&bytes);
}

void CTransform::Stop()
{
    {
        QMutexLocker lock(&m_stopLock);
        StopRequested = true;
    }
    // The flag is already set when the events are, so a thread they wake finds the stop and does
    // not go on to look for a picture or a frame.
    TraceLog("CTransform::Stop", __LINE__, "User stop Transform!!!");
    PictureEvent.set();
    FrameEvent.set();
    RoomEvent.set();
}

QStringList CTransform::UnreadablePictures() const
{
    QMutexLocker lock(&m_pictureLock);
    return m_unreadable;
}
