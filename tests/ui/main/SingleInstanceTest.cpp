#include "ui/main/SingleInstance.h"

#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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

// The lock is only ever a regular file: anything else at its path (which would keep the start waiting or
// refuse it) is removed, and the start takes the lock.
TEST(SingleInstance, WhatIsNoFileAtTheLockPathIsRemovedAndTheLockTaken)
{
    const struct {
        const char* name;
        std::function<bool(const QString& path)> make;
        int entriesAfter; // the lock, and what a link pointed at
    } cases[] = {
        { "a FIFO", [](const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }, 1 },
        { "a folder with files",
            [](const QString& path) {
                QFile inside(QDir(path).filePath(QStringLiteral("deeper/file")));
                return QDir().mkpath(QDir(path).filePath(QStringLiteral("deeper")))
                    && inside.open(QIODevice::WriteOnly);
            },
            1 },
        { "a link to a file elsewhere",
            [](const QString& path) {
                QFile target(path + QStringLiteral(".target"));
                return target.open(QIODevice::WriteOnly) && QFile::link(target.fileName(), path);
            },
            2 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("VeltVideoConverter"));
        ASSERT_TRUE(c.make(path));
        SingleInstance instance(dir.path());
        const TestSupport::Watchdog watchdog("a start at a blocked lock path");
        EXPECT_TRUE(instance.Acquire());
        EXPECT_TRUE(instance.Held());
        EXPECT_TRUE(QFileInfo(path).isFile());
        EXPECT_FALSE(QFileInfo(path).isSymLink());
        qint64 owner = 0;
        QString host, application;
        EXPECT_TRUE(QLockFile(path).getLockInfo(&owner, &host, &application));
        EXPECT_EQ(owner, QCoreApplication::applicationPid());
        // Only the link went, never what it pointed at.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), c.entriesAfter);
    }
}

TEST(SingleInstance, ALockFileThatNamesNoOwnerIsTakenOverUnlessAProcessHoldsIt)
{
    const struct {
        const char* name;
        QByteArray content;
        QFileDevice::Permissions permissions;
        bool held;
        bool taken;
    } cases[] = {
        { "empty", "", QFileDevice::ReadOwner | QFileDevice::WriteOwner, false, true },
        { "garbage text", "no lock at all\n", QFileDevice::ReadOwner | QFileDevice::WriteOwner, false, true },
        { "garbage bytes", QByteArray("\xff\x00\x13\n", 4), QFileDevice::ReadOwner | QFileDevice::WriteOwner, false,
            true },
        { "unreadable", "no lock at all\n", {}, false, true },
        { "garbage held by a running process", "no lock at all\n", QFileDevice::ReadOwner | QFileDevice::WriteOwner,
            true, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("VeltVideoConverter"));
        QFile lock(path);
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.write(c.content);
        ASSERT_TRUE(lock.flush());
        // Long since written: no instance is still making it.
        ASSERT_TRUE(
            lock.setFileTime(QDateTime(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC), QFileDevice::FileModificationTime));
        lock.close();
        ASSERT_TRUE(QFile::setPermissions(path, c.permissions));
        const int holder = c.held ? ::open(QFile::encodeName(path).constData(), O_RDONLY) : -1;
        if (c.held) {
            ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
        }

        SingleInstance later(dir.path());
        EXPECT_EQ(later.Acquire(), c.taken);
        qint64 owner = 0;
        QString host, application;
        EXPECT_EQ(QLockFile(path).getLockInfo(&owner, &host, &application), c.taken);
        if (c.taken) {
            EXPECT_EQ(owner, QCoreApplication::applicationPid());
        }
        if (holder >= 0)
            ::close(holder);
    }
}
