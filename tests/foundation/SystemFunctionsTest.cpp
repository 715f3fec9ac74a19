/*
 * Checks the shutdown, processor count and sleep refusal functions. Shutdown and sleep go through
 * replaceable requests, so that the tests grant or deny them without touching the machine, and
 * read the log for the reason of a denial. The processor count is tested by really narrowing the
 * thread's affinity and restoring it afterwards.
 */
#include "foundation/SystemFunctions.h"

#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <vector>

TEST(SystemFunctions, ShutdownAsksTheSystemOnceAndLogsARefusal)
{
    TestEnvironment environment;
    int requests = 0;
    bool accept = true;
    // Refers to this test's local variables, so it has to be taken out again before they go, which
    // the last line does.
    SystemShutdown::setRequest([&](QString& error) {
        ++requests;
        if (!accept)
            error = QStringLiteral("org.freedesktop.login1.BlockedByInhibitor: Operation inhibited");
        return accept;
    });
    ShutdownComputer();
    EXPECT_EQ(requests, 1);
    // These words are part of the failure message looked for below, so a success must log neither.
    EXPECT_FALSE(environment.debugLog().contains("shut down"));

    accept = false;
    ShutdownComputer();
    EXPECT_EQ(requests, 2);
    EXPECT_TRUE(
        environment.debugLog().contains("The computer was not shut down: org.freedesktop.login1.BlockedByInhibitor"));
    SystemShutdown::setRequest({});
}

// The count is that of the processors the program may run on (a machine restricted with taskset offers
// fewer core choices than it has).
TEST(SystemFunctions, TheProcessorCountFollowsTheProcessorsTheProgramMayUse)
{
    // Kept to the end, to give the thread its processors back.
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    ASSERT_EQ(sched_getaffinity(0, sizeof(allowed), &allowed), 0);
    // The numbers may have gaps. With processors 2 and 5 allowed, limit 1 selects 2 and limit 2
    // selects 2 and 5; counting up from 0 could name processors that are not allowed.
    std::vector<int> processors;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &allowed))
            processors.push_back(cpu);
    }
    EXPECT_EQ(GetProcessorCount(), unsigned(processors.size()));
    for (const size_t limit : { size_t(1), size_t(2) }) {
        // A machine with one processor is tested with limit 1 only.
        if (limit > processors.size())
            break;
        cpu_set_t restricted;
        CPU_ZERO(&restricted);
        for (size_t i = 0; i < limit; ++i)
            CPU_SET(processors[i], &restricted);
        ASSERT_EQ(sched_setaffinity(0, sizeof(restricted), &restricted), 0);
        EXPECT_EQ(GetProcessorCount(), unsigned(limit));
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof(allowed), &allowed), 0);
}

TEST(SystemFunctions, SleepRefusalIsHeldUntilDestroyedAndADenialIsLogged)
{
    TestEnvironment environment;
    // Counts itself in held while it lives, which makes the lifetime of the refusal visible to the
    // test.
    struct CountedRefusal : SystemSuspend::Refusal {
        explicit CountedRefusal(int& held)
            : held(held)
        {
            ++held;
        }
        ~CountedRefusal() override { --held; }
        int& held;
    };
    int held = 0;
    bool grant = true;
    // The return type is spelled out because the two returns, nullptr and a unique_ptr to the
    // derived type, would not agree on one.
    SystemSuspend::setRequest([&](QString& error) -> std::unique_ptr<SystemSuspend::Refusal> {
        if (!grant) {
            error = QStringLiteral("org.freedesktop.DBus.Error.AccessDenied: no");
            return nullptr;
        }
        return std::make_unique<CountedRefusal>(held);
    });
    {
        const std::unique_ptr<SystemSuspend::Refusal> refusal = RefuseSystemSuspend();
        ASSERT_TRUE(refusal);
        EXPECT_EQ(held, 1);
    }
    EXPECT_EQ(held, 0);

    grant = false;
    EXPECT_FALSE(RefuseSystemSuspend());
    EXPECT_TRUE(
        environment.debugLog().contains("System sleep is not refused: org.freedesktop.DBus.Error.AccessDenied"));
    // Taken out before held and grant go, and so that the last part asks the real system.
    SystemSuspend::setRequest({});

    // The system's own inhibitor: granted, or refused with the reason logged (no system bus here).
    if (!RefuseSystemSuspend()) {
        // One line comes from the denial above, the second from this refusal.
        EXPECT_GE(environment.debugLog().count("System sleep is not refused"), 2);
    }
}
