/*
 * Logs each step's begin and end from its constructor and destructor, sharing one depth counter
 * that indents nested steps.
 */
#include "JourneyStep.h"

#include <cstdio>
#include <string>

namespace {

// Steps taken inside other steps are indented under them.
int openSteps = 0;

std::string stepIndent()
{
    return std::string(size_t(2 * openSteps), ' ');
}

} // namespace

JourneyStep::JourneyStep(const char* name)
    : m_name(name)
    , m_trace(__FILE__, __LINE__, std::string("in the journey step \"") + name + '"')
    , m_failedBefore(testing::Test::HasFailure())
{
    std::printf("%sstep \"%s\"\n", stepIndent().c_str(), m_name);
    std::fflush(stdout);
    ++openSteps;
    m_clock.start();
}

JourneyStep::~JourneyStep()
{
    // Lowered before printing, so the end line lines up with the begin line.
    --openSteps;
    // Once the test has failed, steps begun later print "done" even if they fail too.
    const bool failed = !m_failedBefore && testing::Test::HasFailure();
    std::printf("%sstep \"%s\" %s after %.1f s\n", stepIndent().c_str(), m_name, failed ? "FAILED" : "done",
        double(m_clock.elapsed()) / 1000);
    std::fflush(stdout);
}
