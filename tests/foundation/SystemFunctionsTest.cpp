#include "foundation/SystemFunctions.h"

#include "TestEnvironment.h"

#include <QThread>

#include <gtest/gtest.h>

TEST(SystemFunctions, ShutdownAsksTheSystemOnceAndLogsARefusal)
{
    TestEnvironment environment;
    int requests = 0;
    bool accept = true;
    SystemShutdown::setRequest([&](QString& error) {
        ++requests;
        if (!accept)
            error = QStringLiteral("org.freedesktop.login1.BlockedByInhibitor: Operation inhibited");
        return accept;
    });
    ShutdownComputer();
    EXPECT_EQ(requests, 1);
    EXPECT_FALSE(environment.debugLog().contains("shut down"));

    accept = false;
    ShutdownComputer();
    EXPECT_EQ(requests, 2);
    EXPECT_TRUE(
        environment.debugLog().contains("The computer was not shut down: org.freedesktop.login1.BlockedByInhibitor"));
    SystemShutdown::setRequest({});
}

TEST(SystemFunctions, ReportsProcessorsAndNoWindowsVersion)
{
    EXPECT_EQ(GetProcessorCount(), unsigned(QThread::idealThreadCount()));
    EXPECT_GE(GetProcessorCount(), 1u);
    EXPECT_EQ(GetWindowsVersion(), 0);
}

TEST(SystemFunctions, SleepRefusalIsHeldUntilDestroyedAndADenialIsLogged)
{
    TestEnvironment environment;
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
    SystemSuspend::setRequest({});

    // The system's own inhibitor: granted, or refused with the reason logged (no system bus here).
    if (!RefuseSystemSuspend()) {
        EXPECT_GE(environment.debugLog().count("System sleep is not refused"), 2);
    }
}
