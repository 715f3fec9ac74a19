#pragma once

#include <QElapsedTimer>

#include <gtest/gtest.h>

// One step of a journey, for the test's log: the step's name as it begins, and as it ends how long it took and
// whether it failed. A failure inside it names it too. The span is read from a monotonic clock for a person
// reading the log; nothing is decided on it.
//
//     void addVideoFiles(...)
//     {
//         const JourneyStep step("add video files");
//         ...
class JourneyStep {
public:
    explicit JourneyStep(const char* name);
    ~JourneyStep();
    JourneyStep(const JourneyStep&) = delete;
    JourneyStep& operator=(const JourneyStep&) = delete;

private:
    const char* m_name;
    testing::ScopedTrace m_trace;
    bool m_failedBefore;
    QElapsedTimer m_clock;
};
