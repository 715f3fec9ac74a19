// TProcessForm's showing of what its runner reports about the running job.

#include "ui/dialogs/ProcessForm.h"

#include "controls/MyButton.h"
#include "controls/MyProgressBar.h"
#include "foundation/Language.h"
#include "ui/dialogs/AutoSizeLabel.h"
#include "ui/joblist/DvdTitleName.h"

#include <QLabel>

// Connects the runner's signals to the window and shows what they report. A job sets the unit
// caption and enables Stop, its plan resets the bar, its steps fill in names and times, and each
// poll updates the figures. The caption in Label16 is shared state: OnJobStarted and
// OnDownloadChanged set it, and OnProgressPolled compares it with the translated texts to choose
// the figures. The connections are made once, in the constructor, before any run starts.
void TProcessForm::ConnectRunner()
{
    connect(Runner, &JobRunner::jobStarted, this, &TProcessForm::OnJobStarted);
    connect(Runner, &JobRunner::jobPlanned, this, &TProcessForm::OnJobPlanned);
    connect(Runner, &JobRunner::stepStarted, this, &TProcessForm::OnStepStarted);
    connect(Runner, &JobRunner::activityChanged, this, &TProcessForm::OnActivityChanged);
    connect(Runner, &JobRunner::downloadChanged, this, &TProcessForm::OnDownloadChanged);
    connect(Runner, &JobRunner::progressPolled, this, &TProcessForm::OnProgressPolled);
    // The last poll may have come before the job reached its end, so the bar is filled here;
    // OnJobPlanned empties it for the next job.
    connect(Runner, &JobRunner::jobEnded, this, [this] { ConvertProgressBar->SetPosition(100); });
    connect(Runner, &JobRunner::finished, this, &TProcessForm::OnRunFinished);
}

void TProcessForm::OnJobStarted(JobRegistryOrder::EngineLabel label)
{
    // Set anew for each job, because the one before may have used another unit.
    Label16->setText(EngineLabelText(label));
    // Stop works from the job's start, not from its engine's first progress: a download waiting for its
    // server or music being prepared tells none for a long time.
    ButtonStop->SetEnable(true);
}

void TProcessForm::OnJobPlanned(const std::optional<TJobRecord>& record)
{
    // Without a record the duration shown before stays.
    if (record)
        LabelDuration->setText(FormatTime(record->TotalSeconds));
    // Needed before the first poll of the job, since OnProgressPolled only raises the bar.
    ConvertProgressBar->SetPosition(0);
}

void TProcessForm::OnStepStarted(const TConverterStepInfo& step)
{
    // A DVD title is named as the job list names it, in the language shown; the step names it in English.
    SetFileName(LabelCurTitle, step.TitleNo > 0 ? DvdTitleName(step.TitleNo) : step.SourceName, LeftValuesEnd);
    SetFileName(LabeDestinationName, step.OutputName, RightValuesEnd);
    // Negative times are shown as 00:00:00; made unsigned as they are, they would turn into huge
    // values.
    LabelStartTime->setText(FormatTime(uint32_t(std::max(0, step.StartAt))));
    LabelEndTime->setText(FormatTime(uint32_t(std::max(0, step.EndAt))));
}

void TProcessForm::OnActivityChanged(JobRunner::Activity activity, const QString& musicName)
{
    const MultiLanguage* texts = TLanguage::Instance()->GetMultiLanguage();
    switch (activity) {
    case JobRunner::Activity::AnalysingFont:
        LabelState->setText(texts->GetText(QStringLiteral("PROCESS_UNIT_ANALYZE_FONT"),
            QStringLiteral("Analyzing the system font for matching display font. Please wait…")));
        break;
    case JobRunner::Activity::ExtractingSubtitles:
        LabelState->setText(texts->GetText(QStringLiteral("PROCESS_UNIT_EXTRACT_SUBTITLE"),
            QStringLiteral("Extracting subtitle form the video. Please wait…")));
        break;
    case JobRunner::Activity::ProcessingMusic:
        // The name follows the text directly, with nothing between: "Processing music..." and
        // "a.mp3" give "Processing music...a.mp3".
        LabelState->setText(
            texts->GetText(QStringLiteral("PROCESS_UNIT_PROCESS_MUSIC"), QStringLiteral("Processing music..."))
            + musicName);
        break;
    case JobRunner::Activity::None:
        LabelState->setText(QString());
        break;
    }
}

void TProcessForm::OnDownloadChanged(bool downloading)
{
    const MultiLanguage* texts = TLanguage::Instance()->GetMultiLanguage();
    if (downloading) {
        Label14->setText(texts->GetText(QStringLiteral("PROCESS_UNIT_ELAPSED_TIME"), QStringLiteral("Elapsed Time:")));
        // More than a caption: this text switches OnProgressPolled to the downloader's own
        // figures, so key and default text must be the same in both places.
        Label16->setText(texts->GetText(QStringLiteral("PROCESS_UNIT_SPEED"), QStringLiteral("Speed:")));
        Label12->setText(texts->GetText(QStringLiteral("PROCESS_UNIT_SIZE"), QStringLiteral("Size:")));
        return;
    }
    Label14->setText(texts->GetText(QStringLiteral("PROCESS_UNIT_CURRENT_TIME"), QStringLiteral("Current Time:")));
    Label16->setText(texts->GetText(QStringLiteral("PROCESS_UNIT_FPS"), QStringLiteral("FPS:")));
    Label12->setText(texts->GetText(QStringLiteral("PROCESS_UNIT_DURATION"), QStringLiteral("Duration:")));
    // The download has driven the bar up; without this, later progress would stay unseen until it
    // passed that mark.
    ConvertProgressBar->SetPosition(0);
    // Replaces the download's size text, using the end time written by OnStepStarted.
    LabelDuration->setText(LabelEndTime->text());
}

void TProcessForm::OnProgressPolled(const TConverterProcess& progress)
{
    const MultiLanguage* texts = TLanguage::Instance()->GetMultiLanguage();
    Label4->setText(texts->GetText(QStringLiteral("PROCESS_UNIT_CURRENT_TITLE"), QStringLiteral("Current Title:")));
    // A lower report is passed over: after 60, a report of 55 leaves the bar at 60.
    if (progress.Percent > ConvertProgressBar->Position())
        ConvertProgressBar->SetPosition(progress.Percent);
    LabelCurTime->setText(FormatTime(progress.CurrentSeconds));
    // The branches below compare displayed text, so the translations of the speed, FPS and sector
    // captions must differ from each other; with equal ones the first match wins.
    const QString engineLabel = Label16->text();
    if (engineLabel == texts->GetText(QStringLiteral("PROCESS_UNIT_SPEED"), QStringLiteral("Speed:"))) {
        // A download tells its figures as the downloader writes them: the size under "Size:", the speed, and
        // its own estimate of the time left.
        LabelDuration->setText(progress.SizeText);
        LabelFPS->setText(progress.SpeedText);
        LabelRemainTime->setText(progress.TimeLeftText);
        // The remaining time is already set from the downloader's text and must not be overwritten
        // by the computed one below.
        return;
    }
    // Frames per second and sectors are bare numbers; under any other caption the copied amount
    // gets its unit, so 700 reads "700 MB".
    if (engineLabel == texts->GetText(QStringLiteral("PROCESS_UNIT_FPS"), QStringLiteral("FPS:")))
        LabelFPS->setText(QString::number(progress.Fps));
    else if (engineLabel == texts->GetText(QStringLiteral("PROCESS_UNIT_SECTORS"), QStringLiteral("Sector:")))
        LabelFPS->setText(QString::number(progress.Copied));
    else
        LabelFPS->setText(QString::number(progress.Copied) + QStringLiteral(" MB"));
    // An estimate of 36000 seconds still reads "10:00:00"; anything longer shows dashes.
    LabelRemainTime->setText(
        progress.RemainingSeconds <= 36000 ? FormatTime(progress.RemainingSeconds) : QStringLiteral("--:--:--"));
}
