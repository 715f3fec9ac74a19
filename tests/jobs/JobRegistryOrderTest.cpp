/*
 * Covers the way from a conversion key to its command and to the job thread that runs it.
 * FindCommand goes through the registry's rows in order, asks those that serve the item kind for
 * the key, and returns the command with the row that knew it; that row then makes the job and
 * names the engine's label. The rows are shared by the whole program, so a test that appends one
 * must remove it again.
 */
#include "jobs/JobRegistryOrder.h"

#include "JobTestSupport.h"
#include "jobs/DVD2ISO.h"
#include "jobs/DVDFullTitleCopy.h"
#include "jobs/FFmpeg.h"
#include "jobs/KoCoreHD.h"

#include <gtest/gtest.h>

using JobRegistryOrder::FindCommand;

// An empty kind asks the rows without regard to the item, so it finds the key as well, while "DVD"
// does not reach this one.
TEST(JobRegistryOrder, AsksTheRowsOfTheItemKindInOrder)
{
    const QString key = QStringLiteral("Video_To_H264_With_AVEncoder");
    for (const char* kind : { "Video", "Merge", "Image", "Youtube", "" }) {
        const JobRegistryOrder::Found found = FindCommand(QString::fromLatin1(kind), key, true);
        ASSERT_TRUE(found.cmd) << kind;
        EXPECT_EQ(found.cmd->GetName(), key);
        EXPECT_EQ(found.row->label, JobRegistryOrder::EngineLabel::Fps);
        EXPECT_TRUE(dynamic_cast<TFFmpeg*>(found.row->makeJob(nullptr).get())) << kind;
    }
    EXPECT_FALSE(FindCommand(QStringLiteral("DVD"), key, false).cmd);
    EXPECT_FALSE(FindCommand(QStringLiteral("Video"), QStringLiteral("No_Such_Key"), false).cmd);
}

// The row gets an empty job maker. The last argument of FindCommand asks for a row that can run
// the command, so the same key is found with false and not with true.
TEST(JobRegistryOrder, ARowWithoutAJobThreadServesLookupsButNoRun)
{
    JobTest::ScriptedCmd cmd;
    JobRegistryOrder::AppendRow({ QStringLiteral("disc"), { QStringLiteral("DVD") },
        [&](const QString& key) { return key == cmd.GetName() ? &cmd : nullptr; }, {},
        JobRegistryOrder::EngineLabel::Sectors });
    EXPECT_EQ(FindCommand(QStringLiteral("DVD"), cmd.GetName(), false).cmd, &cmd);
    EXPECT_EQ(FindCommand(QString(), cmd.GetName(), false).cmd, &cmd);
    EXPECT_FALSE(FindCommand(QStringLiteral("Video"), cmd.GetName(), false).cmd);
    EXPECT_FALSE(FindCommand(QStringLiteral("DVD"), cmd.GetName(), true).cmd);
    // The row's lookup refers to the local cmd, so it has to be gone before this test returns.
    JobRegistryOrder::RemoveRow(QStringLiteral("disc"));
    EXPECT_FALSE(FindCommand(QStringLiteral("DVD"), cmd.GetName(), false).cmd);
}

TEST(JobRegistryOrder, DiscCopiesAndFullCopiesAreAskedAfterTheKoCoreRegistry)
{
    const auto& rows = JobRegistryOrder::Rows();
    auto position = [&](const char* name) {
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].name == QLatin1String(name))
                return int(i);
        }
        return -1;
    };
    // Rows are asked from the front, so their position decides who answers a key first.
    EXPECT_LT(position("koCore"), position("DVD2ISO"));
    EXPECT_LT(position("DVD2ISO"), position("DVDFullCopy"));
    for (const char* key : { "DVD_Backup_To_ISO", "DVD_Backup_To_Folder", "DVD_To_DVDFullBackup_MPEG_With_MEncoder" }) {
        const auto found = JobRegistryOrder::FindCommand(QStringLiteral("DVD"), QString::fromLatin1(key), false);
        ASSERT_TRUE(found.cmd) << key;
        EXPECT_EQ(found.cmd->GetName(), QString::fromLatin1(key));
    }
}

TEST(JobRegistryOrder, DiscKeysMakeTheJobThreadsOfTheirEngines)
{
    const auto koCore = FindCommand(QStringLiteral("DVD"), QStringLiteral("DVD_To_Music_MP3_With_MEncoder"), true);
    ASSERT_TRUE(koCore.cmd);
    // The type of the job that is made tells which engine the row stands for; no window is needed
    // for that.
    EXPECT_TRUE(dynamic_cast<TkoCoreHD*>(koCore.row->makeJob(nullptr).get()));
    for (const char* key : { "DVD_Backup_To_ISO", "DVD_Backup_To_Folder" }) {
        const auto found = FindCommand(QStringLiteral("DVD"), QString::fromLatin1(key), true);
        ASSERT_TRUE(found.cmd) << key;
        EXPECT_TRUE(dynamic_cast<TDVD2ISO*>(found.row->makeJob(nullptr).get())) << key;
        EXPECT_EQ(found.row->label, JobRegistryOrder::EngineLabel::Sectors);
    }
}

// This key also ends in MEncoder, yet it belongs to a row of its own and must not get the koCore
// job.
TEST(JobRegistryOrder, WholeTitleCopiesRunOnTheTitleCopyJob)
{
    const auto found = JobRegistryOrder::FindCommand(
        QStringLiteral("DVD"), QStringLiteral("DVD_To_DVDFullBackup_MPEG_With_MEncoder"), true);
    ASSERT_TRUE(found.cmd);
    EXPECT_EQ(found.row->label, JobRegistryOrder::EngineLabel::Size);
    EXPECT_TRUE(dynamic_cast<DVDFullTitleCopy*>(found.row->makeJob(nullptr).get()));
}
