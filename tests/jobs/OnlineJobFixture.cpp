/*
 * Prepares an online-video record and its conversion item in a temporary folder, then starts a job
 * on them. SetUp has to run first, since startJob hands the job a pointer to the item, which in
 * turn points to the record. Both stay members of the fixture, not of the job.
 */
#include "OnlineJobFixture.h"

#include "commands/ffmpeg/FfmpegCmdManager.h"
#include "foundation/GlobalOption.h"
#include "online/DownloadTask.h"

#include <QDir>

void OnlineJobFixture::SetUp()
{
    ASSERT_TRUE(folder.isValid());
    // The slash at the end matters: tests append a file name straight to these two strings.
    downloads = folder.filePath(QStringLiteral("downloads/"));
    saved = folder.filePath(QStringLiteral("saved/"));
    QDir().mkpath(downloads);
    QDir().mkpath(saved);
    TGlobalOption::Instance()->VideoFolder = downloads;
    TGlobalOption::Instance()->YouTubeSaveToPath = saved;

    online.Title = QStringLiteral("A clip");
    online.Duration = 2;
    online.Picture = QImage(16, 9, QImage::Format_RGB32);
    online.Downloader = std::make_shared<TDownloadTask>();
    online.Downloader->Description = std::make_unique<BaseItem>();
    auto item = JobTest::videoItem(JobTest::clip(), folder.filePath(QStringLiteral("converted/A clip.mp4")));
    ASSERT_TRUE(item);
    video.Target = item->Target;
    video.OnlineVideo = &online;
}

void OnlineJobFixture::startJob(std::unique_ptr<TFFmpeg> engine)
{
    job = engine ? std::move(engine) : std::make_unique<TFFmpeg>(&window);
    job->Cmd = ConverterCmd::GetFfmpegCmdManager()->FindCmd(QStringLiteral("Video_To_H264_With_AVEncoder"));
    job->SetArgument(&video);
    job->Start();
}

QStringList OnlineJobFixture::downloadedFiles() const
{
    return QDir(downloads).entryList(QDir::Files);
}
