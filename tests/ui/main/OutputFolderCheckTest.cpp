/*
 * Checks on real temporary folders that an output folder counts as usable when it exists or can be
 * made and accepts a file, and that the check leaves no file of its own behind.
 */
#include "ui/main/OutputFolderCheck.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

TEST(OutputFolderCheck, AFolderIsUsableWhenItIsOrCanBeMadeAndTakesAFile)
{
    QTemporaryDir dir;
    // A plain file in the place of a folder: no path below it can be made.
    QFile blocker(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    struct Case {
        QString folder;
        bool usable;
    };
    const Case cases[] = {
        { dir.path() + u'/', true },
        { dir.filePath(QStringLiteral("new/deeper/")), true },
        { dir.filePath(QStringLiteral("file/below/")), false },
        { QString(), false },
        { QStringLiteral("  "), false },
        // Not even the super-user may create files here.
        { QStringLiteral("/proc/self/"), false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsOutputFolderUsable(c.folder), c.usable) << c.folder.toStdString();
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("new/deeper"))).exists());
    // The write test leaves nothing behind.
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("new/deeper"))).isEmpty());
    // Only the blocker remains, so neither the accepted nor the refused cases left a file at the
    // top.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList { QStringLiteral("file") });
}

TEST(OutputFolderCheck, AReadOnlyFolderIsNotUsable)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "the super-user writes into read-only folders";
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // The owner may still list and enter the folder, so only the missing right to write can make
    // it unusable.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(IsOutputFolderUsable(folder + u'/'));
    // The right to write is given back before the temporary folder is cleaned up.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_TRUE(QDir(folder).isEmpty());
}
