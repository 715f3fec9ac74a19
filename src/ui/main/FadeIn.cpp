/*
 * Drives a window's fade from a repeating timer.
 */
#include "ui/main/FadeIn.h"

#include <utility>

FadeIn::FadeIn(std::function<void(int alpha)> step, std::function<void()> finished)
    : m_step(std::move(step))
    , m_finished(std::move(finished))
{
    m_timer.setInterval(StepMilliseconds);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Tick(); });
}

void FadeIn::Start()
{
    m_alpha = 0;
    Tick();
    m_timer.start();
}

void FadeIn::Tick()
{
    // The steps give 51, 102, 153, 204 and 255; the sixth tick, about 250 ms after Start,
    // finishes.
    if (m_alpha >= Opaque) {
        m_timer.stop();
        m_finished();
        return;
    }
    m_alpha += Step;
    m_step(m_alpha);
}
