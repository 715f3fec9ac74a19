// The drivers of disc jobs: one output per checked title, or the checked titles joined into one.
#include "jobs/ConverterControl.h"

#include "items/DvdData.h"
#include "items/TitleData.h"
#include "jobs/FailureLog.h"
#include "jobs/JobItems.h"
#include "platform/DebugLog.h"

#include <QFileInfo>

using namespace TVideoConverter;
using namespace JobItems;

namespace {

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

} // namespace

void TConverterControl::ConvertDvd()
{
    auto* disc = dynamic_cast<TDvdData*>(Data.get());
    if (!disc) {
        CastError(__FILE__, __LINE__);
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
        // The record only helps the next start explain a failure: the title is converted without it.
        if (!WriteConvertRecord(title))
            DebugLog::sendError(QStringLiteral("The conversion record was not written"));
        Steps = 1;
        TotalSeconds = lengthOf(*title);
        PostStartJob();
        FillStepInfo(titleName(*title), title->Target.OutputFile, *title, title->Title->m_Duration);
        PostStartStep();
        const int code = RunItem(title);
        Post(JobMessage::EndStep, code);
        if (code != JobResult::Success)
            break;
    }
    Post(JobMessage::EndJob, 0);
}

// The checked titles are converted to their own outputs, which are then joined into the disc's output.
void TConverterControl::ConvertDvdMergedTitles(TDvdData& disc)
{
    const std::vector<TTitleData*> titles = checkedTitles(disc);
    TwoPhase = true;
    int32_t steps = 1;
    uint32_t total = 0;
    for (const TTitleData* title : titles) {
        total += lengthOf(*title);
        steps += title->Target.TwoPassEncode ? 2 : 1;
    }
    Steps = steps;
    TotalSeconds = total;
    PostStartJob();
    DoneSeconds = 0;

    // Each title is converted into the work folder; the folder goes with the job.
    QStringList parts;
    QStringList outputs;
    for (TTitleData* title : titles) {
        FillStepInfo(titleName(*title), title->Target.OutputFile, *title, title->Title->m_Duration);
        PostStartStep();
        outputs.append(title->Target.OutputFile);
        title->Target.OutputFile = Work.NewName(intermediateName(title->Target.OutputFile));
        const int code = title->Target.OutputFile.isEmpty() ? int(JobResult::Failed) : RunItem(title);
        parts.append(title->Target.OutputFile);
        Post(JobMessage::EndStep, code);
        DoneSeconds += uint32_t(StepInfo.LengthSeconds);
        if (code != JobResult::Success) {
            // The step's end removed what a failed run wrote, unless the engine kept it for the user to
            // judge: then it goes to its title's own output, as do the titles converted before it.
            if (QFileInfo::exists(parts.last()))
                KeepConvertedParts(parts, outputs);
            Post(JobMessage::EndJob, 0);
            return;
        }
    }

    if (!Stopped) {
        StepInfo = { disc.Target.OutputFile, disc.Target.OutputFile, QString(), 0, int32_t(total), int32_t(total) };
        PostStartStep();
        DebugLog::send(QStringLiteral("********Start merge********"));
        const int code = MergeItems(Cmd, &disc);
        DebugLog::send(QStringLiteral("********finished merge********"));
        if (code != JobResult::Success)
            KeepConvertedParts(parts, outputs);
        Post(JobMessage::EndStep, code);
    }
    Post(JobMessage::EndJob, 0);
}
