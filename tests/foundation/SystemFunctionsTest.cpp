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
