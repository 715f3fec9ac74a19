#include "ui/editors/VideoEditForm.h"

#include "commands/base/CmdFunctions.h"
#include "controls/MyButton.h"
#include "controls/MyChangeButton.h"
#include "controls/MyCheckBox.h"
#include "controls/MyLoadAnimation.h"
#include "controls/MyTimerBar.h"
#include "foundation/Language.h"
#include "items/MediaFileInfo.h"
#include "items/VideoEditInfo.h"
#include "platform/DebugLog.h"
#include "player/PlayCmd.h"
#include "player/PlayerCore.h"
#include "player/PreviewPlayArea.h"
#include "player/PreviewReport.h"
#include "ui/dialogs/AutoSizeLabel.h"
#include "ui/dialogs/FormSkin.h"
#include "ui/editors/PictureBox.h"
#include "ui/editors/TrimTimes.h"

#include <QPainter>
#include <QPointer>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <QTimer>

#include <algorithm>

using TrimTimes::ClockTime;

namespace {

// How far the skip button moves the preview ahead.
constexpr uint32_t SkipSeconds = 10;

QString clockText(int seconds)
{
    const ClockTime time = TrimTimes::FromSeconds(seconds);
    return QString::asprintf("%02d:%02d:%02d", time.Hours, time.Minutes, time.Seconds);
}

ClockTime pickerTime(const QTimeEdit* picker)
{
    const QTime time = picker->time();
    return { time.hour(), time.minute(), time.second() };
}

int pickerSeconds(const QTimeEdit* picker)
{
    return TrimTimes::ToSeconds(pickerTime(picker));
}

// Sets a picker as code does: its change handler does not run.
void setPicker(QTimeEdit* picker, const ClockTime& time)
{
    const QSignalBlocker quiet(picker);
    picker->setTime(QTime(time.Hours, time.Minutes, time.Seconds));
}

void setPickerSeconds(QTimeEdit* picker, int seconds)
{
    setPicker(picker, TrimTimes::FromSeconds(seconds));
}

// The percentage of the title at `seconds`, cut toward zero.
int seekPercent(uint32_t seconds, int duration)
{
    return int(double(seconds) / duration * 100);
}

} // namespace

// ---- play button pictures

void TVideoEditForm::SetPlayButtonPictures(const char* stem)
{
    const QString base = QString::fromLatin1(stem);
    PlayButton->SetPicMouseDown(FormSkin::Picture((base + QStringLiteral("_DOWN")).toLatin1().constData()));
    PlayButton->SetPicMouseNormal(FormSkin::Picture((base + QStringLiteral("_NOR")).toLatin1().constData()));
    PlayButton->SetPicMouseOn(FormSkin::Picture((base + QStringLiteral("_ON")).toLatin1().constData()));
    PlayButton->update();
}

void TVideoEditForm::ShowStopped()
{
    PlayState = StateStopped;
    SetPlayButtonPictures("EDIT_PLAY");
    // The skip button's pictures never change: the first stopped state, shown by construction, gives them.
    if (MyButton1->PicMouseNormal().isNull())
        FormSkin::SetButtonPictures(MyButton1, "EDIT_SKIP");
}

void TVideoEditForm::ShowPlaying()
{
    PlayState = StatePlaying;
    SetPlayButtonPictures("EDIT_PAUSE");
}

void TVideoEditForm::ShowPaused()
{
    PlayState = StatePaused;
    SetPlayButtonPictures("EDIT_PLAY");
}

// ---- the preview

void TVideoEditForm::TimerPlayTimer()
{
    TimerPlay->stop();
    PlayerCore = TPlayerCore::GetInstance();
    if (!PlayerCore)
        return;
    // The handlers name the window through a guard, so a report that comes after it has gone is dropped.
    QPointer<TVideoEditForm> self(this);
    PlayerCore->OnProgress = [self](int position, int cacheStatus) {
        if (self)
            self->OnPlayProgress(position, cacheStatus);
    };
    PlayerCore->OnFinished = [self] {
        if (self)
            self->ResetPreview();
    };
    PlayerCore->Stop();
    PlayButtonClick();
}

void TVideoEditForm::PlayButtonClick()
{
    // Until the player reports the start, the preview has nothing to pause.
    if (!PlayerCore || PlayerCore->Starting())
        return;
    if (PlayState == StatePlaying) {
        PlayerCore->Pause();
        ShowPaused();
    } else if (PlayState == StatePaused) {
        PlayerCore->Continue();
        ShowPlaying();
    } else if (CurPlayData) {
        StartPreview();
    }
}

void TVideoEditForm::StartPreview()
{
    ConverterCmd::TPlayCmd cmd;
    if (!cmd.BuildCommand(CurPlayData, PanelPlayArea, false))
        return;
    PreviewReport::PlayArguments argv;
    const int argc = PreviewReport::CollectArguments(cmd, argv);
    if (argc == 0)
        return;

    PanelPlayArea->SetPlayerDrawing(true);
    ImageBigScreenshot->hide();
    if (!PlayerCore->Play(argc, argv.data(), PanelPlayArea, this)) {
        // Nothing plays: the state and the picture stay as they were.
        PanelPlayArea->SetPlayerDrawing(false);
        ImageBigScreenshot->show();
        return;
    }
    DebugLog::send(QStringLiteral("Message Handle:%1").arg(QString::number(quintptr(this), 16).toUpper()));
    ShowPlaying();
}

void TVideoEditForm::StopPreview()
{
    TimerPlay->stop();
    if (!PlayerCore)
        return;
    if (PlayState == StatePaused) {
        PlayerCore->Continue();
        ShowPlaying();
    }
    if (PlayState == StatePlaying) {
        PlayerCore->Stop();
        ShowStopped();
    }
    // The owner stores its own handlers once the window has closed; until then none names this window.
    PlayerCore->OnProgress = nullptr;
    PlayerCore->OnFinished = nullptr;
}

void TVideoEditForm::OnPlayProgress(int position, int)
{
    if (position < 0)
        return;
    MyLoadAnimation->Stop();
    if (position == 0)
        return;
    // The marker only moves forward here: a seek the player has not caught up with yet stays shown.
    if (TimerBar->CurTime() < uint32_t(position))
        TimerBar->SetCurTime(uint32_t(position));
    LabelPlayTime->setText(clockText(position));
}

void TVideoEditForm::ResetPreview()
{
    LabelPlayTime->setText(QStringLiteral("00:00:00"));
    TimerBar->SetCurTime(0);
    PanelPlayArea->setGeometry(PlayAreaBounds);
    // The crop overlay is drawn in preview coordinates: it follows the area back to its laid-out place.
    EditCropChange();
    PanelPlayArea->SetPlayerDrawing(false);
    ImageBigScreenshot->show();
    ShowStopped();
}

void TVideoEditForm::ShowItemPicture()
{
    if (!MediaInfo || MediaInfo->m_Thumbnail.isNull()) {
        ImageBigScreenshot->ClearPicture();
        return;
    }
    // The box draws from its top-left corner: the picture is centred on black at the area's full size.
    const QSize area = PlayAreaBounds.size();
    QImage still(area, QImage::Format_RGB32);
    still.fill(Qt::black);
    const QImage scaled = MediaInfo->m_Thumbnail.scaled(area, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&still);
    painter.drawImage((area.width() - scaled.width()) / 2, (area.height() - scaled.height()) / 2, scaled);
    painter.end();
    ImageBigScreenshot->setGeometry(0, 0, area.width(), area.height());
    ImageBigScreenshot->SetPicture(still);
}

// ---- seeking

void TVideoEditForm::SeekToMarker()
{
    if (!PlayerCore || Duration == 0)
        return;
    PlayerCore->Seek(seekPercent(TimerBar->CurTime(), Duration));
    if (PlayState == StatePaused)
        ShowPlaying();
}

void TVideoEditForm::TimerBarCurTimerChange()
{
    SeekToMarker();
}

void TVideoEditForm::MyButton1Click()
{
    TimerBar->SetCurTime(TimerBar->CurTime() + SkipSeconds);
    SeekToMarker();
}

// ---- the player's report of title length and picture size

void TVideoEditForm::WndProc(const WindowMessage& message)
{
    TYDVariableForm::WndProc(message);
    if (message.message() == WM_PLAYER_INFO)
        UpdateFromPlayer();
}

void TVideoEditForm::UpdateFromPlayer()
{
    DebugLog::send(QStringLiteral("更新视频信息"));
    if (!CurPlayData || !PlayerCore) {
        DebugLog::sendError(QStringLiteral("CurPlayData == NULL || PlayerCore == NULL"));
        return;
    }
    MediaFileInfo* media = nullptr;
    if (!PreviewReport::ReportedMedia(CurPlayData, media) || !media)
        return;
    PreviewReport::TakeTitleLength(*PlayerCore, *media);
    if (PlayerCore->GetVideoResolution(&VideoHeight, &VideoWidth) == 0 || media->m_VideoCount == 0 || VideoWidth == 0
        || VideoHeight == 0)
        return;
    Video& stream = media->m_Video[0];
    if (stream.m_Width != VideoWidth || stream.m_Height != VideoHeight) {
        PreviewReport::TakeVideoSize(stream, VideoWidth, VideoHeight);
        FitPlayArea();
    }
    ApplyCropAfterResolution();
}

void TVideoEditForm::FitPlayArea()
{
    int fitWidth = 0;
    int fitHeight = 0;
    if (!FitToAspect(VideoWidth, VideoHeight, PlayAreaBounds.width(), PlayAreaBounds.height(), fitWidth, fitHeight))
        return;
    const int width = std::min(PlayAreaBounds.width(), fitWidth);
    const int height = std::min(PlayAreaBounds.height(), fitHeight);
    // Centred in the laid-out area, whatever an earlier report made of it.
    PanelPlayArea->setGeometry(PlayAreaBounds.left() + (PlayAreaBounds.width() - width) / 2,
        PlayAreaBounds.top() + (PlayAreaBounds.height() - height) / 2, width, height);
}

// ---- trim page

void TVideoEditForm::CheckBoxTrimChecked(bool checked)
{
    for (QWidget* control :
        std::initializer_list<QWidget*> { Label5, Label6, TrimDuration, DateTimePickerStart, DateTimePickerEnd })
        control->setEnabled(checked);
    ChangeButtonResetTrim->SetEnabled(checked);
    TimerBar->ShowTimerCtrlPoint(checked);
    if (checked) {
        TimerBar->SetBeginTime(uint32_t(pickerSeconds(DateTimePickerStart)));
        TimerBar->SetEndTime(uint32_t(pickerSeconds(DateTimePickerEnd)));
    }
}

void TVideoEditForm::DateTimePickerStartChange()
{
    const ClockTime start = TrimTimes::CorrectStart(pickerTime(DateTimePickerStart), pickerTime(DateTimePickerEnd));
    if (start != pickerTime(DateTimePickerStart))
        setPicker(DateTimePickerStart, start);
    TimerBar->SetBeginTime(uint32_t(TrimTimes::ToSeconds(start)));
}

void TVideoEditForm::DateTimePickerEndChange()
{
    const ClockTime end
        = TrimTimes::CorrectEnd(pickerTime(DateTimePickerEnd), pickerTime(DateTimePickerStart), Duration);
    if (end != pickerTime(DateTimePickerEnd))
        setPicker(DateTimePickerEnd, end);
    TimerBar->SetEndTime(uint32_t(TrimTimes::ToSeconds(end)));
}

void TVideoEditForm::TimerBarBeginTimerChange()
{
    setPickerSeconds(DateTimePickerStart, int(TimerBar->BeginTime()));
}

void TVideoEditForm::TimerBarEndTimerChange()
{
    setPickerSeconds(DateTimePickerEnd, int(TimerBar->EndTime()));
}

int TVideoEditForm::StoredTrimEnd() const
{
    return EditInfo->Trim.End != 0 ? EditInfo->Trim.End : Duration;
}

void TVideoEditForm::ChangeButtonResetTrimClick()
{
    if (!EditInfo)
        return;
    setPickerSeconds(DateTimePickerStart, EditInfo->Trim.Start);
    setPickerSeconds(DateTimePickerEnd, StoredTrimEnd());
    DateTimePickerStartChange();
    DateTimePickerEndChange();
}

void TVideoEditForm::LoadTrimPage()
{
    const TVideoConverter::TVideoEditInfo::TTrim& trim = EditInfo->Trim;
    TimerBar->SetTotalTime(uint32_t(Duration));
    CheckBoxTrim->SetChecked(trim.Enable);
    CheckBoxTrimChecked(trim.Enable);
    setPickerSeconds(DateTimePickerStart, trim.Start);
    setPickerSeconds(DateTimePickerEnd, StoredTrimEnd());
    TrimDuration->setText(TLanguage::Instance()->GetMultiLanguage()->GetText(
                              QStringLiteral("EDIT_TITLE_DURATION"), QStringLiteral("Title Duration :"))
        + clockText(Duration));
    // The range follows the pickers: a record without an end trims to the whole title.
    TimerBar->SetBeginTime(uint32_t(trim.Start));
    TimerBar->SetEndTime(uint32_t(pickerSeconds(DateTimePickerEnd)));
    const bool trimPageCurrent = !ChangeTrim->Enable();
    TimerBar->ShowTimerCtrlPoint(trimPageCurrent && trim.Enable);
}

void TVideoEditForm::StoreTrimPage(TVideoConverter::TVideoEditInfo& record, int duration)
{
    record.Trim.Enable = CheckBoxTrim->Checked();
    record.Trim.Start = pickerSeconds(DateTimePickerStart);
    record.Trim.End = std::min(pickerSeconds(DateTimePickerEnd), duration);
}
