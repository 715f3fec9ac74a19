/*
 * Calls the transform once per picture until it returns false. Stop only signals, so the owner
 * must still wait for the thread.
 */
#include "slideshow/ReadPictureThread.h"

#include "platform/EngineDiagnostics.h"
#include "slideshow/Transform.h"

TReadPictureThread::TReadPictureThread(CTransform* transform)
    : m_transform(transform)
{
}

void TReadPictureThread::run()
{
    while (m_transform->Transform()) { }
    TraceLog("TReadPictureThread::Execute", __LINE__, "Transform break");
}

void TReadPictureThread::Stop()
{
    if (m_transform)
        m_transform->Stop();
}
