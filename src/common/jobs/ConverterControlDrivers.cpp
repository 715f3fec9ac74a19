// The drivers of the disc, media-file, merge and slideshow jobs.
#include "common/jobs/ConverterControl.h"

#include "common/DataManager/DvdData.h"
#include "common/DataManager/ImageData.h"
#include "common/DataManager/MergeData.h"
#include "common/DataManager/TargetText.h"
#include "common/DataManager/TitleData.h"
#include "common/DataManager/VideoData.h"
#include "common/jobs/FailureLog.h"
#include "platform/DebugLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

using namespace TVideoConverter;

namespace {

// Null for an item that is not a TSourceData; callers then treat it as untrimmed.
const TVideoEditInfo* editsOf(const TDataBase& item)
{
    const auto* source = dynamic_cast<const TSourceData*>(&item);
    return source ? &source->VideoEditInfo : nullptr;
}

// Gives 0 for an item without a media description and for kinds other than titles and videos, so
// such items add nothing to a total.
uint32_t durationOf(const TDataBase& item)
{
    if (const auto* title = dynamic_cast<const TTitleData*>(&item))
        return title->Title ? title->Title->m_Duration : 0;
    if (const auto* video = dynamic_cast<const TVideoData*>(&item))
        return video->VideoFile ? video->VideoFile->m_Duration : 0;
    return 0;
}

// The trimmed length when a trim is set, else the length of the media description.
uint32_t lengthOf(const TDataBase& item)
{
    const TVideoEditInfo* edits = editsOf(item);
    // Clamped before the cast: a trim from 30 to 20 gives 0 instead of wrapping to a huge unsigned
    // length.
    if (edits && edits->Trim.Enable)
        return uint32_t(std::max(0, edits->Trim.End - edits->Trim.Start));
    return durationOf(item);
}

QString sourcePathOf(const TVideoData& video)
{
    return video.VideoFile ? video.VideoFile->m_FilePath : QString();
}

// The pointers stay owned by the disc's TitleList. Each returned title has a non-null Title, which
// the callers and titleName rely on.
std::vector<TTitleData*> checkedTitles(const TDvdData& disc)
{
    std::vector<TTitleData*> titles;
    for (const auto& title : disc.TitleList) {
        if (title && title->Title && title->Title->m_Checked)
            titles.push_back(title.get());
    }
    return titles;
}

QString titleName(const TTitleData& title)
{
    return QStringLiteral("Title%1").arg(uint32_t(title.Title->m_TitleNo));
}

// A name of the form "<folder>~tmp<n>.<extension>" that exists neither on disk nor among `taken`.
QString intermediateName(const QString& outputFile, const QStringList& taken)
{
    // For "/out/a.mp4" the first try is "/out/~tmp0.mp4", then "/out/~tmp1.mp4" if that is in use.
    // Keeping the folder puts the file beside the output, and keeping the extension preserves the
    // format's suffix.
    const QString folder = outputFile.left(outputFile.lastIndexOf(u'/') + 1);
    const QString suffix = QFileInfo(outputFile).suffix();
    const QString extension = suffix.isEmpty() ? QString() : u'.' + suffix;
    for (int number = 0;; ++number) {
        const QString name = folder + QStringLiteral("~tmp%1").arg(number) + extension;
        // The disk alone is not enough: a name handed to an earlier member may have no file behind
        // it.
        if (!taken.contains(name) && !QFileInfo::exists(name))
            return name;
    }
}

void removeFiles(const QStringList& paths)
{
    for (const QString& path : paths)
        QFile::remove(path);
}

} // namespace

// Describes the step that PostStartStep announces next, so it has to be called first. With a trim
// from 30 to 90 the step runs from 30 to 90 and is 60 seconds long; without one it runs from 0 to
// `duration`.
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
}

// __FILE__ is taken here and `line` from the caller's __LINE__, so the two match only for callers
// in this same source file.
void TConverterControl::CastError(int line)
{
    DebugLog::sendError(QStringLiteral("%1:%2 dynamic cast error").arg(QString::fromUtf8(__FILE__)).arg(line));
}

void TConverterControl::ConvertVideo()
{
    auto* video = dynamic_cast<TVideoData*>(Data.get());
    if (!video) {
        CastError(__LINE__);
        return;
    }
    Steps = 1;
    // Set before the start is announced, because the progress calculation divides by it.
    TotalSeconds = lengthOf(*video);
    PostStartJob();
    FillStepInfo(sourcePathOf(*video), video->Target.OutputFile, *video, durationOf(*video));
    PostStartStep();
    msleep(50);
    // RunItem does the whole conversion while the argument is evaluated, so EndStep goes out only
    // after it has returned.
    Post(JobMessage::EndStep, RunItem(video));
    Post(JobMessage::EndJob, 0);
}

void TConverterControl::ConvertDvd()
{
    auto* disc = dynamic_cast<TDvdData*>(Data.get());
    if (!disc) {
        CastError(__LINE__);
        return;
    }
    if (disc->MergeTitles)
        ConvertDvdMergedTitles(*disc);
    else
        ConvertDvdTitles(*disc);
}

// One output per checked title, each announced as a job of its own. A stopped engine run returns a
// non-zero code, which ends the loop.
void TConverterControl::ConvertDvdTitles(TDvdData& disc)
{
    for (TTitleData* title : checkedTitles(disc)) {
        WriteConvertRecord(title);
        // Steps and total are set anew for each title, so progress starts over with every output.
        Steps = 1;
        TotalSeconds = lengthOf(*title);
        PostStartJob();
        FillStepInfo(titleName(*title), title->Target.OutputFile, *title, title->Title->m_Duration);
        PostStartStep();
        const int code = RunItem(title);
        Post(JobMessage::EndStep, code);
        if (code != 0)
            break;
    }
    // Posted once for the whole disc, although each title announced a start of its own.
    Post(JobMessage::EndJob, 0);
}

// The checked titles are converted to their own outputs, which are then joined into the disc's output.
void TConverterControl::ConvertDvdMergedTitles(TDvdData& disc)
{
    const std::vector<TTitleData*> titles = checkedTitles(disc);
    // Makes the progress calculation give the conversions the first 90 percent and the join the
    // last 10.
    TwoPhase = true;
    int32_t steps = 1;
    uint32_t total = 0;
    for (const TTitleData* title : titles) {
        total += lengthOf(*title);
        // The count starts at 1 for the join, and a two-pass title counts twice: titles of one,
        // two and one pass give 1 + 1 + 2 + 1 = 5.
        steps += title->Target.TwoPassEncode ? 2 : 1;
    }
    Steps = steps;
    TotalSeconds = total;
    PostStartJob();
    DoneSeconds = 0;

    for (TTitleData* title : titles) {
        FillStepInfo(titleName(*title), title->Target.OutputFile, *title, title->Title->m_Duration);
        PostStartStep();
        const int code = RunItem(title);
        Post(JobMessage::EndStep, code);
        // The progress poll adds this to the engine's position. With two titles of 600 seconds,
        // 300 seconds into the second gives 90 * (600 + 300) / 1200 = 67 percent.
        DoneSeconds += uint32_t(StepInfo.LengthSeconds);
        // A missing title would leave a gap in the joined output, so the first failure ends the
        // job without a join. The code itself has already gone out with EndStep.
        if (code != 0) {
            Post(JobMessage::EndJob, 0);
            return;
        }
    }

    // A stopped run can also report 0, as TFFmpeg::RunResult does, so the code check above is not
    // enough to keep a stopped job from joining.
    if (!Stopped) {
        StepInfo = { disc.Target.OutputFile, disc.Target.OutputFile, QString(), 0, int32_t(total), int32_t(total) };
        PostStartStep();
        DebugLog::send(QStringLiteral("********Start merge********"));
        const int code = MergeItems(Cmd, &disc);
        DebugLog::send(QStringLiteral("********finished merge********"));
        // The titles' own outputs are only input for the join and go whether it succeeded or not,
        // before the end of the step is announced.
        for (const TTitleData* title : titles)
            QFile::remove(title->Target.OutputFile);
        Post(JobMessage::EndStep, code);
    }
    Post(JobMessage::EndJob, 0);
}

// The common picture size of a merge from its target resolution: the largest member picture for a word
// such as "Auto", else "<w>x<h>" cut to multiples of 4; 0 x 0 for an empty text. False when the text
// holds only digits without an "x" or a number is missing, which no join can use.
bool TConverterControl::MergePictureSize(TMergeData& merge, int& width, int& height)
{
    using Kind = TargetText::SizeText::Kind;
    const TargetText::SizeText size = TargetText::ReadSize(merge.Target.Resolution);
    width = 0;
    height = 0;
    if (size.kind == Kind::KeepSource) {
        for (TDataBase* member : merge.MergeList) {
            const auto* video = dynamic_cast<const TVideoData*>(member);
            // Members without a video stream have no picture to measure; if no member has one, the
            // size stays 0 x 0.
            if (!video || !video->VideoFile || video->VideoFile->m_VideoCount == 0)
                continue;
            // Width and height are maximised separately, so the result need not be the size of any
            // member: 1920x800 and 1280x1024 give 1920x1024.
            width = std::max(width, int(video->VideoFile->m_Video[0].m_Width));
            height = std::max(height, int(video->VideoFile->m_Video[0].m_Height));
        }
        return true;
    }
    if (size.kind == Kind::Empty)
        return true;
    if (!size.complete()) {
        DebugLog::sendError(QStringLiteral("can't get target Resolution"));
        return false;
    }
    // Integer division rounds down: 854 becomes 213 * 4 = 852, while 480 stays 480.
    width = *size.width / 4 * 4;
    height = *size.height / 4 * 4;
    return true;
}

void TConverterControl::ConvertMerge()
{
    auto* merge = dynamic_cast<TMergeData*>(Data.get());
    if (!merge) {
        CastError(__LINE__);
        return;
    }
    TwoPhase = true;
    // One step for each member of the list and one for the join.
    Steps = int32_t(merge->MergeList.Count() + 1);
    int width = 0;
    int height = 0;
    // Checked before the start is announced, so an unusable resolution ends the job before any
    // member is converted.
    if (!MergePictureSize(*merge, width, height)) {
        EndJobWith(1);
        return;
    }
    uint32_t total = 0;
    for (const TDataBase* member : merge->MergeList)
        total += lengthOf(*member);
    TotalSeconds = total;
    PostStartJob();
    DoneSeconds = 0;
    ConvertMergeMembers(*merge, width, height);
}

void TConverterControl::ConvertMergeMembers(TMergeData& merge, int width, int height)
{
    const QString pictureSize = QStringLiteral("%1x%2").arg(width).arg(height);
    const auto isSize
        = [](const QString& text) { return TargetText::ReadSize(text).kind == TargetText::SizeText::Kind::Pair; };
    // Without an explicit pair for the aspect, the picture size serves as the ratio, so 1280x720
    // stands for 16:9.
    const QString aspect = isSize(merge.Target.AspectRate) ? merge.Target.AspectRate : pictureSize;
    // A text such as "Auto" would leave each member its own rate. The replacement is written into
    // the merge item, so the members below and the join read the same value.
    if (!TargetText::IsNumber(merge.Target.Framerate))
        merge.Target.Framerate = QStringLiteral("23.97");

    QStringList intermediates;
    for (TDataBase* member : merge.MergeList) {
        if (Stopped)
            break;
        auto* video = dynamic_cast<TVideoData*>(member);
        // The cast also accepts classes derived from TVideoData, such as TYoutubeData, so the type
        // text decides which items take part.
        if (!video || member->GetType() != u"Video")
            continue;
        // Filled before the target is changed below, so the step shows the member's own output
        // name and not the intermediate one.
        FillStepInfo(sourcePathOf(*video), video->Target.OutputFile, *video, durationOf(*video));
        PostStartStep();

        video->VideoEditInfo.AutoExpand = true;
        TTarget& target = video->Target;
        // A member that already has a "<w>x<h>" size keeps it; only other texts are replaced by
        // the common size.
        if (!isSize(target.Resolution))
            target.Resolution = pictureSize;
        if (!isSize(target.AspectRate))
            target.AspectRate = aspect;
        target.Framerate = merge.Target.Framerate;
        target.ArgvAssembler = merge.Target.ArgvAssembler;
        target.OutputFile = intermediateName(target.OutputFile, intermediates);
        // Listed before the run, so a partial file left by a failed run is removed as well.
        intermediates.append(target.OutputFile);

        const int code = RunItem(video);
        // The engine may have given the output a name of its own.
        intermediates.last() = target.OutputFile;
        Post(JobMessage::EndStep, code);
        if (code != 0) {
            removeFiles(intermediates);
            Post(JobMessage::EndJob, code);
            return;
        }
        // Added only after EndStep and success, so the finished seconds and the position of the
        // running member are not counted twice.
        DoneSeconds += uint32_t(StepInfo.LengthSeconds);
    }

    if (!Stopped) {
        const auto total = int32_t(uint32_t(TotalSeconds));
        StepInfo = { merge.Target.OutputFile, merge.Target.OutputFile, QString(), 0, total, total };
        PostStartStep();
        Post(JobMessage::EndStep, MergeItems(Cmd, &merge));
    }
    // Also reached after a stop, when the join is skipped but the members converted so far still
    // have to go.
    removeFiles(intermediates);
    Post(JobMessage::EndJob, 0);
}

// Converts each music file to MP3 and joins them into MusicFile. False after a failed step, which has
// been reported and has ended the job.
bool TConverterControl::PrepareMusic(TImageData& slideshow)
{
    // An empty Mp3Path means that the conversion loop gave the entry no file, so there is nothing
    // to delete.
    auto removeMp3Files = [&] {
        for (const TMusicFile& music : slideshow.MusicList) {
            if (!music.Mp3Path.isEmpty())
                QFile::remove(music.Mp3Path);
        }
    };
    auto fail = [&](int code) {
        removeMp3Files();
        // The music state line would otherwise stay up into the next job.
        Post(JobMessage::MusicDone);
        Post(JobMessage::EndStep, code);
        Post(JobMessage::EndJob, 0);
        return false;
    };
    for (TMusicFile& music : slideshow.MusicList) {
        if (music.Path.isEmpty())
            continue;
        // The output name keeps the file beside the slideshow: "/out/show.mp4" and the name "song"
        // give "/out/show.mp4.song.mp3". The path is stored before the run, so a failed conversion
        // is cleaned up too.
        music.Mp3Path = slideshow.Target.OutputFile + u'.' + music.Name + QStringLiteral(".mp3");
        Post(JobMessage::MusicBegins, music.Name);
        if (const int code = ConvertMusic(Cmd, music.Path, music.Mp3Path))
            return fail(code);
    }
    if (const int code = ConcatMusic(Cmd, &slideshow))
        return fail(code);
    // The joined file replaces the separate MP3 files, so they are deleted before the pictures are
    // processed.
    removeMp3Files();
    Post(JobMessage::MusicDone);
    return true;
}

void TConverterControl::ConvertImage()
{
    auto* slideshow = dynamic_cast<TImageData*>(Data.get());
    if (!slideshow) {
        CastError(__LINE__);
        return;
    }
    Steps = 1;
    // Each picture counts for Interval + 1 seconds: 10 pictures with an Interval of 3 give 40.
    const auto total = uint32_t(double(slideshow->ImageList.size()) * (slideshow->Interval + 1));
    TotalSeconds = total;
    PostStartJob();
    StepInfo = { slideshow->Target.TagName, QFileInfo(slideshow->Target.OutputFile).fileName(), QString(), 0,
        int32_t(total), int32_t(total) };
    // Announced before the music is prepared, because a failure there ends this step and the job
    // with its own messages; the code below then just returns.
    PostStartStep();

    // A slideshow without music must not keep a MusicFile from an earlier run, which would be
    // deleted at the end.
    if (slideshow->MusicList.empty())
        slideshow->MusicFile.clear();
    else if (!PrepareMusic(*slideshow))
        return;

    const int code = MergeImage(Cmd, slideshow);
    // The joined music is a temporary file, removed whatever the result of the run.
    if (!slideshow->MusicFile.isEmpty())
        QFile::remove(slideshow->MusicFile);
    Post(JobMessage::EndStep, code);
    Post(JobMessage::EndJob, 0);
}
