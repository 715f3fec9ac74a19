#include "ui/main/SingleInstance.h"

#include <QCoreApplication>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// The identity of a process that has ended.
pid_t endedProcess()
{
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    return child;
}

} // namespace

TEST(SingleInstance, ASecondHolderIsRefusedWhileTheFirstHoldsTheLock)
{
    QTemporaryDir dir;
    SingleInstance first(dir.path());
    ASSERT_TRUE(first.Acquire());
    EXPECT_EQ(first.FileName(), dir.filePath(QStringLiteral("VeltVideoConverter")));
    EXPECT_TRUE(first.Acquire());
    SingleInstance second(dir.path());
    EXPECT_FALSE(second.Acquire());
}

TEST(SingleInstance, TheLockOfAnEndedProcessIsTakenOver)
{
    QTemporaryDir dir;
    QFile lock(dir.filePath(QStringLiteral("VeltVideoConverter")));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(QStringLiteral("%1\n%2\n%3\n")
                   .arg(endedProcess())
                   .arg(QCoreApplication::applicationName(), QSysInfo::machineHostName())
                   .toUtf8());
    lock.close();
    SingleInstance later(dir.path());
    EXPECT_TRUE(later.Acquire());
}

TEST(SingleInstance, ALockThatCannotBeMadeRefusesTheStart)
{
    SingleInstance nowhere(QStringLiteral("/proc/self/no-such-folder"));
    EXPECT_FALSE(nowhere.Acquire());
}
