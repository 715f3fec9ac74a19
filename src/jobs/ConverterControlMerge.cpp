// The driver of merge jobs: the members converted to a common picture into the work folder, then joined.
#include "jobs/ConverterControl.h"

#include "items/MergeData.h"
#include "items/TargetText.h"
#include "items/VideoData.h"
#include "jobs/JobItems.h"
#include "platform/DebugLog.h"
#include "platform/FileMove.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

using namespace TVideoConverter;
using namespace JobItems;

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
            if (!video || !video->VideoFile || video->VideoFile->m_VideoCount == 0)
                continue;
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
    width = *size.width / 4 * 4;
    height = *size.height / 4 * 4;
    return true;
}

void TConverterControl::ConvertMerge()
{
    auto* merge = dynamic_cast<TMergeData*>(Data.get());
    if (!merge) {
        CastError(__FILE__, __LINE__);
        return;
    }
    TwoPhase = true;
    Steps = int32_t(merge->MergeList.Count() + 1);
    int width = 0;
    int height = 0;
    if (!MergePictureSize(*merge, width, height)) {
        EndJobWith(JobResult::Failed);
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
    const QString aspect = isSize(merge.Target.AspectRate) ? merge.Target.AspectRate : pictureSize;
    if (!TargetText::IsNumber(merge.Target.Framerate))
        merge.Target.Framerate = QStringLiteral("23.97");

    // Each member is converted into the work folder; the folder goes with the job.
    QStringList parts;
    QStringList outputs;
    for (TDataBase* member : merge.MergeList) {
        if (Stopped)
            break;
        auto* video = dynamic_cast<TVideoData*>(member);
        if (!video || member->GetType() != u"Video")
            continue;
        // A member is converted only into a part of the merge: the file the user gets is the merge's output.
        FillStepInfo(sourcePathOf(*video), merge.Target.OutputFile, *video, durationOf(*video));
        PostStartStep();

        video->VideoEditInfo.AutoExpand = true;
        TTarget& target = video->Target;
        if (!isSize(target.Resolution))
            target.Resolution = pictureSize;
        if (!isSize(target.AspectRate))
            target.AspectRate = aspect;
        target.Framerate = merge.Target.Framerate;
        target.ArgvAssembler = merge.Target.ArgvAssembler;
        outputs.append(target.OutputFile);
        target.OutputFile = Work.NewName(intermediateName(target.OutputFile));

        const int code = target.OutputFile.isEmpty() ? int(JobResult::Failed) : RunItem(video);
        // The engine may have given the output a name of its own.
        parts.append(target.OutputFile);
        Post(JobMessage::EndStep, code);
        if (code != JobResult::Success) {
            Post(JobMessage::EndJob, code);
            return;
        }
        DoneSeconds += uint32_t(StepInfo.LengthSeconds);
    }

    if (!Stopped) {
        const auto total = int32_t(uint32_t(TotalSeconds));
        StepInfo = { merge.Target.OutputFile, merge.Target.OutputFile, QString(), 0, total, total };
        PostStartStep();
        const int code = MergeItems(Cmd, &merge);
        if (code != JobResult::Success)
            KeepConvertedParts(parts, outputs);
        Post(JobMessage::EndStep, code);
    }
    Post(JobMessage::EndJob, 0);
}

void TConverterControl::KeepConvertedParts(const QStringList& parts, const QStringList& outputs)
{
    for (qsizetype i = 0; i < parts.size() && i < outputs.size(); ++i) {
        if (QFileInfo::exists(parts[i]) && !outputs[i].isEmpty()) {
            QDir().mkpath(QFileInfo(outputs[i]).path());
            const QString kept = FileMove::moveToFreeName(parts[i], outputs[i]);
            DebugLog::send(QStringLiteral("The converted part %1 is kept as %2").arg(parts[i], kept));
        }
    }
}
