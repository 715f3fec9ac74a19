/*
 * Checks that a snapshot is moved from one folder to the first unused numbered name in another,
 * without overwriting a file that is already there.
 */
#include "koplayer/SnapshotMove.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(SnapshotMove, TakesTheFirstFreeNameAndKeepsWhatIsThere)
{
    QTemporaryDir child;
    QTemporaryDir target;
    // The file object closes on return, so the bytes are on disk before the move looks at them.
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    ASSERT_TRUE(write(target.filePath(QStringLiteral("shot0001.png")), "old"));
    ASSERT_TRUE(write(child.filePath(QStringLiteral("shot0001.png")), "new"));
    // The source's own number plays no part: shot0001.png is taken in the target, so the file
    // arrives as shot0002.png. The empty source folder below shows a move and not a copy.
    ASSERT_TRUE(KoPlayer::moveToFreeName(
        child.filePath(QStringLiteral("shot0001.png")).toStdString(), target.path().toStdString(), "shot", ".png"));
    QFile old(target.filePath(QStringLiteral("shot0001.png")));
    QFile moved(target.filePath(QStringLiteral("shot0002.png")));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly) && moved.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old");
    EXPECT_EQ(moved.readAll(), "new");
    EXPECT_TRUE(QDir(child.path()).isEmpty());
    EXPECT_FALSE(KoPlayer::moveToFreeName(
        child.filePath(QStringLiteral("gone.png")).toStdString(), target.path().toStdString(), "shot", ".png"));
}
