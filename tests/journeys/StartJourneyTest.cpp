// Starts that meet a damaged installation, a blocked lock path or a running instance: a skin file cut short,
// written over or missing is told in a plain message box (in the chosen language) and the program ends by
// itself; one replaced by a rename while the program runs harms nothing; anything but a lock at the lock path
// makes way without losing anything of the user's, and the program starts, with its lock in a private folder
// of the data folder whatever the runtime folder; a second start while it runs ends at once, whatever its
// environment.

#include "JourneySteps.h"

#include "platform/WinIniFile.h"
#include "support/JourneyProgram.h"
#include "support/TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include <sys/stat.h>

namespace {

const QString ProductName = QStringLiteral("Velt Video Converter");

// A program folder of its own: the program copied (it finds its folder by its own path), the skin file as
// the case makes it, everything else linked to the build's.
bool copyProgramFolder(const QString& copy, const std::function<bool(const QString& skin)>& damage)
{
    const QDir built(TestSupport::programFolder());
    for (const QString& name : built.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        const QString from = built.filePath(name);
        const QString to = QDir(copy).filePath(name);
        const bool done
            = name == u"velt-video-converter" || name == u"skin.rcc" ? QFile::copy(from, to) : QFile::link(from, to);
        if (!done)
            return false;
    }
    return damage(QDir(copy).filePath(QStringLiteral("skin.rcc")));
}

bool cutShort(const QString& skin)
{
    return QFile::resize(skin, QFileInfo(skin).size() - 1000);
}

// The tables at the start of the file (after its header) written over with garbage, the size kept.
bool writtenOver(const QString& skin)
{
    QFile file(skin);
    if (!file.open(QIODevice::ReadWrite) || !file.seek(20))
        return false;
    QByteArray garbage(4096, '\0');
    for (qsizetype i = 0; i < garbage.size(); ++i)
        garbage[i] = char((i * 131 + 7) % 251);
    return file.write(garbage) == garbage.size();
}

bool removed(const QString& skin)
{
    return QFile::remove(skin);
}

QString galleryFolder()
{
    QDir build(TestSupport::programFolder());
    build.cdUp();
    return build.filePath(QStringLiteral("gallery"));
}

} // namespace

TEST(Journey, ADamagedSkinFileIsToldAndTheProgramEndsByItself)
{
    const struct {
        const char* name;
        std::function<bool(const QString& skin)> damage;
    } cases[] = {
        { "cut by 1,000 bytes", cutShort },
        { "its tables written over", writtenOver },
        { "missing", removed },
    };
    JourneyProgram user;
    bool pictured = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        ASSERT_TRUE(copyProgramFolder(folder.path(), c.damage));
        user.setProgramFolder(folder.path());
        ASSERT_TRUE(user.launch());
        const JourneyProgram::Window message = user.waitForWindow(JourneyProgram::titled(ProductName));
        ASSERT_TRUE(message.isValid()) << "no message; the program's errors: " << user.errorOutput().toStdString();
        EXPECT_LT(message.place.width(), 900) << "the main window showed instead of the message";
        if (!pictured) {
            QDir().mkpath(galleryFolder());
            EXPECT_TRUE(
                user.saveScreenshot(QDir(galleryFolder()).filePath(QStringLiteral("installation-damaged.png"))));
            pictured = true;
        }
        user.key(message, QStringLiteral("Return"));
        const std::optional<int> status = user.waitForExit();
        ASSERT_TRUE(status.has_value()) << "the program did not end by itself: " << user.errorOutput().toStdString();
        EXPECT_EQ(*status, 1);
    }
}

// With German chosen, the message of a damaged installation is German: the language tables are read even
// when the skin file is not. The picture shows it.
TEST(Journey, ADamagedSkinFileIsToldInTheChosenLanguage)
{
    constexpr int GermanId = 7;
    JourneyProgram user;
    ASSERT_TRUE(QDir().mkpath(user.dataFolder()));
    ASSERT_TRUE(WinIniFile(QDir(user.dataFolder()).filePath(QStringLiteral("config.ini")))
                    .writeInteger(QStringLiteral("SysConfig"), QStringLiteral("Language"), GermanId));
    QTemporaryDir folder;
    ASSERT_TRUE(copyProgramFolder(folder.path(), cutShort));
    user.setProgramFolder(folder.path());
    ASSERT_TRUE(user.launch());
    const JourneyProgram::Window message = user.waitForWindow(JourneyProgram::titled(ProductName));
    ASSERT_TRUE(message.isValid()) << "no message; the program's errors: " << user.errorOutput().toStdString();
    QDir().mkpath(galleryFolder());
    EXPECT_TRUE(user.saveScreenshot(QDir(galleryFolder()).filePath(QStringLiteral("installation-damaged-de.png"))));
    user.key(message, QStringLiteral("Return"));
    const std::optional<int> status = user.waitForExit();
    ASSERT_TRUE(status.has_value()) << "the program did not end by itself: " << user.errorOutput().toStdString();
    EXPECT_EQ(*status, 1);
}

// The program folder is updated by writing a new file and renaming it over the old one: the running program
// keeps drawing from the skin file it mapped, even when the new one is cut short, and its next windows show.
TEST(Journey, ASkinFileReplacedByARenameWhileTheProgramRunsHarmsNothing)
{
    QTemporaryDir inputs;
    const QString video = JourneySteps::clip(inputs.path(), QStringLiteral("clip"), 1);
    ASSERT_FALSE(video.isEmpty());
    QTemporaryDir folder;
    ASSERT_TRUE(copyProgramFolder(folder.path(), [](const QString&) { return true; }));
    JourneyProgram user;
    user.setProgramFolder(folder.path());
    ASSERT_TRUE(user.start()) << user.errorOutput().toStdString();
    const QString skin = QDir(folder.path()).filePath(QStringLiteral("skin.rcc"));
    const QString replacement = skin + QStringLiteral(".new");
    ASSERT_TRUE(QFile::copy(skin, replacement));
    ASSERT_TRUE(cutShort(replacement));
    ASSERT_EQ(::rename(QFile::encodeName(replacement).constData(), QFile::encodeName(skin).constData()), 0);
    // The chooser draws skin pictures the main window never showed.
    JourneySteps::addVideoFilesForMp4(user, { video });
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    EXPECT_TRUE(user.quit()) << user.errorOutput().toStdString();
}

// Whatever the private lock folder holds at the lock path, the main window comes, nothing of the user's is
// lost, and the diagnostic log tells what was done there.
TEST(Journey, WhateverIsAtTheLockPathTheProgramStartsAndKeepsWhatIsTheUsers)
{
    constexpr qint64 Huge = qint64(1) << 30;
    const struct {
        const char* name;
        std::function<bool(const QString& path)> make;
        std::function<bool(const QDir& folder)> kept;
    } cases[] = {
        { "a FIFO", [](const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; },
            nullptr },
        { "a folder holding keep/notes.txt",
            [](const QString& path) {
                QFile notes(QDir(path).filePath(QStringLiteral("keep/notes.txt")));
                return QDir().mkpath(QDir(path).filePath(QStringLiteral("keep"))) && notes.open(QIODevice::WriteOnly)
                    && notes.write("my notes") == 8;
            },
            [](const QDir& folder) {
                QFile notes(folder.filePath(QStringLiteral("VeltVideoConverter-moved-aside/keep/notes.txt")));
                return notes.open(QIODevice::ReadOnly) && notes.readAll() == "my notes";
            } },
        // Just written, and far larger than a lock (a hole: it takes no room on the disk).
        { "a file of 1 GiB",
            [](const QString& path) {
                QFile file(path);
                return file.open(QIODevice::WriteOnly) && file.resize(Huge);
            },
            [](const QDir& folder) {
                return QFileInfo(folder.filePath(QStringLiteral("VeltVideoConverter-moved-aside"))).size() == Huge;
            } },
        { "a lock of another host",
            [](const QString& path) {
                QFile lock(path);
                return lock.open(QIODevice::WriteOnly)
                    && lock.write("4242\nvelt-video-converter\nelsewhere.example\n") > 0;
            },
            nullptr },
        { "a lock without an owner dated 1970-01-01",
            [](const QString& path) {
                QFile lock(path);
                return lock.open(QIODevice::WriteOnly) && lock.write("no lock at all\n") > 0 && lock.flush()
                    && lock.setFileTime(QDateTime::fromSecsSinceEpoch(0, Qt::UTC), QFileDevice::FileModificationTime);
            },
            nullptr },
    };
    JourneyProgram user;
    const QDir folder(QDir(user.dataFolder()).filePath(QStringLiteral("lock")));
    ASSERT_TRUE(QDir().mkpath(folder.path()));
    ASSERT_TRUE(
        QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const QString lock = folder.filePath(QStringLiteral("VeltVideoConverter"));
    const QString log = QDir(user.dataFolder()).filePath(QStringLiteral("debug.log"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.make(lock));
        ASSERT_TRUE(user.start({ QStringLiteral("-debug") })) << user.errorOutput().toStdString();
        EXPECT_TRUE(QFileInfo(lock).isFile());
        if (c.kept) {
            EXPECT_TRUE(c.kept(folder));
        }
        QFile logFile(log);
        EXPECT_TRUE(logFile.open(QIODevice::ReadOnly));
        EXPECT_TRUE(QString::fromUtf8(logFile.readAll()).contains(lock)) << "the log does not tell what was done";
        ASSERT_TRUE(user.quit());
        // The next case puts its blocker where the lock was.
        for (const QString& name : folder.entryList(
                 { QStringLiteral("VeltVideoConverter*") }, QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
            const QString path = folder.filePath(name);
            if (!QFile::remove(path))
                QDir(path).removeRecursively();
        }
    }
}

// Whatever the runtime folder (mounted read-only, without write access, not named at all, or the user's own)
// the program runs once per settings file: the lock goes into the private folder "lock" of the data folder,
// never into the runtime folder or under the temporary folder, and the window shows. A second start, bare or
// with a file as a file manager starts it, ends at once showing nothing, also one from another environment (a
// session without the runtime folder, or with it).
TEST(Journey, WhateverTheRuntimeFolderTheLockIsInTheDataFolderAndTheProgramRunsOnce)
{
    using RuntimeFolder = JourneyProgram::RuntimeFolder;
    const struct {
        const char* name;
        RuntimeFolder kind;
        RuntimeFolder other; // the environment of a later start
    } cases[] = {
        { "mounted read-only", RuntimeFolder::ReadOnlyMount, RuntimeFolder::Unset },
        { "without write access", RuntimeFolder::WithoutWriteAccess, RuntimeFolder::Unset },
        { "not named", RuntimeFolder::Unset, RuntimeFolder::Writable },
        { "the user's own", RuntimeFolder::Writable, RuntimeFolder::Unset },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        JourneyProgram user;
        user.setRuntimeFolder(c.kind);
        ASSERT_TRUE(user.start({ QStringLiteral("-debug") })) << user.errorOutput().toStdString();
        const QString lock = QDir(user.dataFolder()).filePath(QStringLiteral("lock/VeltVideoConverter"));
        EXPECT_TRUE(QFileInfo(lock).isFile());
        EXPECT_TRUE(QDir(user.runtimeFolder()).isEmpty(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot));
        QDirIterator made(user.temporaryFolder(), { QStringLiteral("VeltVideoConverter*") },
            QDir::AllEntries | QDir::System | QDir::Hidden, QDirIterator::Subdirectories);
        EXPECT_FALSE(made.hasNext()) << "the lock went to " << made.next().toStdString();
        const QList<JourneyProgram::Window> before = user.windows();
        QFile video(QDir(user.home()).filePath(QStringLiteral("Holiday.mp4")));
        ASSERT_TRUE(video.open(QIODevice::WriteOnly));
        video.close();
        for (const RuntimeFolder environment : { c.kind, c.other }) {
            user.setRuntimeFolder(environment);
            EXPECT_EQ(user.runAnother(), std::optional<int>(0));
            EXPECT_EQ(user.runAnother({ video.fileName() }), std::optional<int>(0))
                << "a start from a file manager ran beside the first";
        }
        EXPECT_TRUE(QDir(user.runtimeFolder()).isEmpty(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot));
        EXPECT_EQ(user.windows().size(), before.size());
        EXPECT_TRUE(user.running());
        EXPECT_TRUE(user.quit());
    }
}

// The program runs once per settings file: a second start while it runs ends at once with status 0, showing nothing,
// and the running one goes on as it was.
TEST(Journey, ASecondStartEndsAtOnceShowingNothing)
{
    const auto ids = [](const QList<JourneyProgram::Window>& windows) {
        QList<unsigned long> result;
        for (const JourneyProgram::Window& window : windows)
            result << window.id;
        return result;
    };
    JourneyProgram user;
    ASSERT_TRUE(user.start()) << user.errorOutput().toStdString();
    const QList<JourneyProgram::Window> before = user.windows();
    EXPECT_EQ(user.runAnother(), std::optional<int>(0));
    EXPECT_EQ(ids(user.windows()), ids(before));
    EXPECT_TRUE(user.running());
    EXPECT_TRUE(user.quit());
}
