#pragma once

#include <QMutex>
#include <QWaitCondition>

// An event that stays set until it is reset: every waiter passes while it is set.
class ManualResetEvent {
public:
    explicit ManualResetEvent(bool initiallySet = false);

    void set();
    void reset();
    // Returns when the event is set.
    void wait();

private:
    QMutex m_mutex;
    QWaitCondition m_changed;
    bool m_set;
};
