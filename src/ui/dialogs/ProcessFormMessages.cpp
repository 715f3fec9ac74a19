// TProcessForm's handling of the job messages and its poll of the running job.

#include "ui/dialogs/ProcessForm.h"

#include "controls/MyProgressBar.h"
#include "foundation/Language.h"
#include "items/DataBase.h"
#include "items/DataList.h"
#include "platform/DebugLog.h"
#include "ui/dialogs/AutoSizeLabel.h"

#include <QLabel>

// Turns the messages of the running job into what the window shows, and moves the run from one
// item to the next. Each message goes to the base class, then to the job, which may consume it,
// and then to the handler for its kind. A started job starts the poll timer, a started step leaves
// its output name for the error list, and an ended job is freed before the next one starts or the
// run ends. Items, Current, Job and UserStopped carry the state of the run between these handlers.
void TProcessForm::WndProc(const WindowMessage& message)
{
    TYDVariableForm::WndProc(message);
    if (Job && Job->HandleMessage(message))
        return;
    const MultiLanguage* texts = TLanguage::Instance()->GetMultiLanguage();
    switch (message.message()) {
    case JobMessage::StartJob:
        OnStartJob(message);
        break;
    case JobMessage::StartStep:
        OnStartStep(message);
        break;
    case JobMessage::EndStep:
        OnEndStep(message);
        break;
    case JobMessage::EndJob:
        OnEndJob();
        break;
    case JobMessage::FontAnalysisBegins:
        LabelState->setText(texts->GetText(QStringLiteral("PROCESS_UNIT_ANALYZE_FONT"),
            QStringLiteral("Analyzing the system font for matching display font. Please wait…")));
        break;
    case JobMessage::SubtitleExtractionBegins:
        LabelState->setText(texts->GetText(QStringLiteral("PROCESS_UNIT_EXTRACT_SUBTITLE"),
            QStringLiteral("Extracting subtitle form the video. Please wait…")));
        break;
    case JobMessage::MusicBegins:
        // Without a name in the message the state line stays as it was.
        if (message.wParam().isValid()) {
            LabelState->setText(
                texts->GetText(QStringLiteral("PROCESS_UNIT_PROCESS_MUSIC"), QStringLiteral("Processing music..."))
                + message.wParam().toString());
        }
        break;
    // These activities share one state line, so the end of any of them clears it.
    case JobMessage::FontAnalysisEnds:
    case JobMessage::SubtitleExtractionEnds:
    case JobMessage::MusicDone:
        LabelState->setText(QString());
        break;
    case JobMessage::DownloadBegins:
        Label14->setText(texts->GetText(QStringLiteral("PROCESS_UNIT_ELAPSED_TIME"), QStringLiteral("Elapsed Time:")));
        Label16->setText(texts->GetText(QStringLiteral("PROCESS_UNIT_SPEED"), QStringLiteral("Speed:")));
        Label12->setText(texts->GetText(QStringLiteral("PROCESS_UNIT_SIZE"), QStringLiteral("Size:")));
        break;
    case JobMessage::DownloadEnds:
        Label14->setText(texts->GetText(QStringLiteral("PROCESS_UNIT_CURRENT_TIME"), QStringLiteral("Current Time:")));
        Label16->setText(texts->GetText(QStringLiteral("PROCESS_UNIT_FPS"), QStringLiteral("FPS:")));
        Label12->setText(texts->GetText(QStringLiteral("PROCESS_UNIT_DURATION"), QStringLiteral("Duration:")));
        // The poll only ever raises the bar, so what follows the download needs it back at 0 to
        // show its own progress.
        ConvertProgressBar->SetPosition(0);
        // The row was captioned as a size during the download; it is filled again from the end
        // time that OnStartStep wrote.
        LabelDuration->setText(LabelEndTime->text());
        break;
    default:
        break;
    }
}

void TProcessForm::OnStartJob(const WindowMessage& message)
{
    // A message without a job record leaves the duration as it stands.
    if (message.wParam().canConvert<TJobRecord>())
        LabelDuration->setText(FormatTime(message.wParam().value<TJobRecord>().TotalSeconds));
    // The bar still stands at 100 from the job before, and the poll would not lower it.
    ConvertProgressBar->SetPosition(0);
    ProcessTimer->start();
    DebugLog::send(QStringLiteral("Start new job"));
}

void TProcessForm::OnStartStep(const WindowMessage& message)
{
    if (message.wParam().canConvert<TConverterStepInfo>()) {
        const auto step = message.wParam().value<TConverterStepInfo>();
        SetFileName(LabelCurTitle, step.SourceName, LeftValuesEnd);
        SetFileName(LabeDestinationName, step.OutputName, RightValuesEnd);
        // A negative time would wrap when made unsigned: -1 would become 4294967295 seconds, so it
        // is raised to 0 first.
        LabelStartTime->setText(FormatTime(uint32_t(std::max(0, step.StartAt))));
        LabelEndTime->setText(FormatTime(uint32_t(std::max(0, step.EndAt))));
        // Kept because the end of the step brings only a code, and OnEndStep needs the name for
        // its error entry.
        m_lastStepOutput = step.OutputName;
    }
    DebugLog::send(QStringLiteral("Start new step"));
}

void TProcessForm::OnEndStep(const WindowMessage& message)
{
    const int code = message.wParam().toInt();
    // Zero is a step without an error. Current still points to the item of this step, since
    // OnEndJob advances it later.
    if (code != 0) {
        DebugLog::sendError(QStringLiteral("Conveter Error:%1").arg(code));
        ErrorList.Record(RunErrorList::KeyOf(*(*Items)[Current], m_lastStepOutput), code);
    }
    DebugLog::send(QStringLiteral("End step"));
}

void TProcessForm::OnEndJob()
{
    // Polling stops before the job it asks is deleted.
    ProcessTimer->stop();
    DebugLog::send(QStringLiteral("ConverterControl 0x%1 END").arg(quintptr(Job.get()), 0, 16).toUpper());
    // The job posted this as its last message; deleting it waits for its thread to return.
    Job.reset();
    // A stop ends the whole run: the errors gathered so far are dropped and the remaining items
    // are not started.
    if (UserStopped) {
        DebugLog::send(QStringLiteral("The user stops"));
        ErrorList.Clear();
        ReleaseSleepRefusal();
        ShowStopped(*(*Items)[Current]);
        CloseRun();
        return;
    }
    ConvertProgressBar->SetPosition(100);
    // Advanced before the comparison: with three items, the end of the last takes Current from 2
    // to 3 and ends the run, while 0 becomes 1 and starts the second.
    ++Current;
    if (Current >= Items->Count()) {
        ReleaseSleepRefusal();
        EndOfRun();
    } else {
        StartJob();
    }
    DebugLog::send(QStringLiteral("End job"));
}

void TProcessForm::ProcessTimerTimer()
{
    if (!Job)
        return;
    const MultiLanguage* texts = TLanguage::Instance()->GetMultiLanguage();
    Label4->setText(texts->GetText(QStringLiteral("PROCESS_UNIT_CURRENT_TITLE"), QStringLiteral("Current Title:")));
    // After a stop the figures keep their last values while the job winds up.
    if (UserStopped)
        return;
    TConverterProcess progress;
    Job->GetProgress(progress);
    // The caption shown decides which figure is read, so the key and default text here must match
    // those used to set it.
    if (Label16->text() == texts->GetText(QStringLiteral("PROCESS_UNIT_FPS"), QStringLiteral("FPS:")))
        LabelFPS->setText(QString::number(progress.Fps));
    else if (Label16->text() == texts->GetText(QStringLiteral("PROCESS_UNIT_SECTORS"), QStringLiteral("Sector:")))
        LabelFPS->setText(QString::number(progress.Copied));
    else
        LabelFPS->setText(QString::number(progress.Copied) + QStringLiteral(" MB"));
    // The bar does not go back within a job: after 40, a report of 35 leaves it at 40.
    if (progress.Percent > ConvertProgressBar->Position())
        ConvertProgressBar->SetPosition(progress.Percent);
    LabelCurTime->setText(FormatTime(progress.CurrentSeconds));
    // Up to 36000 seconds, "10:00:00", the estimate is shown; from 36001 on, dashes stand in its
    // place.
    LabelRemainTime->setText(
        progress.RemainingSeconds <= 36000 ? FormatTime(progress.RemainingSeconds) : QStringLiteral("--:--:--"));
}
