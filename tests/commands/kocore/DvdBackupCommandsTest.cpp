/*
 * Checks the argument vector that TFullDVDBackup builds to dump one DVD title to a file. The tests
 * take a title item from the Disc fixture, build, and compare the whole vector, since the order of
 * arguments matters to the player. One command object is built repeatedly, so the tests also show
 * what a later build leaves of an earlier one.
 */
#include "commands/kocore/DvdBackupCommands.h"

#include "KoCoreTestSupport.h"

#include <QFile>

using namespace KoCoreTest;
using ConverterCmd::TFullDVDBackup;

namespace {

Args titleHead(const QByteArray& head, const QByteArray& source, const QByteArray& disc)
{
    return { head, source, "-dvd-device", disc, "-lavdopts", "threads=8" };
}

} // namespace

TEST(DvdBackupCommands, FullBackupDumpsTheTitleToThePlainFreePath)
{
    Disc disc;
    TFullDVDBackup cmd;
    auto item = disc.titleItem(0, "a.vob");
    ASSERT_TRUE(cmd.BuildCommand(*item));
    const QByteArray first = disc.out(QStringLiteral("a.vob")).toUtf8();
    EXPECT_EQ(cmd.GetArgs(),
        (titleHead("Mplayer", "dvdnav://3", disc.discPath())
            + Args { "-dumpstream", "-dumpfile", first, "-cache", "8192" }));
    EXPECT_EQ(item->Target.EncodedOutputFile, QString::fromLatin1(disc.hexOut(QStringLiteral("a.vob"))));

    // Occupies the first output path, so the next build has to move on to a_1.vob instead of
    // overwriting the file.
    QFile taken(disc.out(QStringLiteral("a.vob")));
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    item->Global.UseSafeMode = true;
    ASSERT_TRUE(cmd.BuildCommand(*item));
    EXPECT_EQ(cmd.GetArgs(),
        (titleHead("Mplayer", "dvd://3", disc.discPath())
            + Args { "-dumpstream", "-dumpfile", disc.out(QStringLiteral("a_1.vob")).toUtf8(), "-nocache" }));
    EXPECT_EQ(cmd.GetName(), QStringLiteral("DVD_To_DVDFullBackup_MPEG_With_MEncoder"));
}

TEST(DvdBackupCommands, FullBackupOfANonTitleEmptiesTheVectorAndNoPassOrJoinBuilds)
{
    Disc disc;
    TFullDVDBackup cmd;
    auto item = disc.titleItem(0, "a.vob");
    ASSERT_TRUE(cmd.BuildCommand(*item));
    // The last title's vector would overwrite that title's output if it ran again.
    EXPECT_TRUE(cmd.BuildCommand(disc.disc));
    EXPECT_TRUE(cmd.GetArgs().isEmpty());

    // Fills the vector again, so the comparison below proves that the refused builds leave it
    // untouched.
    ASSERT_TRUE(cmd.BuildCommand(*item));
    const Args built = cmd.GetArgs();
    EXPECT_FALSE(cmd.BuildFirstPass(*item));
    EXPECT_FALSE(cmd.BuildSecondPass(*item));
    EXPECT_FALSE(cmd.BuildMergeCommand(disc.disc));
    EXPECT_EQ(cmd.GetArgs(), built);
}

// The dump path is added after "-dumpstream", so a name without an extension stops the build there
// and leaves a partial vector. Callers must check the result before using the arguments.
TEST(DvdBackupCommands, FullBackupWithoutExtensionFailsAfterDumpstream)
{
    Disc disc;
    TFullDVDBackup cmd;
    LogCapture log;
    auto item = disc.titleItem(0, "movie");
    EXPECT_FALSE(cmd.BuildCommand(*item));
    EXPECT_EQ(cmd.GetArgs().last(), "-dumpstream");
    EXPECT_FALSE(log.text().isEmpty());
}
