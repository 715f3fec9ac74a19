// The drivers of the media-file and slideshow jobs, and what every driver shares.
#include "jobs/ConverterControl.h"

#include "items/ImageData.h"
#include "items/TitleData.h"
#include "items/VideoData.h"
#include "jobs/JobItems.h"
#include "platform/DebugLog.h"

#include <QFileInfo>

using namespace TVideoConverter;
using namespace JobItems;

void TConverterControl::FillStepInfo(
    const QString& source, const QString& output, const TDataBase& item, uint32_t duration)
{
    StepInfo.SourceName = source;
    StepInfo.OutputName = output;
    StepInfo.StateText.clear();
    const TVideoEditInfo* edits = editsOf(item);
    if (edits && edits->Trim.Enable) {
        StepInfo.StartAt = edits->Trim.Start;
        StepInfo.EndAt = edits->Trim.End;
    } else {
        StepInfo.StartAt = 0;
        StepInfo.EndAt = int32_t(duration);
    }
    StepInfo.LengthSeconds = StepInfo.EndAt - StepInfo.StartAt;
    const auto* title = dynamic_cast<const TTitleData*>(&item);
    StepInfo.TitleNo = title && title->Title ? title->Title->m_TitleNo : 0;
}

void TConverterControl::CastError(const char* file, int line)
{
    DebugLog::sendError(QStringLiteral("%1:%2 dynamic cast error").arg(QString::fromUtf8(file)).arg(line));
}

void TConverterControl::ConvertVideo()
{
    auto* video = dynamic_cast<TVideoData*>(Data.get());
    if (!video) {
        CastError(__FILE__, __LINE__);
        return;
    }
    Steps = 1;
    TotalSeconds = lengthOf(*video);
    PostStartJob();
    FillStepInfo(sourcePathOf(*video), video->Target.OutputFile, *video, durationOf(*video));
    PostStartStep();
    Post(JobMessage::EndStep, RunItem(video));
    Post(JobMessage::EndJob, 0);
}

// Converts each music file to MP3 and joins them into MusicFile. False after a failed step, which has
// been reported and has ended the job.
bool TConverterControl::PrepareMusic(TImageData& slideshow)
{
    auto fail = [&](int code) {
        // The music state line would otherwise stay up into the next job.
        Post(JobMessage::MusicDone);
        Post(JobMessage::EndStep, code);
        Post(JobMessage::EndJob, 0);
        return false;
    };
    for (TMusicFile& music : slideshow.MusicList) {
        if (music.Path.isEmpty())
            continue;
        // The music files are made in the work folder, which goes with the job.
        music.Mp3Path = Work.NewName(QStringLiteral("music.mp3"));
        Post(JobMessage::MusicBegins, music.Name);
        if (const int code = ConvertMusic(Cmd, music.Path, music.Mp3Path))
            return fail(code);
    }
    if (const int code = ConcatMusic(Cmd, &slideshow))
        return fail(code);
    Post(JobMessage::MusicDone);
    return true;
}

void TConverterControl::ConvertImage()
{
    auto* slideshow = dynamic_cast<TImageData*>(Data.get());
    if (!slideshow) {
        CastError(__FILE__, __LINE__);
        return;
    }
    Steps = 1;
    const auto total = uint32_t(double(slideshow->ImageList.size()) * (slideshow->Interval + 1));
    TotalSeconds = total;
    PostStartJob();
    StepInfo = { slideshow->Target.TagName, QFileInfo(slideshow->Target.OutputFile).fileName(), QString(), 0,
        int32_t(total), int32_t(total) };
    PostStartStep();

    if (slideshow->MusicList.empty())
        slideshow->MusicFile.clear();
    else if (!PrepareMusic(*slideshow))
        return;

    const int code = MergeImage(Cmd, slideshow);
    Post(JobMessage::EndStep, code);
    Post(JobMessage::EndJob, 0);
}
