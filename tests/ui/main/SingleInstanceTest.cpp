/*
 * Checks who gets the single-instance lock when its path is free, held, stale, or taken up by
 * something that is no lock. Each case works in a temporary folder of its own, so neither a
 * running program nor another case can interfere. The obstacles are made with plain system calls
 * and files, then Acquire is called, and the result is read back from the disk through QLockFile
 * and the folder's entries. Expected leftovers are compared as a full list, so a lost or
 * additional file fails the case.
 */
#include "ui/main/SingleInstance.h"

#include "support/LogCapture.h"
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

#include <cstring>
#include <functional>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The identity of a process that has ended.
pid_t endedProcess()
{
    // The child leaves through _exit, which skips the exit handlers and buffered output it
    // inherited from the test program.
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    int status = 0;
    // Until it is waited for, an ended child stays in the process table and its number would still
    // seem to be in use.
    waitpid(child, &status, 0);
    return child;
}

// Whether the file holds what a case wrote into it for the user.
bool holdsMine(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.readAll() == "mine";
}

} // namespace

TEST(SingleInstance, ASecondHolderIsRefusedWhileTheFirstHoldsTheLock)
{
    QTemporaryDir dir;
    SingleInstance first(dir.path());
    ASSERT_TRUE(first.Acquire());
    EXPECT_EQ(first.FileName(), dir.filePath(QStringLiteral("VeltVideoConverter")));
    // Asking again is no conflict for the holder itself.
    EXPECT_TRUE(first.Acquire());
    SingleInstance second(dir.path());
    // Both objects live in one process, so the refusal cannot rest on the process number being a
    // different one.
    EXPECT_FALSE(second.Acquire());
}

TEST(SingleInstance, TheLockOfAnEndedProcessIsTakenOver)
{
    QTemporaryDir dir;
    QFile lock(dir.filePath(QStringLiteral("VeltVideoConverter")));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    // A lock file's lines are the process number, the application's name and the host. Name and
    // host are the current ones here, so only the ended process makes the lock stale.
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
    // No folder can be made under /proc, whatever rights the user has.
    SingleInstance nowhere(QStringLiteral("/proc/self/no-such-folder"));
    EXPECT_FALSE(nowhere.Acquire());
}

// The lock is only ever a small regular file: anything else at its path (which would keep the start waiting,
// refuse it or have a huge file read whole) makes way, and the start takes the lock. What cannot hold anything
// of the user's is removed; a folder with content or a file too large for a lock is moved aside, whole, and
// the log says where.
TEST(SingleInstance, WhatIsAtTheLockPathMakesWayWithoutLosingAnythingOfTheUsers)
{
    constexpr qint64 Huge = qint64(1) << 30;
    // For each case, `make` puts the obstacle at the lock path, `after` names what must remain
    // beside the lock, `kept` looks into what remains, and `logged` is a part of the expected
    // message.
    const struct {
        const char* name;
        std::function<bool(const QString& path)> make;
        QStringList after; // the folder's entries besides the lock
        std::function<bool(const QDir& dir)> kept;
        const char* logged;
    } cases[] = {
        { "a FIFO", [](const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }, {},
            nullptr, "Removed a FIFO" },
        { "a socket",
            [](const QString& path) {
                sockaddr_un address {};
                address.sun_family = AF_UNIX;
                const QByteArray name = QFile::encodeName(path);
                // A name as long as the array is refused too, since it would leave no room for the
                // closing zero. The zeroed structure supplies that zero for shorter names.
                if (size_t(name.size()) >= sizeof address.sun_path)
                    return false;
                std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
                const int endpoint = ::socket(AF_UNIX, SOCK_STREAM, 0);
                // Binding is what creates the socket's entry in the folder; it stays there after
                // the endpoint is closed.
                const bool bound = ::bind(endpoint, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
                ::close(endpoint);
                return bound;
            },
            {}, nullptr, "Removed a socket" },
        { "an empty folder", [](const QString& path) { return QDir().mkdir(path); }, {}, nullptr,
            "Removed an empty folder" },
        { "a link to a file elsewhere",
            [](const QString& path) {
                // The target lies beside the link, so the case can tell removing the link from
                // removing or overwriting the file it leads to.
                QFile target(path + QStringLiteral(".target"));
                return target.open(QIODevice::WriteOnly) && target.write("mine") == 4
                    && QFile::link(target.fileName(), path);
            },
            { QStringLiteral("VeltVideoConverter.target") },
            [](const QDir& dir) { return holdsMine(dir.filePath(QStringLiteral("VeltVideoConverter.target"))); },
            "Removed a link" },
        { "a folder with a file",
            [](const QString& path) {
                QFile notes(QDir(path).filePath(QStringLiteral("keep/notes.txt")));
                // The order matters: the file can be opened only after mkpath has made its folder.
                return QDir().mkpath(QDir(path).filePath(QStringLiteral("keep"))) && notes.open(QIODevice::WriteOnly)
                    && notes.write("mine") == 4;
            },
            { QStringLiteral("VeltVideoConverter-moved-aside") },
            [](const QDir& dir) {
                return holdsMine(dir.filePath(QStringLiteral("VeltVideoConverter-moved-aside/keep/notes.txt")));
            },
            "Moved a folder" },
        { "a folder with a file, where an earlier one was moved aside",
            [](const QString& path) {
                // The first name for moving aside is taken already, so the new folder has to get
                // "_1" and the earlier one must keep its content.
                const QString earlier = path + QStringLiteral("-moved-aside");
                return QDir().mkpath(QDir(earlier).filePath(QStringLiteral("earlier")))
                    && QDir().mkpath(QDir(path).filePath(QStringLiteral("later")));
            },
            { QStringLiteral("VeltVideoConverter-moved-aside"), QStringLiteral("VeltVideoConverter-moved-aside_1") },
            [](const QDir& dir) {
                return QFileInfo(dir.filePath(QStringLiteral("VeltVideoConverter-moved-aside/earlier"))).isDir()
                    && QFileInfo(dir.filePath(QStringLiteral("VeltVideoConverter-moved-aside_1/later"))).isDir();
            },
            "VeltVideoConverter-moved-aside_1" },
        // Far larger than any lock (it takes no room on the disk: it holds nothing but a hole).
        { "a file of 1 GiB",
            [](const QString& path) {
                QFile file(path);
                return file.open(QIODevice::WriteOnly) && file.resize(Huge);
            },
            { QStringLiteral("VeltVideoConverter-moved-aside") },
            [](const QDir& dir) {
                return QFileInfo(dir.filePath(QStringLiteral("VeltVideoConverter-moved-aside"))).size() == Huge;
            },
            "Moved a file" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("VeltVideoConverter"));
        ASSERT_TRUE(c.make(path));
        const TestSupport::LogCapture log;
        SingleInstance instance(dir.path());
        {
            // Guards Acquire alone, the one step that could wait for ever: opening a FIFO for
            // reading, for example, blocks until a writer comes.
            const TestSupport::Watchdog watchdog("a start at a blocked lock path");
            EXPECT_TRUE(instance.Acquire());
        }
        EXPECT_TRUE(instance.Held());
        EXPECT_TRUE(QFileInfo(path).isFile());
        // isFile follows links, so a link to a regular file would pass the line above; this one
        // rules it out.
        EXPECT_FALSE(QFileInfo(path).isSymLink());
        qint64 owner = 0;
        QString host, application;
        EXPECT_TRUE(QLockFile(path).getLockInfo(&owner, &host, &application));
        // The process number shows that the lock was written by this start and is not something
        // left at the path.
        EXPECT_EQ(owner, QCoreApplication::applicationPid());
        // Without QDir::System the list would leave out FIFOs, sockets and broken links, and an
        // obstacle that was only renamed could go unnoticed.
        QStringList others = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
        others.removeOne(QStringLiteral("VeltVideoConverter"));
        // The entries come sorted by name, so `after` has to list its names in that order.
        EXPECT_EQ(others, c.after);
        // An empty function means that nothing was worth keeping in this case.
        if (c.kept) {
            EXPECT_TRUE(c.kept(QDir(dir.path())));
        }
        // The report is asked for before the log is searched, so it may hold what Acquire did
        // until now.
        instance.ReportToDebugLog();
        EXPECT_TRUE(log.text().contains(QLatin1String(c.logged))) << log.text().toStdString();
        EXPECT_TRUE(log.text().contains(path)) << log.text().toStdString();
    }
}

// A lock that no process holds is stale, whatever it names: the runtime folder is this machine's own, and an
// instance holds its lock for as long as it runs. Only a lock without an owner that was written moments ago
// is spared, as an instance may still be writing its owner into it.
TEST(SingleInstance, ALockThatNoProcessHoldsIsTakenOver)
{
    // Names this running process but another host, so looking up the number alone would make the
    // lock seem alive.
    const QByteArray elsewhere = QStringLiteral("%1\nvelt-video-converter\nelsewhere.example\n")
                                     .arg(QCoreApplication::applicationPid())
                                     .toUtf8();
    const QDateTime longAgo(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC);
    // The oldest and the future date are the edges of the age check: a file dated 2100 has a
    // negative age and must not pass for one just written.
    const QDateTime epoch = QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
    const QDateTime farAhead(QDate(2100, 1, 1), QTime(0, 0), Qt::UTC);
    const auto readWrite = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // `held` puts a system lock on the file before the start, and `taken` is the expected answer
    // of Acquire. Content that names no owner is refused in two cases only: just written, or held.
    const struct {
        const char* name;
        QByteArray content;
        QFileDevice::Permissions permissions;
        std::optional<QDateTime> modified; // none: as just written
        bool held;
        bool taken;
    } cases[] = {
        { "empty", "", readWrite, longAgo, false, true },
        { "garbage text", "no lock at all\n", readWrite, longAgo, false, true },
        { "garbage bytes", QByteArray("\xff\x00\x13\n", 4), readWrite, longAgo, false, true },
        { "unreadable", "no lock at all\n", {}, longAgo, false, true },
        { "garbage dated 1970-01-01", "no lock at all\n", readWrite, epoch, false, true },
        { "garbage dated in 2100", "no lock at all\n", readWrite, farAhead, false, true },
        { "of another host", elsewhere, readWrite, longAgo, false, true },
        { "of another host, just written", elsewhere, readWrite, std::nullopt, false, true },
        { "garbage just written", "no lock at all\n", readWrite, std::nullopt, false, false },
        { "garbage held by a running process", "no lock at all\n", readWrite, longAgo, true, false },
        { "of another host, held by a running process", elsewhere, readWrite, longAgo, true, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("VeltVideoConverter"));
        QFile lock(path);
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.write(c.content);
        // Bytes still in the buffer would be written at closing and set the modification time to
        // now, undoing the date given below.
        ASSERT_TRUE(lock.flush());
        if (c.modified) {
            ASSERT_TRUE(lock.setFileTime(*c.modified, QFileDevice::FileModificationTime));
        }
        lock.close();
        // Set last, because the file could not be opened for writing once its rights are gone.
        ASSERT_TRUE(QFile::setPermissions(path, c.permissions));
        // A lock by flock belongs to the opened file, not to the process, so this second opening
        // conflicts with the one in Acquire just as another program's would.
        const int holder = c.held ? ::open(QFile::encodeName(path).constData(), O_RDONLY) : -1;
        if (c.held) {
            // LOCK_NB makes a failure show at once instead of waiting.
            ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
        }

        SingleInstance later(dir.path());
        EXPECT_EQ(later.Acquire(), c.taken);
        qint64 owner = 0;
        QString host, application;
        // Read before the branches, while the file is as Acquire left it.
        const bool owned = QLockFile(path).getLockInfo(&owner, &host, &application);
        if (c.taken) {
            EXPECT_TRUE(owned);
            EXPECT_EQ(owner, QCoreApplication::applicationPid());
            // The host is compared too, as some cases started with a lock that named another one.
            EXPECT_EQ(host, QSysInfo::machineHostName());
        } else {
            QFile kept(path);
            ASSERT_TRUE(kept.setPermissions(readWrite));
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            // A refused start must leave the lock byte for byte as it was, since it may belong to
            // an instance that is still writing it.
            EXPECT_EQ(kept.readAll(), c.content);
        }
        // Closing releases the system lock, so the holder stays open until the checks are done;
        // without a holder the value is -1.
        if (holder >= 0)
            ::close(holder);
    }
}
