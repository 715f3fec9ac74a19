/*
 * Copies titles of the holiday disc into .vob files, partly with shell scripts in the player's
 * place, which set how fast a copy runs and how it ends. holidayItem builds the job's input from
 * the disc image. ExposedCopy lets a test call ConvertItem directly, in two tests on a second
 * thread while the test's own thread polls or stops the copy. The missing-title test instead runs
 * the whole job with a window.
 */
#include "jobs/DVDFullTitleCopy.h"

#include "JobTestSupport.h"
#include "commands/kocore/DvdBackupCommands.h"
#include "items/DvdData.h"
#include "items/TitleData.h"
#include "koplayer/KoPlayerApi.h"
#include "readers/GetDVDInfo.h"
#include "support/PlayerSupport.h"
#include "support/TestDisc.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

using namespace TVideoConverter;

namespace {

// The holiday disc as the reader lists it, with the titles of the given numbers checked, each writing to
// "title<n>.vob" in the folder.
std::unique_ptr<TDvdData> holidayItem(const QList<int>& checked, const QString& folder)
{
    // The title items get the address of the disc and of their MediaFileInfo inside DiscInfo.
    // Moving the returned pointer changes neither address, but the disc has to outlive the use of
    // its items.
    auto disc = std::make_unique<TDvdData>();
    disc->DiscInfo = std::make_unique<CompactDiscInfo>();
    TGetDVDInfo reader;
    if (!reader.Read(TestDisc::holidayDisc().labelledImage, *disc->DiscInfo, folder + QStringLiteral("/titlelog.log")))
        return nullptr;
    disc->DiscInfo->m_DiscPath = TestDisc::holidayDisc().labelledImage;
    for (uint32_t i = 0; i < disc->DiscInfo->m_TitleCount; ++i) {
        MediaFileInfo& title = disc->DiscInfo->m_Titles[i];
        // Unchecked titles get an item too, so a title has the same place in TitleList as in
        // m_Titles: title 2 is TitleList[1].
        title.m_Checked = checked.contains(title.m_TitleNo);
        auto item = std::make_unique<TTitleData>(&title, disc.get());
        item->Target.OutputFile = folder + QStringLiteral("/title%1.vob").arg(title.m_TitleNo);
        disc->TitleList.push_back(std::move(item));
    }
    return disc;
}

// The copy job with its engine steps callable from the test's own threads.
class ExposedCopy : public DVDFullTitleCopy {
public:
    using DVDFullTitleCopy::ConvertItem;
    using DVDFullTitleCopy::DVDFullTitleCopy;
    using DVDFullTitleCopy::FreeEngine;
    using DVDFullTitleCopy::LoadEngine;
};

} // namespace

TEST(DVDFullTitleCopy, CopiesATitleWhole)
{
    ASSERT_TRUE(TestDisc::holidayDisc().isValid());
    QTemporaryDir out;
    const auto disc = holidayItem({ 2 }, out.path());
    ASSERT_TRUE(disc);
    TTitleData* title = disc->TitleList[1].get();
    ASSERT_EQ(title->Title->m_TitleNo, 2);

    ConverterCmd::TFullDVDBackup cmd;
    ExposedCopy job(nullptr);
    EXPECT_EQ(job.ConvertItem(&cmd, title), JobResult::Success);
    const QString output = out.filePath(QStringLiteral("title2.vob"));
    EXPECT_NEAR(JobTest::mediaSeconds(output), 4, 1);
    QByteArray probed;
    // ffprobe prints the codec name of each stream, so the copy must hold both picture and sound,
    // not the picture alone.
    ASSERT_TRUE(TestSupport::runProgram(QStringLiteral("ffprobe"),
        { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
            QStringLiteral("stream=codec_name"), QStringLiteral("-of"), QStringLiteral("csv=p=0"), output },
        TestSupport::HangTimeoutMs, &probed));
    EXPECT_TRUE(probed.contains("mpeg2video")) << probed.constData();
    EXPECT_TRUE(probed.contains("ac3")) << probed.constData();
}

// The script appends 18432 bytes forty times with 0.1 s between, 737280 bytes in about four
// seconds, which leaves time to poll a copy under way.
TEST(DVDFullTitleCopy, TheFirstPollFetchesTheLengthOnlyAndLaterPollsTheShareCopied)
{
    ASSERT_TRUE(TestDisc::holidayDisc().isValid());
    QTemporaryDir out;
    const auto disc = holidayItem({ 2 }, out.path());
    ASSERT_TRUE(disc);
    // A player that names the title's length and dumps the title's size in four seconds.
    const PlayerSupport::FakePlayer slow(R"(out=""; previous=""
for argument in "$@"; do [ "$previous" = "-dumpfile" ] && out="$argument"; previous="$argument"; done
echo "ID_DVD_TITLE_2_LENGTH=4.000"
i=0; while [ $i -lt 40 ]; do head -c 18432 /dev/zero >> "$out"; sleep 0.1; i=$((i+1)); done
)");
    ConverterCmd::TFullDVDBackup cmd;
    ExposedCopy job(nullptr);
    // No test here expects this code, so a ConvertItem that has not returned cannot pass for a
    // success. It is read after the join, which makes the other thread's write visible.
    int code = -100;
    std::thread copy([&] { code = job.ConvertItem(&cmd, disc->TitleList[1].get()); });
    const QString output = out.filePath(QStringLiteral("title2.vob"));
    // Waits for bytes in the output, so that the zeros of the first poll cannot be put down to an
    // empty file.
    ASSERT_TRUE(TestSupport::waitFor([&] { return QFileInfo(output).size() > 0; })) << output << " stayed empty";
    TConverterProcess first;
    job.GetProgress(first);
    EXPECT_EQ(first.Percent, 0);
    EXPECT_EQ(first.CurrentSeconds, 0u);
    // Later polls (once the length is in) give the share of the title copied while the copy runs.
    TConverterProcess later;
    // `later` is cleared before each poll, so an old value cannot end the wait. If the wait runs
    // out, the expectations below fail.
    TestSupport::waitFor([&] {
        later = {};
        job.GetProgress(later);
        return later.Percent > 0;
    });
    EXPECT_GT(later.Percent, 0);
    EXPECT_LT(later.Percent, 100);
    EXPECT_GT(later.CurrentSeconds, 0u);
    copy.join();
    EXPECT_EQ(code, JobResult::Success);
}

TEST(DVDFullTitleCopy, ACheckedTitleTheDiscLacksEndsTheJobWithOne)
{
    ASSERT_TRUE(TestDisc::holidayDisc().isValid());
    QTemporaryDir out;
    auto disc = holidayItem({ 3 }, out.path());
    ASSERT_TRUE(disc);
    // The reader's title 3 now names a title the disc does not have.
    disc->TitleList[2]->Title->m_TitleNo = 9;
    // The output name was made from the old number, so it is set again; otherwise the last check
    // would look for a file that the job was not asked to write.
    disc->TitleList[2]->Target.OutputFile = out.filePath(QStringLiteral("title9.vob"));
    disc->Target.ArgvAssembler = QStringLiteral("DVD_To_DVDFullBackup_MPEG_With_MEncoder");

    JobTest::RecordingWindow window;
    ConverterCmd::TFullDVDBackup cmd;
    DVDFullTitleCopy job(&window);
    job.Cmd = &cmd;
    job.SetArgument(disc.get());
    ASSERT_TRUE(JobTest::runJob(job, window));
    EXPECT_EQ(window.codes(), QList<int> { JobResult::Failed });
    EXPECT_FALSE(QFile::exists(out.filePath(QStringLiteral("title9.vob"))));
}

TEST(DVDFullTitleCopy, ARefusedStartPassesTheModulesCodeOnAndAStopEndsAsStopped)
{
    ASSERT_TRUE(TestDisc::holidayDisc().isValid());
    QTemporaryDir out;
    const auto disc = holidayItem({ 2 }, out.path());
    ASSERT_TRUE(disc);
    ConverterCmd::TFullDVDBackup cmd;
    {
        const PlayerSupport::FakePlayer none({});
        ExposedCopy job(nullptr);
        // The module's own code comes back unchanged, not turned into JobResult::Failed, so a
        // caller can tell a missing player from a failed copy.
        EXPECT_EQ(job.ConvertItem(&cmd, disc->TitleList[1].get()), KOPLAYER_NO_PLAYER);
    }
    {
        // A player that opens its dump and dumps forever until it is interrupted.
        const PlayerSupport::FakePlayer slow(R"(trap 'exit 0' INT
out=""; previous=""
for argument in "$@"; do [ "$previous" = "-dumpfile" ] && out="$argument"; previous="$argument"; done
: > "$out"
while :; do sleep 0.1; done
)");
        // The script exits with 0 when interrupted, so Stopped must come from the stop request and
        // not from the player's exit code. It creates its output empty and leaves it so, which is
        // why the wait below looks for the file and not for its size.
        ExposedCopy job(nullptr);
        int code = -100;
        std::thread copy([&] { code = job.ConvertItem(&cmd, disc->TitleList[1].get()); });
        // The stop goes to a copy under way.
        EXPECT_TRUE(TestSupport::waitFor([&] { return QFileInfo::exists(out.filePath(QStringLiteral("title2.vob"))); }))
            << "no copy began";
        job.Stop();
        copy.join();
        EXPECT_EQ(code, JobResult::Stopped);
    }
}
