#include "platform/SingleInstance.h"

#include "platform/FileDescriptor.h"
#include "support/EnvironmentOverride.h"
#include "support/LogCapture.h"
#include "support/PlainUserAccess.h"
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
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    return child;
}

// The permission bits of what is at the path, links followed; -1 when there is nothing.
int modeOf(const QString& path)
{
    struct stat status { };
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 07777) : -1;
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

// Where the private folder cannot be made (a data folder without write access, a file where a folder of its
// path should be), the start ends, as for a running instance, and the log says why. (A folder that exists
// but cannot hold the lock, as on a read-only mount, is a case of real starts.)
TEST(SingleInstance, WhereTheLockCannotBeMadeTheStartEnds)
{
    const struct {
        const char* name;
        const char* folder; // the private folder, under the case's folder
        std::function<bool(const QDir& parent)> make;
        const char* logged;
    } cases[] = {
        { "a data folder without write access", "data/lock",
            [](const QDir& parent) {
                return parent.mkdir(QStringLiteral("data"))
                    && QFile::setPermissions(
                        parent.filePath(QStringLiteral("data")), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            },
            "cannot be made: Permission denied" },
        { "a file where the data folder should be", "data/lock",
            [](const QDir& parent) {
                QFile file(parent.filePath(QStringLiteral("data")));
                return file.open(QIODevice::WriteOnly) && file.write("mine") == 4;
            },
            "cannot be made" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir parent;
        const QString folder = parent.filePath(QLatin1String(c.folder));
        ASSERT_TRUE(c.make(QDir(parent.path())));
        const TestSupport::LogCapture log;
        SingleInstance instance(folder);
        {
            const TestSupport::PlainUserAccess plainUser;
            EXPECT_FALSE(instance.Acquire());
        }
        EXPECT_FALSE(instance.Held());
        instance.ReportToDebugLog();
        EXPECT_TRUE(log.text().contains(QLatin1String(c.logged))) << log.text().toStdString();
        EXPECT_FALSE(QFileInfo::exists(folder));
        QFile::setPermissions(parent.filePath(QStringLiteral("data")),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
}

namespace {

using TestSupport::EnvironmentOverride;

} // namespace

// The lock is in the private folder "lock" of the data folder, beside the settings it guards, whatever
// $XDG_RUNTIME_DIR names (the user's own folder, one without write access, nothing, an empty name, a file):
// a start in another environment on the same data folder finds it there, the runtime folder is left as it
// was, and the log stays empty. It never goes under the temporary folder, which may be shared.
TEST(SingleInstance, TheLockIsInTheDataFolderWhateverTheRuntimeFolder)
{
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    const auto withoutWriteAccess = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
    const struct {
        const char* name;
        std::optional<QString> runtime; // under the case's folder; nothing: not set
        QFileDevice::Permissions permissions;
    } cases[] = {
        { "a folder of the user's own", QStringLiteral("runtime"), ownerOnly },
        { "a folder without write access", QStringLiteral("runtime"), withoutWriteAccess },
        { "not set", std::nullopt, ownerOnly },
        { "an empty name", QString(), ownerOnly },
        { "a file", QStringLiteral("tmp/file"), ownerOnly },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir home;
        const QDir folders(home.path());
        ASSERT_TRUE(folders.mkdir(QStringLiteral("tmp")) && folders.mkdir(QStringLiteral("runtime"))
            && folders.mkdir(QStringLiteral("other-runtime")));
        QFile file(folders.filePath(QStringLiteral("tmp/file")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        ASSERT_TRUE(QFile::setPermissions(folders.filePath(QStringLiteral("runtime")), c.permissions));
        const TestSupport::LogCapture log;
        const EnvironmentOverride temporary("TMPDIR", QFile::encodeName(folders.filePath(QStringLiteral("tmp"))));
        const EnvironmentOverride data("XDG_DATA_HOME", QFile::encodeName(folders.filePath(QStringLiteral("data"))));
        const QString privateFolder = folders.filePath(QStringLiteral("data/Morvanek/Velt Video Converter/lock"));
        const QString expected = QDir(privateFolder).filePath(QStringLiteral("VeltVideoConverter"));
        SingleInstance instance;
        {
            const EnvironmentOverride runtime("XDG_RUNTIME_DIR",
                c.runtime
                    ? std::optional(QFile::encodeName(c.runtime->isEmpty() ? *c.runtime : folders.filePath(*c.runtime)))
                    : std::nullopt);
            const TestSupport::PlainUserAccess plainUser;
            EXPECT_TRUE(instance.Acquire());
        }
        // The second start comes from another session: with a runtime folder of its own, and without any.
        for (const std::optional<QByteArray>& other :
            { std::optional(QFile::encodeName(folders.filePath(QStringLiteral("other-runtime")))),
                std::optional<QByteArray>() }) {
            const EnvironmentOverride runtime("XDG_RUNTIME_DIR", other);
            SingleInstance second;
            EXPECT_FALSE(second.Acquire()) << "a second start ran beside the first";
        }
        instance.ReportToDebugLog();
        EXPECT_TRUE(instance.Held());
        EXPECT_EQ(instance.FileName(), expected);
        // A start as it should be goes without a word.
        EXPECT_TRUE(log.text().isEmpty()) << log.text().toStdString();
        EXPECT_EQ(modeOf(privateFolder), 0700);
        for (const char* runtime : { "runtime", "other-runtime" }) {
            EXPECT_TRUE(QDir(folders.filePath(QLatin1String(runtime)))
                            .isEmpty(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot))
                << runtime;
        }
        EXPECT_EQ(QDir(folders.filePath(QStringLiteral("tmp")))
                      .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList { QStringLiteral("file") })
            << "the lock went under the temporary folder";
        QFile::setPermissions(folders.filePath(QStringLiteral("runtime")), ownerOnly);
    }
}

// The private folder is the user's own, mode 0700: one that is not there is made so, without a word, and one
// of the user's own with more permissions is set back to 0700 (anything a lock left there is judged as at any
// lock path). A link or anything but a folder is refused, nothing is made where a link points, and the start
// ends, as where the lock can be made nowhere, and the log says why.
TEST(SingleInstance, APrivateFolderIsTheUsersOwnWithMode0700AndNeverALink)
{
    using Make = std::function<bool(const QString& folder, const QString& elsewhere)>;
    const auto withMode = [](mode_t mode) {
        return [mode](const QString& folder, const QString&) {
            return QDir().mkpath(folder) && ::chmod(QFile::encodeName(folder).constData(), mode) == 0;
        };
    };
    const struct {
        const char* name;
        Make make;
        bool held;
        const char* logged;
    } cases[] = {
        { "not there", [](const QString&, const QString&) { return true; }, true, nullptr },
        { "the user's own at 0700", withMode(0700), true, nullptr },
        { "the user's own at 0755", withMode(0755), true, "to mode 0700 from 0755" },
        { "the user's own at 0777", withMode(0777), true, "to mode 0700 from 0777" },
        { "the user's own at 0500", withMode(0500), true, "to mode 0700 from 0500" },
        { "a link to a folder of the user's",
            [](const QString& folder, const QString& elsewhere) {
                return QDir().mkpath(elsewhere) && QFile::link(elsewhere, folder);
            },
            false, "is a link" },
        { "a link to nothing",
            [](const QString& folder, const QString& elsewhere) { return QFile::link(elsewhere, folder); }, false,
            "is a link" },
        { "a file",
            [](const QString& folder, const QString&) {
                QFile file(folder);
                return file.open(QIODevice::WriteOnly) && file.write("mine") == 4;
            },
            false, "is not a folder" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir home;
        const QString folder = QDir(home.path()).filePath(QStringLiteral("data/lock"));
        const QString elsewhere = QDir(home.path()).filePath(QStringLiteral("elsewhere"));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(folder).absolutePath()));
        ASSERT_TRUE(c.make(folder, elsewhere));
        const TestSupport::LogCapture log;
        SingleInstance instance(folder);
        {
            const TestSupport::PlainUserAccess plainUser;
            EXPECT_EQ(instance.Acquire(), c.held);
        }
        instance.ReportToDebugLog();
        EXPECT_EQ(instance.Held(), c.held);
        // A folder as it should be is taken without a word.
        if (c.logged) {
            EXPECT_TRUE(log.text().contains(QLatin1String(c.logged)) && log.text().contains(folder))
                << log.text().toStdString();
        } else {
            EXPECT_TRUE(log.text().isEmpty()) << log.text().toStdString();
        }
        if (c.held) {
            EXPECT_EQ(modeOf(folder), 0700);
            EXPECT_EQ(instance.FileName(), QDir(folder).filePath(QStringLiteral("VeltVideoConverter")));
        } else {
            EXPECT_TRUE(!QFileInfo::exists(elsewhere) || QDir(elsewhere).isEmpty())
                << "the lock went where a link points";
        }
    }
}

// A private folder of another user's is no place for this user's lock: it is refused, and the start ends.
// (Giving a folder to another user needs the super-user.)
TEST(SingleInstance, AnotherUsersFolderHoldsNoLock)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the super-user can give a folder to another user";
    constexpr uid_t Nobody = 65534;
    QTemporaryDir home;
    const QDir folders(home.path());
    const QString privateFolder = folders.filePath(QStringLiteral("lock"));
    ASSERT_TRUE(folders.mkdir(QStringLiteral("lock")));
    ASSERT_EQ(::chmod(QFile::encodeName(privateFolder).constData(), 0700), 0);
    ASSERT_EQ(::chown(QFile::encodeName(privateFolder).constData(), Nobody, Nobody), 0);
    const TestSupport::LogCapture log;
    SingleInstance instance(privateFolder);
    EXPECT_FALSE(instance.Acquire());
    instance.ReportToDebugLog();
    EXPECT_TRUE(log.text().contains(QStringLiteral("The private folder %1 belongs to another user").arg(privateFolder)))
        << log.text().toStdString();
    EXPECT_TRUE(QDir(privateFolder).isEmpty(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot));
}

// The lock is only ever a small regular file: anything else at its path (which would keep the start waiting,
// refuse it or have a huge file read whole) makes way, and the start takes the lock. What cannot hold anything
// of the user's is removed; a folder with content or a file too large for a lock is moved aside, whole, and
// the log says where.
TEST(SingleInstance, WhatIsAtTheLockPathMakesWayWithoutLosingAnythingOfTheUsers)
{
    constexpr qint64 Huge = qint64(1) << 30;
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
                if (size_t(name.size()) >= sizeof address.sun_path)
                    return false;
                std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
                const int endpoint = ::socket(AF_UNIX, SOCK_STREAM, 0);
                const bool bound = ::bind(endpoint, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
                ::close(endpoint);
                return bound;
            },
            {}, nullptr, "Removed a socket" },
        { "an empty folder", [](const QString& path) { return QDir().mkdir(path); }, {}, nullptr,
            "Removed an empty folder" },
        { "a link to a file elsewhere",
            [](const QString& path) {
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
            const TestSupport::Watchdog watchdog("a start at a blocked lock path");
            EXPECT_TRUE(instance.Acquire());
        }
        EXPECT_TRUE(instance.Held());
        EXPECT_TRUE(QFileInfo(path).isFile());
        EXPECT_FALSE(QFileInfo(path).isSymLink());
        qint64 owner = 0;
        QString host, application;
        EXPECT_TRUE(QLockFile(path).getLockInfo(&owner, &host, &application));
        EXPECT_EQ(owner, QCoreApplication::applicationPid());
        QStringList others = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
        others.removeOne(QStringLiteral("VeltVideoConverter"));
        EXPECT_EQ(others, c.after);
        if (c.kept) {
            EXPECT_TRUE(c.kept(QDir(dir.path())));
        }
        instance.ReportToDebugLog();
        EXPECT_TRUE(log.text().contains(QLatin1String(c.logged))) << log.text().toStdString();
        EXPECT_TRUE(log.text().contains(path)) << log.text().toStdString();
    }
}

// A file at the lock path is taken over only when it reads as a lock (the owner's process id, program name
// and host name, a line each, perhaps the machine and boot ids) that no process holds, whatever owner it
// names: an instance holds its lock for as long as it runs.
// Every other file is moved aside, whole, and the log says what was found: one that cannot be read tells
// neither its owner nor whether a process holds it. A file small enough to be a lock that a process holds,
// or that was written moments ago, is spared: it may be a lock that a starting instance is still writing.
TEST(SingleInstance, OnlyAFileThatReadsAsALockNoProcessHoldsIsTakenOver)
{
    enum class Fate { TakenOver, MovedAside, Spared };
    const QByteArray ownLock
        = QStringLiteral("%1\nvelt-video-converter\n%2\n").arg(endedProcess()).arg(QSysInfo::machineHostName()).toUtf8()
        + QSysInfo::machineUniqueId() + '\n' + QSysInfo::bootUniqueId() + '\n';
    const QByteArray elsewhere = QStringLiteral("%1\nvelt-video-converter\nelsewhere.example\n")
                                     .arg(QCoreApplication::applicationPid())
                                     .toUtf8();
    const QDateTime longAgo(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC);
    const QDateTime epoch = QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
    const QDateTime farAhead(QDate(2100, 1, 1), QTime(0, 0), Qt::UTC);
    const auto readWrite = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const struct {
        const char* name;
        QByteArray content;
        QFileDevice::Permissions permissions;
        std::optional<QDateTime> modified; // none: as just written
        bool held;
        Fate fate;
        const char* logged; // what the log says was found
    } cases[] = {
        { "a lock of an ended process of this host", ownLock, readWrite, longAgo, false, Fate::TakenOver,
            "Took over the lock" },
        { "a lock of another host", elsewhere, readWrite, longAgo, false, Fate::TakenOver, "Took over the lock" },
        { "a lock of another host, just written", elsewhere, readWrite, std::nullopt, false, Fate::TakenOver,
            "Took over the lock" },
        { "a lock of this host, held by a running process", ownLock, readWrite, longAgo, true, Fate::Spared, nullptr },
        { "a lock of another host, held by a running process", elsewhere, readWrite, longAgo, true, Fate::Spared,
            nullptr },
        { "empty", "", readWrite, longAgo, false, Fate::MovedAside, "a file that does not read as a lock" },
        { "garbage text", "no lock at all\n", readWrite, longAgo, false, Fate::MovedAside,
            "a file that does not read as a lock" },
        { "garbage bytes", QByteArray("\xff\x00\x13\n", 4), readWrite, longAgo, false, Fate::MovedAside,
            "a file that does not read as a lock" },
        { "a note of 19 bytes", "buy milk and bread\n", readWrite, longAgo, false, Fate::MovedAside,
            "a file that does not read as a lock" },
        { "a note of 4096 bytes", QByteArray(4095, 'a') + '\n', readWrite, longAgo, false, Fate::MovedAside,
            "a file that does not read as a lock" },
        { "a note of 4097 bytes", QByteArray(4096, 'a') + '\n', readWrite, longAgo, false, Fate::MovedAside,
            "a file larger than a lock" },
        { "a lock of process 0", "0\nvelt-video-converter\nelsewhere.example\n", readWrite, longAgo, false,
            Fate::MovedAside, "a file that does not read as a lock" },
        { "a lock cut short", "4242\nvelt-video-converter\n", readWrite, longAgo, false, Fate::MovedAside,
            "a file that does not read as a lock" },
        { "a lock and a line more", elsewhere + "\n\nmore\n", readWrite, longAgo, false, Fate::MovedAside,
            "a file that does not read as a lock" },
        { "a lock with text after its boot id", ownLock + "note", readWrite, longAgo, false, Fate::MovedAside,
            "a file that does not read as a lock" },
        { "garbage dated 1970-01-01", "no lock at all\n", readWrite, epoch, false, Fate::MovedAside,
            "a file that does not read as a lock" },
        { "garbage dated in 2100", "no lock at all\n", readWrite, farAhead, false, Fate::MovedAside,
            "a file that does not read as a lock" },
        { "unreadable", "no lock at all\n", {}, longAgo, false, Fate::MovedAside, "a file that cannot be read" },
        { "an unreadable lock held by a running process", elsewhere, {}, longAgo, true, Fate::MovedAside,
            "a file that cannot be read" },
        { "garbage just written", "no lock at all\n", readWrite, std::nullopt, false, Fate::Spared, nullptr },
        { "garbage held by a running process", "no lock at all\n", readWrite, longAgo, true, Fate::Spared, nullptr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("VeltVideoConverter"));
        const QString aside = dir.filePath(QStringLiteral("VeltVideoConverter-moved-aside"));
        QFile lock(path);
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.write(c.content);
        ASSERT_TRUE(lock.flush());
        if (c.modified) {
            ASSERT_TRUE(lock.setFileTime(*c.modified, QFileDevice::FileModificationTime));
        }
        lock.close();
        const FileDescriptor holder(c.held ? ::open(QFile::encodeName(path).constData(), O_RDONLY) : -1);
        if (c.held) {
            ASSERT_EQ(::flock(holder.get(), LOCK_EX | LOCK_NB), 0);
        }
        ASSERT_TRUE(QFile::setPermissions(path, c.permissions));

        const TestSupport::LogCapture log;
        SingleInstance later(dir.path());
        {
            const TestSupport::PlainUserAccess plainUser;
            EXPECT_EQ(later.Acquire(), c.fate != Fate::Spared);
        }
        later.ReportToDebugLog();
        const QString logged = log.text();
        if (c.fate == Fate::Spared) {
            EXPECT_FALSE(QFileInfo::exists(aside));
            QFile kept(path);
            EXPECT_TRUE(kept.setPermissions(readWrite) && kept.open(QIODevice::ReadOnly) && kept.readAll() == c.content)
                << "not left as it was";
            continue;
        }
        qint64 owner = 0;
        QString host, application;
        EXPECT_TRUE(QLockFile(path).getLockInfo(&owner, &host, &application));
        EXPECT_EQ(owner, QCoreApplication::applicationPid());
        EXPECT_EQ(host, QSysInfo::machineHostName());
        EXPECT_TRUE(logged.contains(path)) << logged.toStdString();
        EXPECT_TRUE(logged.contains(QLatin1String(c.logged))) << logged.toStdString();
        if (c.fate == Fate::TakenOver) {
            EXPECT_FALSE(QFileInfo::exists(aside));
            continue;
        }
        EXPECT_FALSE(logged.contains(QLatin1String("no process holds"))) << logged.toStdString();
        QFile kept(aside);
        EXPECT_TRUE(kept.setPermissions(readWrite) && kept.open(QIODevice::ReadOnly) && kept.readAll() == c.content)
            << "not moved aside whole";
    }
}
