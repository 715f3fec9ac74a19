#pragma once

#include <QTimer>

#include <functional>

// Brings a window's opacity up in equal steps, one per timer tick, so that the window keeps handling its
// events while it appears; once the last step has stood for one tick, `finished` runs.
class FadeIn {
public:
    // `step` gets each new opacity value (0..255); `finished` runs once after the fully opaque step.
    FadeIn(std::function<void(int alpha)> step, std::function<void()> finished);

    // Starts from transparent: the first step is taken at once, the next ones one interval apart. A fade
    // already running starts over.
    void Start();
    bool Running() const { return m_timer.isActive(); }

    static constexpr int Step = 51;
    static constexpr int StepMilliseconds = 50;
    static constexpr int Opaque = 255;

private:
    void Tick();

    QTimer m_timer;
    std::function<void(int)> m_step;
    std::function<void()> m_finished;
    int m_alpha = 0;
};
