/*
 * Checks how a command is looked up by item kind and key across the registry's rows. The first
 * test uses the rows already present; the second appends a row of its own and removes it again,
 * because the registry is shared by the whole process.
 */
#include "common/jobs/JobRegistryOrder.h"

#include "JobTestSupport.h"
#include "common/jobs/FFmpeg.h"

#include <gtest/gtest.h>

using JobRegistryOrder::FindCommand;

TEST(JobRegistryOrder, AsksTheRowsOfTheItemKindInOrder)
{
    const QString key = QStringLiteral("Video_To_H264_With_AVEncoder");
    // The empty kind finds the key as well, so it does not restrict the search to one kind.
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

TEST(JobRegistryOrder, ARowWithoutAJobThreadServesLookupsButNoRun)
{
    JobTest::ScriptedCmd cmd;
    // The lookup captures cmd by reference, so the row must be removed before cmd goes out of
    // scope. The empty braces stand where a job maker would be, which is why the search with true
    // as its last argument finds nothing.
    JobRegistryOrder::AppendRow({ QStringLiteral("disc"), { QStringLiteral("DVD") },
        [&](const QString& key) { return key == cmd.GetName() ? &cmd : nullptr; }, {},
        JobRegistryOrder::EngineLabel::Sectors });
    EXPECT_EQ(FindCommand(QStringLiteral("DVD"), cmd.GetName(), false).cmd, &cmd);
    EXPECT_EQ(FindCommand(QString(), cmd.GetName(), false).cmd, &cmd);
    EXPECT_FALSE(FindCommand(QStringLiteral("Video"), cmd.GetName(), false).cmd);
    EXPECT_FALSE(FindCommand(QStringLiteral("DVD"), cmd.GetName(), true).cmd);
    JobRegistryOrder::RemoveRow(QStringLiteral("disc"));
    EXPECT_FALSE(FindCommand(QStringLiteral("DVD"), cmd.GetName(), false).cmd);
}
