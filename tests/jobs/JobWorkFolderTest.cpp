// The job's private work folder, and the promise it serves: after any job only the outputs stay.
#include "DownloaderScript.h"
#include "JobTestSupport.h"
#include "online/DownloadTask.h"

#include "commands/ffmpeg/FfmpegCmdManager.h"
#include "foundation/GlobalOption.h"
#include "items/ImageData.h"
#include "items/MergeData.h"
#include "items/OnlineVideoInfo.h"
#include "items/YoutubeData.h"
#include "jobs/FFmpeg.h"
#include "jobs/JobWorkFolder.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace TVideoConverter;
using namespace JobTest;
using namespace JobMessage;
using namespace JobResult;

// The inner scope ends the folder's life, so the last two checks see what its destructor left. The
// path is kept outside the scope for them.
TEST(JobWorkFolder, IsOwnerOnlyHandsOutEachNameOnceAndGoesWithEverythingInIt)
{
    QString path;
    {
        TJobWorkFolder work;
        path = work.Path();
        ASSERT_FALSE(path.isEmpty());
        EXPECT_TRUE(path.startsWith(dataFolder()));
        // Qt also reports what the current user may do, which repeats the owner bits here. With
        // those masked out, equality means read, write and execute for the owner and nothing for
        // group or others.
        EXPECT_EQ(
            QFileInfo(path).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // No file is made between these two calls, yet the second gets "mylist-2.txt": a name
        // counts as taken once it is handed out. The path ends in a slash, so names are appended
        // directly.
        EXPECT_EQ(work.NewName(QStringLiteral("mylist.txt")), path + QStringLiteral("mylist.txt"));
        EXPECT_EQ(work.NewName(QStringLiteral("mylist.txt")), path + QStringLiteral("mylist-2.txt"));
        // The opposite case: "music.mp3" was never handed out, but a file of that name exists, so
        // NewName has to step on to "music-2.mp3" and not let the engine's file be overwritten.
        ASSERT_TRUE(writeFile(path + QStringLiteral("music.mp3"), "made by the engine"));
        EXPECT_EQ(work.NewName(QStringLiteral("music.mp3")), path + QStringLiteral("music-2.mp3"));
        const QString written = work.WriteNew(QStringLiteral("subtitle.srt"), "1\n");
        EXPECT_EQ(written, path + QStringLiteral("subtitle.srt"));
        EXPECT_EQ(readFile(written), QByteArray("1\n"));
        // WriteNew numbers names the same way, so the second text lands in a new file instead of
        // replacing the first.
        EXPECT_EQ(work.WriteNew(QStringLiteral("subtitle.srt"), "2\n"), path + QStringLiteral("subtitle-2.srt"));
        // Each job has a folder of its own.
        TJobWorkFolder other;
        // Both folders are alive here, so the difference is not just a name used again after
        // removal.
        EXPECT_NE(other.Path(), path);
    }
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(dataFolderLeftovers(), QStringList());
}

namespace {

// The tests hold the manager's command as a plain pointer and do not delete it.
ConverterCmd::TConverterCmd* h264()
{
    return ConverterCmd::GetFfmpegCmdManager()->FindCmd(QStringLiteral("Video_To_H264_With_AVEncoder"));
}

QStringList filesIn(const QString& folder)
{
    // Lists hidden entries as well, so a temporary dot file would fail a comparison. QDir sorts by
    // name, so the expected lists have to be in alphabetical order.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// A user's folder with a subtitle file beside the videos, as users keep them.
struct UserFolder {
    UserFolder()
    {
        subtitle = folder.filePath(QStringLiteral("film.srt"));
        // The two escaped bytes are one accented letter in UTF-8, so the subtitle text is not
        // plain ASCII.
        writeFile(subtitle, "1\n00:00:00,000 --> 00:00:01,000\nThe caf\xc3\xa9 is closed.\n");
    }
    QString file(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }

    // The directory is deleted with the struct. Each block below therefore declares its UserFolder
    // before the job, which is destroyed first.
    QTemporaryDir folder;
    QString subtitle;
};

// The source is the generated clip, which lies outside the user's folder, so a listing of that
// folder shows only the subtitle and what the job put there.
std::unique_ptr<TVideoData> subtitledItem(const UserFolder& user, const char* output)
{
    auto item = videoItem(clip(), user.file(output));
    useSubtitleFile(*item, user.subtitle);
    return item;
}

} // namespace

// Every job kind, ended well, failed or stopped: the user's folders hold the user's files and the outputs,
// the data folder only what stays there by design.
TEST(JobWorkFolder, AfterEveryKindOfJobOnlyTheOutputsStay)
{
    {
        SCOPED_TRACE("video with a subtitle");
        UserFolder user;
        auto item = subtitledItem(user, "film.mp4");
        RecordingWindow window;
        TFFmpeg job(&window);
        job.Cmd = h264();
        // The job gets a plain pointer while the test keeps the item, so the item has to outlive
        // the run.
        job.SetArgument(item.get());
        ASSERT_TRUE(runJob(job, window));
        EXPECT_EQ(window.codes(), QList<int> { Success });
        EXPECT_EQ(filesIn(user.folder.path()), (QStringList { "film.mp4", "film.srt" }));
        EXPECT_EQ(dataFolderLeftovers(), QStringList());
    }
    {
        SCOPED_TRACE("merge");
        UserFolder user;
        std::vector<std::shared_ptr<TVideoData>> members;
        TMergeData merge;
        for (const char* name : { "one.mp4", "two.mp4" }) {
            // Each member has an output of its own, one.mp4 or two.mp4, besides the merge's
            // whole.mp4. The listing below requires that neither of the two is left.
            members.push_back(subtitledItem(user, name));
            merge.MergeList.Add(members.back());
        }
        merge.Target = members[0]->Target;
        merge.Target.OutputFile = user.file("whole.mp4");
        merge.Target.ArgvAssembler = QStringLiteral("Video_To_H264_With_AVEncoder");
        RecordingWindow window;
        TFFmpeg job(&window);
        job.Cmd = h264();
        job.SetArgument(&merge);
        ASSERT_TRUE(runJob(job, window));
        // Two members give three end-of-step codes, one more than there are members.
        EXPECT_EQ(window.codes(), (QList<int> { Success, Success, Success }));
        EXPECT_EQ(filesIn(user.folder.path()), (QStringList { "film.srt", "whole.mp4" }));
        EXPECT_EQ(dataFolderLeftovers(), QStringList());
    }
    {
        SCOPED_TRACE("photo folder with music");
        UserFolder user;
        // The slideshow has two music tracks and no pictures, so the block expects two MusicBegins
        // messages and no show.mp4. It checks that the work on the music leaves nothing behind.
        // Both tracks use the same clip and differ only in name.
        TImageData slideshow;
        slideshow.Target.OutputFile = user.file("show.mp4");
        for (const char* name : { "one", "two" }) {
            TMusicFile music;
            music.Path = clip();
            music.Name = QString::fromLatin1(name);
            slideshow.MusicList.push_back(music);
        }
        RecordingWindow window;
        TFFmpeg job(&window);
        job.Cmd = h264();
        job.SetArgument(&slideshow);
        ASSERT_TRUE(runJob(job, window));
        EXPECT_EQ(window.numbers().count(MusicBegins), 2);
        EXPECT_EQ(filesIn(user.folder.path()), QStringList { "film.srt" });
        EXPECT_EQ(dataFolderLeftovers(), QStringList());
    }
    {
        SCOPED_TRACE("online video");
        UserFolder user;
        const QString downloads = user.file("downloads/");
        QDir().mkpath(downloads);
        // The finished file is expected in this folder: the target names online.mp4 directly in
        // the user's folder, and the check below finds it under downloads.
        TGlobalOption::Instance()->VideoFolder = downloads;
        TOnlineVideoInfo online;
        online.Downloader = std::make_shared<TDownloadTask>();
        online.Downloader->Description = std::make_unique<BaseItem>();
        online.Downloader->Description->Formats.push_back(std::make_unique<FileItem>());
        // The description owns the entry through a unique_ptr; the format added below only points
        // to it, so the description has to stay alive for the run.
        FileItem* entry = online.Downloader->Description->Formats.back().get();
        entry->FormatId = QStringLiteral("22");
        online.Formats.push_back({ QStringLiteral("MP4"), entry, 0, "https://video.invalid/22" });
        online.FormatIndex = 0;
        online.Downloader->DownloaderPath = user.file("downloader");
        online.Downloader->Address = QStringLiteral("https://video.invalid/watch?v=2");
        // Plays a download that arrives in two parts: for n = 1 and 2 it copies the clip to "part
        // 1.mp4" and "part 2.mp4" and prints a destination line for each. The names contain a
        // space, so they must survive quoting. Only %1 is filled in here; $n and $folder are left
        // to the shell.
        ASSERT_TRUE(writeDownloaderScript(online.Downloader->DownloaderPath,
            QStringLiteral(
                "for n in 1 2; do cp '%1' \"$folder/part $n.mp4\"; say \"[download] Destination: part $n.mp4\"; "
                "done\n")
                .arg(clip())));
        TYoutubeData video;
        // The item is built only for its target, which is copied before the temporary goes away.
        video.Target = videoItem(clip(), user.file("online.mp4"))->Target;
        video.OnlineVideo = &online;
        RecordingWindow window;
        TFFmpeg job(&window);
        job.Cmd = h264();
        job.SetArgument(&video);
        ASSERT_TRUE(runJob(job, window));
        EXPECT_EQ(window.codes(), QList<int> { Success });
        // The two parts must be gone and only the finished video left.
        EXPECT_EQ(filesIn(downloads), QStringList { "online.mp4" });
        EXPECT_EQ(dataFolderLeftovers(), QStringList());
    }
    {
        SCOPED_TRACE("failed conversion");
        UserFolder user;
        auto item = subtitledItem(user, "film.mp4");
        ScriptedCmd cmd;
        // ffmpeg rejects the unknown option and exits before it converts anything, so the engine
        // run fails at once. The item's film.mp4 must then not be there.
        cmd.vector = { "Mencoder", "-d", "-no-such-option", "-f", "lavfi", "-i", "testsrc2=d=1", "-f", "null", "-" };
        RecordingWindow window;
        TFFmpeg job(&window);
        job.Cmd = &cmd;
        job.SetArgument(item.get());
        ASSERT_TRUE(runJob(job, window));
        EXPECT_EQ(window.codes(), QList<int> { EngineRunFailed });
        EXPECT_EQ(filesIn(user.folder.path()), QStringList { "film.srt" });
        EXPECT_EQ(dataFolderLeftovers(), QStringList());
        TFFmpeg::DeleteLog();
    }
    {
        SCOPED_TRACE("stopped conversion");
        UserFolder user;
        auto item = subtitledItem(user, "film.mp4");
        ScriptedCmd cmd;
        // Unlike the failing vector this source has no duration, so ffmpeg would run on without
        // end and only Stop can finish the job.
        cmd.vector = { "Mencoder", "-d", "-f", "lavfi", "-i", "testsrc2=size=160x120:rate=25", "-f", "null", "-" };
        RecordingWindow window;
        TFFmpeg job(&window);
        job.Cmd = &cmd;
        job.SetArgument(item.get());
        // runJob would wait for an end that does not come by itself, so the steps are done by
        // hand. Waiting for a frame makes sure that Stop meets a running engine and not one that
        // has yet to start.
        job.Start();
        ASSERT_TRUE(waitForFrames(job));
        job.Stop();
        ASSERT_TRUE(TestSupport::waitFor([&] { return window.ended(); })) << "end codes so far " << window.codes();
        job.wait();
        // A stop by the user ends the step with Success and not with EngineRunFailed.
        EXPECT_EQ(window.codes(), QList<int> { Success });
        EXPECT_EQ(filesIn(user.folder.path()), QStringList { "film.srt" });
        EXPECT_EQ(dataFolderLeftovers(), QStringList());
    }
}
