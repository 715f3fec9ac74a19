/*
 * A flag under a mutex with a condition variable; waiting loops because a woken thread may find
 * the flag already reset.
 */
#include "slideshow/ManualResetEvent.h"

ManualResetEvent::ManualResetEvent(bool initiallySet)
    : m_set(initiallySet)
{
}

void ManualResetEvent::set()
{
    QMutexLocker lock(&m_mutex);
    m_set = true;
    m_changed.wakeAll();
}

void ManualResetEvent::reset()
{
    QMutexLocker lock(&m_mutex);
    m_set = false;
}

void ManualResetEvent::wait()
{
    QMutexLocker lock(&m_mutex);
    while (!m_set)
        m_changed.wait(&m_mutex);
}
