/*
 * Checks that moving a file either completes or leaves the existing target as it was, on one file
 * system and across two. The file contents tell who won: "new" or a run of 'v' is the moved file,
 * "users" the one that had the name. For the move across file systems the sources lie under
 * /dev/shm and the targets in the usual temporary folder, and the test is skipped where both are
 * on one device. The last test covers the numbered names that moveToFreeName picks.
 */
#include "platform/FileMove.h"

#include "support/TestMedia.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using FileMove::Existing;

namespace {

// A file that cannot be opened gives "<missing>", so it is not mistaken for an empty one.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A folder on another file system than the build's, so that a move has to copy; empty when there is none.
QString otherFileSystemFolder(const QString& than)
{
    struct stat here { };
    struct stat there { };
    // Equal st_dev values mean one file system, where a plain rename would do and the copy would
    // go untested.
    if (::stat(QFile::encodeName(than).constData(), &here) != 0 || ::stat("/dev/shm", &there) != 0
        || here.st_dev == there.st_dev)
        return {};
    return QStringLiteral("/dev/shm");
}

} // namespace

TEST(FileMove, MovesOnOneFileSystemKeepingOrReplacingAnExistingTarget)
{
    // Expectations for one move; when moved is false, the source must still exist and the target
    // keep its old content.
    struct Case {
        const char* name;
        bool targetExists;
        Existing existing;
        bool moved;
    };
    const Case cases[] = {
        { "new name, keep", false, Existing::Keep, true },
        { "taken name, keep", true, Existing::Keep, false },
        { "taken name, replace", true, Existing::Replace, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString source = folder.filePath(QStringLiteral("made.mp4"));
        const QString target = folder.filePath(QStringLiteral("film.mp4"));
        ASSERT_TRUE(TestMedia::writeFile(source, "new"));
        if (c.targetExists) {
            ASSERT_TRUE(TestMedia::writeFile(target, "users"));
        }
        EXPECT_EQ(FileMove::moveFile(source, target, c.existing), c.moved);
        EXPECT_EQ(contents(target), c.moved ? QByteArray("new") : QByteArray("users"));
        // The source goes exactly when the move succeeds: a refused move must not lose the new
        // file either.
        EXPECT_EQ(QFile::exists(source), !c.moved);
    }
}

TEST(FileMove, AcrossFileSystemsCopiesBesideTheTargetThenRenames)
{
    QTemporaryDir targets;
    const QString other = otherFileSystemFolder(targets.path());
    if (other.isEmpty())
        GTEST_SKIP() << "no second file system here";
    // Made under the other file system, while the target folder stays in the default temporary
    // place.
    QTemporaryDir sources(other + QStringLiteral("/velt-move-XXXXXX"));
    const QString source = sources.filePath(QStringLiteral("made.mp4"));
    const QString target = targets.filePath(QStringLiteral("film.mp4"));
    ASSERT_TRUE(TestMedia::writeFile(source, QByteArray(300000, 'v')));
    ASSERT_TRUE(TestMedia::writeFile(target, "users"));
    // A mode set on purpose, so that the check of the target's mode below shows that the copy
    // carries permissions over.
    ASSERT_EQ(::chmod(QFile::encodeName(source).constData(), 0640), 0);

    // The refusal is tried first, while source and target are both still there for the replacing
    // move that follows.
    EXPECT_FALSE(FileMove::moveFile(source, target, Existing::Keep));
    EXPECT_EQ(contents(target), QByteArray("users"));
    ASSERT_TRUE(FileMove::moveFile(source, target, Existing::Replace));
    EXPECT_EQ(contents(target), QByteArray(300000, 'v'));
    struct stat status { };
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    EXPECT_FALSE(QFile::exists(source));
    // Hidden files are listed too, so a scratch copy left behind under a dot name would show up.
    EXPECT_EQ(QDir(targets.path()).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("film.mp4") });
}

// A copy that fails halfway must not cost the user the file that had the name.
TEST(FileMove, AFailedCopyLeavesTheUsersFileAndNoScratchFile)
{
    QTemporaryDir targets;
    const QString target = targets.filePath(QStringLiteral("film.mp4"));
    ASSERT_TRUE(TestMedia::writeFile(target, "users"));
    // The process's own memory file lies on another file system and fails to read at its start.
    EXPECT_FALSE(FileMove::moveFile(QStringLiteral("/proc/self/mem"), target, Existing::Replace));
    EXPECT_EQ(contents(target), QByteArray("users"));
    // Only the user's file may remain: whatever the failed copy had begun must be gone.
    EXPECT_EQ(QDir(targets.path()).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("film.mp4") });
}

TEST(FileMove, AFreeNameIsFoundBesideATakenOne)
{
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("part.mp4"));
    ASSERT_TRUE(TestMedia::writeFile(target, "users"));
    // With part.mp4 and part_1.mp4 both taken, the first free name is part_2.mp4.
    ASSERT_TRUE(TestMedia::writeFile(folder.filePath(QStringLiteral("part_1.mp4")), "users too"));
    const QString source = folder.filePath(QStringLiteral("work.tmp"));
    ASSERT_TRUE(TestMedia::writeFile(source, "kept"));
    EXPECT_EQ(FileMove::moveToFreeName(source, target), folder.filePath(QStringLiteral("part_2.mp4")));
    EXPECT_EQ(contents(folder.filePath(QStringLiteral("part_2.mp4"))), QByteArray("kept"));
    EXPECT_EQ(contents(target), QByteArray("users"));
    // A source that does not exist gives an empty name instead of a path where nothing was put.
    EXPECT_TRUE(FileMove::moveToFreeName(folder.filePath(QStringLiteral("gone")), target).isEmpty());
}
