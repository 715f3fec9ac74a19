// The drivers per item kind and the message protocol, over a scripted engine.
#include "JobTestSupport.h"

#include "foundation/GlobalOption.h"
#include "items/DvdData.h"
#include "items/ImageData.h"
#include "items/MergeData.h"
#include "items/OnlineVideoInfo.h"
#include "items/YoutubeData.h"
#include "platform/WinIniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

using namespace TVideoConverter;
using namespace JobTest;
using namespace JobMessage;
using namespace JobResult;

namespace {

// An engine whose operations return scripted codes and record what they were given. ConvertItem
// writes the item's output file, as a conversion would.
class ScriptedControl : public TConverterControl {
public:
    using TConverterControl::TConverterControl;
    // The wait has to be here and not left to the base class: the job thread calls the overrides
    // below and writes to codes and calls, and all of these are gone once this destructor has
    // finished.
    ~ScriptedControl() override { wait(); }

    // One entry made by record(). The target is a copy, so what the job does to the item
    // afterwards doesn't change what a test reads here.
    struct Call {
        QString operation;
        QString output; // the item's output file, or the path the operation writes
        TTarget target; // the item's target at the call
    };

    void GetProgress(TConverterProcess&) override { }

    // Codes for the calls of an operation in turn; calls past the list succeed.
    std::map<QString, QList<int>> codes;
    // In the order the operations ran, over the whole job, so calls[3] of a three-member merge is
    // the join. The tests read it after runJob() has returned.
    QList<Call> calls;

    QStringList operations() const
    {
        QStringList names;
        for (const Call& call : calls)
            names.append(call.operation);
        return names;
    }

    int32_t steps() const { return Steps; }

protected:
    // Succeeds without loading anything, so a driver goes straight on to the operations below.
    bool LoadEngine() override { return true; }
    void FreeEngine() override { }
    // The file is written before the scripted code is looked up, so a call scripted to fail leaves
    // a file behind too. The tests that expect files to be removed after a failure depend on this.
    // The result of the write is ignored, so a path that can't be written does not affect the
    // returned code.
    int ConvertItem(ConverterCmd::TConverterCmd*, TDataBase* item) override
    {
        writeFile(item->Target.OutputFile, "converted");
        return record(QStringLiteral("ConvertItem"), item->Target.OutputFile, item);
    }
    // Recorded under a name of its own, so codes scripted for "ConvertItem" are not used up by
    // two-pass calls.
    int ConvertItemTwoPass(ConverterCmd::TConverterCmd*, TDataBase* item) override
    {
        writeFile(item->Target.OutputFile, "converted");
        return record(QStringLiteral("ConvertItemTwoPass"), item->Target.OutputFile, item);
    }
    // Writes no file, unlike the conversions. A join is therefore judged by its record and by what
    // became of the parts, not by a joined file.
    int MergeItems(ConverterCmd::TConverterCmd*, TDataBase* item) override
    {
        return record(QStringLiteral("MergeItems"), item->Target.OutputFile, item);
    }
    // Has no item to record, so the target of its entry is a default one and the mp3 path is the
    // part worth checking.
    int ConvertMusic(ConverterCmd::TConverterCmd*, const QString&, const QString& mp3Path) override
    {
        writeFile(mp3Path, "mp3");
        return record(QStringLiteral("ConvertMusic"), mp3Path, nullptr);
    }
    // Sets MusicFile on the item as its result. MergeImage records that same field, so its entry
    // shows whether the joined file reached the rendering step. The item must be a slideshow,
    // since the cast is used unchecked.
    int ConcatMusic(ConverterCmd::TConverterCmd*, TDataBase* item) override
    {
        auto* slideshow = dynamic_cast<TImageData*>(item);
        slideshow->MusicFile = Work.NewName(QStringLiteral("music-joined.mp3"));
        writeFile(slideshow->MusicFile, "music");
        return record(QStringLiteral("ConcatMusic"), slideshow->MusicFile, item);
    }
    int MergeImage(ConverterCmd::TConverterCmd*, TDataBase* item) override
    {
        return record(QStringLiteral("MergeImage"), dynamic_cast<TImageData*>(item)->MusicFile, item);
    }

private:
    // Logs the call, then hands out the next scripted code of that operation. With { Success,
    // EngineRunFailed } the first call succeeds, the second fails and a third succeeds again,
    // because the list is empty by then.
    int record(const QString& operation, const QString& output, const TDataBase* item)
    {
        calls.append({ operation, output, item ? item->Target : TTarget() });
        // The lookup creates an empty list for an operation that was not scripted, which then
        // counts as success.
        QList<int>& queue = codes[operation];
        return queue.isEmpty() ? Success : queue.takeFirst();
    }
};

// Makes a video item whose source path is the output path with ".source" added, so that the two
// can't be mixed up in a step's names. A width of 0 leaves out the video stream altogether,
// instead of giving it a size of zero.
std::unique_ptr<TVideoData> memberVideo(const QString& output, int width, int height, uint32_t duration)
{
    auto video = std::make_unique<TVideoData>();
    video->VideoFile = std::make_unique<MediaFileInfo>();
    video->VideoFile->m_FilePath = output + QStringLiteral(".source");
    video->VideoFile->m_Duration = duration;
    if (width > 0) {
        // The array and its count are separate fields and have to be set together.
        video->VideoFile->m_Video.reset(new Video[1]);
        video->VideoFile->m_VideoCount = 1;
        video->VideoFile->m_Video[0].m_Width = width;
        video->VideoFile->m_Video[0].m_Height = height;
    }
    video->Target.OutputFile = output;
    return video;
}

// Meant for StartJob messages: a QVariant that holds another type yields a default record here,
// not an error.
TJobRecord jobRecord(const RecordingWindow::Message& message)
{
    return message.wParam.value<TJobRecord>();
}

// The counterpart of jobRecord() for StartStep messages, with the same silent default for a
// payload of another type.
TConverterStepInfo stepInfo(const RecordingWindow::Message& message)
{
    return message.wParam.value<TConverterStepInfo>();
}

} // namespace

TEST(JobDrivers, VideoJobPostsStartStepEndStepAndEndOnceEachInOrder)
{
    RecordingWindow window;
    ScriptedControl job(&window);
    auto video = memberVideo(QStringLiteral("/nonexistent/out.mp4"), 320, 240, 120);
    // Switched on, from second 10 to second 70: of the 120 seconds of the source, 60 are
    // converted, and that is the length expected in both the job record and the step.
    video->VideoEditInfo.Trim = { true, 10, 70 };
    // A failure code picked to be recognisable: it has to arrive unchanged in EndStep, and EndJob
    // must follow all the same.
    job.codes[QStringLiteral("ConvertItem")] = { SecondPassArgumentCount };
    job.SetArgument(video.get());
    ASSERT_TRUE(runJob(job, window));

    EXPECT_EQ(window.numbers(), (QList<unsigned> { StartJob, StartStep, EndStep, EndJob }));
    const TJobRecord record = jobRecord(window.messages[0]);
    EXPECT_EQ(record.Steps, 1);
    EXPECT_EQ(record.TotalSeconds, 60u);
    const TConverterStepInfo step = stepInfo(window.messages[1]);
    EXPECT_EQ(step.SourceName, video->VideoFile->m_FilePath);
    EXPECT_EQ(step.OutputName, video->Target.OutputFile);
    EXPECT_EQ(step.StartAt, 10);
    EXPECT_EQ(step.EndAt, 70);
    EXPECT_EQ(step.LengthSeconds, 60);
    EXPECT_TRUE(step.StateText.isEmpty());
    EXPECT_EQ(window.codes(), QList<int> { SecondPassArgumentCount });
    EXPECT_EQ(job.operations(), QStringList { QStringLiteral("ConvertItem") });
}

// Only the flag on the target makes the difference; a plain video item without it goes to
// ConvertItem, as in the test above.
TEST(JobDrivers, TwoPassTargetRunsTheTwoPassOperation)
{
    RecordingWindow window;
    ScriptedControl job(&window);
    auto video = memberVideo(QStringLiteral("/nonexistent/out.mp4"), 320, 240, 5);
    video->Target.TwoPassEncode = true;
    job.SetArgument(video.get());
    ASSERT_TRUE(runJob(job, window));
    EXPECT_EQ(job.operations(), QStringList { QStringLiteral("ConvertItemTwoPass") });
}

// The item is handed over as its base type, so the copy has to be made by its real kind or the
// Youtube fields would be cut off. The copy is shallow where OnlineVideo is concerned: both point
// to the same object, which must outlive the job.
TEST(JobDrivers, SetArgumentCopiesByTheItemsOwnKind)
{
    RecordingWindow window;
    TOnlineVideoInfo online;
    TYoutubeData youtube;
    youtube.OnlineVideo = &online;
    ScriptedControl job(&window);
    job.SetArgument(&youtube);
    ASSERT_TRUE(job.Data);
    EXPECT_EQ(job.Data->GetType(), QStringLiteral("Youtube"));
    ASSERT_TRUE(dynamic_cast<TYoutubeData*>(job.Data.get()));
    EXPECT_EQ(dynamic_cast<TYoutubeData*>(job.Data.get())->OnlineVideo, &online);
    EXPECT_NE(job.Data.get(), &youtube);
}

// A job that cannot run its driver still ends, so that the window never waits for it.
TEST(JobDrivers, JobsThatCannotRunEndWithCodeOne)
{
    // The item comes from a function so that each case builds its own inside the loop, just before
    // its job.
    struct Case {
        const char* name;
        std::function<std::unique_ptr<TDataBase>()> item;
    };
    const Case cases[] = {
        { "no item", [] { return nullptr; } },
        { "title kind without a driver", [] { return std::make_unique<TTitleData>(nullptr, nullptr); } },
        { "merge with a resolution of digits only",
            [] {
                auto merge = std::make_unique<TMergeData>();
                // There is no "x" and no height, so this can't be split into a width and a height.
                merge->Target.Resolution = QStringLiteral("1280");
                return merge;
            } },
        { "merge with a number missing",
            [] {
                auto merge = std::make_unique<TMergeData>();
                merge->Target.Resolution = QStringLiteral("x720");
                return merge;
            } },
        { "online video whose chosen format does not exist",
            [] {
                // Static because the item keeps a plain pointer to it, which is still followed
                // after this lambda has returned.
                static TOnlineVideoInfo online;
                online.Formats.resize(1);
                // With one format in the list the valid index is 0, so 1 is just past the end.
                online.FormatIndex = 1;
                auto video = std::make_unique<TYoutubeData>();
                video->OnlineVideo = &online;
                return video;
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingWindow window;
        ScriptedControl job(&window);
        const auto item = c.item();
        // For the first case this passes a null pointer, which the job has to accept.
        job.SetArgument(item.get());
        ASSERT_TRUE(runJob(job, window));
        // EndStep comes without a StartStep before it. It carries the failure code, so a window
        // must not rely on the two being paired.
        EXPECT_EQ(window.numbers(), (QList<unsigned> { StartJob, EndStep, EndJob }));
        EXPECT_EQ(window.codes(), QList<int> { Failed });
        EXPECT_TRUE(job.calls.isEmpty());
    }
}

// A disc with titles 1 to 3 of 100, 200 and 300 seconds, of which 1 and 3 are checked; together
// these last 400 seconds. The title items point into the disc's own title array and back to the
// disc, so the disc has to stay where it is while they are used.
class DiscJob : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        disc.DiscInfo = std::make_unique<CompactDiscInfo>();
        disc.DiscInfo->m_DiscPath = QStringLiteral("/dev/sr0");
        disc.DiscInfo->m_VolumeName = QStringLiteral("HOLIDAY");
        disc.DiscInfo->m_TitleCount = 3;
        disc.DiscInfo->m_Titles.reset(new MediaFileInfo[3]);
        for (int i = 0; i < 3; ++i) {
            MediaFileInfo& title = disc.DiscInfo->m_Titles[size_t(i)];
            title.m_TitleNo = i + 1;
            title.m_Duration = uint32_t(100 * (i + 1));
            // The unchecked title sits in the middle, so a loop that stopped at it, rather than
            // skipping it, would miss title 3.
            title.m_Checked = i != 1;
            auto item = std::make_unique<TTitleData>(&title, &disc);
            // The "out" folder is not created here. A test that finds it afterwards knows that the
            // job made it.
            item->Target.OutputFile = folder.filePath(QStringLiteral("out/title%1.mp4").arg(i + 1));
            disc.TitleList.push_back(std::move(item));
        }
        disc.Target.OutputFile = folder.filePath(QStringLiteral("out/disc.mp4"));
    }

    QTemporaryDir folder;
    TDvdData disc;
};

// Each checked title gets a StartJob of its own, but there is one EndJob for the whole disc.
// EndJob therefore marks the end of the run over the titles, not of a single title.
TEST_F(DiscJob, EachCheckedTitleIsAJobOfItsOwnWithItsConversionRecord)
{
    // 65 - 5 = 60 seconds, so the second job record must show 60 and not the title's full 300.
    disc.TitleList[2]->VideoEditInfo.Trim = { true, 5, 65 };
    RecordingWindow window;
    ScriptedControl job(&window);
    job.SetArgument(&disc);
    ASSERT_TRUE(runJob(job, window));

    EXPECT_EQ(
        window.numbers(), (QList<unsigned> { StartJob, StartStep, EndStep, StartJob, StartStep, EndStep, EndJob }));
    EXPECT_EQ(stepInfo(window.all(StartStep)[0]).SourceName, QStringLiteral("Title1"));
    EXPECT_EQ(stepInfo(window.all(StartStep)[1]).SourceName, QStringLiteral("Title3"));
    EXPECT_EQ(jobRecord(window.all(StartJob)[0]).TotalSeconds, 100u);
    EXPECT_EQ(jobRecord(window.all(StartJob)[1]).TotalSeconds, 60u);
    EXPECT_EQ(stepInfo(window.all(StartStep)[1]).StartAt, 5);

    // The record of the last title stays, with the output folder made for it.
    WinIniFile ini(TGlobalOption::GetLogConfigFile());
    EXPECT_EQ(ini.readInteger(QStringLiteral("convert"), QStringLiteral("TitleID"), 0), 3);
    EXPECT_EQ(
        ini.readString(QStringLiteral("convert"), QStringLiteral("DiscVolume"), QString()), QStringLiteral("HOLIDAY"));
    EXPECT_EQ(ini.readInteger(QStringLiteral("convert"), QStringLiteral("StartTime"), 0), 5);
    EXPECT_FALSE(ini.valueExists(QStringLiteral("convert"), QStringLiteral("err")));
    EXPECT_TRUE(QDir(folder.filePath(QStringLiteral("out"))).exists());
}

// The one scripted code is used up by title 1. Title 3 would succeed if it were reached, so the
// missing second StartJob shows that the loop ended.
TEST_F(DiscJob, AFailedTitleEndsTheLoop)
{
    RecordingWindow window;
    ScriptedControl job(&window);
    job.codes[QStringLiteral("ConvertItem")] = { Stopped };
    job.SetArgument(&disc);
    ASSERT_TRUE(runJob(job, window));
    EXPECT_EQ(window.numbers(), (QList<unsigned> { StartJob, StartStep, EndStep, EndJob }));
    EXPECT_EQ(window.codes(), QList<int> { Stopped });
}

// Unlike a job that cannot run its driver, this one posts neither a StartJob nor a failing
// EndStep.
TEST_F(DiscJob, ADiscWithoutCheckedTitlesPostsOnlyItsEnd)
{
    for (auto& title : disc.TitleList)
        title->Title->m_Checked = false;
    RecordingWindow window;
    ScriptedControl job(&window);
    job.SetArgument(&disc);
    ASSERT_TRUE(runJob(job, window));
    EXPECT_EQ(window.numbers(), QList<unsigned> { EndJob });
}

TEST_F(DiscJob, MergedTitlesAreConvertedThenJoinedAndTheirFilesRemoved)
{
    disc.MergeTitles = true;
    // Makes title 3 a two-pass conversion, so that one-pass and two-pass titles meet in the same
    // job.
    disc.TitleList[2]->Target.TwoPassEncode = true;
    RecordingWindow window;
    ScriptedControl job(&window);
    job.SetArgument(&disc);
    ASSERT_TRUE(runJob(job, window));

    EXPECT_EQ(window.numbers(),
        (QList<unsigned> { StartJob, StartStep, EndStep, StartStep, EndStep, StartStep, EndStep, EndJob }));
    const TJobRecord record = jobRecord(window.messages[0]);
    // One for title 1, two for the two passes of title 3 and one for the join. The count is of
    // passes, so it is higher than the three StartStep messages posted.
    EXPECT_EQ(record.Steps, 1 + 1 + 2);
    // 100 + 300 seconds. The join adds a step but no time.
    EXPECT_EQ(record.TotalSeconds, 400u);
    const TConverterStepInfo join = stepInfo(window.all(StartStep)[2]);
    EXPECT_EQ(join.SourceName, disc.Target.OutputFile);
    EXPECT_EQ(join.EndAt, 400);
    EXPECT_EQ(window.codes(), (QList<int> { Success, Success, Success }));
    EXPECT_EQ(job.operations(),
        (QStringList {
            QStringLiteral("ConvertItem"), QStringLiteral("ConvertItemTwoPass"), QStringLiteral("MergeItems") }));
    // The titles were converted into the job's work folder, which went with the job.
    EXPECT_FALSE(job.calls[0].output.startsWith(folder.path()));
    // Both conversions did write their files, so their absence means that they were removed.
    EXPECT_FALSE(QFile::exists(job.calls[0].output));
    EXPECT_FALSE(QFile::exists(job.calls[1].output));
    EXPECT_EQ(QDir(folder.filePath(QStringLiteral("out"))).entryList(QDir::Files), QStringList());
}

// The work of a long conversion is not thrown away when only the join fails.
TEST_F(DiscJob, AFailedJoinKeepsTheConvertedTitlesAtTheirOwnOutputs)
{
    // The titles are converted in the work folder, as in the test above, and have to be brought to
    // their own output paths before that folder goes.
    disc.MergeTitles = true;
    RecordingWindow window;
    ScriptedControl job(&window);
    job.codes[QStringLiteral("MergeItems")] = { EngineFault };
    job.SetArgument(&disc);
    ASSERT_TRUE(runJob(job, window));
    EXPECT_EQ(window.codes(), (QList<int> { Success, Success, EngineFault }));
    // This is the text that ConvertItem writes, which shows that the file is the converted title
    // itself.
    EXPECT_EQ(readFile(disc.TitleList[0]->Target.OutputFile), QByteArray("converted"));
    EXPECT_EQ(readFile(disc.TitleList[2]->Target.OutputFile), QByteArray("converted"));
    EXPECT_FALSE(QFile::exists(disc.Target.OutputFile));
}

// Three members of 10, 20 and 30 seconds, 60 in all. The widest is b with 1280, the tallest is a
// with 480, and c has no video stream, so it has no say in the common size. The fixture keeps the
// members as shared pointers, so a test can look at the very objects that are in the merge list.
class MergeJob : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        members.push_back(memberVideo(folder.filePath(QStringLiteral("a.mp4")), 640, 480, 10));
        members.push_back(memberVideo(folder.filePath(QStringLiteral("b.mp4")), 1280, 360, 20));
        members.push_back(memberVideo(folder.filePath(QStringLiteral("c.mp4")), 0, 0, 30));
        // This member brings a resolution of its own, which the merge must leave alone.
        members[1]->Target.Resolution = QStringLiteral("640x480");
        for (auto& member : members)
            merge.MergeList.Add(member);
        merge.Target.OutputFile = folder.filePath(QStringLiteral("joined.mp4"));
        merge.Target.ArgvAssembler = QStringLiteral("Video_To_H264_With_AVEncoder");
        merge.Target.Framerate = QStringLiteral("Auto");
    }

    QTemporaryDir folder;
    std::vector<std::shared_ptr<TVideoData>> members;
    TMergeData merge;
};

// Each member is converted to a temporary file fitted to one common size, and the fourth step
// joins them. The job changes the members it shares with the fixture, which is why they are built
// anew for each case.
TEST_F(MergeJob, MembersGetTheCommonSizeAndIntermediateFilesThenAreJoined)
{
    struct Case {
        const char* resolution;
        const char* commonSize;
    };
    // "Auto" takes the largest width and the largest height separately: 1280 from b and 480 from
    // a, a size that no member has. A given size goes down to a multiple of four: 1279 becomes
    // 1276 (4 x 319) and 719 becomes 716 (4 x 179).
    for (const Case c : { Case { "Auto", "1280x480" }, Case { "1279x719", "1276x716" } }) {
        SCOPED_TRACE(c.resolution);
        // The framework has already filled the list once, and the previous case has changed its
        // members. Without both clears, SetUp() would add three more to the old ones.
        members.clear();
        merge.MergeList.Clear();
        SetUp();
        merge.Target.Resolution = QString::fromLatin1(c.resolution);
        RecordingWindow window;
        ScriptedControl job(&window);
        job.SetArgument(&merge);
        ASSERT_TRUE(runJob(job, window));

        EXPECT_EQ(window.numbers(),
            (QList<unsigned> {
                StartJob, StartStep, EndStep, StartStep, EndStep, StartStep, EndStep, StartStep, EndStep, EndJob }));
        EXPECT_EQ(jobRecord(window.messages[0]).Steps, 4);
        EXPECT_EQ(jobRecord(window.messages[0]).TotalSeconds, 60u);
        ASSERT_EQ(job.calls.size(), 4);
        QStringList intermediates;
        for (int i = 0; i < 3; ++i) {
            // The target as it was during the call, when it named the intermediate file.
            const TTarget& target = job.calls[i].target;
            EXPECT_EQ(target.Framerate, QStringLiteral("23.97"));
            EXPECT_EQ(target.ArgvAssembler, merge.Target.ArgvAssembler);
            EXPECT_EQ(target.AspectRate, QString::fromLatin1(c.commonSize));
            EXPECT_TRUE(QFileInfo(target.OutputFile).fileName().startsWith(QStringLiteral("~tmp")));
            EXPECT_TRUE(target.OutputFile.endsWith(QStringLiteral(".mp4")));
            // Read from the fixture's own member, not from the record: the job's copy of the merge
            // shares its members with the original.
            EXPECT_TRUE(members[size_t(i)]->VideoEditInfo.AutoExpand);
            intermediates.append(target.OutputFile);
            // ConvertItem wrote this file during the job, so it has been removed since.
            EXPECT_FALSE(QFile::exists(target.OutputFile));
        }
        // Member b keeps the resolution it came with, while member a, which had none, gets the
        // common size. Both carry the common size in AspectRate.
        EXPECT_EQ(job.calls[1].target.Resolution, QStringLiteral("640x480"));
        EXPECT_EQ(job.calls[0].target.Resolution, QString::fromLatin1(c.commonSize));
        // Still three after the duplicates are dropped, so no member wrote over the file of
        // another.
        intermediates.removeDuplicates();
        EXPECT_EQ(intermediates.size(), 3);
        EXPECT_EQ(job.calls[3].operation, QStringLiteral("MergeItems"));
        EXPECT_EQ(stepInfo(window.all(StartStep)[3]).EndAt, 60);
        // Every step names the file the user gets, the members' steps with their own sources.
        for (int i = 0; i < 4; ++i) {
            const TConverterStepInfo step = stepInfo(window.all(StartStep)[i]);
            EXPECT_EQ(step.OutputName, merge.Target.OutputFile) << i;
            EXPECT_EQ(step.SourceName, i < 3 ? members[size_t(i)]->VideoFile->m_FilePath : merge.Target.OutputFile)
                << i;
        }
    }
}

// The parts are kept when only the join fails, and a file of the user's that already has a part's
// name must survive that.
TEST_F(MergeJob, AFailedJoinKeepsTheConvertedMembersAtTheirOwnOutputs)
{
    ASSERT_TRUE(writeFile(members[0]->Target.OutputFile, "the user's older file"));
    RecordingWindow window;
    ScriptedControl job(&window);
    job.codes[QStringLiteral("MergeItems")] = { EngineRunFailed };
    job.SetArgument(&merge);
    ASSERT_TRUE(runJob(job, window));
    EXPECT_EQ(window.codes(), (QList<int> { Success, Success, Success, EngineRunFailed }));
    // A taken name is never replaced: the part gets a free name beside it.
    EXPECT_EQ(readFile(folder.filePath(QStringLiteral("a.mp4"))), QByteArray("the user's older file"));
    EXPECT_EQ(readFile(folder.filePath(QStringLiteral("a_1.mp4"))), QByteArray("converted"));
    EXPECT_EQ(readFile(folder.filePath(QStringLiteral("b.mp4"))), QByteArray("converted"));
    EXPECT_EQ(readFile(folder.filePath(QStringLiteral("c.mp4"))), QByteArray("converted"));
    EXPECT_EQ(dataFolderLeftovers(), QStringList());
}

// The second of three members fails. The third is not started and nothing is joined, so only two
// steps are seen.
TEST_F(MergeJob, AFailedMemberRemovesTheIntermediatesAndEndsWithItsCode)
{
    RecordingWindow window;
    ScriptedControl job(&window);
    job.codes[QStringLiteral("ConvertItem")] = { Success, EngineRunFailed };
    job.SetArgument(&merge);
    ASSERT_TRUE(runJob(job, window));
    EXPECT_EQ(window.numbers(), (QList<unsigned> { StartJob, StartStep, EndStep, StartStep, EndStep, EndJob }));
    EXPECT_EQ(window.codes(), (QList<int> { Success, EngineRunFailed }));
    // EndJob carries the code of the failed step, so a window can tell the result of the job
    // without remembering the steps.
    EXPECT_EQ(window.all(EndJob)[0].wParam.toInt(), EngineRunFailed);
    EXPECT_FALSE(QFile::exists(job.calls[0].output));
    // The failed conversion had written its file as well, and that one has to go too.
    EXPECT_FALSE(QFile::exists(job.calls[1].output));
}

// Ten pictures shown for 2.5 seconds each. The slideshow holds plain pointers to them; the vector
// owns them and is declared first, so it is destroyed after the slideshow.
class SlideshowJob : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        for (int i = 0; i < 10; ++i) {
            pictures.push_back(std::make_shared<TImageFile>());
            slideshow.ImageList.push_back(pictures.back().get());
        }
        slideshow.Interval = 2.5;
        slideshow.Target.TagName = QStringLiteral("Holiday");
        slideshow.Target.OutputFile = folder.filePath(QStringLiteral("show.mp4"));
    }

    // Gives the track a path and a name but makes no file, since the scripted ConvertMusic does
    // not read its source.
    void addMusic(const char* name)
    {
        TMusicFile music;
        music.Path = folder.filePath(QString::fromLatin1(name));
        music.Name = QString::fromLatin1(name);
        slideshow.MusicList.push_back(music);
    }

    QTemporaryDir folder;
    std::vector<std::shared_ptr<TImageFile>> pictures;
    TImageData slideshow;
};

// All the music work takes place inside the single step of the slideshow: one MusicBegins for each
// track, and one MusicDone before the step ends.
TEST_F(SlideshowJob, MusicIsConvertedJoinedAndRemovedBeforeThePicturesAreRendered)
{
    addMusic("one.ogg");
    addMusic("two.wav");
    RecordingWindow window;
    ScriptedControl job(&window);
    job.SetArgument(&slideshow);
    ASSERT_TRUE(runJob(job, window));

    EXPECT_EQ(window.numbers(),
        (QList<unsigned> { StartJob, StartStep, MusicBegins, MusicBegins, MusicDone, EndStep, EndJob }));
    // The intervals make up 10 x 2.5 = 25 seconds of this; the total holds 10 seconds more.
    EXPECT_EQ(jobRecord(window.messages[0]).TotalSeconds, 35u);
    // Only the file name, where the step of a video or a merge gives the full path.
    EXPECT_EQ(stepInfo(window.messages[1]).OutputName, QStringLiteral("show.mp4"));
    EXPECT_EQ(stepInfo(window.messages[1]).SourceName, QStringLiteral("Holiday"));
    EXPECT_EQ(window.all(MusicBegins)[1].wParam.toString(), QStringLiteral("two.wav"));
    EXPECT_EQ(job.operations(),
        (QStringList { QStringLiteral("ConvertMusic"), QStringLiteral("ConvertMusic"), QStringLiteral("ConcatMusic"),
            QStringLiteral("MergeImage") }));
    // The music is made in the job's work folder, which went with the job.
    EXPECT_FALSE(job.calls[0].output.startsWith(folder.path()));
    // Each track needs an mp3 name of its own, or the second would replace the first before they
    // are joined.
    EXPECT_NE(job.calls[0].output, job.calls[1].output);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList());
    EXPECT_FALSE(QFile::exists(job.calls[0].output));
    EXPECT_FALSE(QFile::exists(job.calls[1].output));
    // The fourth call is MergeImage, and its recorded output is MusicFile, so this checks that the
    // joined music was removed along with the single tracks.
    EXPECT_FALSE(QFile::exists(job.calls[3].output));
}

// No music message is posted at all, not even MusicDone, and the rendering gets an empty music
// path.
TEST_F(SlideshowJob, WithoutMusicThePicturesAreRenderedAtOnce)
{
    RecordingWindow window;
    ScriptedControl job(&window);
    job.SetArgument(&slideshow);
    ASSERT_TRUE(runJob(job, window));
    EXPECT_EQ(window.numbers(), (QList<unsigned> { StartJob, StartStep, EndStep, EndJob }));
    EXPECT_EQ(job.operations(), QStringList { QStringLiteral("MergeImage") });
    EXPECT_TRUE(job.calls[0].output.isEmpty());
}

// The second track fails after its mp3 has been written, so both files must be gone at the end.
// MusicDone is posted even so, which lets a window leave its music state after a failure.
TEST_F(SlideshowJob, AFailedMusicStepEndsTheJobWithItsCodeAndRemovesTheMp3Files)
{
    addMusic("one.ogg");
    addMusic("two.wav");
    RecordingWindow window;
    ScriptedControl job(&window);
    job.codes[QStringLiteral("ConvertMusic")] = { Success, EngineRunFailed };
    job.SetArgument(&slideshow);
    ASSERT_TRUE(runJob(job, window));
    EXPECT_EQ(window.numbers(),
        (QList<unsigned> { StartJob, StartStep, MusicBegins, MusicBegins, MusicDone, EndStep, EndJob }));
    EXPECT_EQ(window.codes(), QList<int> { EngineRunFailed });
    EXPECT_FALSE(QFile::exists(job.calls[0].output));
    EXPECT_FALSE(QFile::exists(job.calls[1].output));
}
